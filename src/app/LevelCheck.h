// The level checker's rules beyond the document's own: every arrangement the builder makes can
// be sorted, the best choice of tubes wins whatever modifiers are drawn (and the worst mostly
// loses), and the clash stays within the figures the game shows smoothly.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "levels/LevelRules.h"

struct LevelCheckOptions {
  // Seeded builds per level, each proven sortable.
  int arrangements = 200;
  // Added to every build's seed, to look at other arrangements.
  std::uint32_t seed = 0;
  // Builds per level whose shortest solution is searched for the row, and the states that
  // search may keep before the plan found counts instead.
  int movesSamples = 4;
  std::size_t movesStates = 30000;
  // Moves the solver's plan of any arrangement may take: a level fits one short sitting.
  int movesBound = 60;
  // Builds per level planned for an early first tube, and the share of such a plan's moves by
  // which its first tube must be sorted in the middle one of them, so the crowd starts to grow
  // early ("about a third", with a little room for the plan's own detours).
  int paceSamples = 15;
  double firstSortShare = 0.4;
};

// Meeples gathered over every draw of the modifier pool and every choice of sorted tubes.
struct GatherRange {
  int fewest = 0;           // the worst choice in the weakest draw
  int most = 0;             // the best choice in the strongest draw
  int bestInWeakest = 0;    // the best choice in the weakest draw: what a good player is sure of
  int worstInStrongest = 0; // the worst choice in the strongest draw: the most a careless player gets
};

// `extraMeeples`: what each modifier of the pool brings per leaving meeple; `active` tubes draw
// from the pool and `colours` of them end sorted, each with `capacity` meeples.
GatherRange GatheredOverDraws(std::vector<int> extraMeeples, int active, int colours, int capacity);

struct LevelRow {
  std::string id;
  bool checked = false;  // false when a document rule is broken: only the id is known
  int active = 0, empty = 0, filled = 0, capacity = 0, colours = 0, meeples = 0, enemies = 0;
  std::string modifiers;
  GatherRange gathered;
  int arrangements = 0;  // builds proven sortable
  // Shortest solutions over the sampled builds; -1 when none was searched. When the search for
  // the shortest gives up on a build, the length of the plan found counts instead and
  // `movesExact` is false: the figures are then upper bounds.
  int fewestMoves = -1;
  int mostMoves = -1;
  bool movesExact = true;
  // The longest plan of the solver over every checked arrangement, and how far into its plan
  // (a share of the moves) the first tube is sorted, for the middle one of the paced builds.
  int planMoves = 0;
  double firstSort = 0;
  bool worstLoses = false;  // the worst choice loses whatever is drawn
  double seconds = 0;       // time spent checking this level
};

struct LevelCheckReport {
  std::string error;  // the document or the scene cannot be used at all
  std::vector<LevelRow> rows;
  std::vector<LevelProblem> problems;  // rules start with their name: "Document", "Solvable", ...
  // Where the time went, in seconds: building arrangements, proving them sortable, shortest solutions.
  double buildSeconds = 0, solveSeconds = 0, movesSeconds = 0;
};

// Checks the level document the game would load (the text resource "levels").
LevelCheckReport CheckLevels(const LevelCheckOptions& options);
