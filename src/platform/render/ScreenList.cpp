// Gathering the screens.
#include "platform/render/ScreenList.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshRegistry.h"
#include "platform/render/PictureAtlas.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRect.h"

namespace {
constexpr float BUTTON_LIGHT = 0.24f;
constexpr float PANEL_SHADOW_AREA = 200000.0f;  // reference pixels squared: dialogs and cards
constexpr float TEXT_OUTLINE = 0.2f, TEXT_BOLD = 0.05f;
constexpr float ICON_SHARE = 0.6f;  // of the face's shorter side

Color Lighter(const Color& c, float f) { return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a}; }

glm::vec4 V(const Color& c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

// The caption lists hold raw object pointers and decisions for one frame, so they are emptied
// before any canvas is visited. Instances are appended in visiting order, and `first` marks where
// they start, so the batch leaves out whatever the frame already held.
void ScreenList::Build(const Scene& scene, RenderFrame& out) {
  _out = &out.instances;
  const auto first = static_cast<std::uint32_t>(out.instances.size());
  _captionShift.clear();
  _hiddenCaptions.clear();
  Canvas::DrawOrder(scene, _canvases);
  for (Canvas* canvas : _canvases) Visit(*canvas->gameObject);
  const auto count = static_cast<std::uint32_t>(out.instances.size()) - first;
  if (count) out.batches.push_back({DrawPass::SCREEN, MeshRegistry::IndexOf("quad"), first, count});
}

// Depth first with an explicit stack. A parent is handled before its children, which AddLabel
// relies on: AddImage on a button has already decided whether its caption is shifted or hidden by
// the time that child is popped.
void ScreenList::Visit(const SceneObject& root) {
  _stack.clear();
  _stack.push_back(&root);
  while (!_stack.empty()) {
    const SceneObject* o = _stack.back();
    _stack.pop_back();
    // Skipping here happens before the children are pushed, so the whole subtree disappears with
    // the object. An object that merely lacks a UIRect draws nothing itself, but its children are
    // still visited.
    if (o->IsDestroyed() || !o->ActiveSelf()) continue;
    if (const auto* rect = o->GetComponent<UIRect>()) {
      Placement at;
      const UIRectangle r = rect->ScreenRect();
      at.min = r.Min();
      at.size = {r.width, r.height};
      at.pivot = at.min + rect->pivot * at.size;
      // The angle is read from where the rotation takes the x axis: a quarter turn gives (0, 1, 0)
      // and atan2(1, 0), about 1.57.
      const glm::vec3 x = o->localRotation * glm::vec3(1, 0, 0);
      at.angle = std::atan2(x.y, x.x);
      at.scale = {o->localScale.x, o->localScale.y};
      at.canvasScale = rect->ScaleFactor();
      if (const auto* image = o->GetComponent<UIImage>(); image && image->IsActiveAndEnabled())
        AddImage(*image, *o, at);
      if (const auto* label = o->GetComponent<UILabel>(); label && label->IsActiveAndEnabled())
        AddLabel(*label, *o, at);
    }
    const auto& children = o->Children();
    // Pushed in reverse so that the first child is popped first and later siblings are drawn over
    // it.
    for (auto it = children.rbegin(); it != children.rend(); ++it) _stack.push_back(*it);
  }
}

// Read from the last step back: the quad is sized, placed relative to the pivot, scaled, turned
// and moved to the pivot. With the pivot at x = 100, a centre at 120 and scale 2, the offset 20
// becomes 40 and the centre lands at 140.
glm::mat4 ScreenList::Model(const Placement& at, glm::vec2 centre, glm::vec2 size) const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(at.pivot, 0.0f));
  if (at.angle != 0.0f) m = glm::rotate(m, at.angle, glm::vec3(0, 0, 1));
  if (at.scale != glm::vec2(1.0f)) m = glm::scale(m, glm::vec3(at.scale, 1.0f));
  m = glm::translate(m, glm::vec3(centre - at.pivot, 0.0f));
  return glm::scale(m, glm::vec3(size, 1.0f));
}

void ScreenList::Box(const Placement& at, glm::vec2 min, glm::vec2 size, const Color& color, float radius,
                     float shadow, const Color& frame, float frameWidth, float light, float pattern) {
  DrawInstance d;
  // The quad grows by the shadow on every side, while extra[1] keeps the plain size: a box 100
  // wide with shadow 28 gets a quad 156 wide.
  d.model = Model(at, min + size * 0.5f, size + glm::vec2(2.0f * shadow));
  // A radius above half the shorter side is cut to that half, so a 100 by 40 box asked for 30 gets
  // 20.
  d.extra[1] = {size.x, size.y, std::clamp(radius, 0.0f, 0.5f * std::min(size.x, size.y)), shadow};
  d.extra[2] = V(frame);
  d.color = V(color);
  d.params = {SCREEN_BOX, frameWidth, light, pattern};
  _out->push_back(d);
}

void ScreenList::Picture(const Placement& at, glm::vec2 min, glm::vec2 size, const glm::vec4& uv, const Color& tint) {
  DrawInstance d;
  d.model = Model(at, min + size * 0.5f, size);
  d.extra[0] = uv;
  d.color = V(tint);
  d.params = {SCREEN_PICTURE, 0, 0, 0};
  _out->push_back(d);
}

void ScreenList::AddImage(const UIImage& image, const SceneObject& object, const Placement& at) {
  // Returning here also records nothing about the caption, so a label under an invisible face
  // stays centred and shown.
  if (image.color.a <= 0.0f || at.size.x <= 0 || at.size.y <= 0) return;
  const bool control = object.GetComponent<UIControl>() != nullptr;
  const float radius = image.cornerRadius * at.canvasScale;
  // A name the atlas doesn't know gives null, just like an empty one, and the image is then drawn
  // as a plain box.
  const PictureInfo* picture = image.picture.empty() ? nullptr : PictureAtlas::Default().Find(image.picture);
  const float side = std::min(at.size.x, at.size.y);

  if (picture && !picture->icon) {
    const glm::vec2 square(side);
    Picture(at, at.min + (at.size - square) * 0.5f, square, picture->uv, image.color);
    return;
  }
  // A panel, a button face or the face under an icon.
  const bool framed = PictureAtlas::Default().IsFramedPanel(image.picture);
  // Divided back to reference pixels so that the same dialog passes or fails at every screen size:
  // 1000 by 800 pixels at scale 2 is 200000, which is not yet above the limit.
  const float area = at.size.x * at.size.y / (at.canvasScale * at.canvasScale);
  const float shadow = (!control && image.color.a >= 0.999f && radius > 0 && area > PANEL_SHADOW_AREA)
                           ? 28.0f * at.canvasScale
                           : 0.0f;
  // A shade of zero means "not set" and takes the default light; any other value wins, even on a
  // plain panel.
  const float light = image.shade != 0.0f ? image.shade : (control || framed ? BUTTON_LIGHT : 0.0f);
  Box(at, at.min, at.size, image.color, radius, shadow, framed ? Lighter(image.color, 0.45f) : Color::Clear(),
      framed ? 7.0f * at.canvasScale : 0.0f, light, image.pattern * at.canvasScale);
  if (!picture) return;

  // The sign, and where the caption goes.
  const UILabel* caption = nullptr;
  const SceneObject* captionObject = nullptr;
  // Only direct children count, and the first active label is taken as the caption; further labels
  // are neither moved nor hidden.
  for (const SceneObject* child : object.Children())
    if (const auto* l = child->GetComponent<UILabel>(); l && child->ActiveSelf() && l->IsActiveAndEnabled()) {
      caption = l;
      captionObject = child;
      break;
    }
  const float icon = side * ICON_SHARE;
  const Color white{1.0f, 1.0f, 1.0f, image.color.a};
  glm::vec2 iconMin = at.min + (at.size - glm::vec2(icon)) * 0.5f;
  if (caption && !caption->text.empty()) {
    // Strictly more than 1.6, so a 160 by 100 face still counts as square.
    const bool wide = at.size.x > at.size.y * 1.6f;
    if (!wide) {
      // A square face keeps its sign; a short caption there is only the sign in letters.
      if (caption->text.size() <= 2) _hiddenCaptions.push_back(captionObject);
    } else {
      const FontAtlas& font = FontAtlas::Default();
      const float textWidth = font.Measure(caption->text, caption->fontSize * at.canvasScale);
      const float gap = icon * 0.25f;
      // Sign, gap and text are centred as one group. On a 300 by 100 face with text 150 wide, the
      // icon is 60, the gap 15 and the group 225, below the limit of 264, so the sign starts 37.5
      // from the left.
      const float group = icon + gap + textWidth;
      if (group > at.size.x * 0.88f) return;  // no room: the caption alone
      iconMin.x = at.min.x + (at.size.x - group) * 0.5f;
      // The label centres its own text, so moving it by half of icon plus gap makes room for the
      // sign: 37.5 in the case above, which starts the text at 112.5, one gap after the sign's end
      // at 97.5.
      _captionShift.emplace_back(captionObject, (icon + gap) * 0.5f);
    }
  }
  // A faint drop under the sign lifts it off the face.
  Picture(at, iconMin + glm::vec2(0.0f, -icon * 0.04f), glm::vec2(icon), picture->uv, {0.0f, 0.0f, 0.0f, 0.18f * white.a});
  // Appended after the drop so that the sign covers it.
  Picture(at, iconMin, glm::vec2(icon), picture->uv, white);
}

// Matched by object address; a label without an entry gets 0 and stays centred.
float ScreenList::CaptionShift(const SceneObject& label) const {
  for (const auto& [o, shift] : _captionShift)
    if (o == &label) return shift;
  return 0.0f;
}

bool ScreenList::CaptionHidden(const SceneObject& label) const {
  return std::find(_hiddenCaptions.begin(), _hiddenCaptions.end(), &label) != _hiddenCaptions.end();
}

void ScreenList::AddLabel(const UILabel& label, const SceneObject& object, const Placement& at) {
  const FontAtlas& font = FontAtlas::Default();
  if (!font.Ok() || label.text.empty() || label.color.a <= 0.0f || CaptionHidden(object)) return;
  float size = label.fontSize * at.canvasScale;
  if (size <= 0) return;
  // Lines, and the widest of them, to shrink the text into its rect when it would overflow.
  int lines = 1;
  float widest = 0;
  // On the last line `end` is npos and the length is huge, but substr cuts it at the end of the
  // text. A trailing "\n" counts as one more, empty line.
  for (std::size_t start = 0;;) {
    const std::size_t end = label.text.find('\n', start);
    widest = std::max(widest, font.Measure(std::string_view(label.text).substr(start, end - start), size));
    if (end == std::string::npos) break;
    ++lines;
    start = end + 1;
  }
  const float room = at.size.x * 0.96f;
  if (widest > room && widest > 0) {
    // Every line shrinks by the widest one's ratio: with room 192 and a widest line of 240, size
    // 30 becomes 24.
    size *= room / widest;
    widest = room;
  }
  const float lineHeight = size * 1.02f;
  const float block = lineHeight * lines;
  float top;  // y of the first line's centre
  switch (label.verticalAlignment) {
    case TextVerticalAlignment::TOP:
      top = at.min.y + at.size.y - lineHeight * 0.5f;
      break;
    case TextVerticalAlignment::BOTTOM:
      top = at.min.y + block - lineHeight * 0.5f;
      break;
    default:
      // y grows upwards, so the first line sits highest. Three lines of height 20 make a block of
      // 60, and the first centre is 30 - 10 = 20 above the middle.
      top = at.min.y + at.size.y * 0.5f + block * 0.5f - lineHeight * 0.5f;
      break;
  }
  const float shift = CaptionShift(object);
  const glm::vec4 color = V(label.color);
  const glm::vec4 outline = label.outline ? V(label.outlineColor) : color;
  // The outline darkens to a solid rim; the drop shadow sits a little below, soft.
  const glm::vec4 rim{outline.r, outline.g, outline.b, std::min(1.0f, outline.a * 1.6f) * label.color.a};
  const float outlineWidth = label.outline ? TEXT_OUTLINE : 0.0f;
  int line = 0;
  for (std::size_t start = 0;; ++line) {
    const std::size_t end = label.text.find('\n', start);
    const std::string_view text = std::string_view(label.text).substr(start, end - start);
    _glyphs.clear();
    const float width = font.Layout(text, size, _glyphs);
    float x;
    switch (label.alignment) {
      case TextAlignment::LEFT:
        x = at.min.x + width * 0.5f;
        break;
      case TextAlignment::RIGHT:
        x = at.min.x + at.size.x - width * 0.5f;
        break;
      default:
        // Only centred text takes the shift, since it was worked out from the middle of the face.
        x = at.min.x + at.size.x * 0.5f + shift;
        break;
    }
    const glm::vec2 anchor{x, top - lineHeight * line};
    // Pass 0 is the drop shadow and pass 1 the letters. A line's shadows all go in before its
    // letters, so no letter is dimmed by its neighbour's shadow; without an outline the shadow
    // pass is skipped.
    for (int pass = label.outline ? 0 : 1; pass < 2; ++pass) {
      const glm::vec2 offset = pass == 0 ? glm::vec2(0.0f, -size * 0.07f) : glm::vec2(0.0f);
      for (const GlyphQuad& g : _glyphs) {
        DrawInstance d;
        d.model = Model(at, anchor + offset + 0.5f * (g.min + g.max), g.max - g.min);
        d.extra[0] = {g.uvMin.x, g.uvMin.y, g.uvMax.x, g.uvMax.y};
        if (pass == 0) {
          const glm::vec4 shade{0.0f, 0.0f, 0.0f, 0.3f * label.color.a};
          d.color = shade;
          d.extra[1] = shade;
          // The shadow is wider than the rim and its letters thinner: 0.26 against 0.2, and 0.01
          // against 0.05.
          d.params = {SCREEN_TEXT, 0.0f, outlineWidth + 0.06f, TEXT_BOLD - 0.04f};
        } else {
          d.color = color;
          d.extra[1] = rim;
          d.params = {SCREEN_TEXT, 0.0f, outlineWidth, TEXT_BOLD};
        }
        _out->push_back(d);
      }
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
}
