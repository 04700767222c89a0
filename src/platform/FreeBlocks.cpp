// The per-thread free lists behind FreeBlocks: blocks in steps of 16 bytes up to 512; larger ones
// and everything in sanitizer builds (which must see each block's life) go to operator new.
#include "platform/FreeBlocks.h"

#include <cstdint>

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool POOLED = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool POOLED = false;
#else
constexpr bool POOLED = true;
#endif
#else
constexpr bool POOLED = true;
#endif

constexpr std::size_t STEP = 16;
constexpr std::size_t CLASSES = 32;  // up to 512 bytes
// Blocks kept per size at most; the rest go back to the heap.
constexpr std::uint32_t KEPT = 4096;

struct FreeBlock {
  FreeBlock* next;
};

struct Lists {
  FreeBlock* heads[CLASSES] = {};
  std::uint32_t counts[CLASSES] = {};
  ~Lists();
};

// Blocks given back while the thread's lists are being torn down go straight to the heap.
thread_local bool t_listsGone = false;
thread_local Lists t_lists;

Lists::~Lists() {
  t_listsGone = true;
  for (FreeBlock*& head : heads)
    while (head) {
      FreeBlock* next = head->next;
      ::operator delete(head);
      head = next;
    }
}

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / STEP; }
}  // namespace

bool FreeBlocks::Pooled() { return POOLED; }

void* FreeBlocks::Take(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (!POOLED || c >= CLASSES) return ::operator new(size);
  if (!t_listsGone) {
    Lists& lists = t_lists;
    if (FreeBlock* block = lists.heads[c]) {
      lists.heads[c] = block->next;
      --lists.counts[c];
      // The next block of the size is read when it is taken: a level's worth freed a while ago is
      // out of the cache, and fetching it now overlaps with the caller building in this one.
      if (block->next) __builtin_prefetch(block->next, 1);
      return block;
    }
  }
  return ::operator new((c + 1) * STEP);
}

void FreeBlocks::Give(void* block, std::size_t size) noexcept {
  if (!block) return;
  const std::size_t c = ClassOf(size);
  if (!POOLED || c >= CLASSES || t_listsGone) {
    ::operator delete(block);
    return;
  }
  Lists& lists = t_lists;
  if (lists.counts[c] >= KEPT) {
    ::operator delete(block);
    return;
  }
  auto* free = static_cast<FreeBlock*>(block);
  free->next = lists.heads[c];
  lists.heads[c] = free;
  ++lists.counts[c];
}
