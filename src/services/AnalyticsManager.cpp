// Level reports and their parameter maps, progression events, and the social SDK's start-up.
#include "services/AnalyticsManager.h"

#include <cstdlib>

#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "platform/routine/Time.h"
#include "platform/scene/Scene.h"
#include "platform/services/ProgressionAnalytics.h"
#include "platform/services/SocialSdk.h"

namespace {
// Exists for its initialiser, which registers a hook before the game runs; nothing reads the bool.
// Clearing the handle on a process-state reset lets the next OnCreate claim the singleton.
[[maybe_unused]] const bool resetRegistered = ProcessState::OnReset([] { AnalyticsManager::singleton.Reset(); });
}  // namespace

void AnalyticsManager::OnCreate() {
  if (!singleton) {
    singleton = this;
  } else if (singleton.Get() != this) {
    Log::Error("Found two instances of Singleton AnalyticsManager. Destroying AnalyticsManager in " + gameObject->name);
    // Removes this component only and leaves its game object. There is no return, so the start-up
    // below runs for a duplicate too.
    GetScene().Destroy(this);
  }
  SocialSdk& sdk = SocialSdk::Current();
  // An SDK that is already running only needs the activation; otherwise InitCallback makes it once
  // Init has finished.
  if (sdk.IsInitialized())
    sdk.ActivateApp();
  else
    sdk.Init(&AnalyticsManager::InitCallback, &AnalyticsManager::OnHideGame);
  ProgressionAnalytics::Current().Initialize();
  eventReporter = EventReporter::CreateClient();
}

// Tests the state again because being called back does not by itself mean that the start
// succeeded.
void AnalyticsManager::InitCallback() {
  SocialSdk& sdk = SocialSdk::Current();
  if (sdk.IsInitialized())
    sdk.ActivateApp();
  else
    Log::Warning("Failed to Initialize the social SDK");
}

// The argument is true when the game is visible again. Scale 0 stops scaled game time while it is
// covered; coming back sets 1, whatever the scale was before.
void AnalyticsManager::OnHideGame(bool isGameShown) { Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

std::string AnalyticsManager::FormatLevel(int level) {
  // Widened before taking the absolute value, because the magnitude of the smallest int does not
  // fit in an int.
  std::string digits = std::to_string(std::llabs(static_cast<long long>(level)));
  // The size test keeps the unsigned subtraction from wrapping for longer numbers. Only the digits
  // are padded and the sign goes in front afterwards, so -42 becomes "-00042".
  if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
  return level < 0 ? "-" + digits : digits;
}

// Start and completion both use FormatLevel, so the two events name a level in the same way.
void AnalyticsManager::SendPlayAnalytic(int levelToStart) {
  ProgressionAnalytics::Current().AddProgressionEvent(ProgressionStatus::START, FormatLevel(levelToStart), "0");
}

void AnalyticsManager::SendEndLevelAnalytic(int levelCompleted) {
  ProgressionAnalytics::Current().AddProgressionEvent(ProgressionStatus::COMPLETE, FormatLevel(levelCompleted), "0");
}

// A missing reporter, a false result and an exception all end in the same warning. Callers get no
// result and need no handling of their own.
void AnalyticsManager::Report(const std::string& eventName, const AnalyticsParameters& parameters) {
  bool reported = false;
  // The service's failures stay here: a report that cannot be made never stops the game.
  try {
    reported = eventReporter && eventReporter->ReportEvent(eventName, parameters);
  } catch (...) {
    reported = false;
  }
  if (!reported) Log::Warning("--- Analytics Report Event " + eventName + " failed ---");
}

void AnalyticsManager::LevelStartEvent(int levelIndex, const std::string& levelType, int levelCount, int levelLoop) {
  Log::Info("Level Start : " + std::to_string(levelIndex));
  Report("level_start", {{"level_number", levelIndex},
                         {"level_type", levelType},
                         {"level_count", levelCount},
                         {"level_loop", levelLoop}});
}

namespace {
// Shared by finish and restart, so both events carry the same seven keys and differ only in name.
// The start event has no time, progress or result.
AnalyticsParameters EndParameters(int levelIndex, const std::string& levelType, int secondsToFinish,
                                  int levelProgress, const std::string& levelResult, int levelCount, int levelLoop) {
  return {{"level_number", levelIndex}, {"level_type", levelType},   {"time", secondsToFinish},
          {"progress", levelProgress},  {"result", levelResult},     {"level_count", levelCount},
          {"level_loop", levelLoop}};
}
}  // namespace

// Goes to the event-reporting service only; the progression service hears of a completed level
// through SendEndLevelAnalytic.
void AnalyticsManager::LevelFinishEvent(int levelIndex, const std::string& levelType, int secondsToFinish,
                                        int levelProgress, const std::string& levelResult, int levelCount,
                                        int levelLoop) {
  Log::Info("Level Finish : " + std::to_string(levelIndex) + " time on level: " + std::to_string(secondsToFinish));
  Report("level_finish",
         EndParameters(levelIndex, levelType, secondsToFinish, levelProgress, levelResult, levelCount, levelLoop));
}

void AnalyticsManager::LevelRestartEvent(int levelIndex, const std::string& levelType, int secondsToFinish,
                                         int levelProgress, const std::string& levelResult, int levelCount,
                                         int levelLoop) {
  Log::Info("Level Restart : " + std::to_string(levelIndex) + " time on level: " + std::to_string(secondsToFinish));
  Report("level_restart",
         EndParameters(levelIndex, levelType, secondsToFinish, levelProgress, levelResult, levelCount, levelLoop));
}
