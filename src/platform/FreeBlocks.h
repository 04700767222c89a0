// Free lists of small blocks by size, one set per thread, for what a level build makes and frees
// by the hundred (scene objects, components, their life tokens): a level's figures freed and the
// next level's made take the same blocks again, without the allocator's slow paths.
#pragma once
#include <cstddef>
#include <new>

namespace FreeBlocks {
// A block of at least `size` bytes, aligned as operator new aligns.
void* Take(std::size_t size);
// Gives back a block of Take(size), from any thread.
void Give(void* block, std::size_t size) noexcept;
// False in sanitizer builds, where every block comes from operator new and goes back to it.
bool Pooled();

// A standard allocator over the free lists, for the control blocks of shared values.
template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(Take(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { Give(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const Allocator<U>&) const noexcept {
    return true;
  }
};
}  // namespace FreeBlocks

// Class-level new and delete over the free lists; the delete is told the size of the object's
// own class by its virtual destructor.
#define MM_FREE_BLOCKS_NEW                                                                                 \
  static void* operator new(std::size_t size) { return FreeBlocks::Take(size); }                          \
  static void operator delete(void* block, std::size_t size) noexcept { FreeBlocks::Give(block, size); }
