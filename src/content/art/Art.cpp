// Fills the engine's mesh registry, picture atlas and pose function with the game's own.
#include "content/art/Art.h"

#include "content/art/FigurePoses.h"
#include "content/art/Meshes.h"
#include "content/art/Pictures.h"

void RegisterArt() {
  static const bool registered = [] {
    Meshes::Register();
    Pictures::Register();
    Poses::Use(&FigurePoses::Evaluate);
    return true;
  }();
  (void)registered;
}
