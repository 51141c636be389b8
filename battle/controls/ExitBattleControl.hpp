#pragma once

#include "ui/controls/KGUI.hpp"

#include <functional>

namespace platform {
class BoxCollider;
}

namespace Alpha {

class DialogButton;
class KMesh;
class KSpriteButton;
class KText;

// The battle menu: a dark red panel hidden under the bottom edge of the screen with only
// its tab showing; pulled out, it offers leaving the battle and auto-battle. The hall
// binds the two buttons' presses. While it is open the tab's touch area covers the whole
// screen, so a tap anywhere closes it.
class ExitBattleControl final : public KGUI {
public:
    static constexpr float BACK_HEIGHT = 270.0f;

    KSpriteButton* OpenButton = nullptr;
    DialogButton* ExitButton = nullptr;
    DialogButton* AutobattleButton = nullptr;

    void Load() override;
    bool Opened() const { return _opened; }
    void OpenOrClose(std::function<void()> callback);
    // Pull the panel out or push it back; `callback` (when set) runs once it has moved.
    void Open(std::function<void()> callback);
    void Close(std::function<void()> callBack) override;
    // Brings the tab into view after `delay`; the tab takes presses only once it is there.
    void AnimateIn(float delay);
    // Moves the whole menu out of view at once; `delay` is not used.
    void AnimateOut(float delay);

    KMesh* Back() const { return _back; }
    KText* Text() const { return _text; }

private:
    KMesh* _back = nullptr;
    KText* _text = nullptr;
    platform::BoxCollider* _collider = nullptr;
    bool _opened = false;
};

}  // namespace Alpha
