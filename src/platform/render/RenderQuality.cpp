// The steps of the 3D view's resolution and the rule that moves between them.
#include "platform/render/RenderQuality.h"

#include <algorithm>
#include <numeric>

#include "platform/InsertionSort.h"

namespace {
// What a step costs to fill, relative to the whole screen drawn once: the pixels, and samples
// at a fraction of a pixel each.
double Cost(const SceneResolution& r) { return r.scale * r.scale * (r.samples > 0 ? 1.0 + 0.5 * r.samples : 1.0); }
}  // namespace

const std::vector<SceneResolution>& RenderQuality::Steps() {
  static const std::vector<SceneResolution> steps = {
      {1.0f, 4}, {1.0f, 2}, {1.0f, 0}, {0.85f, 0}, {0.72f, 0}, {0.6f, 0}, {0.5f, 0}, {0.42f, 0}, {0.35f, 0}, {0.3f, 0},
  };
  return steps;
}

RenderQuality::RenderQuality(double screenPixels, double budget, float minScale, bool multisampledStart)
    : _screenPixels(screenPixels), _coarsest(0) {
  const auto& steps = Steps();
  while (_coarsest + 1 < steps.size() && steps[_coarsest + 1].scale >= minScale) ++_coarsest;
  _floor = _coarsest;
  std::size_t first = _coarsest;
  for (std::size_t i = 0; i <= _coarsest; ++i)
    if (Cost(steps[i]) * _screenPixels <= budget && (multisampledStart || steps[i].samples == 0)) {
      first = i;
      break;
    }
  Go(first);
}

void RenderQuality::ClearWindow() {
  _window.clear();
  _lightFrames = 0;
  _lateFrames = 0;
}

void RenderQuality::Restart() {
  _dropped = false;
  _starved = false;
  ClearWindow();
  _settle = SETTLE;
  _steadySeconds = 0;
  _trying = false;
}

void RenderQuality::Go(std::size_t step) {
  _step = step;
  _starved = false;
  ClearWindow();
  _settle = SETTLE;
  _steadySeconds = 0;
}

void RenderQuality::AddFrame(double seconds, double workSeconds) {
  _seconds += seconds;
  if (_settle > 0) {
    --_settle;
    return;
  }
  _window.push_back(seconds);
  // A frame whose own work took less than half the display's interval.
  if (workSeconds >= 0 && workSeconds < SLOW_FRAME * 0.5) ++_lightFrames;
  if (seconds >= SLOW_FRAME) ++_lateFrames;
  const int n = static_cast<int>(_window.size());
  if (n == WINDOW || TryFailing() || (_trying && n == TRY_WINDOW && Median() > SLOW_FRAME)) {
    Judge();
    ClearWindow();
  }
}

double RenderQuality::Median() {
  // Sorted in place (only the window's sum and median are used, neither needs the frames'
  // order): a few dozen values, and no selection algorithm shipped in the page for them.
  StableInsertionSort(_window.begin(), _window.end(), [](double a, double b) { return a < b; });
  return _window[_window.size() / 2];
}

void RenderQuality::Judge() {
  const double total = std::accumulate(_window.begin(), _window.end(), 0.0);
  // The median: a level build or a collection pause is one long frame, not a slow device.
  const double median = Median();
  const auto& steps = Steps();
  if (_floorSeconds > 0 && (_floorSeconds -= total) <= 0) _floor = _coarsest;
  const bool dropped = _dropped;
  _dropped = false;
  // Late frames the median does not show take the view down only while the tubes' labels still
  // read on the next step; below it only a late median does.
  const bool tooManyLate = _seconds >= LATE_RULE_AFTER && _lateFrames > MOST_LATE && _step < _coarsest &&
                           steps[_step + 1].scale >= LATE_RULE_MIN_SCALE;
  if (median > SLOW_FRAME || tooManyLate || TryFailing()) {
    // Most of the window's frames: a picture painted or a level built is one long frame.
    const bool drawingBound = 2 * _lightFrames > static_cast<int>(_window.size());
    if (dropped && median > _medianBeforeDrop * DROP_GAIN && _lateFrames >= _lateBeforeDrop && !drawingBound) {
      // The last drop bought nothing: back to the step before it, and no lower for a while.
      _floor = _stepBeforeDrop;
      _floorSeconds = FLOOR_SECONDS;
      Go(_floor);
      return;
    }
    if (_trying) {
      // The finer step was too much: back, and wait longer before the next try.
      _trying = false;
      _patience = std::min(_patience * PATIENCE_GROWTH, MAX_PATIENCE);
      Go(_step + 1);
      return;
    }
    if (_step >= _floor) {
      _starved = _step == _coarsest;
      return;
    }
    // Drop by what the lateness says: a frame twice too long wants half the pixels.
    const double wanted = Cost(steps[_step]) * (1.0 / 60.0) / median;
    std::size_t next = _step + 1;
    while (next < _floor && Cost(steps[next]) > wanted) ++next;
    _dropped = true;
    _medianBeforeDrop = median;
    _lateBeforeDrop = _lateFrames;
    _stepBeforeDrop = _step;
    Go(next);
    return;
  }
  _trying = false;
  _starved = false;
  _steadySeconds += total;
  if (_step > 0 && _steadySeconds >= _patience) {
    _trying = true;
    Go(_step - 1);
  }
}
