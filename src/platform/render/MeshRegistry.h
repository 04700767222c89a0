// The meshes the renderer can draw, by name: the game registers a builder for each of its models
// at start, and the renderer looks them up by the name a MeshRenderer holds. Each is built the
// first time it is asked for, so the first frame waits only for the models it shows. The engine adds
// the one it needs itself, "quad" (a unit square in the x-y plane seen from both sides), unless
// the game gave one.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Callback.h"
#include "platform/render/MeshData.h"

class MeshRegistry {
 public:
  using Builder = Callback<MeshData()>;

  // Registers a model before the first draw; a name registered twice keeps its first builder.
  // Registering once the meshes are built is a programmer's mistake (the GPU copy is made once).
  static void Add(std::string name, Builder build);

  // Every mesh in the order registered, each named and bounded; kept for the whole run. All()
  // builds every one not built yet; Get builds only the one asked for.
  static const std::vector<MeshData>& All();
  static std::size_t Count();
  static const MeshData& Get(int index);  // 0 <= index < Count()
  // Makes sure of the next mesh in order (building it if nobody has asked for it yet): for the
  // time after a frame, so that a model shown later does not hold up its frame. False once
  // every mesh is built.
  static bool BuildNext();
  // Index into All(), or -1 for a name no mesh has; builds nothing.
  static int IndexOf(std::string_view name);
  static const MeshData* Find(std::string_view name);
};

// The engine's quad: a unit square (+-0.5) in the x-y plane facing +z, with back faces.
MeshData UnitQuadMesh();
