// The 2D screens of a frame, gathered on the CPU like the 3D scene: every enabled canvas in its
// draw order, each object's UIImage and then its UILabel, depth first (see Canvas.h), as screen
// instances of the quad in screen pixels. The look is decided here:
//   - an image without a picture is a panel with rounded corners; on a button or toggle it is
//     lit from the top; a large opaque panel casts a soft shadow; "scoreBoard" is framed.
//   - an icon picture (PictureAtlas.h) is a white sign on a face in the image's colour; a caption
//     label on the same button goes beside it when both fit, and a one-letter caption on an
//     icon button (a text stand-in for the sign) is left out.
//   - other pictures fill the largest square in the rect, tinted.
//   - labels break at "\n", shrink to fit their rect, and outlined ones get a soft drop shadow.
// Screen instances: params.x = kind (SCREEN_BOX, SCREEN_TEXT, SCREEN_PICTURE); boxes:
// extra[1] = (width, height, corner radius, shadow size) in pixels, extra[2] = frame colour,
// params.y = frame width, params.z = top light, params.w = dot grid cell in pixels (0: none); text as the 3D labels with params.z = outline
// width and params.w = boldness; pictures: extra[0] = atlas rectangle.
#pragma once
#include <utility>
#include <vector>

#include "platform/render/FontAtlas.h"
#include "platform/render/RenderList.h"

class Canvas;
class Scene;
class SceneObject;
class UIImage;
class UILabel;

constexpr float SCREEN_BOX = 0, SCREEN_TEXT = 1, SCREEN_PICTURE = 2;

class ScreenList {
 public:
  // Appends the screens' instances and their one batch to `out`.
  void Build(const Scene& scene, RenderFrame& out);

 private:
  struct Placement {
    glm::vec2 min{0.0f}, size{0.0f};  // the plain rect, screen pixels
    glm::vec2 pivot{0.0f};            // where the object's turn and scale apply
    float angle = 0;                  // radians about the screen's normal
    glm::vec2 scale{1.0f};
    float canvasScale = 1;            // screen pixels per reference pixel
  };
  void Visit(const SceneObject& root);
  void AddImage(const UIImage& image, const SceneObject& object, const Placement& at);
  void AddLabel(const UILabel& label, const SceneObject& object, const Placement& at);
  void Box(const Placement& at, glm::vec2 min, glm::vec2 size, const Color& color, float radius, float shadow,
           const Color& frame, float frameWidth, float light, float pattern = 0.0f);
  void Picture(const Placement& at, glm::vec2 min, glm::vec2 size, const glm::vec4& uv, const Color& tint);
  glm::mat4 Model(const Placement& at, glm::vec2 centre, glm::vec2 size) const;
  float CaptionShift(const SceneObject& label) const;
  bool CaptionHidden(const SceneObject& label) const;

  std::vector<DrawInstance>* _out = nullptr;
  std::vector<Canvas*> _canvases;
  std::vector<const SceneObject*> _stack;
  std::vector<GlyphQuad> _glyphs;
  std::vector<std::pair<const SceneObject*, float>> _captionShift;
  std::vector<const SceneObject*> _hiddenCaptions;
};
