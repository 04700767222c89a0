// A pop number's spring, rise and fade.
#include "ui/PopNumberRise.h"

#include <algorithm>
#include <cmath>

#include "platform/render/TextLabel3D.h"
#include "platform/routine/Time.h"
#include "platform/scene/SceneObject.h"

namespace {
// 0 to 1 with an overshoot of about a fifth before it settles.
float Spring(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  // At x = 0 this gives 1 - 3.2 + 2.2 = 0. Halfway, u is -0.5 and the result is 1 - 0.4 + 0.55 =
  // 1.15, already past full size.
  const float back = 2.2f;
  const float u = x - 1.0f;
  return 1.0f + (back + 1.0f) * u * u * u + back * u * u;
}
}  // namespace

void PopNumberRise::OnEnable() {
  _label = GetComponent<TextLabel3D>();
  _alpha = _label ? _label->color.a : 1.0f;
  // OnFrame computes the height from this base and the age, so frame steps do not add up.
  _restY = gameObject->localPosition.y + startLift;
  _age = 0.0f;
  gameObject->localScale = glm::vec3(0.35f);
}

void PopNumberRise::OnFrame() {
  _age += Time::DeltaTime();
  const float size = 0.35f + 0.65f * Spring(_age / popSeconds);
  gameObject->localScale = glm::vec3(size);
  gameObject->localPosition.y = _restY + riseSpeed * _age;
  if (_label) {
    // With fadeFrom at 0.34, an age of 0.42 leaves half the alpha.
    const float left = 1.0f - std::clamp((_age - fadeFrom) / 0.16f, 0.0f, 1.0f);
    _label->color.a = _alpha * left;
  }
}
