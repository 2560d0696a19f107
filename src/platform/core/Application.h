#pragma once
// Process-wide facts the app sets at start-up: where data and content live, whether the run
// is headless, and the screen size (the window's drawable size, or the --window size headless).
#include <string>

namespace TarnEngine {

class Application {
public:
    static const std::string& dataPath() { return _dataPath; }      // player data directory
    static const std::string& assetsPath() { return _assetsPath; }  // content folder (assets/)
    static bool headless() { return _headless; }
    static bool touchInput() { return _touch; }  // phone-style on-screen controls wanted
    static unsigned seed() { return _seed; }
    // Frames per second a real-clock run is held to; 0 or less: as fast as it renders.
    static int targetFrameRate() { return _targetFrameRate; }
    // The pointer kept inside the window (it stays visible and free to press the UI).
    static bool cursorConfined() { return _cursorConfined; }

    static void SetDataPath(std::string p) { _dataPath = std::move(p); }
    static void SetAssetsPath(std::string p) { _assetsPath = std::move(p); }
    static void SetHeadless(bool h) { _headless = h; }
    static void SetTouchInput(bool t) { _touch = t; }
    static void SetSeed(unsigned s) { _seed = s; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    static void SetCursorConfined(bool on) { _cursorConfined = on; }

    // Path of a content file: assetsPath()/relative.
    static std::string AssetPath(const std::string& relative) { return _assetsPath + "/" + relative; }

private:
    static inline std::string _dataPath = ".";
    static inline std::string _assetsPath = "assets";
    static inline bool _headless = true;
    static inline bool _touch = false;
    static inline unsigned _seed = 1;
    static inline int _targetFrameRate = 0;
    static inline bool _cursorConfined = false;
};

class Screen {
public:
    static int width() { return _width; }
    static int height() { return _height; }
    static float dpiScale() { return _dpiScale; }
    static void SetSize(int w, int h) {
        _width = w > 0 ? w : 1;
        _height = h > 0 ? h : 1;
    }
    static void SetDpiScale(float s) { _dpiScale = s > 0 ? s : 1.0f; }

private:
    static inline int _width = 1280;
    static inline int _height = 720;
    static inline float _dpiScale = 1.0f;
};

}  // namespace TarnEngine
