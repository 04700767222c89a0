// Lookup of embedded resources (generated table) and run-time replacements.
#include "platform/resources/Resources.h"

#include <cstddef>
#include <map>

#include "platform/ProcessState.h"

namespace mm::embedded {
struct Entry {
  const char* name;
  const unsigned char* data;
  const std::size_t* size;
};
// Ends with an entry whose name is null; LoadText has no count and stops there.
extern const Entry table[];
}  // namespace mm::embedded

namespace {
// Built on first call, so static initializers elsewhere can already use it; std::less<> lets find
// take a string_view without making a string.
std::map<std::string, std::string, std::less<>>& Overrides() {
  static std::map<std::string, std::string, std::less<>> overrides;
  return overrides;
}
[[maybe_unused]] const bool resetRegistered = ProcessState::OnReset(&Resources::ClearOverrides);
}  // namespace

// A replacement hides the embedded text of the same name, even when it is empty; an unknown name
// gives nullopt. The caller gets its own copy.
std::optional<std::string> Resources::LoadText(std::string_view name) {
  if (auto it = Overrides().find(name); it != Overrides().end()) return it->second;
  for (const auto* e = mm::embedded::table; e->name; ++e)
    if (name == e->name) return std::string(reinterpret_cast<const char*>(e->data), *e->size);
  return std::nullopt;
}

void Resources::Override(const std::string& name, std::string text) { Overrides()[name] = std::move(text); }
void Resources::ClearOverrides() { Overrides().clear(); }
