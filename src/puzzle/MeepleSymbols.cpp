// The level's colour-to-symbol table and the badge that faces the camera.
#include "puzzle/MeepleSymbols.h"

#include <glm/gtc/constants.hpp>

#include "platform/ColourVision.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"

namespace {
constexpr Color DARK_INK{0.08f, 0.07f, 0.12f, 1.0f};

Color ContrastingInk(const Color& body) {
  return ContrastRatio(body, Color::White()) >= ContrastRatio(body, DARK_INK) ? Color::White() : DARK_INK;
}
}  // namespace

void MeepleSymbols::SetLevelColours(const std::vector<Color>& colours) {
  _colours.clear();
  for (const Color& c : colours)
    if (SymbolOf(c) < 0) _colours.push_back({c, ContrastingInk(c)});
}

int MeepleSymbols::SymbolOf(const Color& colour) {
  for (std::size_t i = 0; i < _colours.size(); ++i)
    if (ColorEquals(_colours[i].colour, colour)) return static_cast<int>(i);
  return -1;
}

// The level's colours have theirs ready: every meeple of a build asks, for each colouring tried.
Color MeepleSymbols::InkOn(const Color& body) {
  const int symbol = SymbolOf(body);
  return symbol >= 0 ? _colours[static_cast<std::size_t>(symbol)].ink : ContrastingInk(body);
}

// Turned to a camera nobody looks through: the frame loop passes the badge by (see OnCreate).
void SymbolBadge::OnFrame() {
  const Camera* camera = Camera::Main();
  SceneObject* figure = gameObject->Parent();
  if (!camera || !figure) return;
  // The camera looks along its own +z; the badge's face (+z) turns back towards it.
  const glm::quat view = camera->gameObject->Rotation();
  gameObject->SetRotation(view * glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
  gameObject->SetPosition(figure->Position() + glm::vec3(0, chestHeight, 0) - view * glm::vec3(0, 0, forward));
}
