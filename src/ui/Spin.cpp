// One turn step per frame.
#include "ui/Spin.h"

#include "platform/routine/Time.h"
#include "platform/scene/SceneObject.h"

void Spin::OnFrame() { gameObject->Rotate({0.0f, 0.0f, spinSpeed * Time::DeltaTime()}); }
