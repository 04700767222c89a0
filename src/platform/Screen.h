// The screen size in pixels, set by the backend (headless: 1080 x 1920 unless a test sets another),
// and the density used to size touch targets.
#pragma once

class Screen {
 public:
  static int Width() { return _width; }
  static int Height() { return _height; }
  static float Dpi() { return _dpi; }
  static void SetSize(int width, int height) {
    _width = width > 0 ? width : 1;
    _height = height > 0 ? height : 1;
  }
  static void SetDpi(float dpi) { _dpi = dpi; }

 private:
  static inline int _width = 1080;
  static inline int _height = 1920;
  static inline float _dpi = 480;
};
