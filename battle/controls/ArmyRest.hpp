#pragma once

#include "ui/controls/KGUI.hpp"

#include <functional>

namespace Alpha {

class ContextButton;
class DialogButton;
class HintControl;
class KText;
class SimpleCounter;

// The panel under the army hall's card picker that shows how many turns the army still
// rests and sells the rest off, for ArmyRest x 10 stars or a watched rewarded video. It
// shows either the resting layout (counter, stars button, video button when a video is
// ready) or the ready text; the army hints above it show until the player closes them.
class ArmyRest final : public KGUI {
public:
    static constexpr platform::Vector2 RESTORE_SIZE{300, 80};

    // Set by the hall when the panel stands in the way of an attack: run after the panel
    // has left, once the rest is bought off. Unset, buying off turns the panel ready in
    // place.
    std::function<void()> OnClose;

    void Load() override;
    void AnimateIn(float delay);
    // The parts leave one after another; then the panel's object goes.
    void AnimateOut(float delay);
    // As above, running `callback` once the last part has left, before the object goes.
    void AnimateOut(float delay, std::function<void()> callback);

    HintControl* Hints() const { return _hints; }
    SimpleCounter* Counter() const { return _counter; }
    DialogButton* StarsButton() const { return _starsButton; }
    ContextButton* AdButton() const { return _adButton; }
    KText* ReadyLabel() const { return _label; }

private:
    void OnRestore();
    void LoadLabel();

    HintControl* _hints = nullptr;
    SimpleCounter* _counter = nullptr;
    DialogButton* _starsButton = nullptr;
    ContextButton* _adButton = nullptr;
    KText* _label = nullptr;
};

}  // namespace Alpha
