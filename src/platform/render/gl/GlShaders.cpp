// Shader sources and the program builder. The look: soft wrapped sunlight, a sky-and-ground
// ambient, a gentle highlight that gives the figures a toy-like sheen, darker silhouette edges,
// and distance fog in the sky colour.
#include "platform/render/gl/GlShaders.h"

#include <vector>

#define MM_INSTANCE_INPUTS                                                         \
  "layout(location = 0) in vec3 aPosition;\n"                                      \
  "layout(location = 1) in vec3 aNormal;\n"                                        \
  "layout(location = 2) in vec4 aPaint;\n"                                         \
  "layout(location = 3) in vec4 iModel0;\n"                                        \
  "layout(location = 4) in vec4 iModel1;\n"                                        \
  "layout(location = 5) in vec4 iModel2;\n"                                        \
  "layout(location = 6) in vec4 iModel3;\n"                                        \
  "layout(location = 7) in vec4 iExtra0;\n"                                        \
  "layout(location = 8) in vec4 iExtra1;\n"                                        \
  "layout(location = 9) in vec4 iExtra2;\n"                                        \
  "layout(location = 10) in vec4 iColor;\n"                                        \
  "layout(location = 11) in vec4 iParams;\n"

const char* GlShaderSources::MESH_VERTEX =
    "#version 300 es\n" MM_INSTANCE_INPUTS
    "uniform mat4 uViewProj;\n"
    "out vec3 vWorld;\n"
    "out vec3 vNormal;\n"
    "out vec4 vColor;\n"
    "flat out vec2 vParams;\n"
    "flat out float vSurface;\n"
    "void main() {\n"
    "  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);\n"
    "  vec4 world = model * vec4(aPosition, 1.0);\n"
    "  vSurface = iParams.z;\n"
    "  vWorld = world.xyz;\n"
    "  vNormal = mat3(iExtra0.xyz, iExtra1.xyz, iExtra2.xyz) * aNormal;\n"
    "  vColor = vec4(mix(aPaint.rgb, iColor.rgb, aPaint.a), iColor.a);\n"
    "  vParams = iParams.xy;\n"
    "  gl_Position = uViewProj * world;\n"
    "}\n";

const char* GlShaderSources::MESH_FRAGMENT =
    "#version 300 es\n"
    "precision highp float;\n"
    "in vec3 vWorld;\n"
    "in vec3 vNormal;\n"
    "in vec4 vColor;\n"
    "flat in vec2 vParams;\n"
    "uniform vec3 uCameraPos;\n"
    "uniform vec3 uLightDir;\n"
    "uniform vec3 uSunColor;\n"
    "uniform vec3 uSkyAmbient;\n"
    "uniform vec3 uGroundAmbient;\n"
    "uniform vec3 uFogColor;\n"
    "uniform vec2 uFogRange;\n"
    "flat in float vSurface;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec3 albedo = vColor.rgb;\n"
    "#ifdef SURFACE\n"
    "  const int surface = SURFACE;\n"
    "#else\n"
    "  int surface = int(vSurface + 0.5);\n"
    "#endif\n"
    "  vec2 p = vWorld.xz;\n"
    // The sky below the island: soft banks of cloud lighter than the sky, a haze towards the
    // distance; the hue stays the level's.
    "  if (surface == 3) {\n"
    "    float bank = sin(p.x * 0.23 + sin(p.y * 0.17) * 2.1) * sin(p.y * 0.29 + p.x * 0.07);\n"
    "    float cloud = smoothstep(0.15, 0.85, bank);\n"
    "    float haze = smoothstep(uFogRange.x * 0.4, uFogRange.y, length(vWorld - uCameraPos));\n"
    "    vec3 sky = mix(albedo * 0.9, mix(albedo, vec3(1.0), 0.35), cloud * 0.7);\n"
    "    fragColor = vec4(mix(sky, uFogColor, haze * 0.8), vColor.a);\n"
    "    return;\n"
    "  }\n"
    "  if (vParams.x > 0.5) { fragColor = vColor; return; }\n"
    "  if (surface == 1) {\n"
    "    float ripple = sin(p.x * 2.1 + sin(p.y * 0.8) * 1.6) * sin(p.y * 1.7 + p.x * 0.5);\n"
    "    float grain = fract(sin(dot(floor(p * 18.0), vec2(12.9898, 78.233))) * 43758.5453);\n"
    "    albedo *= 0.95 + 0.045 * ripple + 0.05 * grain;\n"
    "  } else if (surface == 2) {\n"
    // Paving in rings about the centre, each ring cut into stones of about the same length.
    "    float r = length(p);\n"
    "    float k = r * 1.25;\n"
    "    float ring = floor(k);\n"
    "    float stones = max(ring * 6.0, 1.0);\n"
    "    float u = (atan(p.y, p.x) / 6.2831853 + 0.5) * stones;\n"
    "    float line = 1.0 - smoothstep(0.02, 0.05, min(fract(k), 1.0 - fract(k)) / 1.25);\n"
    "    float cut = ring < 0.5 ? 0.0 : 1.0 - smoothstep(0.02, 0.05, min(fract(u), 1.0 - fract(u)) * 6.2831853 * r / stones);\n"
    "    float stone = fract(sin(dot(vec2(ring, floor(u)), vec2(7.13, 3.71))) * 917.3);\n"
    "    albedo *= mix(1.0, 0.74, max(line, cut)) * (0.93 + 0.1 * stone) * (r > 2.05 ? 0.86 : 1.0);\n"
    "  }\n"
    "  vec3 n = normalize(vNormal);\n"
    "  if (!gl_FrontFacing) n = -n;\n"
    // One distance to the eye for the view direction and the fog.
    "  vec3 toEye = uCameraPos - vWorld;\n"
    "  float eyeDistance = length(toEye);\n"
    "  vec3 v = toEye / eyeDistance;\n"
    "  vec3 l = -uLightDir;\n"
    "  float wrap = max(dot(n, l) * 0.65 + 0.35, 0.0);\n"
    "  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);\n"
    "  vec3 h = normalize(l + v);\n"
    // The highlight's power of 36 by squaring: a software rasterizer's pow is a logarithm and
    // an exponential for every pixel.
    "  float nh = max(dot(n, h), 0.0);\n"
    "  float nh4 = nh * nh * nh * nh;\n"
    "  float nh8 = nh4 * nh4;\n"
    "  float nh16 = nh8 * nh8;\n"
    "  float shine = nh16 * nh16 * nh4 * 0.16;\n"
    // Edges turned away from the eye go a shade darker: a soft outline that keeps figures of
    // one colour apart in a crowd, seen small.
    "  float facing = max(dot(n, v), 0.0);\n"
    "  float edge = mix(0.7, 1.0, smoothstep(0.05, 0.5, facing));\n"
    // Figures: the light falls in two soft steps and the silhouette gets a dark edge.
    "  if (surface == 5) {\n"
    "    wrap = mix(wrap, 0.35 + 0.55 * smoothstep(0.38, 0.52, wrap), 0.7);\n"
    "    edge = mix(0.38, 1.0, smoothstep(0.12, 0.36, facing));\n"
    "    shine = smoothstep(0.5, 0.7, shine / 0.16) * 0.14;\n"
    "  }\n"
    "  vec3 color = albedo * (ambient + uSunColor * wrap) * edge + uSunColor * shine;\n"
    // Glass: a bright rim where it turns from the eye, and a crisp highlight.
    // (The cube by multiplying: pow is a logarithm and an exponential for a software rasterizer.)
    "  float rim = 1.0 - facing;\n"
    "  if (surface == 4) color += vec3(0.9, 0.95, 1.0) * (rim * rim * rim * 0.45 + shine * 1.5);\n"
    // A soft shoulder keeps sunlit whites from flattening into the paper white of the screens.
    "  vec3 over = max(color - 0.8, 0.0);\n"
    "  color = min(color, vec3(0.8)) + over / (1.0 + over * 2.5);\n"
    "  float fog = smoothstep(uFogRange.x, uFogRange.y, eyeDistance) * vParams.y;\n"
    "  fragColor = vec4(mix(color, uFogColor, fog), vColor.a);\n"
    "}\n";

const char* GlShaderSources::EFFECT_VERTEX =
    "#version 300 es\n" MM_INSTANCE_INPUTS
    "uniform mat4 uViewProj;\n"
    "out vec2 vUv;\n"
    "out vec4 vColor;\n"
    "out vec2 vParams;\n"
    "void main() {\n"
    "  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);\n"
    "  vUv = aPosition.xy * 2.0;\n"
    "  vColor = iColor;\n"
    "  vParams = iParams.xy;\n"
    "  gl_Position = uViewProj * (model * vec4(aPosition, 1.0));\n"
    "}\n";

// Shapes: 0 confetti (a flat flake, darker on its back), 1 puff (a soft ball lit from above),
// 2 spark (a streak with a white-hot core), 3 shadow (a soft dark blob).
const char* GlShaderSources::EFFECT_FRAGMENT =
    "#version 300 es\n"
    "precision highp float;\n"
    "in vec2 vUv;\n"
    "in vec4 vColor;\n"
    "in vec2 vParams;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  float r = length(vUv);\n"
    "  int shape = int(vParams.x + 0.5);\n"
    // The soft round shapes share one fade to their rim, from where each starts to fade: a
    // software rasterizer runs every branch for each pixel of a batch of mixed shapes.
    "  float fadeFrom = shape == 1 ? 0.55 : shape == 2 ? 0.3 : 0.25;\n"
    "  float a = shape == 0 ? 1.0 : 1.0 - smoothstep(fadeFrom, 1.0, r);\n"
    "  vec3 rgb = vColor.rgb;\n"
    "  if (shape == 0) {\n"
    "    rgb *= gl_FrontFacing ? 1.0 : 0.72;\n"
    "  } else if (shape == 1) {\n"
    "    rgb *= 0.85 + 0.25 * clamp(vUv.y, -1.0, 1.0);\n"
    "  } else if (shape == 2) {\n"
    "    rgb = mix(rgb, vec3(1.0), 1.0 - smoothstep(0.0, 0.45, r));\n"
    "  }\n"
    "  fragColor = vec4(rgb, vColor.a * a);\n"
    "  if (fragColor.a < 0.003) discard;\n"
    "}\n";

const char* GlShaderSources::TEXT_VERTEX =
    "#version 300 es\n" MM_INSTANCE_INPUTS
    "uniform mat4 uViewProj;\n"
    "out vec2 vUv;\n"
    "out vec4 vColor;\n"
    "out vec4 vOutline;\n"
    "out vec2 vParams;\n"
    "void main() {\n"
    "  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);\n"
    "  vUv = mix(iExtra0.xy, iExtra0.zw, aPosition.xy + 0.5);\n"
    "  vColor = iColor;\n"
    "  vOutline = iExtra1;\n"
    "  vParams = iParams.xy;\n"
    "  gl_Position = uViewProj * (model * vec4(aPosition, 1.0));\n"
    "}\n";

// The atlas holds distances: 0.5 on the letter's edge, more inside. Boldness moves the edge out,
// the outline adds a band beyond it; fwidth keeps the edge one pixel soft at any size.
const char* GlShaderSources::TEXT_FRAGMENT =
    "#version 300 es\n"
    "precision highp float;\n"
    "in vec2 vUv;\n"
    "in vec4 vColor;\n"
    "in vec4 vOutline;\n"
    "in vec2 vParams;\n"
    "uniform sampler2D uAtlas;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  float d = texture(uAtlas, vUv).r;\n"
    "  float w = max(fwidth(d) * 0.7, 1e-4);\n"
    "  float edge = 0.5 - vParams.y;\n"
    "  float fill = smoothstep(edge - w, edge + w, d);\n"
    "  float outer = vParams.x > 0.0 ? smoothstep(edge - vParams.x - w, edge - vParams.x + w, d) : fill;\n"
    "  vec4 color = mix(vOutline, vColor, fill);\n"
    "  fragColor = vec4(color.rgb, color.a * outer);\n"
    "  if (fragColor.a < 0.003) discard;\n"
    "}\n";

// The screens, in pixels: rounded boxes (with a soft shadow, a frame and a top light), letters
// from the font atlas and pictures from the picture atlas. See ScreenList.h for the parameters.
const char* GlShaderSources::SCREEN_VERTEX =
    "#version 300 es\n" MM_INSTANCE_INPUTS
    "uniform mat4 uViewProj;\n"
    "out vec2 vLocal;\n"
    "out vec2 vUv;\n"
    "flat out vec4 vColor;\n"
    "flat out vec4 vExtra1;\n"
    "flat out vec4 vExtra2;\n"
    "flat out vec4 vParams;\n"
    "void main() {\n"
    "  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);\n"
    "  vLocal = aPosition.xy;\n"
    "  vUv = mix(iExtra0.xy, iExtra0.zw, aPosition.xy + 0.5);\n"
    "  vColor = iColor;\n"
    "  vExtra1 = iExtra1;\n"
    "  vExtra2 = iExtra2;\n"
    "  vParams = iParams;\n"
    "  gl_Position = uViewProj * (model * vec4(aPosition, 1.0));\n"
    "}\n";

// The 3D view's own buffer stretched over the screen: one triangle that covers it, no inputs.
const char* GlShaderSources::PRESENT_VERTEX =
    "#version 300 es\n"
    "out vec2 vUv;\n"
    "void main() {\n"
    "  vec2 p = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;\n"
    "  vUv = p * 0.5 + 0.5;\n"
    "  gl_Position = vec4(p, 0.0, 1.0);\n"
    "}\n";
const char* GlShaderSources::PRESENT_FRAGMENT =
    "#version 300 es\n"
    "precision mediump float;\n"
    "uniform sampler2D uAtlas;\n"
    "in vec2 vUv;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = vec4(texture(uAtlas, vUv).rgb, 1.0); }\n";
// The same with the screens' kept layer (premultiplied: the screens drawn over nothing) laid
// over it in the one pass.
const char* GlShaderSources::LAYER_PRESENT_FRAGMENT =
    "#version 300 es\n"
    "precision highp float;\n"
    "uniform sampler2D uAtlas;\n"
    "uniform sampler2D uPictures;\n"
    "in vec2 vUv;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec4 layer = texture(uPictures, vUv);\n"
    "  fragColor = vec4(layer.rgb + texture(uAtlas, vUv).rgb * (1.0 - layer.a), 1.0);\n"
    "}\n";
// The kept layer alone, blended over what is on the screen (one, one minus its alpha).
const char* GlShaderSources::LAYER_OVER_FRAGMENT =
    "#version 300 es\n"
    "precision highp float;\n"
    "uniform sampler2D uPictures;\n"
    "in vec2 vUv;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = texture(uPictures, vUv); }\n";

const char* GlShaderSources::SCREEN_FRAGMENT =
    "#version 300 es\n"
    "precision highp float;\n"
    "in vec2 vLocal;\n"
    "in vec2 vUv;\n"
    "flat in vec4 vColor;\n"
    "flat in vec4 vExtra1;\n"
    "flat in vec4 vExtra2;\n"
    "flat in vec4 vParams;\n"
    "uniform sampler2D uAtlas;\n"
    "uniform sampler2D uPictures;\n"
    "out vec4 fragColor;\n"
    // KIND and BOX_FEATURES make a program for one kind of instance (see ScreenFragmentFor).
    "#ifndef BOX_FEATURES\n"
    "#define BOX_FEATURES 7\n"
    "#endif\n"
    "float RoundBox(vec2 p, vec2 halfSize, float r) {\n"
    "  vec2 q = abs(p) - halfSize + vec2(r);\n"
    "  return min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - r;\n"
    "}\n"
    "void main() {\n"
    "#ifdef KIND\n"
    "  const int kind = KIND;\n"
    "#else\n"
    "  int kind = int(vParams.x + 0.5);\n"
    "#endif\n"
    "  if (kind == 1) {\n"
    "    float d = texture(uAtlas, vUv).r;\n"
    "    float w = max(fwidth(d) * 0.7, 1e-4);\n"
    "    float edge = 0.5 - vParams.w;\n"
    "    float fill = smoothstep(edge - w, edge + w, d);\n"
    "    float outer = vParams.z > 0.0 ? smoothstep(edge - vParams.z - w, edge - vParams.z + w, d) : fill;\n"
    "    vec4 c = mix(vExtra1, vColor, fill);\n"
    "    fragColor = vec4(c.rgb, c.a * outer);\n"
    "  } else if (kind == 2) {\n"
    "    fragColor = texture(uPictures, vUv) * vColor;\n"
    "  } else {\n"
    "    vec2 size = vExtra1.xy;\n"
    "    float radius = vExtra1.z, shadow = vExtra1.w;\n"
    "    vec2 p = vLocal * (size + 2.0 * shadow);\n"
    "    float d = RoundBox(p, size * 0.5, radius);\n"
    "    float inside = 1.0 - smoothstep(-0.75, 0.75, d);\n"
    "    float t = clamp(0.5 - p.y / max(size.y, 1.0), 0.0, 1.0);\n"
    "    vec3 body = vColor.rgb * (1.0 + vParams.z * (0.5 - t));\n"
    // A faint dot grid in screen pixels gives large panels a printed texture.
    "#if (BOX_FEATURES & 1) != 0\n"
    "    if (vParams.w > 0.0) {\n"
    "      vec2 cell = fract(gl_FragCoord.xy / vParams.w) - 0.5;\n"
    "      body *= 1.0 + 0.22 * (1.0 - smoothstep(0.12, 0.2, length(cell)));\n"
    "    }\n"
    "#endif\n"
    "#if (BOX_FEATURES & 4) != 0\n"
    "    float frame = vParams.y > 0.0 ? smoothstep(-vParams.y - 0.75, -vParams.y + 0.75, d) : 0.0;\n"
    "#else\n"
    "    float frame = 0.0;\n"
    "#endif\n"
    "    vec3 rgb = mix(body, vExtra2.rgb, vExtra2.a * frame);\n"
    "    float a = inside * vColor.a;\n"
    "    float sh = 0.0;\n"
    "#if (BOX_FEATURES & 2) != 0\n"
    "    if (shadow > 0.0) {\n"
    "      float ds = RoundBox(p - vec2(0.0, -shadow * 0.35), size * 0.5, radius);\n"
    "      sh = (1.0 - smoothstep(-shadow * 0.6, shadow * 0.9, ds)) * 0.35 * vColor.a;\n"
    "    }\n"
    "#endif\n"
    "    float outA = a + sh * (1.0 - a);\n"
    "    vec3 outRgb = outA > 0.0 ? rgb * a / outA : rgb;\n"
    "    fragColor = vec4(outRgb, outA);\n"
    "  }\n"
    "  if (fragColor.a < 0.003) discard;\n"
    // The screens were made drawn over themselves once more, and their soft edges and shadows
    // keep that weight: one pass blended with a * (2 - a) gives the same pixels.
    "  fragColor.a *= 2.0 - fragColor.a;\n"
    "}\n";

namespace {
// The source with `defines` after its version line.
std::string WithDefines(const char* shader, const std::string& defines) {
  const std::string source = shader;
  const std::size_t afterVersion = source.find('\n') + 1;
  return source.substr(0, afterVersion) + defines + source.substr(afterVersion);
}
}  // namespace

std::string MeshFragmentFor(int surface) {
  return WithDefines(GlShaderSources::MESH_FRAGMENT, "#define SURFACE " + std::to_string(surface) + "\n");
}

std::string ScreenFragmentFor(int kind, int boxFeatures) {
  return WithDefines(GlShaderSources::SCREEN_FRAGMENT, "#define KIND " + std::to_string(kind) + "\n#define BOX_FEATURES " +
                                                           std::to_string(boxFeatures) + "\n");
}

namespace {
std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
  glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  return log.data();
}

void Attach(GLuint program, GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  glAttachShader(program, shader);
  // Freed with the program; until then its log can still be read.
  glDeleteShader(shader);
}
}  // namespace

GLuint StartGlProgram(const char* vertex, const char* fragment) {
  const GLuint program = glCreateProgram();
  Attach(program, GL_VERTEX_SHADER, vertex);
  Attach(program, GL_FRAGMENT_SHADER, fragment);
  glLinkProgram(program);
  return program;
}

GLuint FinishGlProgram(GLuint program, std::string& error) {
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok) return program;
  // Name the stage that failed: a shader's compile log says more than the link log.
  GLuint shaders[2] = {0, 0};
  GLsizei count = 0;
  glGetAttachedShaders(program, 2, &count, shaders);
  for (GLsizei i = 0; i < count && error.empty(); ++i) {
    GLint compiled = 0, type = 0;
    glGetShaderiv(shaders[i], GL_COMPILE_STATUS, &compiled);
    glGetShaderiv(shaders[i], GL_SHADER_TYPE, &type);
    if (!compiled)
      error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + ShaderLog(shaders[i]);
  }
  if (error.empty()) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string("link: ") + log.data();
  }
  glDeleteProgram(program);
  return 0;
}

GLuint BuildGlProgram(const char* vertex, const char* fragment, std::string& error) {
  return FinishGlProgram(StartGlProgram(vertex, fragment), error);
}
