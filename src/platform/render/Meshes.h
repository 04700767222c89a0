// The models the game draws, made in code and looked up by the name a MeshRenderer holds.
// Sizes in scene units; y is up and +z is the front of every model. What each one is:
//   "meeple"   the one-piece board-game figure: round head, arms out, legs apart, flat base;
//              0.8 tall, about 0.6 wide and 0.3 deep, centred on x and z, feet at y = 0, with a
//              friendly face (eyes, smile, cheeks) on its front. Body paint comes from the material.
//              "meeple-small" is the same figure in fewer triangles; the renderer draws it for
//              figures small on screen, which is nearly all of them on a phone.
//   "tube"     an open tray that holds a line of 8 pads along z: 0.86 wide (x within +-0.43),
//              5.2 long (z within +-2.6), sitting on y = 0 with its floor at y = 0.06 and low
//              walls up to y = 0.3 that keep the figures in view from a camera above and behind.
//              Pad i of 8 fits at z = -2.17 + 0.62 i. Floor lighter than the material colour.
//   "pad"      a round platform: top at y = 0.3 (a figure stands on it at pad + 0.3), radius 0.27,
//              on a column that reaches down to y = -0.6 so a raised pad still stands on something.
//   "arrow"    a chunky arrow in the x-y plane pointing +y, 0.6 wide, from y = -0.35 to 0.35,
//              0.1 thick.
//   "bar"      a striped barrier boom along +x from x = 0 (its hinge) to x = 1, 0.14 thick.
//   "ground"   the play field under the puzzle, gathering and clash areas: a slab whose flat top
//              is at y = 0, x within +-8 and z from -8 to 32, with a rounded rim; the sky
//              colour shows around it.
//   "coin"     a coin standing in the x-y plane facing +z, radius 0.3, 0.1 thick, with a rim.
//   "cube"     a unit cube (+-0.5); "sphere" radius 0.5; "cylinder" radius 0.5 from y = -0.5
//              to 0.5; "quad" a unit square in the x-y plane (+-0.5), seen from both sides.
//   "curtain"  a folded hanging drape in the x-y plane, 1 wide (x within +-0.5), from y = 0 to
//              1, seen from both sides.
//   "sign"     a board for a label: 1 x 0.56 in the x-y plane centred on the origin, 0.09
//              thick, a white face inside a border in the material colour.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/MeshData.h"

class Meshes {
 public:
  // Every model by name, in a fixed order; built on first use and kept for the whole run.
  static const std::vector<MeshData>& All();
  // Index into All(), or -1 for a name no model has.
  static int IndexOf(std::string_view name);
  static const MeshData* Find(std::string_view name);

  // Builds one model afresh (tests); an unknown name gives an empty mesh.
  static MeshData Build(std::string_view name);
  static const std::vector<std::string>& Names();
};

// The figure, built in MeepleMesh.cpp; `small` gives the version for small figures.
MeshData BuildMeepleMesh(bool small = false);
