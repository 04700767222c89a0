// The procedural poses of the animation states.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "content/art/FigurePoses.h"

namespace {

const std::vector<std::string> STATES = {"Idle1",  "Idle2",  "Idle3", "Run",
                                         "Dance1", "Dance2", "Dance3", "Death",
                                         "BarHandleAnimationOpen", "ArrowAnimationEntry", "ArrowAnimationExit"};

// The 1 in w makes the pose's translation count as well as its rotation.
glm::vec3 Apply(const PoseOffset& p, const glm::vec3& v) { return glm::vec3(p.Matrix() * glm::vec4(v, 1.0f)); }

TEST(FigurePoses, EveryStateStartsFromRest) {
  for (const auto& s : STATES) {
    SCOPED_TRACE(s);
    const PoseOffset p = FigurePoses::Evaluate(s, 0.0f);
    // One point is not enough: a turn about the vertical axis leaves (0, 0.8, 0) where it is but
    // moves the other two.
    for (const glm::vec3 v : {glm::vec3(0, 0.8f, 0), glm::vec3(0.3f, 0.4f, 0.1f), glm::vec3(1, 0, 0)})
      EXPECT_LT(glm::distance(Apply(p, v), v), 1e-4f);
  }
}

// Names must match exactly: a number outside 1 to 3, no number or a lower-case "run" gives the
// identity. The time is 0.7 because at 0 the known states rest too, and the test would prove
// nothing.
TEST(FigurePoses, UnknownStatesAndNumbersOutOfRangeRest) {
  for (const char* s : {"", "Idle", "Idle0", "Idle4", "Dance0", "Dance4", "Empty", "run"})
    EXPECT_TRUE(FigurePoses::Evaluate(s, 0.7f).IsIdentity()) << s;
}

// The head's path over two seconds, sampled at 30 Hz.
std::vector<glm::vec3> HeadPath(const std::string& state) {
  std::vector<glm::vec3> path;
  // The point lies 0.1 ahead of the vertical axis so that a turn about that axis moves it as well.
  // Dividing by 30.0f matters: integer division would give only the times 0 and 1.
  for (int i = 0; i < 60; ++i) path.push_back(Apply(FigurePoses::Evaluate(state, i / 30.0f), {0.0f, 0.8f, 0.1f}));
  return path;
}

TEST(FigurePoses, RunHopsAndLeansForward) {
  float highest = 0, lowestFeet = 1;
  for (int i = 0; i < 60; ++i) {
    // Sampling begins at 0.3 s because the run starts from rest, where there is no lean yet and
    // the check below would fail.
    const PoseOffset p = FigurePoses::Evaluate("Run", 0.3f + i / 60.0f);
    highest = std::max(highest, p.translation.y);
    lowestFeet = std::min(lowestFeet, Apply(p, {0, 0, 0}).y);
    // Leaning into the run: the head is ahead of the feet along +z.
    EXPECT_GT(Apply(p, {0, 0.8f, 0}).z, Apply(p, {0, 0, 0}).z + 0.1f);
  }
  EXPECT_GT(highest, 0.06f);
  // The small tolerance is for rounding; the feet may not sink below the floor at y = 0.
  EXPECT_GE(lowestFeet, -1e-4f);
}

TEST(FigurePoses, TheThreeDancesMoveDifferentlyAndMoreThanIdling) {
  // Sums the steps between neighbouring samples, so a sway that returns to its start still counts
  // in full.
  auto travel = [](const std::vector<glm::vec3>& path) {
    float d = 0;
    for (std::size_t i = 1; i < path.size(); ++i) d += glm::distance(path[i], path[i - 1]);
    return d;
  };
  const auto d1 = HeadPath("Dance1"), d2 = HeadPath("Dance2"), d3 = HeadPath("Dance3");
  // The mean gap between samples taken at the same moment, which also separates two dances that
  // cover equally long paths. Both paths must have the same number of samples.
  auto apart = [](const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
    float d = 0;
    for (std::size_t i = 0; i < a.size(); ++i) d += glm::distance(a[i], b[i]);
    return d / a.size();
  };
  EXPECT_GT(apart(d1, d2), 0.05f);
  EXPECT_GT(apart(d2, d3), 0.05f);
  EXPECT_GT(apart(d1, d3), 0.05f);
  for (const char* idle : {"Idle1", "Idle2", "Idle3"}) {
    EXPECT_GT(travel(HeadPath(idle)), 0.01f) << idle;  // idling still breathes
    for (const auto* dance : {&d1, &d2, &d3}) EXPECT_GT(travel(*dance), 3 * travel(HeadPath(idle))) << idle;
  }
}

TEST(FigurePoses, DeathSpinsAboutTheMiddleOfTheBody) {
  const glm::vec3 middle{0.0f, 0.4f, 0.0f};
  float turned = 0;
  for (int i = 1; i < 30; ++i) {
    const PoseOffset p = FigurePoses::Evaluate("Death", i / 30.0f);
    EXPECT_LT(glm::distance(Apply(p, middle), middle), 1e-3f);
    // The head is 0.4 from the middle, so a pure turn by angle a moves it 0.8 * sin(a / 2).
    // Passing the 0.5 asked for below takes a turn of about 77 degrees.
    turned = std::max(turned, glm::distance(Apply(p, {0, 0.8f, 0}), glm::vec3(0, 0.8f, 0)));
  }
  EXPECT_GT(turned, 0.5f);
}

TEST(FigurePoses, BarLiftsOutOfTheWayAndStaysUp) {
  const float open = FigurePoses::Evaluate("BarHandleAnimationOpen", 5.0f).translation.y;
  EXPECT_GT(open, 1.0f);  // clear of a figure's head
  // Exact equality between 5 s and 9 s shows that the bar holds its end pose; a looping or still
  // drifting one would differ.
  EXPECT_EQ(open, FigurePoses::Evaluate("BarHandleAnimationOpen", 9.0f).translation.y);
  EXPECT_TRUE(FigurePoses::Evaluate("Empty", 5.0f).IsIdentity());
}

TEST(FigurePoses, ArrowsBobTheWayTheyPoint) {
  // Both extremes start at 0, the rest height, so an arrow that bobbed only the wrong way would
  // leave its value at 0 and fail.
  float lowest = 0, highest = 0;
  for (int i = 0; i < 48; ++i) {
    lowest = std::min(lowest, FigurePoses::Evaluate("ArrowAnimationEntry", i / 60.0f).translation.y);
    highest = std::max(highest, FigurePoses::Evaluate("ArrowAnimationExit", i / 60.0f).translation.y);
  }
  EXPECT_LT(lowest, -0.1f);
  EXPECT_GT(highest, 0.1f);
}

}  // namespace
