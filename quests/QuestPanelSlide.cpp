/*
 * Moves the quest panel along x between MinX, its open place, and MaxX, its closed one, either
 * with a timed action or directly under the finger. A drag only shifts the position; on release
 * the handler picks a side and leaves the change of state to the panel's SetVisible, as a tap
 * does. SlideTo and a starting drag both stop the tagged action first, so that two movers do not
 * compete for the position.
 */
#include "quests/QuestPanelSlide.hpp"

#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/PanGesture.hpp"
#include "platform/gestures/TapGesture.hpp"
#include "platform/sprites/SpriteCamera.hpp"
#include "quests/QuestControl.hpp"
#include "ui/Audio.hpp"
#include "ui/controls/KSlicedSprite.hpp"

#include <algorithm>
#include <memory>
#include <utility>

namespace Alpha {
namespace {

using platform::Vector3;

constexpr int SLIDE_TAG = 1;
constexpr float SLIDE_SECONDS = 0.5f;
// A drag released faster than this (world units in its last move) decides by its direction.
constexpr float FLICK = 5.0f;

}  // namespace

// The handlers capture this, so the slide must outlive the gestures' use of them.
void QuestPanelSlide::Attach(platform::SceneObject& object) {
    _pan = &object.AddComponent<platform::PanGesture>();
    _pan->StateChanged.Add([this](const platform::GestureStateChange& change) { OnPan(change); });
    _tap = &object.AddComponent<platform::TapGesture>();
    _tap->StateChanged.Add([this](const platform::GestureStateChange& change) { OnTap(change); });
}

void QuestPanelSlide::SlideTo(bool open, bool animate, std::function<void()> after) {
    _panel.StopAction(SLIDE_TAG);
    Vector3 target = _panel.Position();
    target.x = open ? _panel.MinX() : _panel.MaxX();
    // Without animation there is no sound, and after runs before SlideTo returns. Neither path
    // tests it, so it must not be empty.
    if (!animate) {
        _panel.SetPosition(target);
        after();
        return;
    }
    if (SoundManager* sounds = SoundManager::Instance()) {
        sounds->PlayVoice(open ? Audio::QuestControlOpen : Audio::DialogAnimationOutSfx);
    }
    auto slide = std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionPositionTo>(target, SLIDE_SECONDS)),
        std::make_unique<ActionCallFunc>([after = std::move(after)](IActionTarget*) { after(); }));
    // Set before the pointer is moved away; without the tag StopAction could not find this slide.
    slide->Tag = SLIDE_TAG;
    _panel.RunAction(std::move(slide));
}

float QuestPanelSlide::FingerWorldX() const {
    const platform::Vector2 screen = _pan->ScreenPosition();
    return Help::Camera()->ScreenToWorldPoint({screen.x, screen.y, 0.0f}).x;
}

void QuestPanelSlide::OnPan(const platform::GestureStateChange& change) {
    if (!_panel.ButtonVisible()) {
        return;
    }
    switch (change.State) {
    case platform::GestureState::Began:
        _panel.StopAction(SLIDE_TAG);
        // Remembers the gap between panel and finger so the panel does not jump to the finger.
        // With the panel at 900 and the finger at 850 the gap is 50, and a finger at 700 then puts
        // the panel at 750.
        _pan_dx = _panel.Position().x - FingerWorldX();
        break;
    case platform::GestureState::Changed: {
        Vector3 at = _panel.Position();
        at.x = std::clamp(FingerWorldX() + _pan_dx, _panel.MinX(), _panel.MaxX());
        // The exact comparison works because clamp returns MaxX itself at the limit.
        _panel._back->Object().SetActive(at.x != _panel.MaxX());
        _panel.SetPosition(at);
        break;
    }
    case platform::GestureState::Ended: {
        _pan_dx = -1.0f;
        const float flick = _pan->WorldDeltaPosition().x;
        const float x = _panel.Position().x;
        // The position decides first and a flick overrules it. With places at 400 and 800, a
        // release at 650 closes, but a last move of -5 opens; exactly 600 opens.
        bool open = x <= (_panel.MinX() + _panel.MaxX()) / 2;
        if (flick >= FLICK) {
            open = false;
        } else if (flick <= -FLICK) {
            open = true;
        }
        _panel.SetVisible(open, true, true);
        break;
    }
    default:
        break;
    }
}

void QuestPanelSlide::OnTap(const platform::GestureStateChange& change) {
    // Taps are ignored while the panel is closed, in motion or set to close by itself.
    if (change.State == platform::GestureState::Recognized && _panel.IsOpen() && !_panel.InProgress() &&
        !_panel.AutoCloseEnabled()) {
        _panel.SetVisible(false, true);
    }
}

}  // namespace Alpha
