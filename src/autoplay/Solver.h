// The sorting puzzle as a search problem, apart from the scene: given the tubes' contents as
// colour indices, their capacity and the extra meeples each tube's modifier brings, find taps
// (moves) that sort every colour. The solver also chooses which tubes end sorted, for the most
// meeples gathered (best) or the fewest (worst). A tube that fills with one colour rises at
// once, so no move may complete a tube outside that choice. The level checker reuses it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class Strategy { BEST, WORST };

struct Board {
  int capacity = 0;                     // meeples per colour, and slots per tube
  std::vector<std::vector<int>> tubes;  // colour indices, slot 0 (the back pad) first
  std::vector<int> extraMeeples;        // per tube: extra meeples each leaving meeple brings
  std::vector<std::uint8_t> raised;     // per tube: already sorted (optional; empty = none)
};

struct Move {
  int from = 0;
  int to = 0;
  bool operator==(const Move&) const = default;
};

struct SolverOptions {
  Strategy strategy = Strategy::BEST;
  // The shortest sequence for the chosen tubes; slower on big boards.
  bool fewestMoves = false;
  // States one search may keep before it gives up on a choice of tubes.
  std::size_t maxStates = 400000;
  // Plan in two legs: the fewest moves to sort one tube first, then the rest. The crowd starts
  // to grow early, as a player likes to see; the whole plan may be a few moves longer. When the
  // two legs cannot be found the plain plan stands.
  bool firstTubeEarly = false;
  // How many tubes the first leg tries, those nearest to sorted first; 0 for every chosen tube.
  // Fewer is quicker (a hint within a frame) and finds a somewhat later first tube.
  int firstTubeCandidates = 0;
  // Stop as soon as this tube has risen (the first leg above); -1 for the whole board.
  int untilRiseOf = -1;
};

struct Plan {
  bool solved = false;
  std::vector<Move> moves;
  std::vector<int> sortedTubes;  // the tubes that end sorted, ascending
  int meeplesGathered = 0;       // capacity x (1 + extra) summed over the sorted tubes
  std::size_t statesExplored = 0;
  std::string reason;  // why no plan was found
};

class Solver {
 public:
  // The largest board the solver takes.
  static constexpr int MAX_TUBES = 8;
  static constexpr int MAX_CAPACITY = 8;
  static constexpr int MAX_COLOURS = 8;

  static Plan Solve(const Board& board, const SolverOptions& options = {});
  // The same, with the tubes that end sorted fixed.
  static Plan SolveFor(const Board& board, const std::vector<int>& sortedTubes, const SolverOptions& options = {});

  // Meeples that reach the gathering area when exactly these tubes are sorted: every meeple of a
  // sorted tube runs out and brings its tube's extra meeples (none for an extra of 0 or less).
  static int MeeplesGathered(const Board& board, const std::vector<int>& sortedTubes);

  // One move as the game plays it. False, and the board unchanged, when the game would not take
  // it: an empty, raised or same source, a raised or full target, or, when `allowedToRise` is
  // given, a tube outside it filling with one colour. A tube that fills with one colour rises and
  // empties; `rose` tells whether it did.
  static bool Apply(Board& board, const Move& move, const std::vector<int>* allowedToRise = nullptr,
                    bool* rose = nullptr);
  static bool IsSolved(const Board& board);
};
