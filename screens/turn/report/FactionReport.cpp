/*
 * Builds and animates one faction's row. Create lays out the icon, the crosses for the reputation
 * before the reported change, the badges, the counter and the touch area, and then UpdateValue
 * hands the way to the new reputation to CrossChange. Crosses made by CreateCross keep Items in
 * step with their positions, and the first of them sets _xSize, on which the rest of the layout
 * depends. A press and a release each start a flip of the whole row, which the next gesture may
 * cut short.
 */
#include "screens/turn/report/FactionReport.hpp"

#include "core/GameConst.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/Faction.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionDestroy.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/gestures/BoxCollider.hpp"
#include "platform/gestures/PressGesture.hpp"
#include "platform/gestures/ReleaseGesture.hpp"
#include "screens/turn/report/report_cross_size.hpp"
#include "ui/Atlases.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KCounterText.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

#include <algorithm>

namespace Alpha {
namespace {

constexpr const char* Font = "Fonts/Stavrel";
constexpr float BadgeWidth = 50.0f;

void Play(const char* clip) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySfx(clip);
    }
}

// Other state changes of the gesture are ignored, so one press or release runs its handler once.
template <class Gesture>
void OnRecognized(Gesture& gesture, std::function<void()> handler) {
    gesture.StateChanged.Add([handler = std::move(handler)](const platform::GestureStateChange& change) {
        if (change.State == platform::GestureState::Recognized) {
            handler();
        }
    });
}

}  // namespace

// Levels under the warning zone keep the caller's colour, the zone itself is orange and anything
// above it red. Were the zone 17, level 16 would give `below`, 17 orange and 18 red.
platform::Color FactionReport::GoldColor(int level, platform::Color below) {
    if (level < GameConst::OVERFLOW_WARNING_ZONE()) {
        return below;
    }
    return level == GameConst::OVERFLOW_WARNING_ZONE() ? Palette::Orange : Palette::Red;
}

// The steps depend on each other: the crosses set _xSize, which places the panel; the panel places
// the icon; the icon places the status mark. UpdateValue comes last because it may start moving
// crosses and counter at once. With reputation 12 and `changes` 3 the row is built with nine
// crosses and then rises by three.
void FactionReport::Create(std::shared_ptr<Faction> faction, platform::Color color, int changes) {
    _faction = std::move(faction);
    _color = color;
    Changes = changes;
    KSlicedSprite::Load(Atlases::Gameplay, "Rect");
    SetSize({Width, Height});
    SetColor(color);

    Icon = &AddChildControl<KSprite>(Object(), "Icon", {});
    Icon->SetLayer(Layer());
    Icon->Load(Atlases::Gameplay, _faction->KeyName + "Small");
    _xPanel = &platform::SceneObject::Create("XPanel", &Object());
    _xPanel->SetLayer(Layer());

    // Clamped because a change may reach beyond the scale: reputation 1 with a change of 4 starts
    // from 0, not from -3.
    const int old = std::clamp(_faction->Reputation() - changes, 0, maxSize);
    float panelY = 0;
    if (old > GameConst::REPUTATION_MAX_LEVEL) {
        for (int n = 0; n < GameConst::REPUTATION_MAX_LEVEL; ++n) {
            CreateCross(n, platform::Color::Black(), 0, false, false, false);
        }
        // An old reputation of 13 runs k from 0 to 2, three gold crosses at levels 10, 11 and 12.
        // The first line has to exist already, since its cross 0 measures the size that places the
        // gold line.
        for (int k = 0; k <= old - GameConst::REPUTATION_MAX_LEVEL - 1; ++k) {
            CreateCross(k, GoldColor(k + GameConst::REPUTATION_MAX_LEVEL, Palette::MoneyGreen), 0, true, false, false);
        }
        // The panel's origin lies on the first line and the gold line hangs below it, so half a
        // cross upwards keeps the pair about centred in the row.
        panelY = _xSize.y * 0.5f;
    } else {
        platform::Color crossColor = platform::Color::Black();
        // Danger outranks jail: a jailed faction with three crosses or fewer still gets red ones.
        if (old <= DANGER_ZONE) {
            crossColor = Palette::Red;
            GameSession* session = GameSession::Current();
            if (_faction->ActiveTrouble && _faction->ActiveTrouble->Type == FactionTrouble::Types::Plot &&
                session != nullptr) {
                // A plot started on turn 7 shows 2 on turn 8. If the faction is jailed as well,
                // BuildBadgesAndMarks later overwrites this number with the jail term.
                ReputationWarning(
                    std::to_string(_faction->ActiveTrouble->StartedTurn + 3 - session->Turns()),
                    false);
            }
        } else if (_faction->Jailed >= 1) {
            crossColor = Palette::MiddleGray;
        }
        for (int n = 0; n < old; ++n) {
            CreateCross(n, crossColor, 0, false, false, false);
        }
        // With no cross made nothing has measured _xSize, and the panel, counter and name would
        // all be placed with a zero width.
        if (old <= 0 && _xSize.x == 0 && _xSize.y == 0) {
            _xSize = Help::ReportCrossSize();
        }
    }
    // Crosses sit at 0 to 9 steps from the panel's origin, so their middle is at 4.5 steps;
    // shifting by that centres a full line in the row.
    const float step = _xSize.x + static_cast<float>(_offset);
    _xPanel->transform().SetLocalPosition({step * -4.5f, panelY, -0.1f});
    Icon->transform().SetLocalPosition({_xPanel->transform().LocalPosition().x - MARGIN, 0, -0.1f});

    BuildBadgesAndMarks();
    BuildCounter();
    BuildTouch();
    // The delta is 0 because the faction's reputation already includes `changes`. When `changes`
    // is 0 too, nothing moves.
    UpdateValue(0, changes, 0, {});
}

void FactionReport::BuildBadgesAndMarks() {
    if (_faction->ActiveTrouble && _faction->ActiveTrouble->Type == FactionTrouble::Types::Attempt) {
        CreateStatusIcon("AttemptIcon");
    }
    if (_faction->Jailed >= 1) {
        // The mark is a child of the icon, so it needs no placing of its own beyond a small step
        // in depth.
        KSprite& mark = AddChildControl<KSprite>(Icon->Object(), "Icon", {0, 0, -0.1f});
        mark.SetLayer(Layer());
        mark.Load(Atlases::Gameplay, "ReportJail");
        // Jailed this turn: the mark drops in, once (the flag goes with it), and the badge
        // leaves out the turn being reported.
        int term = _faction->Jailed;
        if (_faction->JustJailed) {
            _faction->JustJailed = false;
            Animations::DropDown(mark, 1.0f, [] { Play("Audio/SFX/ui_faction_in_jail"); });
            // A term of 3 is shown as 2 in the report of the turn it began.
            term -= 1;
        }
        ReputationWarning(std::to_string(term), false);
    }
}

void FactionReport::BuildCounter() {
    const float step = _xSize.x + static_cast<float>(_offset);
    // A full line ends about five steps from the row's centre; the counter stands MARGIN beyond
    // that, however many crosses there are.
    _changesText = &AddChildControl<KCounterText>(Object(), "Changes", {step * 5 + MARGIN, 0, -4});
    _changesText->SetLayer(Layer());
    _changesText->FontPath = Font;
    _changesText->SetFontSize(40);
    _changesText->SetColor(normalColor);
    _changesText->Formatter = [](std::int32_t value) { return RepFormatter(value); };
    _changesText->Load();
    _changesText->SetValue(0);
}

void FactionReport::BuildTouch() {
    _collider = &Object().AddComponent<platform::BoxCollider>();
    _collider->SetSize({Width, Height, 1});
    auto& press = Object().AddComponent<platform::PressGesture>();
    auto& release = Object().AddComponent<platform::ReleaseGesture>();
    // The gesture handlers hold a weak handle, so one that runs after the row is gone finds null
    // and does nothing.
    const platform::WeakHandle<FactionReport> self(this);
    OnRecognized(press, [self] {
        if (FactionReport* row = self.Get()) {
            row->TurnToName();
        }
    });
    OnRecognized(release, [self] {
        if (FactionReport* row = self.Get()) {
            row->TurnBack();
        }
    });
}

void FactionReport::SetInput(bool value) {
    // The collider is null until Create has built the touch area.
    if (_collider != nullptr) {
        _collider->SetEnabled(value);
    }
}

// Stopping the row's actions drops a flip still under way together with its callback, so a late
// turn back cannot hide the name again. Whatever else runs on the row itself stops too, which is
// why timing that must survive a press belongs elsewhere.
void FactionReport::TurnToName() {
    StopAllActions();
    if (_name == nullptr) {
        // Made on the first press only, and hidden until the flip's callback shows it. It starts
        // half a cross left of the panel's origin, level with the left edge of the first cross.
        _name = &AddChildControl<KText>(Object(), "Name",
                                        {_xPanel->transform().LocalPosition().x - _xSize.x * 0.5f, 0, -0.1f});
        _name->SetLayer(Layer());
        _name->FontPath = Font;
        _name->SetHorizontalAlignment(HorizontalAlignment::Left);
        _name->SetVerticalAlignment(VerticalAlignment::Center);
        _name->SetFontSize(40);
        _name->SetColor(platform::Color::Black());
        _name->SetText(_faction->Name);
        _name->Load();
        _name->SetVisible(false);
    }
    // The colour is saved only while the crosses are showing. On a second press with the name
    // already up, the counter is black, and saving that would lose its real colour.
    if (_xPanel->ActiveSelf()) {
        _rememberedCounterColor = _changesText->Color();
    }
    const platform::WeakHandle<FactionReport> self(this);
    Animations::HorizontalFlip(*this, 0, [self] {
        if (FactionReport* row = self.Get()) {
            row->_name->SetVisible(true);
            row->_changesText->SetColor(platform::Color::Black());
            row->SetColor(row->flipColor);
            row->_xPanel->SetActive(false);
        }
    });
}

void FactionReport::TurnBack() {
    StopAllActions();
    const platform::WeakHandle<FactionReport> self(this);
    Animations::HorizontalFlip(*this, 0, [self] {
        if (FactionReport* row = self.Get()) {
            row->_changesText->SetColor(row->_rememberedCounterColor);
            row->SetColor(row->_color);
            row->_xPanel->SetActive(true);
            // The name is missing if no press has built it yet.
            if (row->_name != nullptr) {
                row->_name->SetVisible(false);
            }
        }
    });
}

// Both lines share the same step. With crosses 30 units square and an offset of 6, number 3 lies
// at x 108, and on the gold line at y -36.
void FactionReport::Place(KSprite& cross, int num, bool goldLine) const {
    const float step = _xSize.x + static_cast<float>(_offset);
    const float y = goldLine ? -_xSize.y - static_cast<float>(_offset) : 0.0f;
    cross.transform().SetLocalPosition({static_cast<float>(num) * step, y, 0});
}

KSprite* FactionReport::CreateCross(int num, platform::Color color, float destructionDelay, bool isGold, bool live,
                                    bool fake) {
    // Reputations stop at 20, so a cross is never made past the gold line ("live" would
    // only matter beyond it).
    (void)live;
    KSprite& cross = AddChildControl<KSprite>(*_xPanel, "X", {});
    cross.SetLayer(Layer());
    cross.SetColor(color);
    cross.Load(Atlases::Gameplay, "X");
    if (!fake) {
        // Gold cross 2 belongs to index 12. Appending ignores the index, so new crosses must be
        // made in order without gaps, or Items would no longer match the positions on screen.
        const std::size_t p = static_cast<std::size_t>(isGold ? num + GameConst::REPUTATION_MAX_LEVEL : num);
        if (p < Items.size()) {
            ReplaceCross(p, cross, destructionDelay);
        } else {
            Items.push_back(&cross);
        }
    }
    // This must come before Place, which reads _xSize even for this first cross.
    if (num == 0 && !isGold) {
        _xSize = Help::ReportCrossSize();
    }
    Place(cross, num, isGold);
    return &cross;
}

void FactionReport::ReplaceCross(std::size_t position, KSprite& cross, float destructionDelay) {
    // The slot changes hands at once, while the old cross stays on screen through the delay and a
    // 0.2 second fade before it destroys its own object.
    KSprite* replaced = Items[position];
    Items[position] = &cross;
    replaced->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionDelay>(destructionDelay),
        std::make_unique<ActionColorTo>(platform::Color{Palette::Gray.r, Palette::Gray.g, Palette::Gray.b, 0}, 0.2f),
        std::make_unique<ActionDestroy>(&replaced->Object())));
}

// Reads the faction's current reputation, so callers must start the animation before they apply
// `delta` to the faction; otherwise the target would count it twice.
int FactionReport::UpdateValue(int delta, int changes, float delay, Callback callback) {
    // A jailed faction's crosses stay put, but the callback still has to run, because the caller
    // may be counting rows.
    if (_faction->Jailed >= 1) {
        if (callback) {
            callback();
        }
        return _faction->Reputation();
    }
    const int old = std::clamp(_faction->Reputation() - changes, 0, maxSize);
    const int result = std::clamp(_faction->Reputation() + delta, 0, maxSize);
    const int s = delta + changes;
    // With reputation 9 and a delta of 3 the row rises from 9 to 12. With reputation 2 and a delta
    // of -5 it falls from 2 to 0. At 0 with a delta of -2 start and end are equal, and only the
    // callback runs.
    if (s > 0 && result > old) {
        _change.Rise(old, result, delay, std::move(callback));
    } else if (const int shown = std::min(old, static_cast<int>(Items.size())); s < 0 && result < shown) {
        // A row never shows fewer crosses than it stands for, unless its saved change was
        // out of range: then it falls from what it shows.
        _change.Fall(shown, result, delay, std::move(callback));
    } else if (callback) {
        // Nothing moves (no change, or the change is cut off at 0 or at the top): no cross
        // would ever run the callback.
        callback();
    }
    return result;
}

// The colour follows the value about to be shown: -1 becomes a neutral 0, 0 or more becomes
// positive, and anything lower keeps its colour because it is still a loss.
void FactionReport::IncreseCounter() {
    const int value = _changesText->Value();
    if (value == -1) {
        _changesText->SetColor(normalColor);
    } else if (value >= 0) {
        _changesText->SetColor(positiveColor);
    }
    _changesText->ChangeValue(value + 1);
    Changes = value + 1;
    Play("Audio/SFX/ui_x_appear");
}

// Mirrors the rise: 1 becomes a neutral 0, 0 or less turns red, and a larger value stays a gain
// and keeps its colour.
void FactionReport::DecreseCounter() {
    const int value = _changesText->Value();
    if (value <= 1) {
        _changesText->SetColor(value == 1 ? normalColor : Palette::Red);
    }
    _changesText->ChangeValue(value - 1);
    Changes = value - 1;
    Play("Audio/SFX/ui_gray_x");
}

std::string FactionReport::RepFormatter(int value) {
    return value < 1 ? std::to_string(value) : "+" + std::to_string(value);
}

// The badge is built on first use; later calls only change its number and restart its colours.
void FactionReport::ReputationWarning(const std::string& warn, bool animate) {
    if (_wBack == nullptr) {
        // In a row 1000 wide the 50 unit badge is centred at 475 and so ends at the row's edge.
        _wBack = &AddChildControl<KSlicedSprite>(Object(), "Warning", {(Width - BadgeWidth) * 0.5f, 0, -0.1f});
        _wBack->SetLayer(Layer());
        _wBack->Load(Atlases::Gameplay, "Rect");
        _wBack->SetSize({BadgeWidth, Height});
        _wText = &AddChildControl<KText>(_wBack->Object(), "Counter", {0, 0, -4});
        _wText->SetLayer(Layer());
        _wText->FontPath = Font;
        _wText->SetFontSize(40);
        _wText->Load();
    }
    _wText->SetText(warn);
    if (animate) {
        _wBack->SetColor({Palette::Red.r, Palette::Red.g, Palette::Red.b, 0});
        _wText->SetColor(Palette::WhiteTransparent);
        _wBack->RunAction(std::make_shared<ActionColorTo>(Palette::Red, 0.5f));
        _wText->RunAction(std::make_shared<ActionColorTo>(platform::Color::White(), 0.5f));
    } else {
        _wBack->SetColor(Palette::Red);
        _wText->SetColor(platform::Color::White());
    }
}

void FactionReport::RemoveWarning() {
    if (_wBack == nullptr) {
        return;
    }
    KSlicedSprite* badge = _wBack;
    KText* number = _wText;
    // The members are cleared before the fade, so a warning raised meanwhile builds a new badge
    // instead of writing on the one about to be destroyed.
    _wBack = nullptr;
    _wText = nullptr;
    const platform::Color clear{Palette::Red.r, Palette::Red.g, Palette::Red.b, 0};
    badge->RunAction(std::make_shared<ActionColorTo>(clear, 0.5f));
    // The number's sequence destroys the badge object, and the number goes with it as its child.
    number->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionColorTo>(platform::Color{1, 1, 1, 0}, 0.5f),
        std::make_unique<ActionDestroy>(&badge->Object())));
}

void FactionReport::CreateStatusIcon(const std::string& name) {
    KSprite& status = AddChildControl<KSprite>(Object(), "Status", {});
    status.SetLayer(Layer());
    status.Load(Atlases::Gameplay, name);
    // Placed in world coordinates from the icon, so the icon must already be in its final place.
    status.transform().SetPosition(Icon->transform().Position() + platform::Vector3{-MARGIN, 0, -0.1f});
}

void FactionReport::OnDestroy() {
    StopAllActions();
    // CrossChange is stopped on its own, apart from the row's actions, before the base class takes
    // the row down.
    _change.Stop();
    KSlicedSprite::OnDestroy();
}

}  // namespace Alpha
