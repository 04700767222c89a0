// Picks how finely the 3D view is drawn (a share of the screen's pixels and a multisampling
// count) from the frame intervals the device delivers: coarser when frames come late, finer again
// when a finer step holds the display's rate. The renderer applies the choice; the screens are
// always drawn at the screen's full resolution, and Starved/Ample tell the backend when that
// resolution itself should change.
#pragma once
#include <cstddef>
#include <vector>

struct SceneResolution {
  float scale = 1.0f;  // share of the screen's width and height
  int samples = 0;     // multisampling; 0: none
  bool operator==(const SceneResolution& o) const { return scale == o.scale && samples == o.samples; }
};

class RenderQuality {
 public:
  // `screenPixels`: the drawing buffer's pixel count. The first step is the finest whose cost
  // fits `budget` (pixels filled a frame), without multisampling unless `multisampledStart`; the
  // frame intervals take it from there, never to a step coarser than `minScale` of the screen's width.
  explicit RenderQuality(double screenPixels, double budget = START_BUDGET, float minScale = 0.0f,
                         bool multisampledStart = true);

  // The pixels a phone's GPU is known to fill at 60 Hz: where the first step is chosen.
  // web/shell.html sizes the page's first drawing buffer with it too.
  static constexpr double START_BUDGET = 1.2e6;

  // One displayed frame, `seconds` after the one before; `workSeconds`, where known, the part of
  // it the game's own work took on the CPU (its step and the drawing handed to the GPU).
  void AddFrame(double seconds, double workSeconds = -1);
  // Forget the intervals gathered (the page was hidden, the screen changed size).
  void Restart();

  SceneResolution Current() const { return Steps()[_step]; }
  // Frames came late with the view at its coarsest step allowed: only fewer pixels elsewhere (the whole
  // drawing buffer) can help.
  bool Starved() const { return _starved; }
  // The finest step has held the display's rate for AMPLE_SECONDS: there is room for more pixels.
  bool Ample() const { return _step == 0 && _steadySeconds >= AMPLE_SECONDS; }
  std::size_t Step() const { return _step; }
  // The steps from the finest to the coarsest.
  static const std::vector<SceneResolution>& Steps();

  // A frame this late or later misses the display's rate (60 Hz, with room for jitter).
  static constexpr double SLOW_FRAME = 1.0 / 60.0 * 1.2;
  // A step is too slow when its window's median frame is late, and also when more than this many
  // of its frames are: a step whose median holds the rate can still have one frame in six come
  // late, each a frame the display shows twice.
  static constexpr int MOST_LATE = 2;
  // Not in the first seconds, though: the level's pictures are painted and its models first
  // drawn then, late frames no step would spare, and leaving the step for them sent the view to
  // a coarse one where the tubes' modifiers no longer read.
  static constexpr double LATE_RULE_AFTER = 3.0;
  // Nor below this scale of the view: coarser, a phone's tube modifiers ("x7", "+6") blur, and a
  // step whose median holds the rate plays well enough to keep them readable.
  static constexpr float LATE_RULE_MIN_SCALE = 0.72f;
  // Frames gathered before each judgement, and frames ignored after a start or a change (a new
  // buffer's first frame or two: the judgement's median sees past the rest).
  static constexpr int WINDOW = 20;
  static constexpr int SETTLE = 6;
  // A try at a finer step whose first frames are plainly late is judged after this many of them,
  // not a whole window: each of its frames is one the display waits for. Other steps are judged
  // over a whole window, so the first seconds of play (pictures painted, models first drawn) do
  // not send the view straight to a coarse step where the tubes' modifiers no longer read.
  static constexpr int TRY_WINDOW = 8;
  // A try is given up at once when this many of its frames have come late.
  static constexpr int TRY_MOST_LATE = 2;
  // How long a step must hold the rate before a finer one is tried, at first and at most: each
  // failed try makes the wait PATIENCE_GROWTH times longer, so a device at its limit is rarely
  // disturbed (each try costs it a dozen late frames or more).
  static constexpr double FIRST_PATIENCE = 2.0;
  static constexpr double PATIENCE_GROWTH = 4.0;
  static constexpr double MAX_PATIENCE = 60.0;
  // How long a floor holds, and how much sooner frames must come after a drop to keep it.
  static constexpr double FLOOR_SECONDS = 15.0;
  static constexpr double DROP_GAIN = 0.9;
  static constexpr double AMPLE_SECONDS = 10.0;

 private:
  void Judge();
  // The window's median frame interval; leaves the window sorted.
  double Median();
  void Go(std::size_t step);
  void ClearWindow();  // the window and the counts of its frames emptied
  // A try at a finer step with too many late frames already: given up without waiting for more.
  bool TryFailing() const { return _trying && _lateFrames >= TRY_MOST_LATE; }

  double _screenPixels;
  std::size_t _coarsest;  // the coarsest step allowed
  std::size_t _step = 0;
  std::vector<double> _window;
  // The window's frames known to have taken the game's own work only a small part of them.
  int _lightFrames = 0;
  int _lateFrames = 0;  // the window's frames at SLOW_FRAME or later
  double _seconds = 0;  // since the start
  int _settle = 0;
  double _steadySeconds = 0;    // time the current step has held the rate
  double _patience = FIRST_PATIENCE;
  bool _trying = false;  // the current step is a try at a finer one
  // A drop that did not make frames come sooner (the device is held back by something other than
  // drawing): the step before it becomes a floor for a while, so the view is not made coarse for
  // nothing. Not where the game's own work is known to fill a small part of most frames: the
  // drawing holds them back then, and frames that come at whole multiples of the display's
  // interval show a drop's gain only once it is enough.
  bool _dropped = false;
  double _medianBeforeDrop = 0;
  int _lateBeforeDrop = 0;
  std::size_t _stepBeforeDrop = 0;
  std::size_t _floor;
  double _floorSeconds = 0;
  bool _starved = false;
};
