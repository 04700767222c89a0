// Node selection on an XML document by the location paths the game reads its documents with:
// child steps by element name, each with at most one attribute test, as in the XPath
// "root/levels/level" or "root/levels/level[@id='7']". The same node sets in the same document
// order as an XPath engine gives, without shipping one in the browser page.
#pragma once
#include <pugixml.hpp>
#include <string_view>
#include <vector>

namespace XmlPath {
// Every element `path` selects from `from`, in document order. A path outside the form above
// selects nothing.
std::vector<pugi::xml_node> Select(const pugi::xml_node& from, std::string_view path);
// The first of them, or an empty node.
pugi::xml_node SelectFirst(const pugi::xml_node& from, std::string_view path);
}  // namespace XmlPath
