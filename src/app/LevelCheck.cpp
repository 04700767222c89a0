// The level checker: the document rules first, then for every level that keeps them the figures
// from its modifier pool, seeded builds with the real builder proven sortable by the solver, and
// across the campaign whether the worst choice of tubes mostly loses.
#include "app/LevelCheck.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#ifndef __EMSCRIPTEN__
#include <condition_variable>
#include <thread>
#endif

#include "app/LevelArrangements.h"
#include "autoplay/Solver.h"
#include "levels/LevelLoader.h"
#include "levels/XMLLoader.h"
#include "platform/Callback.h"
#include "platform/ColourVision.h"

namespace {
// Levels that teach may let any choice win; after them the choice must matter on most levels.
constexpr int TEACHING_LEVELS = 5;
// How far apart (CIEDE2000) a level's colours stay for normal vision and for each simulated
// colour-vision deficiency: under about 10 two colours are hard to tell apart, under 20 telling
// them apart on a small figure tires the eye.
constexpr double APART_NORMAL = 20.0;
constexpr double APART_DEFICIENT = 10.0;

int Gathered(const std::vector<int>& extras, std::size_t from, std::size_t count, int capacity) {
  int total = 0;
  for (std::size_t i = from; i < from + count; ++i) total += capacity * (1 + extras[i]);
  return total;
}

std::string Join(const std::vector<std::string>& items) {
  std::string text;
  for (const auto& item : items) text += (text.empty() ? "" : ",") + item;
  return text;
}

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Runs jobs on every core while the caller goes on adding them: a queue and one worker per core.
// The browser build has no threads: there each job runs at once.
class SolvePool {
 public:
  using Job = Callback<void()>;
  SolvePool() {
#ifndef __EMSCRIPTEN__
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < cores; ++i) _workers.emplace_back([this] { Work(); });
#endif
  }
  ~SolvePool() { Finish(); }
  void Add(Job job) {
#ifdef __EMSCRIPTEN__
    job();
#else
    {
      std::lock_guard<std::mutex> lock(_mutex);
      _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
#endif
  }
  // Waits for every job added.
  void Finish() {
#ifndef __EMSCRIPTEN__
    {
      std::lock_guard<std::mutex> lock(_mutex);
      _closed = true;
    }
    _wake.notify_all();
    for (auto& w : _workers) w.join();
    _workers.clear();
#endif
  }

 private:
#ifndef __EMSCRIPTEN__
  void Work() {
    for (;;) {
      Job job;
      {
        std::unique_lock<std::mutex> lock(_mutex);
        _wake.wait(lock, [this] { return _closed || !_jobs.empty(); });
        if (_jobs.empty()) return;
        job = std::move(_jobs.front());
        _jobs.pop_front();
      }
      job();
    }
  }
  std::vector<std::thread> _workers;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<Job> _jobs;
  bool _closed = false;
#endif
};

struct LevelChecker {
  const LevelCheckOptions& options;
  LevelArrangements* builds;
  LevelCheckReport& report;

  void Problem(const LevelRow& row, const std::string& rule) { report.problems.push_back({row.id, rule}); }

  // What the document says and what its modifier pool allows, before any build.
  void Describe(int number, LevelRow& row) {
    row.checked = true;
    row.active = XMLLoader::ReturnActiveTubes(number);
    row.empty = XMLLoader::ReturnEmptyTubes(number);
    row.filled = row.active - row.empty;
    row.capacity = XMLLoader::ReturnMeeplesPerColor(number);
    row.colours = static_cast<int>(XMLLoader::ReturnColorsInLevel(number).size());
    row.meeples = row.capacity * row.colours;
    row.enemies = XMLLoader::ReturnEnemyNumbers(number);
    const auto modifiers = XMLLoader::ReturnModifiers(number);
    row.modifiers = Join(modifiers);

    std::vector<int> extras;
    for (const auto& m : modifiers) {
      int extra = 0;
      ParseModifier(m, extra);
      extras.push_back(extra);
    }
    row.gathered = GatheredOverDraws(extras, row.active, row.colours, row.capacity);
    row.worstLoses = row.gathered.worstInStrongest < row.enemies;

    if (row.gathered.bestInWeakest < row.enemies)
      Problem(row, "Fair: when the weakest modifiers are drawn, the best choice of tubes gathers " +
                       std::to_string(row.gathered.bestInWeakest) + " meeples, fewer than the " +
                       std::to_string(row.enemies) + " enemies");
    // Too many figures for one clash is a document rule: such a level is not described here.
    CheckColoursApart(number, row);
  }

  // Every pair of the level's colours (meeples, sky, the player's, the enemies') for every
  // eyesight; the pair that falls furthest short is named.
  void CheckColoursApart(int number, const LevelRow& row) {
    struct Named {
      std::string role, text;
      Color colour;
    };
    // A colour that does not parse is the document rules' to name; it is left out here.
    std::vector<Named> named;
    auto add = [&named](const char* role, const std::string& text) {
      if (Color c; TryParseHtmlColor("#" + text, c)) named.push_back({role, text, c});
    };
    for (const auto& c : XMLLoader::ReturnColorsInLevel(number)) add("meeples", c);
    add("sky", XMLLoader::ReturnSkyColor(number));
    add("player", XMLLoader::ReturnPlayerColor(number));
    add("enemies", XMLLoader::ReturnEnemyColor(number));
    double worstShare = 1.0;
    std::string worst;
    for (std::size_t i = 0; i < named.size(); ++i)
      for (std::size_t j = i + 1; j < named.size(); ++j) {
        if (named[i].text == named[j].text && named[i].role == "meeples" && named[j].role == "meeples") continue;
        for (Vision v : ALL_VISIONS) {
          const double need = v == Vision::NORMAL ? APART_NORMAL : APART_DEFICIENT;
          const double apart = ColourDistance(named[i].colour, named[j].colour, v);
          if (apart / need >= worstShare) continue;
          worstShare = apart / need;
          char figure[16];
          std::snprintf(figure, sizeof figure, "%.1f", apart);
          worst = named[i].role + " " + named[i].text + " and " + named[j].role + " " + named[j].text + " are " +
                  figure + " apart for " + VisionName(v) + " vision, less than " + std::to_string(int(need));
        }
      }
    if (!worst.empty()) Problem(row, "Colours: " + worst + " (CIEDE2000)");
  }

  // What one seeded build gave: its board's fit, the plan that sorts it, and for the first few
  // builds the shortest solution.
  struct Arrangement {
    int index = 0;
    std::uint32_t seed = 0;
    Board board;
    bool fits = true;  // the board has the level's active tubes
    Plan plan;
    bool movesSearched = false, movesSolved = false;
    bool pacedSearched = false;
    Plan paced;  // for the first few builds: a plan that sorts its first tube early
    int moves = 0;
    double buildSeconds = 0, solveSeconds = 0, movesSeconds = 0;
  };

  // Builds are made one after the other (the game scene is one) into `list`, sized for all of
  // them, and handed on as they come; a level stops building at the first board that does not
  // fit, which ends the list.
  void BuildArrangements(int number, const LevelRow& row, std::vector<Arrangement>& list,
                         const Callback<void(Arrangement&)>& ready) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      Arrangement& a = list[i];
      a.index = static_cast<int>(i);
      a.seed = options.seed + static_cast<std::uint32_t>(number) * 1000u + static_cast<std::uint32_t>(i);
      const auto start = Clock::now();
      a.board = builds->Build(number, a.seed);
      a.buildSeconds = Seconds(start);
      if (static_cast<int>(a.board.tubes.size()) != row.active) {
        a.fits = false;
        list.resize(i + 1);  // shrinking keeps the places the solver holds
        return;
      }
      ready(a);
    }
  }

  // The solver's part of one build; runs on any thread.
  static void Solve(Arrangement& a, bool searchMoves, bool searchPaced, std::size_t movesStates) {
    auto start = Clock::now();
    SolverOptions solve;
    solve.strategy = Strategy::BEST;
    a.plan = Solver::Solve(a.board, solve);
    a.solveSeconds = Seconds(start);
    if (!a.plan.solved) return;
    if (searchPaced) {
      SolverOptions early = solve;
      early.firstTubeEarly = true;
      a.paced = Solver::Solve(a.board, early);
      a.pacedSearched = true;
    }
    if (!searchMoves) return;
    start = Clock::now();
    SolverOptions shortest = solve;
    shortest.fewestMoves = true;
    shortest.maxStates = movesStates;
    const Plan best = Solver::SolveFor(a.board, a.plan.sortedTubes, shortest);
    a.movesSearched = true;
    a.movesSolved = best.solved;
    a.moves = static_cast<int>((best.solved ? best : a.plan).moves.size());
    a.movesSeconds = Seconds(start);
  }

  // The level's verdict from its builds, in build order: the first build that breaks a rule
  // ends the level.
  void Judge(LevelRow& row, const std::vector<Arrangement>& list) {
    bool unfairSeen = false;
    std::vector<double> shares;
    row.seconds = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Arrangement& a = list[i];
      row.seconds += a.buildSeconds + a.solveSeconds + a.movesSeconds;
      report.buildSeconds += a.buildSeconds;
      const std::string which = "the arrangement built with seed " + std::to_string(a.seed);
      if (!a.fits) {
        Problem(row, "Solvable: " + which + " has " + std::to_string(a.board.tubes.size()) + " tubes in play, not " +
                         std::to_string(row.active));
        return;
      }
      report.solveSeconds += a.solveSeconds;
      if (!a.plan.solved) {
        Problem(row, "Solvable: " + which + " cannot be shown sortable: " + a.plan.reason);
        return;
      }
      ++row.arrangements;
      CheckLength(row, a.plan, which);
      if (a.pacedSearched) {
        CheckLength(row, a.paced, which);
        shares.push_back(FirstSortShare(a.board, a.paced));
      }
      // The draw is known here: the best choice that can really be sorted must still win (news
      // only when the weakest draw does not lose already).
      if (a.plan.meeplesGathered < row.enemies && !unfairSeen && row.gathered.bestInWeakest >= row.enemies) {
        unfairSeen = true;
        Problem(row, "Fair: in " + which + " the best choice of tubes that can be sorted gathers " +
                         std::to_string(a.plan.meeplesGathered) + " meeples, fewer than the " +
                         std::to_string(row.enemies) + " enemies");
      }
      if (a.movesSearched) {
        if (!a.movesSolved) row.movesExact = false;
        row.fewestMoves = row.fewestMoves < 0 ? a.moves : std::min(row.fewestMoves, a.moves);
        row.mostMoves = std::max(row.mostMoves, a.moves);
        report.movesSeconds += a.movesSeconds;
      }
    }
    if (shares.empty()) return;
    std::sort(shares.begin(), shares.end());
    row.firstSort = shares[shares.size() / 2];
    // With two or three colours every tube is a third of the level or more: no rule.
    if (row.colours >= 4 && row.firstSort > options.firstSortShare)
      Problem(row, "Paced: the plans for an early first tube sort it only " +
                       std::to_string(static_cast<int>(row.firstSort * 100 + 0.5)) + "% of the way in (the middle of " +
                       std::to_string(shares.size()) + " arrangements), later than " +
                       std::to_string(static_cast<int>(options.firstSortShare * 100 + 0.5)) + "%");
  }

  void CheckLength(LevelRow& row, const Plan& plan, const std::string& which) {
    const int moves = static_cast<int>(plan.moves.size());
    if (moves > options.movesBound && row.planMoves <= options.movesBound)
      Problem(row, "Paced: " + which + " takes " + std::to_string(moves) + " moves in the solver's plan, more than the " +
                       std::to_string(options.movesBound) + " a level may take");
    row.planMoves = std::max(row.planMoves, moves);
  }

  // How far into the plan (a share of its moves) its first tube rises, replayed as the game plays.
  static double FirstSortShare(const Board& board, const Plan& plan) {
    const int moves = static_cast<int>(plan.moves.size());
    Board replay = board;
    for (int i = 0; i < moves; ++i) {
      bool rose = false;
      Solver::Apply(replay, plan.moves[static_cast<std::size_t>(i)], nullptr, &rose);
      if (rose) return static_cast<double>(i + 1) / moves;
    }
    return moves > 0 ? 1.0 : 0.0;
  }

  void CheckRealChoice() {
    std::vector<std::string> worstWins;
    int later = 0, firstLater = 0, lastLater = 0;
    for (const auto& row : report.rows) {
      if (!row.checked) continue;
      const int number = std::stoi(row.id);
      if (number <= TEACHING_LEVELS) continue;
      if (!firstLater) firstLater = number;
      lastLater = number;
      ++later;
      if (!row.worstLoses) worstWins.push_back(row.id);
    }
    const int loses = later - static_cast<int>(worstWins.size());
    if (later > 0 && loses * 2 <= later)
      report.problems.push_back(
          {firstLater == lastLater ? std::to_string(firstLater)
                                   : std::to_string(firstLater) + "-" + std::to_string(lastLater),
           "Fair: the worst choice of tubes can win on " + std::to_string(worstWins.size()) + " of the " +
               std::to_string(later) + " levels after the first " + std::to_string(TEACHING_LEVELS) + " (" +
               Join(worstWins) + "); it must lose on most of them"});
  }
};
}  // namespace

// Every draw puts `active` modifiers of the pool on the tubes and the player sorts `colours` of
// them. The sum of the largest `colours` of a draw grows with every member, so the weakest draw
// (the smallest `active` modifiers) bounds the best choice from below, and likewise the strongest
// draw bounds the worst choice from above; no draw needs to be listed.
GatherRange GatheredOverDraws(std::vector<int> extraMeeples, int active, int colours, int capacity) {
  GatherRange range;
  for (int& e : extraMeeples) e = std::max(0, e);
  std::sort(extraMeeples.begin(), extraMeeples.end());
  const std::size_t pool = extraMeeples.size();
  const std::size_t drawn = static_cast<std::size_t>(std::clamp(active, 0, static_cast<int>(pool)));
  const std::size_t sorted = static_cast<std::size_t>(std::clamp(colours, 0, static_cast<int>(drawn)));
  range.fewest = Gathered(extraMeeples, 0, sorted, capacity);
  range.most = Gathered(extraMeeples, pool - sorted, sorted, capacity);
  range.bestInWeakest = Gathered(extraMeeples, drawn - sorted, sorted, capacity);
  range.worstInStrongest = Gathered(extraMeeples, pool - drawn, sorted, capacity);
  return range;
}

LevelCheckReport CheckLevels(const LevelCheckOptions& options) {
  LevelCheckReport report;
  XMLLoader::LoadLevelsXML("levels");
  if (!XMLLoader::Loaded()) {
    report.error = XMLLoader::LoadError();
    return report;
  }
  const auto documentProblems = CheckLevelRules(XMLLoader::document, LevelLoader::PADS_PER_TUBE);
  const int count = XMLLoader::ReturnNumberOfLevels();
  std::vector<bool> broken(static_cast<std::size_t>(count) + 1, false);
  for (const auto& p : documentProblems) {
    report.problems.push_back({p.levelId, "Document: " + p.rule, p.number});
    if (p.number >= 1 && p.number <= count) broken[static_cast<std::size_t>(p.number)] = true;
  }
  if (count == 0) {
    report.error = "the document has no levels";
    return report;
  }

  LevelChecker checker{options, nullptr, report};
  for (int number = 1; number <= count; ++number) {
    LevelRow row;
    row.id = std::to_string(number);
    if (!broken[static_cast<std::size_t>(number)]) checker.Describe(number, row);
    report.rows.push_back(row);
  }
  checker.CheckRealChoice();

  // Only now the scene: building it reloads the document, which then loses its enemies (see
  // LevelArrangements). It is only built when some level can be; the game refuses a document
  // with none.
  std::unique_ptr<LevelArrangements> builds;
  if (std::find(broken.begin() + 1, broken.end(), false) != broken.end()) {
    builds = std::make_unique<LevelArrangements>();
    if (!builds->Ok()) {
      report.error = builds->Error();
      return report;
    }
  }
  checker.builds = builds.get();
  // Every level's builds, solved on all cores as they are made, then judged in level order, so
  // the rows and the problems come out as one thread would give them.
  struct Level {
    LevelRow* row;
    std::vector<LevelChecker::Arrangement> arrangements;
  };
  std::deque<Level> levels;
  for (LevelRow& row : report.rows) {
    // A full board has no move to try.
    if (row.checked && row.colours < row.active) levels.push_back(Level{&row, {}});
  }
  // Every level's list is sized before any job starts: the workers hold pointers into them.
  for (Level& level : levels) level.arrangements.resize(static_cast<std::size_t>(std::max(0, options.arrangements)));
  {
    SolvePool pool;
    for (Level& level : levels)
      checker.BuildArrangements(std::stoi(level.row->id), *level.row, level.arrangements, [&](LevelChecker::Arrangement& a) {
        pool.Add([&a, &options] {
          LevelChecker::Solve(a, a.index < options.movesSamples, a.index < options.paceSamples, options.movesStates);
        });
      });
    pool.Finish();
  }
  for (Level& level : levels) checker.Judge(*level.row, level.arrangements);
  // One level's problems together, in level order; the campaign-wide ones last.
  std::stable_sort(report.problems.begin(), report.problems.end(), [](const LevelProblem& a, const LevelProblem& b) {
    auto key = [](const std::string& id) {
      int n = 0;
      return id.find('-') == std::string::npos && XMLLoader::ParseDecimal(id, n) ? n : 1 << 30;
    };
    return key(a.levelId) < key(b.levelId);
  });
  return report;
}
