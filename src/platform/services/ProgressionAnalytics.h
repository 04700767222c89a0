// The progression-analytics service: initialise it, then send progression events with a status
// (start or complete) and two progression strings. The local backend appends each event to the
// analytics log as service "progression", event "start" or "complete", with the parameters
// "progression01" and "progression02".
#pragma once
#include <memory>
#include <string>

enum class ProgressionStatus { START, COMPLETE };

class ProgressionAnalytics {
 public:
  virtual ~ProgressionAnalytics() = default;
  virtual void Initialize() = 0;
  virtual void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                   const std::string& progression02) = 0;

  static ProgressionAnalytics& Current();
  // Installing null puts a fresh local backend in place.
  static void SetCurrent(std::unique_ptr<ProgressionAnalytics> service);
};

class LocalProgressionAnalytics : public ProgressionAnalytics {
 public:
  void Initialize() override { _initialized = true; }
  void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                           const std::string& progression02) override;
  bool Initialized() const { return _initialized; }

 private:
  bool _initialized = false;
};
