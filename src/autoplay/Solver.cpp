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

// Two tubes a word, each word multiplied on its own (no chain of eight multiplies), then mixed so
// that the low bits the table indexes by depend on every tube.
struct StateHash {
  std::size_t operator()(const State& s) const {
    const auto word = [&s](std::size_t i) {
      return static_cast<std::uint64_t>(s[2 * i]) | static_cast<std::uint64_t>(s[2 * i + 1]) << 32;
    };
    std::uint64_t h = word(0) * 0x9E3779B97F4A7C15ull + word(1) * 0xC2B2AE3D27D4EB4Full +
                      word(2) * 0x165667B19E3779F9ull + word(3) * 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    h *= 0x94D049BB133111EBull;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
};
static_assert(Solver::MAX_TUBES == 8, "StateHash reads the eight tubes as four words");

// Word by word: the library's comparison of two arrays calls out to memcmp.
inline bool Same(const State& a, const State& b) {
  std::uint32_t differ = 0;
  for (std::size_t i = 0; i < a.size(); ++i) differ |= a[i] ^ b[i];
  return differ == 0;
}

// The states seen so far, as node numbers in one flat open-addressed table (0 = empty): no
// allocation per state, and the states themselves stay in the node list. Each slot keeps the
// high half of its state's spread hash beside the node number, so a probe past another state rarely
// has to fetch that node. The table's memory is lent by the caller and kept between searches.
template <class Nodes>
class SeenStates {
 public:
  SeenStates(const Nodes& nodes, std::vector<std::uint64_t>& slots, std::vector<std::uint64_t>& spare)
      : _nodes(nodes), _slots(slots), _spare(spare) {
    _slots.assign(1u << 12, 0);
  }
  // The node holding `state`, or `index` after recording it there (the caller then adds that
  // node before the next call); `inserted` tells which.
  std::uint32_t Emplace(const State& state, std::uint32_t index, bool& inserted) {
    if ((_count + 1) * 2 > _slots.size()) Grow();
    const std::size_t mask = _slots.size() - 1;
    const std::size_t hash = StateHash{}(state);
    // The hash spread over 64 bits first: on the page a size_t has only 32.
    const std::uint64_t tag = (static_cast<std::uint64_t>(hash) * 0x9E3779B97F4A7C15ull) & ~0xFFFFFFFFull;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const std::uint64_t slot = _slots[i];
      if (slot == 0) {
        _slots[i] = tag | (index + 1);
        ++_count;
        inserted = true;
        return index;
      }
      if ((slot & ~0xFFFFFFFFull) == tag && Same(_nodes[(slot & 0xFFFFFFFFu) - 1].state, state)) {
        inserted = false;
        return static_cast<std::uint32_t>(slot & 0xFFFFFFFFu) - 1;
      }
    }
  }

 private:
  void Grow() {
    _spare.assign(_slots.size() * 2, 0);
    _spare.swap(_slots);
    const std::size_t mask = _slots.size() - 1;
    for (std::uint64_t slot : _spare) {
      if (!slot) continue;
      std::size_t i = StateHash{}(_nodes[(slot & 0xFFFFFFFFu) - 1].state) & mask;
      while (_slots[i]) i = (i + 1) & mask;
      _slots[i] = slot;
    }
  }
  const Nodes& _nodes;
  std::vector<std::uint64_t>& _slots;
  std::vector<std::uint64_t>& _spare;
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

  // Towards one more risen tube: for each chosen tube, the meeples above its bottom run must
  // leave, and each meeple of its colour still missing must come out of another tube with every
  // meeple above it; an empty tube takes the colour nearest to hand. The chosen tube nearest to
  // sorted counts. An estimate, not a bound.
  // A meeple's cost is itself and every meeple above it (1 to the capacity; room for any count a
  // packed tube holds). The cheapest
  // `missing` meeples of a colour are summed from how many it has at each cost, lowest first:
  // no list of costs is sorted, as this runs for every state a one-tube search makes.
  using CostCounts = std::array<std::uint8_t, 16>;
  static int Cheapest(const CostCounts& counts, int missing) {
    int h = 0;
    for (int cost = 1; cost < static_cast<int>(counts.size()) && missing > 0; ++cost) {
      const int take = std::min<int>(missing, counts[static_cast<std::size_t>(cost)]);
      h += take * cost;
      missing -= take;
    }
    return missing > 0 ? 1 << 20 : h;  // not enough of this colour left to fill the tube
  }

  int FetchCost(const State& s, int into, int colour, int missing) const {
    CostCounts counts{};
    // The slots holding `colour` all at once: a slot equal to it reads 0 after the xor, and each
    // zero slot leaves its lowest bit set in `match`.
    constexpr std::uint32_t LOW_BITS = 0x249249u;  // the lowest bit of each of the eight slots
    const std::uint32_t pattern = static_cast<std::uint32_t>(colour) * LOW_BITS;
    for (int o = 0; o < tubes; ++o) {
      if (o == into || IsRaised(s[o])) continue;
      const int m = Count(s[o]);
      const std::uint32_t x = (s[o] >> 4) ^ pattern;
      std::uint32_t match = ~(x | x >> 1 | x >> 2) & LOW_BITS & ((1u << (3 * m)) - 1u);
      for (; match; match &= match - 1) {
        const int i = std::countr_zero(match) / 3;
        ++counts[static_cast<std::size_t>(m - i)];
      }
    }
    return Cheapest(counts, missing);
  }

  int OneTubeHeuristic(const State& s) const {
    constexpr int NONE = 1 << 20;
    const std::uint32_t v = s[target];
    if (IsRaised(v)) return 0;
    const int n = Count(v);
    int best = NONE;
    if (n == 0) {
      // Every colour's costs in one pass over the tubes.
      std::array<CostCounts, Solver::MAX_COLOURS> counts{};
      for (int o = 0; o < tubes; ++o) {
        if (o == target || IsRaised(s[o])) continue;
        const int m = Count(s[o]);
        for (int i = m - 1; i >= 0; --i) ++counts[static_cast<std::size_t>(Slot(s[o], i))][static_cast<std::size_t>(m - i)];
      }
      for (int c = 0; c < Solver::MAX_COLOURS; ++c)
        best = std::min(best, Cheapest(counts[static_cast<std::size_t>(c)], capacity));
    } else {
      int run = 0;
      while (run < n && Slot(v, run) == Slot(v, 0)) ++run;
      best = std::min(best, (n - run) + FetchCost(s, target, Slot(v, 0), capacity - run));
    }
    return best == NONE ? 0 : best;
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

  static bool Done(const State& s, int tubes) {
    for (int t = 0; t < tubes; ++t)
      if (!IsRaised(s[t]) && Count(s[t]) != 0) return false;
    return true;
  }

};

struct Node {
  State state;
  std::uint32_t parent;
  std::uint16_t g;
  std::int8_t from, to;
};

struct QueueEntry {
  int f;
  int g;
  std::uint32_t index;
  bool operator<(const QueueEntry& o) const {
    // Lowest f first; among equals the deepest, which reaches a goal sooner.
    if (f != o.f) return f > o.f;
    return g < o.g;
  }
};

// The queue's heap, open to hand its memory back when a search ends.
struct OpenStates : std::priority_queue<QueueEntry> {
  std::vector<QueueEntry>& Heap() { return c; }
};

// What a search fills, kept per thread from one search to the next: a hint, the built-in
// player's plan and the checker's thousands of boards each run many searches, and fresh blocks
// of this size would each come from the system and go back to it.
struct SearchMemory {
  std::vector<Node> nodes;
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
    _memory.nodes.clear();
    _memory.heap.clear();
    _open.Heap().swap(_memory.heap);
  }
  ~LentMemory() {
    _open.Heap().swap(_memory.heap);
    _memory.lent = false;
  }
  LentMemory(const LentMemory&) = delete;
  LentMemory& operator=(const LentMemory&) = delete;
  std::vector<Node>& Nodes() { return _memory.nodes; }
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
  std::vector<Node>& nodes = memory.Nodes();
  nodes.reserve(1024);
  SeenStates<std::vector<Node>> seen(nodes, memory.Slots(), memory.Spare());
  OpenStates& open = memory.Open();
  const State start = Pack(board);
  nodes.push_back(Node{start, 0, 0, -1, -1});
  bool fresh = false;
  seen.Emplace(start, 0, fresh);
  open.push({weight * search.Heuristic(start), 0, 0});

  while (!open.empty()) {
    const QueueEntry entry = open.top();
    open.pop();
    const Node node = nodes[entry.index];
    if (entry.g != node.g) continue;  // a shorter way here was found after this entry was queued
    if (search.target >= 0 ? IsRaised(node.state[search.target]) : Search::Done(node.state, search.tubes)) {
      for (std::uint32_t i = entry.index; i != 0; i = nodes[i].parent) plan.moves.push_back({nodes[i].from, nodes[i].to});
      std::reverse(plan.moves.begin(), plan.moves.end());
      plan.solved = true;
      plan.statesExplored = nodes.size();
      return plan;
    }
    if (nodes.size() >= options.maxStates) {
      plan.reason = "gave up after " + std::to_string(nodes.size()) + " states";
      plan.statesExplored = nodes.size();
      return plan;
    }
    for (int from = 0; from < search.tubes; ++from) {
      const std::uint32_t source = node.state[from];
      if (IsRaised(source) || Count(source) == 0) continue;
      int colour = 0;
      const std::uint32_t lifted = PopColour(source, colour);
      for (int to = 0; to < search.tubes; ++to) {
        if (to == from) continue;
        const std::uint32_t target = node.state[to];
        if (IsRaised(target) || Count(target) >= search.capacity) continue;
        std::uint32_t placed = PushColour(target, colour);
        if (FullOfOne(placed, search.capacity)) {
          if (!search.Chosen(to)) continue;
          placed = RAISED;
        }
        State next = node.state;
        next[from] = lifted;
        next[to] = placed;
        const int g = node.g + 1;
        bool inserted = false;
        const std::uint32_t at = seen.Emplace(next, static_cast<std::uint32_t>(nodes.size()), inserted);
        if (!inserted) {
          Node& known = nodes[at];
          if (known.g <= g) continue;
          known.g = static_cast<std::uint16_t>(g);
          known.parent = entry.index;
          known.from = static_cast<std::int8_t>(from);
          known.to = static_cast<std::int8_t>(to);
          open.push({g + weight * search.Heuristic(next), g, at});
          continue;
        }
        nodes.push_back(Node{next, entry.index, static_cast<std::uint16_t>(g), static_cast<std::int8_t>(from),
                             static_cast<std::int8_t>(to)});
        open.push({g + weight * search.Heuristic(next), g, at});
      }
    }
  }
  plan.reason = "no sequence of moves sorts these tubes";
  plan.statesExplored = nodes.size();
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
