#pragma once

#include "platform/engine/Rect.hpp"

#include <optional>

namespace platform {

// The size of the screen (the window's drawable area, or the off-screen surface when
// headless) in pixels. The backend sets it; the default is the portrait design size.
class Screen {
public:
    int Width() const { return _width; }
    int Height() const { return _height; }
    void SetSize(int width, int height) {
        _width = width;
        _height = height;
    }
    // The part of the screen free of notches and system bars, in pixels from the lower
    // left: the whole screen on the desktop, unless a device profile or a test sets one.
    Rect SafeArea() const {
        return _safeArea.value_or(Rect{0.0f, 0.0f, static_cast<float>(_width), static_cast<float>(_height)});
    }
    // Empty: the whole screen again, following later size changes.
    void SetSafeArea(std::optional<Rect> area) { _safeArea = area; }
    // Dots per inch as the device reports them; 0 when it reports none (the desktop,
    // unless a device profile or a test sets it).
    float Dpi() const { return _dpi; }
    void SetDpi(float dpi) { _dpi = dpi; }

private:
    std::optional<Rect> _safeArea;
    float _dpi = 0.0f;
    int _width = 640;
    int _height = 1136;
};

}  // namespace platform
