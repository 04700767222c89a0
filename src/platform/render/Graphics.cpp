// Graphics calls: forwarded to the installed device, or recorded.
#include "platform/render/Graphics.h"

#include "platform/ProcessState.h"

namespace {
GraphicsDevice* g_device = nullptr;

std::vector<Graphics::Call>& Calls() {
  static std::vector<Graphics::Call> calls;
  return calls;
}
// The installed device belongs to the renderer that installed it; only the record is reset.
[[maybe_unused]] const bool resetRegistered = ProcessState::OnReset(&Graphics::ClearRecorded);

void Record(const Graphics::Call& call) {
  auto& calls = Calls();
  if (calls.size() >= Graphics::MAX_RECORDED) calls.erase(calls.begin());
  calls.push_back(call);
}
}  // namespace

void Graphics::ClearScreen(const Color& color) {
  if (g_device)
    g_device->ClearScreen(color);
  else
    Record({Call::CLEAR_SCREEN, color, {}});
}

void Graphics::SetViewport(const ViewportRect& rect) {
  if (g_device)
    g_device->SetViewport(rect);
  else
    Record({Call::SET_VIEWPORT, {}, rect});
}

void Graphics::SetDevice(GraphicsDevice* device) { g_device = device; }
const std::vector<Graphics::Call>& Graphics::Recorded() { return Calls(); }
void Graphics::ClearRecorded() { Calls().clear(); }
