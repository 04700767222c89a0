// The registry of named meshes: builders first, the meshes themselves on the first draw.
#include "platform/render/MeshRegistry.h"

#include <memory>
#include <mutex>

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

namespace {
// The registry once the first mesh is asked for: no more builders, a place and a once-flag for
// each mesh (a mesh may be asked for from more than one thread).
struct Frozen {
  std::vector<MeshData> meshes;
  std::unique_ptr<std::once_flag[]> once;
  std::size_t next = 0;  // the mesh BuildNext makes sure of next
};
Frozen& Freeze() {
  static Frozen frozen = [] {
    Built() = true;
    if (!Has("quad")) Entries().push_back({"quad", UnitQuadMesh});
    Frozen f;
    f.meshes.resize(Entries().size());
    f.once = std::make_unique<std::once_flag[]>(Entries().size());
    return f;
  }();
  return frozen;
}
}  // namespace

std::size_t MeshRegistry::Count() { return Freeze().meshes.size(); }

const MeshData& MeshRegistry::Get(int index) {
  Frozen& f = Freeze();
  const std::size_t i = static_cast<std::size_t>(index);
  MM_ASSERT(i < f.meshes.size() && "a mesh index from IndexOf");
  std::call_once(f.once[i], [&] {
    const Entry& e = Entries()[i];
    MeshData m = e.build();
    m.name = e.name;
    m.ComputeBounds();
    f.meshes[i] = std::move(m);
  });
  return f.meshes[i];
}

bool MeshRegistry::BuildNext() {
  Frozen& f = Freeze();
  if (f.next >= f.meshes.size()) return false;
  Get(static_cast<int>(f.next++));
  return true;
}

const std::vector<MeshData>& MeshRegistry::All() {
  Frozen& f = Freeze();
  for (std::size_t i = 0; i < f.meshes.size(); ++i) Get(static_cast<int>(i));
  return f.meshes;
}

int MeshRegistry::IndexOf(std::string_view name) {
  Freeze();
  const auto& entries = Entries();
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].name == name) return static_cast<int>(i);
  return -1;
}

const MeshData* MeshRegistry::Find(std::string_view name) {
  const int i = IndexOf(name);
  return i < 0 ? nullptr : &Get(i);
}
