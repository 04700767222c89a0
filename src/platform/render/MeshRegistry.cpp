// The registry of named meshes: builders first, the meshes themselves on the first draw.
#include "platform/render/MeshRegistry.h"

#include "platform/Assert.h"

namespace {
struct Entry {
  std::string name;
  MeshRegistry::Builder build;
};
// Models are content that lives for the whole run, like the GPU copy made of them: tests and
// process resets never clear it.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}
bool& Built() {
  static bool built = false;
  return built;
}
bool Has(std::string_view name) {
  for (const Entry& e : Entries())
    if (e.name == name) return true;
  return false;
}
}  // namespace

MeshData UnitQuadMesh() {
  MeshData m;
  MeshBuilder b(m);
  const glm::vec3 n{0, 0, 1};
  const auto a = b.Vertex({-0.5f, -0.5f, 0}, n, PAINT_MATERIAL);
  const auto c = b.Vertex({0.5f, -0.5f, 0}, n, PAINT_MATERIAL);
  const auto d = b.Vertex({0.5f, 0.5f, 0}, n, PAINT_MATERIAL);
  const auto e = b.Vertex({-0.5f, 0.5f, 0}, n, PAINT_MATERIAL);
  b.Quad(a, c, d, e);
  b.AddBackFaces();
  return m;
}

void MeshRegistry::Add(std::string name, Builder build) {
  MM_ASSERT(!Built() && "register every mesh before the first draw (the game's RegisterArt at start)");
  if (Has(name)) return;
  Entries().push_back({std::move(name), std::move(build)});
}

const std::vector<MeshData>& MeshRegistry::All() {
  static const std::vector<MeshData> all = [] {
    Built() = true;
    if (!Has("quad")) Entries().push_back({"quad", UnitQuadMesh});
    std::vector<MeshData> out;
    out.reserve(Entries().size());
    for (const Entry& e : Entries()) {
      MeshData m = e.build();
      m.name = e.name;
      m.ComputeBounds();
      out.push_back(std::move(m));
    }
    return out;
  }();
  return all;
}

int MeshRegistry::IndexOf(std::string_view name) {
  const auto& all = All();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].name == name) return static_cast<int>(i);
  return -1;
}

const MeshData* MeshRegistry::Find(std::string_view name) {
  const int i = IndexOf(name);
  return i < 0 ? nullptr : &All()[static_cast<std::size_t>(i)];
}
