#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/gestures/Gesture.hpp"
#include "platform/gestures/Touch.hpp"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class InputSource;
class TouchLayer;

// The hub of touch input: input sources queue what their devices report, and once per
// frame, in its Update, the manager turns the queue into touches. A new touch is hit
// tested through the layers in order (the first layer with a hit takes it) and handed to
// the gestures of the hit object and its ancestors (Gesture.hpp); moves and ends go to the
// gestures that hold the touch. An event queued during frame N, or between frames N and
// N + 1, is handled in frame N + 1, so a press and a release queued together make a touch
// that lasts no time. Moves of one touch queued for the same frame merge into the last.
//
// With multi-touch off (the default) a touch that comes down while another is active is
// ignored, with all its moves. Disabling the manager cancels every active touch;
// destroying it lets the gestures forget them without a report.
//
// A wheel turn waits in the same queue and, in its frame, goes to the WheelTarget under
// its position (WheelTarget.hpp).
class TouchManager : public Component {
public:
    // The enabled manager (the one enabled last), or null.
    static TouchManager* Current() { return s_current; }
    // The position gestures report before any touch: not a number on both axes.
    static Vector2 InvalidPosition();
    static bool IsInvalidPosition(Vector2 position);

    bool MultiTouchEnabled() const { return _multiTouch; }
    void SetMultiTouchEnabled(bool enabled) { _multiTouch = enabled; }

    // The layers in hit-testing order; destroyed layers drop out.
    std::vector<TouchLayer*> Layers() const;
    // Puts the layer at `index` (clamped; the end when negative). A layer already in the
    // list moves there.
    void AddLayer(TouchLayer& layer, int index = -1);
    void RemoveLayer(const TouchLayer& layer);
    // The layer's place in the order, or -1.
    int GetLayerIndex(const TouchLayer& layer) const;
    // The front-most hit of the first layer that has one.
    std::optional<TouchHit> HitTest(Vector2 screen);

    std::vector<const Touch*> ActiveTouches() const;
    const Touch* FindTouch(int id) const;

    // The input sources' side. Begin answers the new touch's id at once; the touch exists
    // from the frame that handles it. Moves and ends of ids that are not (or no longer)
    // active are ignored.
    int BeginTouch(InputSource& source, Vector2 position);
    void MoveTouch(int id, Vector2 position);
    // A lift at `position`: a touch not already there moves there first.
    void EndTouch(int id, Vector2 position);
    // At once: the touch leaves its gestures as cancelled, and its queued events go.
    void CancelTouch(int id);
    // Notches of the wheel at a screen position, positive away from the user.
    void TurnWheel(Vector2 position, float notches);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class EventKind { Begin, Move, End, Wheel };
    struct Event {
        EventKind kind;
        int id;
        Vector2 position;
        std::int64_t frame;
        WeakHandle<InputSource> source;
        float notches = 0.0f;
    };

    void Queue(Event event);
    void Handle(const Event& event);
    void Begin(const Event& event);
    void TurnWheelNow(const Event& event);
    void Move(Touch& touch, Vector2 position);
    Touch* FindActive(int id) const;
    std::unique_ptr<Touch> Retire(int id);
    void Deliver(Touch& touch, Gesture::Delivery delivery);
    // Touches that have left stay allocated until the outermost delivery is over.
    void EndDelivery();

    static inline TouchManager* s_current = nullptr;

    bool _multiTouch = false;
    std::vector<WeakHandle<TouchLayer>> _layers;
    std::vector<std::unique_ptr<Touch>> _active;
    std::vector<std::unique_ptr<Touch>> _retired;
    std::deque<Event> _queue;
    int _lastId = 0;
    int _deliveryDepth = 0;
};

}  // namespace platform
