// Parsing the location path once, then walking the children step by step.
#include "platform/resources/XmlPath.h"

namespace {
// One child step of a path. The views point into the caller's path text, so steps must not outlive
// it; Run drops them before it returns.
struct Step {
  std::string_view name;
  bool test = false;  // [@attribute='value']
  std::string_view attribute, value;
};

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.' || c == ':';
}

// A name made of name characters, not starting with a digit, '-' or '.'.
bool ReadName(std::string_view& rest, std::string_view& name) {
  // On failure `rest` stays as it was. From "level[@id='7']" this takes "level" and leaves
  // "[@id='7']".
  std::size_t n = 0;
  while (n < rest.size() && IsNameChar(rest[n])) ++n;
  if (n == 0 || (rest[0] >= '0' && rest[0] <= '9') || rest[0] == '-' || rest[0] == '.') return false;
  name = rest.substr(0, n);
  rest.remove_prefix(n);
  return true;
}

// Reads one step per round and needs a name at the start of each, so "", "/root" and "root/" all
// fail. Success means at least one step, which Walk relies on; after a failure `steps` may hold
// the earlier ones.
bool Parse(std::string_view path, std::vector<Step>& steps) {
  std::string_view rest = path;
  while (true) {
    Step step;
    if (!ReadName(rest, step.name)) return false;
    if (!rest.empty() && rest[0] == '[') {
      rest.remove_prefix(1);
      if (rest.empty() || rest[0] != '@') return false;
      rest.remove_prefix(1);
      // The size check also covers the read of rest[1] below.
      if (!ReadName(rest, step.attribute) || rest.size() < 2 || rest[0] != '=') return false;
      const char quote = rest[1];
      if (quote != '\'' && quote != '"') return false;
      rest.remove_prefix(2);
      // The value runs to the next quote of the same kind, so it may be empty or contain '/', ']'
      // or the other quote.
      const std::size_t close = rest.find(quote);
      if (close == std::string_view::npos) return false;
      step.value = rest.substr(0, close);
      rest.remove_prefix(close + 1);
      if (rest.empty() || rest[0] != ']') return false;
      rest.remove_prefix(1);
      step.test = true;
    }
    steps.push_back(step);
    if (rest.empty()) return true;
    if (rest[0] != '/') return false;
    rest.remove_prefix(1);
  }
}

bool Matches(const pugi::xml_node& node, const Step& step) {
  if (node.type() != pugi::node_element || step.name != node.name()) return false;
  if (!step.test) return true;
  // As in XPath, any attribute of that name with that value will do.
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
    if (step.attribute == a.name() && step.value == a.value()) return true;
  return false;
}

// Depth first in document order; stops at the first result when `first` is set.
bool Walk(const pugi::xml_node& from, const std::vector<Step>& steps, std::size_t depth, bool first,
          std::vector<pugi::xml_node>& out) {
  for (pugi::xml_node child = from.first_child(); child; child = child.next_sibling()) {
    if (!Matches(child, steps[depth])) continue;
    // The last step collects, earlier ones descend: for "root/levels/level", depths 0 and 1
    // recurse and depth 2 adds to `out`.
    if (depth + 1 == steps.size()) {
      out.push_back(child);
      if (first) return true;
    } else if (Walk(child, steps, depth + 1, first, out) && first) {
      return true;
    }
  }
  // Also reached after matches when `first` is unset; the results are in `out`, and true only
  // means stop.
  return false;
}

std::vector<pugi::xml_node> Run(const pugi::xml_node& from, std::string_view path, bool first) {
  std::vector<Step> steps;
  std::vector<pugi::xml_node> out;
  // An empty node or a malformed path leaves `out` empty, with no error reported.
  if (from && Parse(path, steps)) Walk(from, steps, 0, first, out);
  return out;
}
}  // namespace

std::vector<pugi::xml_node> XmlPath::Select(const pugi::xml_node& from, std::string_view path) {
  return Run(from, path, false);
}

pugi::xml_node XmlPath::SelectFirst(const pugi::xml_node& from, std::string_view path) {
  const std::vector<pugi::xml_node> found = Run(from, path, true);
  return found.empty() ? pugi::xml_node() : found.front();
}
