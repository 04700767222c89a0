// The renderer's shader programs, GLSL ES 3.00 only so that WebGL 2 runs them unchanged.
#pragma once
#include <GLES3/gl3.h>
#include <string>

// Instance attribute locations shared by every program (see DrawInstance).
enum GlAttribute : GLuint {
  ATTR_POSITION = 0,
  ATTR_NORMAL = 1,
  ATTR_PAINT = 2,
  ATTR_MODEL = 3,  // four columns: 3..6
  ATTR_EXTRA = 7,  // three vectors: 7..9
  ATTR_COLOR = 10,
  ATTR_PARAMS = 11,
};

struct GlShaderSources {
  static const char* MESH_VERTEX;
  static const char* MESH_FRAGMENT;
  static const char* EFFECT_VERTEX;
  static const char* EFFECT_FRAGMENT;
  static const char* TEXT_VERTEX;
  static const char* TEXT_FRAGMENT;
  static const char* SCREEN_VERTEX;
  static const char* SCREEN_FRAGMENT;
  static const char* PRESENT_VERTEX;
  static const char* PRESENT_FRAGMENT;
  static const char* LAYER_PRESENT_FRAGMENT;
  static const char* LAYER_OVER_FRAGMENT;
};

// The mesh fragment shader made for one surface (a SURFACE_ value of Material.h): the patterns
// of the other surfaces are left out at compile time. A software rasterizer runs both sides of
// every branch for each pixel, so the shader for all surfaces costs every pattern everywhere.
std::string MeshFragmentFor(int surface);
// The same for the screens: one kind of instance (SCREEN_ values of ScreenList.h), and for boxes
// the features they use: 1 the dot grid, 2 the shadow, 4 the frame.
std::string ScreenFragmentFor(int kind, int boxFeatures);

// Compiles and links a program with the attribute locations above; 0 and `error` on failure.
GLuint BuildGlProgram(const char* vertex, const char* fragment, std::string& error);
// The same in two halves: every status query waits for the driver, so start all the programs
// first and finish them after, and the driver compiles them while the rest are handed over.
GLuint StartGlProgram(const char* vertex, const char* fragment);
GLuint FinishGlProgram(GLuint program, std::string& error);
