#pragma once

#include <functional>

namespace platform {
class PanGesture;
class SceneObject;
class TapGesture;
struct GestureStateChange;
}  // namespace platform

namespace Alpha {

class QuestControl;

// The quest panel's way in and out: the slide between its closed place beyond the right
// edge and its open one, and the finger that drags it out and pushes it back (released past
// the middle or flicked, it slides on to the nearer or the flicked side) or taps it shut.
// The panel decides when it opens; this only moves it.
class QuestPanelSlide {
public:
    explicit QuestPanelSlide(QuestControl& panel) : _panel(panel) {}

    // Adds the drag and tap gestures to the panel's object.
    void Attach(platform::SceneObject& object);
    // Moves the panel to its open or closed place, at once or sliding; after runs there.
    void SlideTo(bool open, bool animate, std::function<void()> after);

private:
    void OnPan(const platform::GestureStateChange& change);
    void OnTap(const platform::GestureStateChange& change);
    float FingerWorldX() const;

    QuestControl& _panel;
    platform::PanGesture* _pan = nullptr;
    platform::TapGesture* _tap = nullptr;
    float _pan_dx = -1.0f;
};

}  // namespace Alpha
