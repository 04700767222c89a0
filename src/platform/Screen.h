// The screen size in pixels, set by the backend (headless: 1080 x 1920 unless a test sets another),
// and the density used to size touch targets. A process reset puts the headless size back.
#pragma once

class Screen {
 public:
  static int Width() { return _width; }
  static int Height() { return _height; }
  static float Dpi() { return _dpi; }
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);

 private:
  static const bool _resetRegistered;
  static inline int _width = 1080;
  static inline int _height = 1920;
  static inline float _dpi = 480;
};
