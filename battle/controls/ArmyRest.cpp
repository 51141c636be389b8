/*
 * Builds the rest panel from the session's ArmyRest, then moves it between its two layouts. Load
 * makes either the counter with its buttons or the ready label, and the member pointers left null
 * tell AnimateIn and AnimateOut which layout is up. A press on the stars button, or a video
 * reported as watched, goes through OnRestore, which clears the rest and either plays the panel
 * out or swaps the layout in place. Callbacks that run later hold a WeakHandle, since the panel
 * may be gone by then.
 */
#include "battle/controls/ArmyRest.hpp"

#include "core/LangLibrary.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "game/root/AdHelper.hpp"
#include "game/root/SoundManager.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/engine/destroy.hpp"
#include "screens/gameplay/HintControl.hpp"
#include "screens/shell/DialogButton.hpp"
#include "ui/Audio.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/ContextButton.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/SimpleCounter.hpp"
#include "ui/controls/child_control.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Alpha {

namespace {

constexpr std::int64_t StarsPerTurn = 10;
constexpr float PartStep = 0.1f;
// The hall puts the panel right under the picker's card row, and a hint page grows upwards
// from its dots: three lines of it would reach the cards. So the pager stands lower and the
// parts under it follow, still clear of the HUD's central button on a 1136-high screen.
constexpr platform::Vector3 HintsPlace{0, -23, 0};
constexpr platform::Vector3 CounterPlace{0, -86, 0};
// Both buttons start from this place; Load shifts them apart only when the video button exists, so
// a lone stars button stays centred.
constexpr platform::Vector3 ButtonsPlace{0, -161, 0};
constexpr platform::Vector3 ReadyPlace{0, -90, -2};

// A damaged save may hold any rest; the price must neither wrap nor go negative.
int RestPrice(int rest) {
    // The product is taken in 64 bits before clamping: a rest of 3 costs 30, 214748365 would give
    // 2147483650 and is cut to 2147483647, and a negative rest costs 0.
    const std::int64_t price = static_cast<std::int64_t>(rest) * StarsPerTurn;
    return static_cast<int>(std::clamp<std::int64_t>(price, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void ArmyRest::Load() {
    const platform::WeakHandle<ArmyRest> self(this);
    if (Player::RealPlayer().ArmyHints()) {
        _hints = &AddChildControl<HintControl>(Object(), "Hints", HintsPlace);
        _hints->SetLayer(Layer());
        _hints->Load(true, {LangLibrary::GetText("Army.Hint1"), LangLibrary::GetText("Army.Hint2"),
                            LangLibrary::GetText("Army.Hint3")});
        // The choice is written to the profile even if the panel has gone meanwhile. Clearing
        // _hints keeps AnimateIn and AnimateOut from touching a closed box.
        _hints->OnClose = [self] {
            Player::RealPlayer().SetArmyHints(false);
            if (ArmyRest* rest = self.Get()) {
                rest->_hints = nullptr;
            }
        };
    }

    const GameSession* session = GameSession::Current();
    const int rest = session != nullptr ? session->ArmyRest : 0;
    // No session, a zero and a negative rest all end here with the label alone; _counter and both
    // buttons stay null.
    if (rest < 1) {
        LoadLabel();
        KGUI::Load();
        return;
    }

    _counter = &AddChildControl<SimpleCounter>(Object(), "Counter", CounterPlace);
    _counter->SetLayer(Layer());
    _counter->Load(rest, LangLibrary::GetNumeral(rest, "Building.Turn") + " " + LangLibrary::GetText("Army.ToRestore"));

    _starsButton = &AddChildControl<DialogButton>(Object(), "StarsRestore", ButtonsPlace);
    _starsButton->SetLayer(Layer());
    _starsButton->Load(LangLibrary::GetText("Army.Restore"), DialogButton::Resource::Stars, RestPrice(rest));
    _starsButton->SetSize(RESTORE_SIZE);
    _starsButton->OnPressed.Add([self](KButton&) {
        if (ArmyRest* panel = self.Get()) {
            panel->OnRestore();
        }
    });

    if (AdHelper::HasRewardedVideo()) {
        _adButton = &AddChildControl<ContextButton>(Object(), "AdsRestore", ButtonsPlace);
        _adButton->SetLayer(Layer());
        _adButton->SetNormalColor(Palette::MoneyGreen);
        _adButton->DisabledColor = Palette::MoneyGreen;
        _adButton->TextColor = platform::Color::Black();
        _adButton->SetSize(RESTORE_SIZE);
        _adButton->Load("AdIcon", "Army.Restore");
        _adButton->Icon->SetColor(Palette::VungleGreen);
        _adButton->OnPressed.Add([self](KButton&) {
            // The answer comes after the press has returned, so the handle is resolved only then.
            // A video not watched leaves the rest as it was.
            AdHelper::ShowRewardedVideo([self](bool watched) {
                ArmyRest* panel = self.Get();
                if (watched && panel != nullptr) {
                    panel->OnRestore();
                }
            });
        });
        // Half a button plus half the gap: 300 / 2 + 5 = 155, so the centres stand at -155 and 155
        // with 10 units between the edges.
        const float shift = RESTORE_SIZE.x / 2.0f + 5.0f;
        MoveLocal(*_starsButton, {-shift, 0, 0});
        MoveLocal(*_adButton, {shift, 0, 0});
    }
    KGUI::Load();
}

void ArmyRest::LoadLabel() {
    _label = &AddChildControl<KText>(Object(), "Ready", ReadyPlace);
    _label->FontPath = "Fonts/MyriadPro";
    _label->SetFontSize(36);
    _label->SetColor(Palette::AlmostBlack);
    _label->SetText(LangLibrary::GetText("Army.Ready"));
    _label->SetLayer(Layer());
    _label->Load();
}

void ArmyRest::OnRestore() {
    // The buttons stay on screen while they flip out: a second tap must not pay again.
    for (KButton* button : {static_cast<KButton*>(_starsButton), static_cast<KButton*>(_adButton)}) {
        if (button != nullptr) {
            button->SetState(KButton::States::Disabled());
        }
    }
    // Cleared before any animation starts, so the rest is gone from the session even if the panel
    // is destroyed halfway through.
    if (GameSession* session = GameSession::Current()) {
        session->ArmyRest = 0;
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySfx(Audio::ArmyRestoreSfx);
    }
    if (OnClose) {
        AnimateOut(0, OnClose);
        return;
    }
    // In management the panel stays and turns ready in place.
    if (_adButton != nullptr) {
        Animations::HorizontalFlipOut(*_adButton);
    }
    Animations::HorizontalFlipOut(*_starsButton);
    const platform::WeakHandle<ArmyRest> self(this);
    // The counter starts a step after the buttons, and the swap to the ready label hangs on its
    // end, so the buttons are not destroyed at the start of their own flip.
    Animations::HorizontalFlipOut(*_counter, PartStep, [self] {
        ArmyRest* panel = self.Get();
        if (panel == nullptr) {
            return;
        }
        if (panel->_adButton != nullptr) {
            platform::Destroy(&panel->_adButton->Object());
            panel->_adButton = nullptr;
        }
        platform::Destroy(&panel->_starsButton->Object());
        panel->_starsButton = nullptr;
        panel->LoadLabel();
        Animations::HorizontalFlipIn(*panel->_label);
        platform::Destroy(&panel->_counter->Object());
        // With _counter null and _label set, a later AnimateOut takes the label branch and no
        // longer reaches the destroyed buttons.
        panel->_counter = nullptr;
    });
}

// From a delay of 0 the hints start at 0.1, the counter at 0.2 and both buttons at 0.3; without
// hints the last two start at 0.1 and 0.2. The ready label adds no step of its own.
void ArmyRest::AnimateIn(float delay) {
    if (_hints != nullptr) {
        delay += PartStep;
        _hints->AnimateIn(delay);
    }
    if (_counter != nullptr) {
        Animations::HorizontalFlipIn(*_counter, delay + PartStep);
        delay += 2 * PartStep;
        Animations::HorizontalFlipIn(*_starsButton, delay);
        if (_adButton != nullptr) {
            Animations::HorizontalFlipIn(*_adButton, delay);
        }
    } else if (_label != nullptr) {
        Animations::HorizontalFlipIn(*_label, delay);
    }
}

void ArmyRest::AnimateOut(float delay) {
    AnimateOut(delay, {});
}

// Parts leave in the reverse of their arrival. From a delay of 0 the video button starts at 0.1,
// the stars button at 0.2 and the counter at 0.3; the hints also start at 0.3, as the last part
// adds no step.
void ArmyRest::AnimateOut(float delay, std::function<void()> callback) {
    std::vector<KGUI*> parts;
    if (_counter != nullptr) {
        delay += PartStep;
        if (_adButton != nullptr) {
            parts.push_back(_adButton);
        }
        parts.push_back(_starsButton);
        parts.push_back(_counter);
    } else if (_label != nullptr) {
        parts.push_back(_label);
    }
    const platform::WeakHandle<ArmyRest> self(this);
    const bool hasHints = _hints != nullptr;
    // Whoever leaves last ends the panel: the hint box when there is one, else the last part.
    auto finish = [self, callback = std::move(callback)] {
        if (callback) {
            callback();
        }
        // The handle is asked only after the callback, which may itself have removed the panel.
        if (ArmyRest* panel = self.Get()) {
            platform::Destroy(&panel->Object());
        }
    };
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        Animations::HorizontalFlipOut(*parts[i], delay, last && !hasHints ? finish : Animations::Callback{});
        if (!last) {
            delay += PartStep;
        }
    }
    if (hasHints) {
        _hints->AnimateOut(delay, finish);
    } else if (parts.empty()) {
        // With neither layout nor hints there is no animation to wait for, so the callback runs
        // inside this call.
        finish();
    }
}

}  // namespace Alpha
