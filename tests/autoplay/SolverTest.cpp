// The solver on small boards: it sorts, it chooses the tubes for the most or the fewest meeples,
// it never completes a tube it did not choose, and it says when a board cannot be sorted.
#include <gtest/gtest.h>

#include <algorithm>

#include "autoplay/Solver.h"

namespace {
// Plays the plan on a copy of the board; every rise must be one of the chosen tubes.
void ExpectPlanSorts(const Board& board, const Plan& plan) {
  ASSERT_TRUE(plan.solved) << plan.reason;
  Board b = board;
  std::vector<int> rose;
  for (const Move& move : plan.moves) {
    bool r = false;
    ASSERT_TRUE(Solver::Apply(b, move, &plan.sortedTubes, &r)) << move.from << "->" << move.to;
    if (r) rose.push_back(move.to);
  }
  EXPECT_TRUE(Solver::IsSolved(b));
  std::sort(rose.begin(), rose.end());
  EXPECT_EQ(rose, plan.sortedTubes);
}

Board Make(int capacity, std::vector<std::vector<int>> tubes, std::vector<int> extra) {
  Board b;
  b.capacity = capacity;
  b.tubes = std::move(tubes);
  b.extraMeeples = std::move(extra);
  return b;
}
}  // namespace

TEST(Solver, SortsASmallBoardInTheFewestMoves) {
  const Board board = Make(2, {{0, 1}, {1, 0}, {}}, {0, 0, 0});
  SolverOptions options;
  options.fewestMoves = true;
  const Plan plan = Solver::Solve(board, options);
  ExpectPlanSorts(board, plan);
  EXPECT_EQ(plan.moves.size(), 3u);
}

TEST(Solver, ChoosesTheTubesForTheMostOrTheFewestMeeples) {
  // Two colours of three; the modifiers bring 0, 2 and 1 extra per leaving meeple.
  const Board board = Make(3, {{0, 1, 0}, {1, 0, 1}, {}}, {0, 2, 1});
  SolverOptions best;
  const Plan most = Solver::Solve(board, best);
  ExpectPlanSorts(board, most);
  EXPECT_EQ(most.sortedTubes, (std::vector<int>{1, 2}));
  EXPECT_EQ(most.meeplesGathered, 3 * 3 + 3 * 2);

  SolverOptions worst;
  worst.strategy = Strategy::WORST;
  const Plan fewest = Solver::Solve(board, worst);
  ExpectPlanSorts(board, fewest);
  EXPECT_EQ(fewest.sortedTubes, (std::vector<int>{0, 2}));
  EXPECT_EQ(fewest.meeplesGathered, 3 * 1 + 3 * 2);
}

TEST(Solver, MultipliersBelowOneBringNobody) {
  const Board board = Make(2, {{0, 1}, {1, 0}, {}}, {-1, 0, 3});
  EXPECT_EQ(Solver::MeeplesGathered(board, {0, 1}), 2 + 2);
  EXPECT_EQ(Solver::MeeplesGathered(board, {2}), 2 * 4);
}

TEST(Solver, NeverCompletesATubeItDidNotChoose) {
  // Tube 0 needs one more red to rise; sorting into tubes 1 and 2 must go around it.
  const Board board = Make(3, {{0, 0}, {1, 0, 1}, {1}, {}}, {0, 5, 5, 5});
  const Plan plan = Solver::SolveFor(board, {1, 2}, {});
  // Every move is replayed with only tubes 1 and 2 allowed to rise.
  ExpectPlanSorts(board, plan);
  EXPECT_FALSE(plan.moves.empty());
}

TEST(Solver, ApplyRefusesWhatTheGameRefuses) {
  Board board = Make(2, {{0}, {0, 1}, {}}, {0, 0, 0});
  EXPECT_FALSE(Solver::Apply(board, {2, 0})) << "from an empty tube";
  EXPECT_FALSE(Solver::Apply(board, {0, 1})) << "into a full tube";
  EXPECT_FALSE(Solver::Apply(board, {0, 0})) << "into the same tube";
  std::vector<int> onlyTwo = {2};
  Board copy = board;
  copy.tubes[2] = {0};
  EXPECT_TRUE(Solver::Apply(copy, {0, 2}, &onlyTwo)) << "tube 2 may rise";
  std::vector<int> onlyOne = {1};
  copy = board;
  copy.tubes[2] = {0};
  EXPECT_FALSE(Solver::Apply(copy, {0, 2}, &onlyOne)) << "tube 2 may not rise";
  bool rose = false;
  ASSERT_TRUE(Solver::Apply(copy, {0, 2}, nullptr, &rose));
  EXPECT_TRUE(rose);
  EXPECT_TRUE(copy.tubes[2].empty());
  EXPECT_FALSE(Solver::Apply(copy, {1, 2})) << "a raised tube takes nothing";
}

TEST(Solver, SaysWhenABoardCannotBeSorted) {
  struct Case {
    const char* what;
    Board board;
  };
  const Case cases[] = {
      {"a full board has no free place", Make(2, {{0, 1}, {1, 0}}, {0, 0})},
      {"a colour that fills no whole tube", Make(2, {{0, 1}, {1}, {}}, {0, 0, 0})},
      {"more tubes than the solver takes", Make(2, std::vector<std::vector<int>>(9), std::vector<int>(9, 0))},
      {"more meeples than slots", Make(2, {{0, 0, 1}, {1}, {}}, {0, 0, 0})},
  };
  for (const Case& c : cases) {
    const Plan plan = Solver::Solve(c.board);
    EXPECT_FALSE(plan.solved) << c.what;
    EXPECT_FALSE(plan.reason.empty()) << c.what;
  }
}

TEST(Solver, SolvesTheLargestBoardsOfTheGame) {
  // Seven tubes of capacity four, five colours, two spare tubes, in a hard interleaving.
  const Board board = Make(4,
                           {{0, 1, 2, 3}, {4, 0, 1, 2}, {3, 4, 0, 1}, {2, 3, 4, 0}, {1, 2, 3, 4}, {}, {}},
                           {1, 2, 3, 1, 2, 1, 4});
  const Plan plan = Solver::Solve(board);
  ExpectPlanSorts(board, plan);
  EXPECT_EQ(plan.sortedTubes.size(), 5u);
}
