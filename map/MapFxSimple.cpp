/*
 * Plays a sprite's pop-in, hold and shrink as one action sequence, with the stored callback as its
 * last step. An early end swaps that sequence for the shrink alone, closed by the same callback
 * step.
 */
#include "map/MapFxSimple.hpp"

#include "game/root/actions/ActionDestroy.hpp"
#include "map/map_actions.hpp"
#include "platform/engine/SceneObject.hpp"

#include <numbers>
#include <utility>

namespace Alpha {

using namespace MapActions;

namespace {

Step ShrinkAway() {
    return Eased<ActionEaseExponentialIn>(AtOnce(Fade(0.0f, 0.3f), Grow(0.0f, 0.3f)));
}

}  // namespace

void MapFxSimple::Awake() {
    SetOpacity(0.0f);
    SetScale({0, 0, 0});
}

std::unique_ptr<ActionCallFunc> MapFxSimple::CallOnce() {
    return Then([self = platform::WeakHandle<MapFxSimple>(this)] {
        if (MapFxSimple* fx = self.Get()) {
            // The exchange empties the field before the call, so a second arrival here finds
            // nothing to call.
            if (std::function<void()> callback = std::exchange(fx->_callback, {})) {
                callback();
            }
        }
    });
}

void MapFxSimple::Run(std::function<void()> callback) {
    _callback = std::move(callback);
    Play(*this, InTurn(AtOnce(Eased<ActionEaseExponentialOut>(Fade(1.0f, 0.5f)),
                              Eased<ActionEaseElasticOut>(Grow(1.0f, 0.5f), std::numbers::pi_v<float> / 4.0f)),
                       Wait(2.2f), ShrinkAway(), CallOnce()));
}

void MapFxSimple::Destroy() {
    // Otherwise the running sequence would go on driving the same opacity and scale as the shrink.
    StopAllActions();
    Play(*this, InTurn(ShrinkAway(), std::make_unique<ActionDestroy>(&Object()), CallOnce()));
}

}  // namespace Alpha
