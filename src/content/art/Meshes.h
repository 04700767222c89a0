// The models the game draws, made in code and registered with the engine's MeshRegistry at
// start (RegisterArt), where the renderer finds them by the name a MeshRenderer holds.
// Sizes in scene units; y is up and +z is the front of every model. What each one is:
//   "meeple"   the one-piece board-game figure: round head, arms out, legs apart, flat base;
//              0.8 tall, about 0.6 wide and 0.31 deep, centred on x and z, feet at y = 0, with a
//              friendly face (eyes, smile, cheeks) on its front. Body paint comes from the material.
//              "meeple-small" is the same figure in fewer triangles, which the renderer draws
//              for figures small on screen (MeshLod), nearly all of them on a phone.
//              "meeple-far" is lighter still, a plain slab of the outline in a few points, for
//              figures a few dozen pixels tall (a clash's crowds in the desktop window).
//   "arrow"    a chunky arrow in the x-y plane pointing +y, 0.6 wide, from y = -0.35 to 0.35,
//              0.1 thick.
//   "ground"   the play field under the puzzle, gathering and clash areas: a slab whose flat top
//              is at y = 0, x within +-8 and z from -8 to 32, with a rounded rim; the sky
//              colour shows around it.
//   "coin"     a coin standing in the x-y plane facing +z, radius 0.3, 0.1 thick, with a rim.
//   "cube"     a unit cube (+-0.5); "sphere" radius 0.5; "cylinder" radius 0.5 from y = -0.5
//              to 0.5; "quad" a unit square in the x-y plane (+-0.5), seen from both sides.
// Unit models, sized by the scale the scene gives their object; each is laid out to look right
// at the scale named, and stretches reasonably to others:
//   "tube"     an open tray in the unit box (x and z within +-0.5, y from 0 to 1): a floor and
//              low rounded rims in a cool glassy tint of the material colour, for a line of pads
//              along z; at (1.1, 0.45, 4.6).
//   "pad"      a round platform whose top is at y = 1 and radius 0.5 (a figure stands on it at
//              pad + the pad's height), on a column reaching down to y = -2, so a raised pad
//              still stands on something; at (0.5, 0.3, 0.5).
//   "sign"     a board for a label in the unit box, a deep ink face inside a border in the
//              material colour, front and back; at (1.1, 0.6, 0.08).
//   "bar"      a striped barrier rod along x in the unit box; at (6, 0.25, 0.25).
//   "curtain"  a folded hanging drape, x within +-0.5, y from 0 to 1, seen from both sides;
//              at (1, 1.1, 0.05).
//   "symbol-circle", "-square", "-triangle", "-star", "-diamond", "-heart", "-cross": flat
//              badges about one unit across in the x-y plane, centred, 0.1 thick, facing +z.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/MeshData.h"

class Meshes {
 public:
  // Registers every model with the engine, in the order of Names().
  static void Register();

  // Builds one model afresh (the registry, tests); an unknown name gives an empty mesh.
  static MeshData Build(std::string_view name);
  static const std::vector<std::string>& Names();

  // The badges, in the order a level's colours take them (SymbolMeshes.cpp); the index wraps.
  static int SymbolCount();
  static const char* SymbolName(int index);
  // Builds the badge of that name into `mesh`; false for any other name.
  static bool BuildSymbol(std::string_view name, MeshData& mesh);
};

// The figure, built in MeepleMesh.cpp, in three levels of detail: FULL for figures large on
// screen, SMALL ("meeple-small") and FAR ("meeple-far", for figures a few dozen pixels tall, as
// a clash's crowds in the desktop window) with ever fewer triangles; and CARD ("meeple-card"),
// the figure as a card (MeshLod) for a clash's packed crowds there.
enum class MeepleDetail { FULL, SMALL, FAR, CARD };
MeshData BuildMeepleMesh(MeepleDetail detail);
// The figure's outline in its front plane (x across, y up, feet at 0, 0.8 tall), as a signed
// distance; the model is this outline pushed out, and the screens' meeple picture draws it.
float MeepleOutline(glm::vec2 p);
