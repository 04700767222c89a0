// The fog takes the sky colour of each built level.
#include "battle/FogColoring.h"

#include "core/EventsManagerExtension.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"

void FogColoring::ColorFog(Color color) {
  if (auto* renderer = GetComponent<MeshRenderer>()) renderer->material.color = color;
}

void FogColoring::RegisterToEvents() { _subscriptions.Listen(EventsManagerExtension::PaintSkyEvent, this, &FogColoring::ColorFog); }
void FogColoring::UnregisterFromEvents() { _subscriptions.ReleaseAll(); }
