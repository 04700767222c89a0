// Reports the player's progress through the levels: level start, finish and restart events to
// the event-reporting service, started and completed levels to the progression-analytics
// service, and the app's activation to the social SDK, which may pause the game while it covers
// it. A singleton; the screens and the finish sequence call it through `singleton`.
#pragma once
#include <memory>
#include <string>

#include "platform/Handle.h"
#include "platform/scene/Component.h"
#include "platform/services/EventReporter.h"

class AnalyticsManager : public Component {
 public:
  static inline Handle<AnalyticsManager> singleton;

  std::unique_ptr<EventReporter> eventReporter;

  void OnCreate() override;

  void SendPlayAnalytic(int levelToStart);
  void SendEndLevelAnalytic(int levelCompleted);
  void LevelStartEvent(int levelIndex, const std::string& levelType, int levelCount, int levelLoop);
  void LevelFinishEvent(int levelIndex, const std::string& levelType, int secondsToFinish, int levelProgress,
                        const std::string& levelResult, int levelCount, int levelLoop);
  void LevelRestartEvent(int levelIndex, const std::string& levelType, int secondsToFinish, int levelProgress,
                         const std::string& levelResult, int levelCount, int levelLoop);

  // The social SDK's handlers. Both are static: the SDK calls them later, when this component
  // may be gone (a duplicate removes itself at once and still initialises the SDK).
  static void InitCallback();
  static void OnHideGame(bool isGameShown);

  // A level number with at least five digits, leading zeros ("00007", "123456").
  static std::string FormatLevel(int level);

 private:
  void Report(const std::string& eventName, const AnalyticsParameters& parameters);
};
