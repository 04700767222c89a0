// A* over packed boards. Each tube packs into 32 bits (count in 4 bits, 15 for a raised tube,
// then 3 bits per slot), so a board is eight words and a million states fit in memory easily.
// The heuristic counts meeples that must move at least once, which never overestimates: every
// meeple in a tube that will not be sorted, every meeple above a tube's bottom run, and the
// bottom runs of tubes that want the same colour beyond what that colour can fill. The quick
// search (not the fewest moves) also counts every change of colour among the meeples that must
// move: it overestimates, but it leads the search out of the wide plateaus of moves that change
// nothing, so big boards are solved with a small part of the states.
#include "autoplay/Solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <numeric>
#include <queue>

#include "platform/InsertionSort.h"

namespace {
constexpr std::uint32_t RAISED = 15;
using State = std::array<std::uint32_t, Solver::MAX_TUBES>;

// A state's hash sums its tubes, each multiplied by its own factor: a move changes two tubes, so
// a successor's sum is its parent's with two terms changed. The sum is then mixed so that the
// low bits the table indexes by, and the high half it keeps as a tag, depend on every tube.
constexpr std::array<std::uint64_t, Solver::MAX_TUBES> TUBE_FACTORS = {
    0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull, 0xD6E8FEB86659FD93ull,
    0xFF51AFD7ED558CCDull, 0xC4CEB9FE1A85EC53ull, 0x27D4EB2F165667C5ull, 0x85EBCA77C2B2AE63ull};

std::uint64_t HashSum(const State& s) {
  std::uint64_t sum = 0;
  for (std::size_t t = 0; t < s.size(); ++t) sum += s[t] * TUBE_FACTORS[t];
  return sum;
}

// The sum after tube `t` changed from `was` to `now`.
std::uint64_t HashSumAfter(std::uint64_t sum, int t, std::uint32_t was, std::uint32_t now) {
  return sum + (static_cast<std::uint64_t>(now) - was) * TUBE_FACTORS[static_cast<std::size_t>(t)];
}

std::uint64_t Mix(std::uint64_t h) {
  h ^= h >> 32;
  h *= 0x94D049BB133111EBull;
  return h ^ (h >> 29);
}

// The hash the table of seen states files a state by.
std::uint64_t FullHash(const State& s) { return Mix(HashSum(s)); }

// Word by word: the library's comparison of two arrays calls out to memcmp.
inline bool Same(const State& a, const State& b) {
  std::uint32_t differ = 0;
  for (std::size_t i = 0; i < a.size(); ++i) differ |= a[i] ^ b[i];
  return differ == 0;
}

// The states seen so far, as node numbers in one flat open-addressed table (0 = empty): no
// allocation per state, and the states themselves stay in the node list. Each slot keeps the
// high half of its state's mixed hash beside the node number, so a probe past another state
// rarely has to fetch that state. The table's memory is lent by the caller and kept between
// searches.
class SeenStates {
 public:
  // Room for `expected` states without growing, up to a size that is quick to clear: a first
  // tube's search keeps a few thousand states and would otherwise move them twice.
  SeenStates(const std::vector<State>& states, std::vector<std::uint64_t>& slots, std::vector<std::uint64_t>& spare,
             std::size_t expected)
      : _states(states), _slots(slots), _spare(spare) {
    std::size_t size = 1u << 12;
    while (size < (1u << 14) && (expected + 1) * 2 > size) size *= 2;
    _slots.assign(size, 0);
    _mask = _slots.size() - 1;
  }
  // Where a state of this hash is looked for first, to fetch ahead of the look-up.
  const std::uint64_t* Home(std::uint64_t hash) const { return &_slots[static_cast<std::size_t>(hash) & _mask]; }
  // The node holding `state` (of mixed hash `hash`), or `index` after recording it there (the
  // caller then adds that node before the next call); `inserted` tells which.
  std::uint32_t Emplace(const State& state, std::uint64_t hash, std::uint32_t index, bool& inserted) {
    if ((_count + 1) * 2 > _slots.size()) Grow();
    const std::size_t mask = _mask;
    const std::uint64_t tag = Tag(hash);
    for (std::size_t i = static_cast<std::size_t>(hash) & mask;; i = (i + 1) & mask) {
      const std::uint64_t slot = _slots[i];
      if (slot == 0) {
        _slots[i] = tag | (index + 1);
        ++_count;
        inserted = true;
        return index;
      }
      if (Tag(slot) == tag && Same(_states[Node(slot)], state)) {
        inserted = false;
        return Node(slot);
      }
    }
  }

 private:
  // A slot holds the high half of its state's hash over the node number plus one.
  static std::uint64_t Tag(std::uint64_t hashOrSlot) { return hashOrSlot & ~0xFFFFFFFFull; }
  static std::uint32_t Node(std::uint64_t slot) { return static_cast<std::uint32_t>(slot & 0xFFFFFFFFu) - 1; }
  void Grow() {
    _spare.assign(_slots.size() * 2, 0);
    _spare.swap(_slots);
    const std::size_t mask = _mask = _slots.size() - 1;
    for (std::uint64_t slot : _spare) {
      if (!slot) continue;
      std::size_t i = static_cast<std::size_t>(FullHash(_states[Node(slot)])) & mask;
      while (_slots[i]) i = (i + 1) & mask;
      _slots[i] = slot;
    }
  }
  const std::vector<State>& _states;
  std::vector<std::uint64_t>& _slots;
  std::vector<std::uint64_t>& _spare;
  std::size_t _mask = 0;
  std::size_t _count = 0;
};

int Count(std::uint32_t t) { return static_cast<int>(t & 15u); }
bool IsRaised(std::uint32_t t) { return (t & 15u) == RAISED; }
int Slot(std::uint32_t t, int i) { return static_cast<int>((t >> (4 + 3 * i)) & 7u); }
std::uint32_t SlotMask(int i) { return 7u << (4 + 3 * i); }

std::uint32_t PushColour(std::uint32_t t, int colour) {
  const int n = Count(t);
  return ((t & ~15u) | (static_cast<std::uint32_t>(colour) << (4 + 3 * n))) | static_cast<std::uint32_t>(n + 1);
}

std::uint32_t PopColour(std::uint32_t t, int& colour) {
  const int n = Count(t);
  colour = Slot(t, n - 1);
  return ((t & ~15u) & ~SlotMask(n - 1)) | static_cast<std::uint32_t>(n - 1);
}

bool FullOfOne(std::uint32_t t, int capacity) {
  if (Count(t) != capacity) return false;
  for (int i = 1; i < capacity; ++i)
    if (Slot(t, i) != Slot(t, 0)) return false;
  return true;
}

struct Search {
  int tubes = 0;
  int capacity = 0;
  std::uint32_t chosen = 0;  // bit per tube that may rise
  bool quick = false;        // count colour changes too (see the top of the file)
  int target = -1;           // the goal is this tube risen, not the whole board
  bool Chosen(int t) const { return (chosen >> t) & 1u; }

  // Changes of colour from slot `from` up, in the meeples that must move.
  int ColourChanges(std::uint32_t v, int from, int n) const {
    int changes = 0;
    for (int i = from + 1; i < n; ++i) changes += Slot(v, i) != Slot(v, i - 1);
    return changes;
  }

  int Heuristic(const State& s) const {
    if (target >= 0) return OneTubeHeuristic(s);
    int h = 0;
    std::array<int, Solver::MAX_COLOURS> remaining{};
    // Bottom runs of chosen tubes, per colour.
    std::array<std::array<int, Solver::MAX_TUBES>, Solver::MAX_COLOURS> runs{};
    std::array<int, Solver::MAX_COLOURS> runCount{};
    for (int t = 0; t < tubes; ++t) {
      const std::uint32_t v = s[t];
      if (IsRaised(v)) continue;
      const int n = Count(v);
      for (int i = 0; i < n; ++i) ++remaining[Slot(v, i)];
      if (!Chosen(t)) {
        h += n;
        if (quick) h += ColourChanges(v, 0, n);
        continue;
      }
      int run = 0;
      while (run < n && Slot(v, run) == Slot(v, 0)) ++run;
      h += n - run;
      if (quick) h += ColourChanges(v, run, n);
      if (run > 0) runs[Slot(v, 0)][runCount[Slot(v, 0)]++] = run;
    }
    for (int c = 0; c < Solver::MAX_COLOURS; ++c) {
      const int need = remaining[c] / capacity;
      if (runCount[c] <= need) continue;
      auto& r = runs[c];
      StableInsertionSort(r.begin(), r.begin() + runCount[c], std::greater<int>());
      for (int i = need; i < runCount[c]; ++i) h += r[i];
    }
    return h;
  }

  // The one-tube estimate of every successor of one state, from that state's counts: a move
  // changes only two tubes' share of the costs, so each successor costs a few additions instead
  // of a walk over the board. A share holds a byte per cost (cost 1 lowest), each the meeples of
  // one colour at that cost in one tube (at most one) or in all tubes but the target (at most
  // one a tube).
  struct Shares {
    std::uint32_t present = 0;  // the colours outside the target, a bit each
    std::array<std::uint64_t, Solver::MAX_COLOURS> total{};
    std::array<std::array<std::uint64_t, Solver::MAX_COLOURS>, Solver::MAX_TUBES> tube{};
  };

  // What the cheapest `missing` meeples of a colour cost, from its share, with no list of costs
  // sorted: a meeple's cost is itself and every meeple above it, 1 to the capacity, so eight
  // bytes hold them all. The cheapest `missing` meeples cost, summed over each cost c, the
  // meeples taken that cost c or more: `missing` less those cheaper than c, when that is more
  // than none. All eight bytes at once: their running totals by one multiply, the differences
  // with a high bit kept per byte against borrowing (every figure here is under 128).
  static int CheapestShare(std::uint64_t share, int missing) {
    constexpr std::uint64_t ONES = 0x0101010101010101ull, HIGH = ONES * 0x80u;
    const std::uint64_t upTo = share * ONES;  // byte j: the meeples that cost j + 1 or less
    if (static_cast<int>(upTo >> 56) < missing) return 1 << 20;  // not enough of this colour left
    const std::uint64_t left = ((static_cast<std::uint64_t>(missing) * ONES) | HIGH) - upTo;
    const std::uint64_t kept = (left & HIGH) >> 7;  // 1 in each byte where `missing` is not passed
    const std::uint64_t beyond = (left & ~HIGH) & (kept * 0xFFu) & 0x00FFFFFFFFFFFFFFull;
    return missing + static_cast<int>((beyond * ONES) >> 56);
  }

  void CountShares(const State& s, Shares& shares) const {
    shares.total = {};
    for (int o = 0; o < tubes; ++o) {
      auto& share = shares.tube[static_cast<std::size_t>(o)];
      share = {};
      if (o == target || IsRaised(s[o])) continue;
      const int m = Count(s[o]);
      for (int i = 0; i < m; ++i) share[static_cast<std::size_t>(Slot(s[o], i))] += 1ull << (8 * (m - 1 - i));
      for (int c = 0; c < Solver::MAX_COLOURS; ++c) shares.total[static_cast<std::size_t>(c)] += share[static_cast<std::size_t>(c)];
    }
    shares.present = 0;
    for (int c = 0; c < Solver::MAX_COLOURS; ++c)
      if (shares.total[static_cast<std::size_t>(c)]) shares.present |= 1u << c;
  }

  // OneTubeHeuristic of the successor that moved the top meeple (`colour`) of `from` onto `to`,
  // of the state the shares were counted for: `lifted` and `placed` are the two tubes after it.
  int OneTubeAfter(const Shares& shares, const State& s, int from, int to, int colour, std::uint32_t lifted,
                   std::uint32_t placed) const {
    const std::uint32_t v = from == target ? lifted : to == target ? placed : s[target];
    if (IsRaised(v)) return 0;
    const auto after = [&](int c) {
      const std::uint64_t moved = c == colour ? 1u : 0u;
      std::uint64_t share = shares.total[static_cast<std::size_t>(c)];
      if (from != target) {
        const std::uint64_t a = shares.tube[static_cast<std::size_t>(from)][static_cast<std::size_t>(c)];
        share += ((a - moved) >> 8) - a;
      }
      if (to != target) {
        const std::uint64_t b = shares.tube[static_cast<std::size_t>(to)][static_cast<std::size_t>(c)];
        share += (placed == RAISED ? 0 : (b << 8) + moved) - b;
      }
      return share;
    };
    return OneTubeFrom(v, shares.present | 1u << colour, after);
  }

  // Towards one more risen tube: for each chosen tube, the meeples above its bottom run must
  // leave, and each meeple of its colour still missing must come out of another tube with every
  // meeple above it; an empty tube takes the colour nearest to hand. The chosen tube nearest to
  // sorted counts. An estimate, not a bound.
  int OneTubeHeuristic(const State& s) const {
    if (IsRaised(s[target])) return 0;
    Shares shares;
    CountShares(s, shares);
    return OneTubeFrom(s[target], shares.present,
                       [&](int c) { return shares.total[static_cast<std::size_t>(c)]; });
  }

  // The one-tube estimate for the target tube `v` (not risen), with `shareOf(c)` colour c's share
  // outside it; `colours` holds every colour that may have one.
  template <class ShareOf>
  int OneTubeFrom(std::uint32_t v, std::uint32_t colours, const ShareOf& shareOf) const {
    constexpr int NONE = 1 << 20;
    const int n = Count(v);
    if (n > 0) {
      int run = 0;
      while (run < n && Slot(v, run) == Slot(v, 0)) ++run;
      const int cost = CheapestShare(shareOf(Slot(v, 0)), capacity - run);
      return cost == NONE ? 0 : (n - run) + cost;
    }
    int best = NONE;
    for (std::uint32_t left = colours; left; left &= left - 1)
      best = std::min(best, CheapestShare(shareOf(std::countr_zero(left)), capacity));
    return best == NONE ? 0 : best;
  }

  static bool Done(const State& s, int tubes) {
    for (int t = 0; t < tubes; ++t)
      if (!IsRaised(s[t]) && Count(s[t]) != 0) return false;
    return true;
  }

};

// A node's way back, beside its state (kept apart, so that a look-up reads states only).
struct Link {
  std::uint32_t parent;
  std::uint16_t g;
  std::int8_t from, to;
};

struct QueueEntry {
  // Lowest f first; among equals the deepest, which reaches a goal sooner: f in the high half and
  // g inverted in the low one, so that one comparison orders them.
  std::uint64_t rank;
  std::uint32_t index;
  QueueEntry(int f, int g, std::uint32_t at)
      : rank(static_cast<std::uint64_t>(static_cast<std::uint32_t>(f)) << 32 | ~static_cast<std::uint32_t>(g)),
        index(at) {}
  int G() const { return static_cast<int>(~static_cast<std::uint32_t>(rank)); }
  bool operator<(const QueueEntry& o) const { return rank > o.rank; }
};

// The queue's heap, open to hand its memory back when a search ends.
struct OpenStates : std::priority_queue<QueueEntry> {
  std::vector<QueueEntry>& Heap() { return c; }
};

// What a search fills, kept per thread from one search to the next: a hint, the built-in
// player's plan and the checker's thousands of boards each run many searches, and fresh blocks
// of this size would each come from the system and go back to it.
struct SearchMemory {
  std::vector<State> states;
  std::vector<Link> links;
  std::vector<std::uint64_t> slots, spare;
  std::vector<QueueEntry> heap;
  bool lent = false;
};

// Lends the thread's memory to one search (a fresh set when it is lent already) and takes it
// back, emptied, when the search ends.
class LentMemory {
 public:
  LentMemory() : _memory(Kept().lent ? _own : Kept()) {
    _memory.lent = true;
    _memory.states.clear();
    _memory.links.clear();
    _memory.heap.clear();
    _open.Heap().swap(_memory.heap);
  }
  ~LentMemory() {
    _open.Heap().swap(_memory.heap);
    _memory.lent = false;
  }
  LentMemory(const LentMemory&) = delete;
  LentMemory& operator=(const LentMemory&) = delete;
  std::vector<State>& States() { return _memory.states; }
  std::vector<Link>& Links() { return _memory.links; }
  std::vector<std::uint64_t>& Slots() { return _memory.slots; }
  std::vector<std::uint64_t>& Spare() { return _memory.spare; }
  OpenStates& Open() { return _open; }

 private:
  static SearchMemory& Kept() {
    thread_local SearchMemory kept;
    return kept;
  }
  SearchMemory _own;
  SearchMemory& _memory;
  OpenStates _open;
};

bool Validate(const Board& board, std::string& reason) {
  const int tubes = static_cast<int>(board.tubes.size());
  if (tubes < 1 || tubes > Solver::MAX_TUBES) {
    reason = "the board has " + std::to_string(tubes) + " tubes; the solver takes 1 to " +
             std::to_string(Solver::MAX_TUBES);
    return false;
  }
  if (board.capacity < 1 || board.capacity > Solver::MAX_CAPACITY) {
    reason = "the capacity is " + std::to_string(board.capacity) + "; the solver takes 1 to " +
             std::to_string(Solver::MAX_CAPACITY);
    return false;
  }
  for (const auto& tube : board.tubes) {
    if (static_cast<int>(tube.size()) > board.capacity) {
      reason = "a tube holds more meeples than its capacity";
      return false;
    }
    for (int c : tube)
      if (c < 0 || c >= Solver::MAX_COLOURS) {
        reason = "a colour index is outside 0 to " + std::to_string(Solver::MAX_COLOURS - 1);
        return false;
      }
  }
  return true;
}

bool TubeRaised(const Board& board, int t) {
  return t < static_cast<int>(board.raised.size()) && board.raised[static_cast<std::size_t>(t)];
}

int Extra(const Board& board, int t) {
  const int extra = t < static_cast<int>(board.extraMeeples.size()) ? board.extraMeeples[static_cast<std::size_t>(t)] : 0;
  return std::max(0, extra);
}

State Pack(const Board& board) {
  State s{};
  for (int t = 0; t < static_cast<int>(board.tubes.size()); ++t) {
    if (TubeRaised(board, t)) {
      s[t] = RAISED;
      continue;
    }
    for (int c : board.tubes[static_cast<std::size_t>(t)]) s[t] = PushColour(s[t], c);
  }
  return s;
}

// How many tubes each colour still has to fill, or -1 when a colour cannot fill whole tubes.
int TubesToSort(const Board& board) {
  std::array<int, Solver::MAX_COLOURS> counts{};
  for (int t = 0; t < static_cast<int>(board.tubes.size()); ++t)
    if (!TubeRaised(board, t))
      for (int c : board.tubes[static_cast<std::size_t>(t)]) ++counts[c];
  int total = 0;
  for (int n : counts) {
    if (n % board.capacity != 0) return -1;
    total += n / board.capacity;
  }
  return total;
}
}  // namespace

int Solver::MeeplesGathered(const Board& board, const std::vector<int>& sortedTubes) {
  int total = 0;
  for (int t : sortedTubes) total += board.capacity * (1 + Extra(board, t));
  return total;
}

bool Solver::IsSolved(const Board& board) {
  for (int t = 0; t < static_cast<int>(board.tubes.size()); ++t)
    if (!TubeRaised(board, t) && !board.tubes[static_cast<std::size_t>(t)].empty()) return false;
  return true;
}

bool Solver::Apply(Board& board, const Move& move, const std::vector<int>* allowedToRise, bool* rose) {
  if (rose) *rose = false;
  const int tubes = static_cast<int>(board.tubes.size());
  if (move.from == move.to || move.from < 0 || move.to < 0 || move.from >= tubes || move.to >= tubes) return false;
  auto& from = board.tubes[static_cast<std::size_t>(move.from)];
  auto& to = board.tubes[static_cast<std::size_t>(move.to)];
  if (TubeRaised(board, move.from) || TubeRaised(board, move.to) || from.empty() ||
      static_cast<int>(to.size()) >= board.capacity)
    return false;
  const int colour = from.back();
  const bool fills = static_cast<int>(to.size()) + 1 == board.capacity &&
                     std::all_of(to.begin(), to.end(), [colour](int c) { return c == colour; });
  if (fills && allowedToRise &&
      std::find(allowedToRise->begin(), allowedToRise->end(), move.to) == allowedToRise->end())
    return false;
  from.pop_back();
  to.push_back(colour);
  if (fills) {
    if (board.raised.size() < board.tubes.size()) board.raised.resize(board.tubes.size(), false);
    board.raised[static_cast<std::size_t>(move.to)] = true;
    to.clear();
    if (rose) *rose = true;
  }
  return true;
}

Plan Solver::SolveFor(const Board& board, const std::vector<int>& sortedTubes, const SolverOptions& options) {
  Plan plan;
  if (!Validate(board, plan.reason)) return plan;
  Search search;
  search.tubes = static_cast<int>(board.tubes.size());
  search.capacity = board.capacity;
  search.quick = !options.fewestMoves;
  for (int t : sortedTubes)
    if (t >= 0 && t < search.tubes && !TubeRaised(board, t)) search.chosen |= 1u << t;
  if (options.untilRiseOf >= 0 && options.untilRiseOf < search.tubes && search.Chosen(options.untilRiseOf))
    search.target = options.untilRiseOf;
  plan.sortedTubes = sortedTubes;
  StableInsertionSort(plan.sortedTubes.begin(), plan.sortedTubes.end(), std::less<int>());
  plan.meeplesGathered = MeeplesGathered(board, plan.sortedTubes);

  // Leaning on the estimate finds a way through big boards far sooner, at the price of a few
  // moves more than the fewest. With the colour changes counted the estimate leans enough by
  // itself: a weight of 3 solves the campaign's boards with about half the states of 10.
  const int weight = options.fewestMoves ? 1 : 3;
  LentMemory memory;
  std::vector<State>& states = memory.States();
  std::vector<Link>& links = memory.Links();
  states.reserve(1024);
  links.reserve(1024);
  // A search stops once it holds maxStates, with at most one state's moves more.
  SeenStates seen(states, memory.Slots(), memory.Spare(), options.maxStates + Solver::MAX_TUBES * (Solver::MAX_TUBES - 1));
  OpenStates& open = memory.Open();
  const State start = Pack(board);
  states.push_back(start);
  links.push_back(Link{0, 0, -1, -1});
  bool fresh = false;
  seen.Emplace(start, FullHash(start), 0, fresh);
  open.push({weight * search.Heuristic(start), 0, 0});
  Search::Shares shares;
  // One state's moves, found before any is looked up, so that the table's memory for the later
  // ones is on its way while the earlier ones are looked up.
  struct Step {
    std::uint64_t hash;
    std::uint32_t lifted, placed;
    std::int8_t from, to, colour;
  };
  std::array<Step, Solver::MAX_TUBES * (Solver::MAX_TUBES - 1)> steps;

  while (!open.empty()) {
    const QueueEntry entry = open.top();
    open.pop();
    const Link link = links[entry.index];
    if (entry.G() != link.g) continue;  // a shorter way here was found after this entry was queued
    const State state = states[entry.index];
    if (search.target >= 0 ? IsRaised(state[search.target]) : Search::Done(state, search.tubes)) {
      for (std::uint32_t i = entry.index; i != 0; i = links[i].parent) plan.moves.push_back({links[i].from, links[i].to});
      std::reverse(plan.moves.begin(), plan.moves.end());
      plan.solved = true;
      plan.statesExplored = states.size();
      return plan;
    }
    if (states.size() >= options.maxStates) {
      plan.reason = "gave up after " + std::to_string(states.size()) + " states";
      plan.statesExplored = states.size();
      return plan;
    }
    const std::uint64_t sum = HashSum(state);
    std::size_t moves = 0;
    for (int from = 0; from < search.tubes; ++from) {
      const std::uint32_t source = state[from];
      if (IsRaised(source) || Count(source) == 0) continue;
      int colour = 0;
      const std::uint32_t lifted = PopColour(source, colour);
      const std::uint64_t liftedSum = HashSumAfter(sum, from, source, lifted);
      for (int to = 0; to < search.tubes; ++to) {
        if (to == from) continue;
        const std::uint32_t target = state[to];
        if (IsRaised(target) || Count(target) >= search.capacity) continue;
        std::uint32_t placed = PushColour(target, colour);
        if (FullOfOne(placed, search.capacity)) {
          if (!search.Chosen(to)) continue;
          placed = RAISED;
        } else if (from == link.to && to == link.from) {
          continue;  // back where this state came from, which is known with a shorter way
        }
        const std::uint64_t hash = Mix(HashSumAfter(liftedSum, to, target, placed));
        __builtin_prefetch(seen.Home(hash));
        steps[moves++] = Step{hash, lifted, placed, static_cast<std::int8_t>(from), static_cast<std::int8_t>(to),
                              static_cast<std::int8_t>(colour)};
      }
    }
    const bool counted = search.target >= 0;
    if (counted && moves > 0) search.CountShares(state, shares);
    const int g = link.g + 1;
    for (std::size_t k = 0; k < moves; ++k) {
      const Step& step = steps[k];
      State next = state;
      next[step.from] = step.lifted;
      next[step.to] = step.placed;
      const auto estimate = [&] {
        return counted ? search.OneTubeAfter(shares, state, step.from, step.to, step.colour, step.lifted, step.placed)
                       : search.Heuristic(next);
      };
      bool inserted = false;
      const std::uint32_t at = seen.Emplace(next, step.hash, static_cast<std::uint32_t>(states.size()), inserted);
      if (!inserted) {
        Link& known = links[at];
        if (known.g <= g) continue;
        known = Link{entry.index, static_cast<std::uint16_t>(g), step.from, step.to};
        open.push({g + weight * estimate(), g, at});
        continue;
      }
      states.push_back(next);
      links.push_back(Link{entry.index, static_cast<std::uint16_t>(g), step.from, step.to});
      open.push({g + weight * estimate(), g, at});
    }
  }
  plan.reason = "no sequence of moves sorts these tubes";
  plan.statesExplored = states.size();
  return plan;
}

namespace {
// The plan in two legs (see SolverOptions::firstTubeEarly), or the plain one.
Plan EarlyFirstTube(const Board& board, Plan plain, const SolverOptions& options) {
  // The chosen tubes that look nearest to sorted (all of them, or as many as the options allow),
  // each on its own with a small search; the quickest goes first.
  SolverOptions leg = options;
  leg.firstTubeEarly = false;
  leg.maxStates = std::min<std::size_t>(options.maxStates, 8000);
  Search estimate;
  estimate.tubes = static_cast<int>(board.tubes.size());
  estimate.capacity = board.capacity;
  for (int t : plain.sortedTubes) estimate.chosen |= 1u << t;
  const State start = Pack(board);
  std::vector<std::pair<int, int>> candidates;  // estimate, tube
  for (int t : plain.sortedTubes) {
    if (TubeRaised(board, t)) continue;
    estimate.target = t;
    candidates.push_back({estimate.OneTubeHeuristic(start), t});
  }
  StableInsertionSort(candidates.begin(), candidates.end(), std::less<std::pair<int, int>>());
  if (options.firstTubeCandidates > 0 && candidates.size() > static_cast<std::size_t>(options.firstTubeCandidates))
    candidates.resize(static_cast<std::size_t>(options.firstTubeCandidates));
  Plan first;
  for (const auto& [guess, t] : candidates) {
    leg.untilRiseOf = t;
    Plan attempt = Solver::SolveFor(board, plain.sortedTubes, leg);
    plain.statesExplored += attempt.statesExplored;
    if (attempt.solved && !attempt.moves.empty() && (!first.solved || attempt.moves.size() < first.moves.size()))
      first = std::move(attempt);
  }
  if (!first.solved) return plain;
  Board after = board;
  for (const Move& m : first.moves) Solver::Apply(after, m);
  leg.untilRiseOf = -1;
  leg.maxStates = options.maxStates;
  Plan rest = Solver::SolveFor(after, plain.sortedTubes, leg);
  plain.statesExplored += rest.statesExplored;
  // An early first tube is worth a few moves more, not a much longer level.
  if (!rest.solved || first.moves.size() + rest.moves.size() > plain.moves.size() + plain.moves.size() / 5) return plain;
  plain.moves = first.moves;
  plain.moves.insert(plain.moves.end(), rest.moves.begin(), rest.moves.end());
  return plain;
}
}  // namespace

Plan Solver::Solve(const Board& board, const SolverOptions& options) {
  Plan failed;
  if (!Validate(board, failed.reason)) return failed;
  const int needed = TubesToSort(board);
  if (needed < 0) {
    failed.reason = "a colour has a number of meeples that does not fill whole tubes";
    return failed;
  }
  std::vector<int> open;
  for (int t = 0; t < static_cast<int>(board.tubes.size()); ++t)
    if (!TubeRaised(board, t)) open.push_back(t);
  if (needed > static_cast<int>(open.size())) {
    failed.reason = "more colours than tubes";
    return failed;
  }
  // Every choice of `needed` tubes with its count, worked out once (a walk over its tubes), the
  // most (or fewest) meeples first; the sort is stable, so ties keep tube order.
  std::vector<std::pair<int, std::vector<int>>> choices;
  std::vector<std::uint8_t> pick(open.size(), false);
  std::fill(pick.begin(), pick.begin() + needed, true);
  do {
    std::vector<int> choice;
    for (std::size_t i = 0; i < open.size(); ++i)
      if (pick[i]) choice.push_back(open[i]);
    const int gathered = MeeplesGathered(board, choice);
    choices.push_back({options.strategy == Strategy::BEST ? -gathered : gathered, std::move(choice)});
  } while (std::prev_permutation(pick.begin(), pick.end()));
  StableInsertionSort(choices.begin(), choices.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Choices that gather as many meeples are equally good: each of them gets a small search first,
  // and only then the larger ones, so that a hard choice does not hold up an easy one.
  std::size_t explored = 0;
  for (std::size_t group = 0; group < choices.size();) {
    std::size_t end = group;
    while (end < choices.size() && choices[end].first == choices[group].first) ++end;
    std::vector<std::uint8_t> settled(end - group, false);
    for (std::size_t budget = std::min<std::size_t>(options.maxStates, 20000);; budget *= 5) {
      budget = std::min(budget, options.maxStates);
      SolverOptions step = options;
      step.maxStates = budget;
      for (std::size_t i = group; i < end; ++i) {
        if (settled[i - group]) continue;
        Plan plan = SolveFor(board, choices[i].second, step);
        explored += plan.statesExplored;
        if (plan.solved) {
          plan.statesExplored = explored;
          return options.firstTubeEarly ? EarlyFirstTube(board, std::move(plan), step) : plan;
        }
        // A search that ran out of room may succeed with more; one that ran dry never will.
        if (plan.statesExplored < budget) settled[i - group] = true;
        failed.reason = plan.reason;
      }
      if (budget >= options.maxStates) break;
    }
    group = end;
  }
  failed.statesExplored = explored;
  if (choices.size() > 1) failed.reason = "no choice of tubes can be sorted (" + failed.reason + ")";
  return failed;
}
