// Text resources by name. The shipped ones are embedded into the binary at build time; a
// resource can be replaced at run time (the command line's --levels, tests).
#pragma once
#include <optional>
#include <string>
#include <string_view>

class Resources {
 public:
  static std::optional<std::string> LoadText(std::string_view name);
  static void Override(const std::string& name, std::string text);
  static void ClearOverrides();
};
