// --check-levels: one row per level of the document, then every broken rule with its level;
// exit 1 when there is any.
#include <chrono>
#include <cstdio>
#include <string>

#include "app/LevelCheck.h"
#include "app/Run.h"

namespace {
// Only `low` is tested for the missing mark, so -1 gives "-" whatever the other two arguments are.
// Equal ends collapse to one number: 12, 12 gives "12", while 12, 15 with `exact` false gives
// "<=12-15".
std::string Range(int low, int high, bool exact = true) {
  if (low < 0) return "-";
  const std::string text = low == high ? std::to_string(low) : std::to_string(low) + "-" + std::to_string(high);
  return exact ? text : "<=" + text;
}

void PrintRow(const LevelRow& r) {
  // An unchecked row holds nothing but its id; returning here keeps the defaults of its other
  // fields from being printed as if they were results.
  if (!r.checked) {
    std::printf("%5s  (not checked: the level breaks a document rule)\n", r.id.c_str());
    return;
  }
  // The widths here match the heading printed by RunLevelCheck, so a column changed in one must
  // change in the other. The strings made by Range are temporaries that live until the printf call
  // ends, which is long enough for their c_str() pointers. A `firstSort` of 0.4 prints as 40%.
  std::printf("%5s %6d %5d %6d %4d %7d %7d %7d %9s %6d %6d %7s %5d %5.0f%% %4s %6.2f  %s\n", r.id.c_str(), r.active, r.empty, r.filled,
              r.capacity, r.colours, r.meeples, r.enemies, Range(r.gathered.fewest, r.gathered.most).c_str(),
              r.gathered.bestInWeakest, r.gathered.worstInStrongest, Range(r.fewestMoves, r.mostMoves, r.movesExact).c_str(),
              r.planMoves, r.firstSort * 100, r.worstLoses ? "yes" : "no", r.seconds, r.modifiers.c_str());
}
}  // namespace

int RunLevelCheck(const CommandLine& cl) {
  // A steady clock keeps the total right even if the system time is changed during a long check.
  const auto start = std::chrono::steady_clock::now();
  LevelCheckOptions options;
  // Without a seed on the command line the default of 0 stays. main returns from here before it
  // would seed Random, so the options are the seed's only way in.
  if (cl.seed) options.seed = *cl.seed;
  const LevelCheckReport report = CheckLevels(options);
  if (!report.error.empty()) {
    std::printf("(gathered: fewest-most meeples over every draw of modifiers and choice of tubes; sure: the best "
              "choice when the weakest are drawn; cless: the worst choice when the strongest are drawn; lose: "
              "careless play loses; moves: shortest solutions found, <= where only a plan's length is known)\n");
  for (const auto& p : report.problems) std::fprintf(stderr, "level %s: %s\n", p.levelId.c_str(), p.rule.c_str());
    std::fprintf(stderr, "meeple-muster: %s\n", report.error.c_str());
    return 1;
  }

  std::printf("level  tubes empty filled  cap colours meeples enemies  gathered   sure  cless   moves  plan first lose   secs  modifiers\n");
  int arrangements = 0;
  for (const auto& row : report.rows) {
    PrintRow(row);
    arrangements += row.arrangements;
  }
  std::printf("(gathered: fewest-most meeples over every draw of modifiers and choice of tubes; sure: the best "
              "choice when the weakest are drawn; cless: the worst choice when the strongest are drawn; lose: "
              "careless play loses; moves: shortest solutions found, <= where only a plan's length is known; plan: the "
              "longest plan of the solver over every arrangement; first: how far into its plan the first tube is "
              "sorted, in the middle of the plans made for an early first tube)\n");
  // An id with a hyphen is announced in the plural: "3-5" prints as "levels 3-5: ...", "3" as
  // "level 3: ...".
  for (const auto& p : report.problems)
    std::printf("%s %s: %s\n", p.levelId.find('-') == std::string::npos ? "level" : "levels", p.levelId.c_str(),
                p.rule.c_str());
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%zu levels, %d arrangements proven sortable, %zu broken rule%s; %.1f s (building %.1f, proving %.1f, "
              "shortest solutions %.1f)\n",
              report.rows.size(), arrangements, report.problems.size(), report.problems.size() == 1 ? "" : "s",
              seconds, report.buildSeconds,
              report.solveSeconds, report.movesSeconds);
  // main returns this as the exit status; a command line that cannot be parsed gives 2 instead.
  return report.problems.empty() ? 0 : 1;
}
