/*
 * Turns a change of reputation into a staggered series of animations over the row's list of
 * crosses. Rise and Fall schedule everything up front with growing delays; the counter and the
 * caller's callback then advance as the single animations finish. Those callbacks reach the row
 * through weak handles, since it may be destroyed before they run. Panel moves share one action
 * target, so Stop can end them together.
 */
#include "screens/turn/report/CrossChange.hpp"

#include "core/GameConst.hpp"
#include "core/profile/Player.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionBy.hpp"
#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTransformTarget.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/engine/destroy.hpp"
#include "screens/shell/TutorialControl.hpp"
#include "screens/turn/report/FactionReport.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KCounterText.hpp"
#include "ui/controls/KSprite.hpp"

#include <algorithm>
#include <string>

namespace Alpha {
namespace {

constexpr float PanelMoveSeconds = 0.2f;
constexpr int GreenCrossesTutorial = 17;
constexpr int RedCrossesTutorial = 18;
constexpr int RedCrossesTutorialMore = 19;

// Compares colour without alpha, so a partly faded cross still matches. Exact equality works for
// crosses that were given the palette constant itself.
bool SameRgb(platform::Color a, platform::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

void Play(const char* clip) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySfx(clip);
    }
}

}  // namespace

void CrossChange::Rise(int old, int result, float delay, Callback callback) {
    const int line = GameConst::REPUTATION_MAX_LEVEL;
    // The panel makes room only for the first gold crosses: a list already longer than the line
    // means it has moved before. Tested ahead of the loop, which creates the new crosses.
    if (result > line && _row.Items.size() <= static_cast<std::size_t>(line)) {
        MovePanel(_row._xSize.y * 0.5f, delay);
        PanelTarget().RunAction(std::make_shared<ActionSequence>(
            std::make_unique<ActionDelay>(delay),
            std::make_unique<ActionCallFunc>([](IActionTarget*) { Play("Audio/SFX/reputation_grow_gold"); })));
    }
    const platform::WeakHandle<FactionReport> self(&_row);
    for (int idx = old; idx < result; ++idx) {
        const float t = static_cast<float>(idx - old) * FactionReport::RISE_STEP;
        KSprite* cross = nullptr;
        if (idx < line) {
            platform::Color color = Palette::Teal;
            // An index already in the list gets the normal colour, red inside the danger zone and
            // black above it; one past the end of the list gets teal.
            if (static_cast<std::size_t>(idx) < _row.Items.size()) {
                color = idx < FactionReport::DANGER_ZONE ? Palette::Red : platform::Color::Black();
            }
            cross = _row.CreateCross(idx, color, t, false, false, false);
        } else {
            // Gold crosses count their place from the start of their own line, while the colour is
            // chosen by the full index.
            cross = _row.CreateCross(idx - line, FactionReport::GoldColor(idx, Palette::LightGreen), t, true,
                                     true, false);
        }
        if (cross == nullptr) {
            continue;
        }
        // The lesson on gold crosses comes with the first one made, so the report's lessons
        // follow its rows.
        Player& player = Player::RealPlayer();
        if (idx >= line && player.GreenCrossesTutorialEnabled()) {
            // The flag is cleared before the step is added, so the lesson is queued once even when
            // several gold crosses come in one rise.
            player.SetGreenCrossesTutorialEnabled(false);
            TutorialControl::Instance().AddStep(GreenCrossesTutorial);
        }
        // The caller's callback goes only to the cross with the highest index, which starts last.
        Callback landed = idx == result - 1 ? callback : Callback{};
        Animations::DropDown(
            *cross, delay + t,
            [self] {
                if (FactionReport* row = self.Get()) {
                    row->IncreseCounter();
                }
            },
            std::move(landed));
    }
    // True only when the change crosses the zone's upper edge; a rise that stays inside or starts
    // above it leaves colours and warning alone.
    if (result > FactionReport::DANGER_ZONE && old <= FactionReport::DANGER_ZONE) {
        LeaveDanger(delay);
    }
}

void CrossChange::LeaveDanger(float delay) {
    // The bound covers a list shorter than the danger zone. Crosses that are not red keep their
    // colour.
    for (std::size_t k = 0; k < std::min<std::size_t>(FactionReport::DANGER_ZONE, _row.Items.size()); ++k) {
        if (SameRgb(_row.Items[k]->Color(), Palette::Red)) {
            Animations::ApplyOnlyColor(*_row.Items[k], platform::Color::Black(), delay);
        }
    }
    _row.RemoveWarning();
    Play("Audio/SFX/reputation_grow");
}

// Works from the cross at old - 1 down to the one at result, so the list must hold at least old
// crosses and result must not be negative.
void CrossChange::Fall(int old, int result, float delay, Callback callback) {
    const int n = static_cast<int>(_row.Items.size());
    // The counter is read once here because the callbacks lower it later, while the loop needs its
    // value at the start.
    const int v = _row.Counter()->Value();
    const platform::WeakHandle<FactionReport> self(&_row);
    const bool fromGold = old > GameConst::REPUTATION_MAX_LEVEL;
    // Settles the panel once the last cross of the fall has gone, then hands over.
    Callback done = [self, fromGold, delay, callback = std::move(callback)] {
        FactionReport* row = self.Get();
        if (row == nullptr) {
            return;
        }
        // The size is checked when the last cross has gone, as the list shrinks during the fall.
        // The downward move undoes the half height that Rise added, and the callback then waits
        // for the panel.
        if (fromGold && row->Items.size() <= static_cast<std::size_t>(GameConst::REPUTATION_MAX_LEVEL)) {
            row->_change.MovePanel(-row->_xSize.y * 0.5f, delay, callback);
        } else if (callback) {
            callback();
        }
    };
    int j = 1;
    for (int x = old - 1; x >= result; --x, ++j) {
        const int i = x - old + 1;
        // Crosses listed beyond old push the start back by a step each: with 7 listed and old at
        // 5, the first waits 3 steps and the next 4.
        const float start = delay + static_cast<float>(n - old + j) * FactionReport::FALL_STEP;
        KSprite* cross = _row.Items[static_cast<std::size_t>(x)];
        Callback last = x == result ? done : Callback{};
        // v + i is the counter's value just before this cross is counted. With the counter at 1,
        // the first cross gives 1 and is removed; the next gives 0 and is only shaded, staying in
        // the list while the counter goes on down.
        if (v + i <= 0) {
            Animations::ShadeVoid(*cross, start, [self, last = std::move(last)] {
                if (FactionReport* row = self.Get()) {
                    row->DecreseCounter();
                    if (last) {
                        last();
                    }
                }
            });
        } else {
            const platform::WeakHandle<KSprite> gone(cross);
            Animations::Void(
                *cross, start,
                [self] {
                    if (FactionReport* row = self.Get()) {
                        row->DecreseCounter();
                    }
                },
                [self, gone, last = std::move(last)] {
                    FactionReport* row = self.Get();
                    if (row == nullptr) {
                        return;
                    }
                    if (KSprite* crossGone = gone.Get()) {
                        // Found by pointer, not by index, because earlier removals shift the list.
                        // It leaves the list before its object is destroyed, so no dead pointer
                        // stays behind.
                        std::erase(row->Items, crossGone);
                        platform::Destroy(&crossGone->Object());
                    }
                    if (last) {
                        last();
                    }
                });
        }
    }
    // Runs while the fall is still being scheduled, so the warning and its sound do not wait for
    // the last cross to go.
    if (result <= FactionReport::DANGER_ZONE && old > FactionReport::DANGER_ZONE) {
        ShowDanger(result, delay);
    }
}

void CrossChange::ShowDanger(int result, float delay) {
    int k = 1;
    // Goes through the crosses that remain, from the top one down, each turning red one step after
    // the one before. With result at 0 there is none to recolour, but the warning still shows.
    for (int x = result - 1; x >= 0; --x, ++k) {
        KSprite* cross = _row.Items[static_cast<std::size_t>(x)];
        if (SameRgb(cross->Color(), platform::Color::Black())) {
            Animations::ApplyColorFast(*cross, Palette::Red,
                                       delay + static_cast<float>(k) * FactionReport::FALL_STEP);
        }
    }
    _row.ReputationWarning(std::to_string(FactionReport::DANGER_ZONE), true);
    Play("Audio/SFX/reputation_fall");
    Player& player = Player::RealPlayer();
    if (player.RedCrossesTutorialEnabled()) {
        player.SetRedCrossesTutorialEnabled(false);
        TutorialControl::Instance().AddStep(RedCrossesTutorial);
        TutorialControl::Instance().AddStep(RedCrossesTutorialMore);
    }
}

ActionTransformTarget& CrossChange::PanelTarget() {
    // Made on first use, so the row's panel has to exist by the first move, not when this object
    // is constructed.
    if (!_panelTarget) {
        _panelTarget = std::make_shared<ActionTransformTarget>(_row._xPanel->transform());
    }
    return *_panelTarget;
}

// The move is relative, so equal steps up and down bring the panel back to where it was.
void CrossChange::MovePanel(float by, float delay, Callback then) {
    PanelTarget().RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionDelay>(delay),
        std::make_unique<ActionEaseExponentialIn>(
            std::make_unique<ActionPositionBy>(platform::Vector3{0, by, 0}, PanelMoveSeconds)),
        std::make_unique<ActionCallFunc>([then = std::move(then)](IActionTarget*) {
            if (then) {
                then();
            }
        })));
}

// Ends the panel's actions only; the crosses' animations are not touched and rely on their weak
// handles. Without a panel move so far there is nothing to stop.
void CrossChange::Stop() {
    if (_panelTarget) {
        _panelTarget->StopAllActions();
    }
}

}  // namespace Alpha
