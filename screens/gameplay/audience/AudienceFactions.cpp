/*
 * Runs the audience screen of the active region: a button per faction, one for managing the region
 * and a hint that shows reputations while held. Load builds the parts, becomes the root control,
 * animates in and hands event dialogs to the pool. A faction press then folds the screen into a
 * Splash and destroys it, while the manage button hides the factions, opens an overlay and later
 * brings them back. IsLocked silences the back button during these transitions, and _manageControl
 * tells whether the overlay is open.
 */
#include "screens/gameplay/audience/AudienceFactions.hpp"

#include "core/GameConst.hpp"
#include "core/LangLibrary.hpp"
#include "core/profile/AchievementProgress.hpp"
#include "core/profile/Player.hpp"
#include "core/random.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/Faction.hpp"
#include "core/world/Region.hpp"
#include "core/world/World.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionOpacityTo.hpp"
#include "game/root/quest_button.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/gestures/BoxCollider2D.hpp"
#include "platform/gestures/PressGesture.hpp"
#include "platform/gestures/ReleaseGesture.hpp"
#include "platform/io/Log.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/gameplay/audience/touch_and_sound.hpp"
#include "screens/gameplay/audience/FactionButton.hpp"
#include "screens/gameplay/audience/Splash.hpp"
#include "screens/gameplay/exit_to_map.hpp"
#include "screens/gameplay/hud/CentralButton.hpp"
#include "screens/gameplay/hud/ManageButton.hpp"
#include "screens/shell/BackButtonHelper.hpp"
#include "screens/shell/Dialogs.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/PopupDialog.hpp"
#include "screens/shell/TutorialControl.hpp"
#include "screens/shell/TutorialHand.hpp"
#include "screens/shell/lower_case.hpp"
#include "ui/Atlases.hpp"
#include "ui/Audio.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

#include <algorithm>
#include <memory>
#include <string>

namespace Alpha {
namespace {

constexpr platform::Color TransparentBlack{0, 0, 0, 0};
// The distance between the centres of neighbouring buttons. RowY is half of it, so the two rows
// also lie one Spacing apart.
constexpr float Spacing = FactionButton::SIZE + 2 * AudienceFactions::MARGIN;
constexpr float RowY = FactionButton::SIZE / 2 + AudienceFactions::MARGIN;
constexpr int TyrantBelow = 4;
// The context button's gap between its icon and its caption, and the room kept round the pair.
constexpr float ManageContentGap = 12;
constexpr float ManagePadding = 22;

void SetCentral(const KButton::States& state) {
    if (CentralButton* central = CentralButton::Live()) {
        central->SetState(state);
    }
}

// Removes the first event of the region that is this one (dialogs close in the order the
// events were walked).
void RemoveEvent(Region& region, const RegionEvent& shown) {
    // Matched by content, as positions shift when other dialogs remove their events. Of equal
    // events one goes per closed dialog, and an event already gone is no error.
    const auto same = std::find_if(region.Events.begin(), region.Events.end(), [&](const RegionEvent& e) {
        return e.Type == shown.Type && e.Faction == shown.Faction && e.StartTurn == shown.StartTurn;
    });
    if (same != region.Events.end()) {
        region.Events.erase(same);
    }
}

bool InHistory(const Region& region, const Faction& faction) {
    // Compares addresses, so it must be given the region's own Faction object and not a copy.
    return std::any_of(region.LastAudienceFactions.begin(), region.LastAudienceFactions.end(),
                       [&](const std::shared_ptr<Faction>& f) { return f.get() == &faction; });
}

}  // namespace

// Gives one place per button, filling rows of IN_ROW. Fewer than four stay on the middle line;
// more use the upper row and then the lower one, which any third row would overlap.
std::vector<platform::Vector3> AudienceFactions::Placement(int count) {
    std::vector<platform::Vector3> places;
    for (int row = 0; row * IN_ROW < count; ++row) {
        const float y = count < 4 ? 0.0f : (row == 0 ? RowY : -RowY);
        float x = (count % 2 == 0 || count < 4) ? 0.0f : -RowY;
        // With six buttons, a Spacing of 120 and rows of three, x runs 0, -120, 120 in both rows,
        // at y 60 and -60. A negative x is mirrored to the right; otherwise the next place lies
        // one Spacing beyond the mirrored one on the left.
        for (int i = row * IN_ROW; i < std::min(count, (row + 1) * IN_ROW); ++i) {
            if (i > row * IN_ROW) {
                // A row goes centre, left, right.
                x = x < 0 ? -x : -Spacing - x;
            }
            places.push_back({x, y, 0});
        }
    }
    return places;
}

void AudienceFactions::Load() {
    GameSession* session = GameSession::Current();
    _region = session != nullptr ? session->ActiveRegion : nullptr;
    // The region can only come from a session, so past this check session is not null either.
    if (_region == nullptr) {
        platform::Log::Error("AudienceFactions: no active region to hold an audience in");
        return;
    }
    session->State = GameSession::States::Audience;
    BuildHeader();
    BuildButtons();
    // Must come before the hint, which is placed by this button's position and final width.
    BuildManageButton();
    BuildRepHint();
    KGUI::Load();
    if (Gameplay* root = Gameplay::Instance()) {
        root->SetRootControl(*this);
        // The audience comes from the map, which put the white back away; its dark texts need it.
        root->ShowBack({});
    }
    if (BackButtonHelper* helper = BackButtonHelper::Instance()) {
        helper->Add(this);
        // Remembered so that OnDestroy frees the screen only if it was registered.
        _catching = true;
    }
    AnimateIn(true);
    ShowEventsNotifications();
}

void AudienceFactions::BuildHeader() {
    _header = &AddChildControl<KText>(Object(), "Header", {0, 340, -2});
    _header->FontPath = "Fonts/MyriadPro";
    _header->SetFontSize(34);
    _header->SetMaxWidth(0.9f * Help::ScreenSize().x);
    _header->SetHorizontalAlignment(HorizontalAlignment::Center);
    _header->SetVerticalAlignment(VerticalAlignment::Bottom);
    _header->SetText(LangLibrary::GetText("Game.Audience"));
    _header->SetColor(TransparentBlack);
    _header->Load();
}

void AudienceFactions::BuildButtons() {
    const auto order = GameConst::FACTIONS_ORDER();
    const std::vector<platform::Vector3> places = Placement(static_cast<int>(_region->Factions.size()));
    bool allHostile = true;
    for (std::size_t i = 0; i < _region->Factions.size(); ++i) {
        // The order maps a place on the screen to an index in the region's factions, so it needs a
        // valid entry for each of them, while places is indexed by the screen position alone.
        Faction& faction = *_region->Factions[static_cast<std::size_t>(order[i])];
        FactionButton& button = AddChildControl<FactionButton>(Object(), faction.KeyName, places[i]);
        button.Load(faction);
        button.OnPressed.Add([this](KButton& sender) { OnFactionPressed(sender); });
        // A faction in the region's audience history cannot be pressed; EnableAllButtons repeats
        // the check so that it stays that way.
        if (InHistory(*_region, faction)) {
            button.SetState(KButton::States::Disabled());
            button.SetInactive();
        }
        // One faction at 4 or above is enough to prevent the count: reputations of 3, 0 and 2
        // qualify, 3, 4 and 0 do not.
        allHostile = allHostile && faction.Reputation() < TyrantBelow;
        _items.push_back(&button);
    }
    // Counted on every building of the screen, a restore's too (kept so).
    if (allHostile) {
        AchievementProgress::IncreaseBy("Tyrant", 1);
    }
}

void AudienceFactions::BuildManageButton() {
    _manageButton = &AddChildControl<ManageButton>(Object(), "ManageButton", ManageButton::BUTTON_POS);
    _manageButton->Load("ManageIcon", "Region.Manage");
    _manageButton->SetNormalColor(Palette::SoftBrown);
    // The same as the normal colour, so that disabling the button does not by itself recolour it;
    // AddTutorials replaces it.
    _manageButton->DisabledColor = Palette::SoftBrown;
    _manageButton->SetColor(Palette::SoftBrown);
    // Slimmer than a plain context button, but never narrower than its icon and caption: the
    // pair keeps the centred places the context button gave it, a gap apart (shifted apart
    // unevenly, the icon covered the caption's first letter and stuck out of the button).
    const float content = _manageButton->Label()->Size().x + _manageButton->Icon->Size().x + ManageContentGap;
    const platform::Vector2 size = _manageButton->Size();
    // From a width of 300, content of 150 gives 200, since the 194 it needs is less; content of
    // 180 needs 224 and gets it.
    _manageButton->SetSize({std::max(size.x - 100, content + 2 * ManagePadding), size.y});
    _manageButton->OnPressed.Add([this](KButton&) { OnManagePressed(); });
}

void AudienceFactions::BuildRepHint() {
    const float y = _manageButton->transform().LocalPosition().y;
    // Halfway between the right edge of a centred button and that of the screen: a button 200 wide
    // on a screen 1000 wide gives 300, between 100 and 500.
    const float x = 0.25f * Help::ScreenSize().x + 0.25f * _manageButton->Size().x;
    _repHint = &AddChildControl<KSprite>(Object(), "RepHint", {x, y, -0.1f});
    _repHint->SetColor({Palette::SoftGray.r, Palette::SoftGray.g, Palette::SoftGray.b, 0});
    _repHint->Load(Atlases::Gameplay, "RepHint");
    auto& collider = _repHint->Object().AddComponent<platform::BoxCollider2D>();
    collider.SetSize(Help::TouchAreaMinSize);
    auto& press = _repHint->Object().AddComponent<platform::PressGesture>();
    auto& release = _repHint->Object().AddComponent<platform::ReleaseGesture>();
    // Two gestures make up the hold: the press reaching Ended shows the reputations, the release
    // reaching Ended hides them.
    press.StateChanged.Add([this](const platform::GestureStateChange& change) {
        if (change.State == platform::GestureState::Ended) {
            ShowReputation(true);
        }
    });
    release.StateChanged.Add([this](const platform::GestureStateChange& change) {
        if (change.State == platform::GestureState::Ended) {
            ShowReputation(false);
        }
    });
}

void AudienceFactions::ShowReputation(bool show) {
    for (FactionButton* button : _items) {
        if (show) {
            button->ShowReputation();
        } else {
            button->HideReputation();
        }
    }
}

// Load passes true. CloseManageControl passes false after Hide has switched the header and faction
// buttons off, so they are activated before they animate. The manage button stayed on screen in
// that case and flips in only the first time.
void AudienceFactions::AnimateIn(bool firstShow) {
    if (!firstShow) {
        _header->Object().SetActive(true);
        for (FactionButton* button : _items) {
            button->Object().SetActive(true);
        }
    }
    _header->RunAction(std::make_shared<ActionColorTo>(platform::Color::Black(), 0.5f));
    for (FactionButton* button : _items) {
        Animations::VerticalFlipIn(*button);
    }
    if (firstShow) {
        Animations::HorizontalFlipIn(*_manageButton, 0.3f);
    }
    _repHint->RunAction(std::make_shared<ActionOpacityTo>(1.0f, 0.4f));
    SetTouch(true);
    IsLocked = false;
    AddTutorials();
}

void AudienceFactions::AddTutorials() {
    Player& player = Player::RealPlayer();
    const int step = player.AudienceTutorialStep();
    TutorialControl* tutor = nullptr;
    if (step <= 1) {
        // The manage button vanishes until the audience lesson is over.
        _manageButton->DisabledColor = Palette::WhiteTransparent;
        _manageButton->SetState(KButton::States::Disabled());
    }
    if (step == 0) {
        Gameplay* root = Gameplay::Instance();
        // Without a root the tutorial still runs, with its positions counted from zero.
        const platform::Vector3 money = root != nullptr ? root->MoneyPositon() : platform::Vector3{};
        const platform::Vector3 coins = root != nullptr ? root->CoinsPosition() : platform::Vector3{};
        const platform::Vector3 turns = root != nullptr ? root->TurnsPositon() : platform::Vector3{};
        tutor = &TutorialControl::Instance();
        tutor->AddStep(7, money + platform::Vector3{100, -20, 0}, [] { SetCentral(KButton::States::Disabled()); });
        tutor->AddStep(8, coins + platform::Vector3{0, -20, 0}, {});
        tutor->AddStep(9, turns + platform::Vector3{-10, -20, 0}, {});
        tutor->AddStep(10, [] { TutorialHand::DestroyHand(); });
        tutor->AddStep(11);
    } else if (step == 1) {
        SetCentral(KButton::States::Disabled());
    } else if (player.ConstructionTutorialEnabled()) {
        const platform::Vector3 at = _manageButton->transform().Position() + platform::Vector3{0, 30, 0};
        TutorialControl::Instance().AddStep(38, at, true, [this] {
            Help::QuestControlButtonVisible(false);
            SetCentral(KButton::States::Disabled());
            // Only the manage button stays pressable; the colours stay as they are.
            for (FactionButton* button : _items) {
                // Read before the state change and put back after it, in case the disabled state
                // recolours the button.
                const platform::Color color = button->Color();
                button->SetState(KButton::States::Disabled());
                button->SetColor(color);
            }
        });
    }
}

// Turns the region's stored events into dialogs. An event leaves the region when its dialog
// closes, not when it is shown, and the player's counters rise at that moment too.
void AudienceFactions::ShowEventsNotifications() {
    Region& region = *_region;
    const bool home = GameSession::Current() != nullptr && &GameSession::Current()->World().Home() == &region;
    Player& player = Player::RealPlayer();
    Gameplay* root = Gameplay::Instance();
    // A copy, because closing a dialog erases from region.Events and would invalidate a loop over
    // the list itself.
    const std::vector<RegionEvent> events = region.Events;
    for (const RegionEvent& event : events) {
        Region* where = &region;
        // The handlers hold the region and a copy of the event instead of this screen, so they do
        // not depend on it when a dialog closes later. The extra step runs first, then the event
        // is removed.
        auto closed = [where, event](std::function<void()> also) {
            return [where, event, also = std::move(also)](DialogResult) {
                if (also) {
                    also();
                }
                RemoveEvent(*where, event);
            };
        };
        // Checked before the cast, as -1 would become a huge index. With no faction, the dialogs
        // that name one are not made and the event stays in the region.
        const bool ofFaction = event.Faction >= 0 && event.Faction < static_cast<int>(region.Factions.size());
        Faction* faction = ofFaction ? region.Factions[static_cast<std::size_t>(event.Faction)].get() : nullptr;
        Dialog* dialog = nullptr;
        switch (event.Type) {
            case RegionEvent::Types::War:
                // War has an effect but no dialog, so nothing here removes this event.
                if (root != nullptr) {
                    root->StartWarEffect();
                }
                break;
            case RegionEvent::Types::Cataclysm:
                dialog = &Dialogs::Cataclysm(closed([&player] { player.SetCataclysms(player.Cataclysms() + 1); }));
                break;
            case RegionEvent::Types::Plague:
                dialog = &Dialogs::Plague(closed([&player] { player.SetPlagues(player.Plagues() + 1); }));
                break;
            case RegionEvent::Types::Assassination:
                if (faction != nullptr) {
                    dialog = &Dialogs::Assasination(*faction, closed({}), home, -1);
                }
                break;
            case RegionEvent::Types::Sabotage:
                if (faction != nullptr) {
                    dialog = &Dialogs::Sabotage(*faction, closed({}), -1);
                }
                break;
            case RegionEvent::Types::WarVictory:
                if (faction != nullptr) {
                    dialog = &Dialogs::WarVictory(
                        *faction, closed([&player] { player.SetRevoltsCrushed(player.RevoltsCrushed() + 1); }));
                }
                break;
            default:
                break;
        }
        if (dialog != nullptr) {
            if (DialogsPool* pool = DialogsPool::Current()) {
                pool->ShowDialog(*dialog);
            }
        }
    }
    // Read apart from the events, so the effect starts on each building of the screen, even when
    // the event's dialog has long been closed.
    if (const auto& trouble = region.ActiveTrouble(); trouble && root != nullptr) {
        if (trouble->Type == RegionTrouble::Types::Plague) {
            root->StartPlagueEffect();
        } else if (trouble->Type == RegionTrouble::Types::Cataclysm) {
            root->StartCataclysmEffect();
        }
    }
}

void AudienceFactions::OnFactionPressed(KButton& sender) {
    // The cast relies on BuildButtons attaching this handler to FactionButtons alone.
    auto& button = static_cast<FactionButton&>(sender);
    // Touch goes off first so that no second faction can be pressed while the screen folds.
    SetTouch(false);
    button.SetState(KButton::States::Disabled());
    AchievementProgress::IncreaseBy("Mediator", 1);
    SetCentral(KButton::States::Disabled());
    const Faction& faction = *button.Faction;
    const bool isPlot = faction.ActiveTrouble && faction.ActiveTrouble->Type == FactionTrouble::Types::Plot;
    FactionButton* target = &button;
    Destroy(button, isPlot, [this, target, isPlot] { OpenSplash(*target, isPlot); });
}

// Folds everything but the pressed button, which flips instead. The callBack is called unchecked,
// so it must not be empty.
void AudienceFactions::Destroy(FactionButton& target, bool isPlot, std::function<void()> callBack) {
    IsLocked = true;
    target.StopAllActions();
    _header->RunAction(std::make_shared<ActionColorTo>(TransparentBlack, 0.3f));
    Animations::HorizontalFlipOut(*_manageButton);
    for (FactionButton* button : _items) {
        if (button != &target) {
            Animations::VerticalFlipOut(*button, std::nullopt, Audio::FlipSfx());
        }
    }
    _repHint->RunAction(std::make_shared<ActionOpacityTo>(0.0f, 0.4f));
    FactionButton* pressed = &target;
    platform::SceneObject* self = &Object();
    Animations::Flip(
        target, 0.5f,
        [callBack = std::move(callBack), self] {
            // OpenSplash still reads the button and the region, so the screen is destroyed only
            // after it returns.
            callBack();
            platform::Destroy(self);
        },
        [pressed, isPlot] {
            // Has to run before the other callback, which destroys the button along with the
            // screen. The icon is changed here because OpenSplash passes it on to the splash.
            KSprite& icon = *pressed->Icon;
            icon.CollectionPath = Atlases::Gameplay;
            icon.SetSpriteName(isPlot ? "Plot" : pressed->Faction->KeyName + "Big");
            icon.transform().SetLocalPosition({0, pressed->Label()->Size().y, -5.5f});
            icon.transform().SetLocalScale({0.625f, 0.625f, 0.625f});
            if (pressed->Status != nullptr) {
                pressed->Status->Object().SetActive(false);
            }
            PlayOnce(FoldSfx);
        });
}

void AudienceFactions::OpenSplash(FactionButton& target, bool isPlot) {
    SetTouch(false);
    Gameplay* root = Gameplay::Instance();
    // Parented to the gameplay root and not to this screen, which is destroyed right afterwards
    // and would take a child with it.
    platform::SceneObject& object =
        platform::SceneObject::Create(Splash::ObjectName, root != nullptr ? &root->Object() : nullptr);
    const platform::Vector3 centre = Help::ScreenCenter();
    object.transform().SetPosition({centre.x, centre.y, 0});
    Splash& splash = object.AddComponent<Splash>();
    splash.Create(*_region, *target.Faction, *target.Icon, isPlot ? PlotSfx : "");
    if (isPlot) {
        splash.Header->SetText(ToLowerText(LangLibrary::GetText("Action.Plot")));
    }
}

void AudienceFactions::OnManagePressed() {
    if (Player::RealPlayer().ConstructionTutorialEnabled()) {
        TutorialHand::DestroyHand();
    }
    IsLocked = true;
    SetTouch(false);
    // Passing false keeps this screen and its manage button, which OpenManageControl then turns
    // into a label.
    Hide([this] { OpenManageControl(); }, false);
}

void AudienceFactions::OpenManageControl() {
    PlayOnce(WindowSfx);
    _manageButton->ToLabel([this] {
        SetTouch(true);
        const auto& factory = Gameplay::Neighbours().RegionManagement;
        // The screen is still locked at this point; AnimateIn unlocks it at the end of
        // CloseManageControl.
        if (!factory) {
            platform::Log::Error("AudienceFactions: the region management is not built; the buttons come back");
            CloseManageControl();
            return;
        }
        KGUI* overlay = factory(Object(), _manageButton->transform().Position(), *_region,
                                [this] { CloseManageControl(); });
        if (overlay != nullptr) {
            // Held weakly so that it reads as null once the overlay is destroyed; Close,
            // CloseManageControl and the back button all test it.
            _manageControl = platform::WeakHandle<KGUI>(overlay);
        }
        IsLocked = false;
    });
}

// Reached from the back button, from the overlay's own callback and when no overlay could be
// built. A live overlay is given the return of the buttons as its closing callback; without one
// they return at once.
void AudienceFactions::CloseManageControl() {
    IsLocked = true;
    auto back = [this] {
        PlayOnce(WindowSfx);
        SetTouch(false);
        _manageButton->ToButton([this] {
            SetTouch(true);
            AnimateIn(false);
            SetCentral(KButton::States::Normal());
            EnableAllButtons();
        });
    };
    if (KGUI* overlay = _manageControl.Get()) {
        overlay->Close(back);
    } else {
        back();
    }
}

void AudienceFactions::EnableAllButtons() {
    for (FactionButton* button : _items) {
        // Skipped buttons keep the state they have: those in the history were disabled by
        // BuildButtons, and a faction with Jailed at 1 or more is not enabled again here.
        if (!InHistory(*_region, *button->Faction) && button->Faction->Jailed < 1) {
            button->SetState(KButton::States::Normal());
        }
    }
}

// Folds the faction buttons, then runs callBack. With destroy set the manage button folds too and
// the object is destroyed at the end; otherwise the header and buttons are only deactivated, ready
// for AnimateIn(false).
void AudienceFactions::Hide(std::function<void()> callBack, bool destroy) {
    _header->RunAction(std::make_shared<ActionColorTo>(TransparentBlack, 0.3f));
    if (destroy) {
        Animations::HorizontalFlipOut(*_manageButton);
    }
    _repHint->RunAction(std::make_shared<ActionOpacityTo>(0.0f, 0.4f));
    platform::SceneObject* self = &Object();
    auto hidden = [this, self, destroy, callBack = std::move(callBack)] {
        _header->Object().SetActive(false);
        for (FactionButton* button : _items) {
            button->Object().SetActive(false);
        }
        if (callBack) {
            // Runs before the destruction, so it may still use this screen.
            callBack();
        }
        if (destroy) {
            platform::Destroy(self);
        }
    };
    // With no buttons there is no animation to carry the ending and no index to draw, so it runs
    // directly.
    if (_items.empty()) {
        hidden();
        return;
    }
    // One button picked at random carries the ending, so hidden runs once and not per button.
    const int last = Help::Random().Next(static_cast<int>(_items.size()));
    for (int i = 0; i < static_cast<int>(_items.size()); ++i) {
        if (i != last) {
            Animations::VerticalFlipOut(*_items[static_cast<std::size_t>(i)], std::nullopt, Audio::FlipSfx());
        }
    }
    // The last one waits the longest random delay, so everything has folded when it has.
    Animations::VerticalFlipOut(*_items[static_cast<std::size_t>(last)], 0.5f, Audio::FlipSfx(), std::move(hidden));
}

void AudienceFactions::Close(std::function<void()> callBack) {
    IsLocked = true;
    if (KGUI* overlay = _manageControl.Get()) {
        // Given no callback, because the one in CloseManageControl would bring the buttons back
        // while the screen is leaving.
        overlay->Close({});
    }
    Hide(std::move(callBack), true);
}

// Returns the action for the caller to run, or an empty one during a transition. An open overlay
// takes precedence: one press closes it, and a later one leaves for the map.
IBackCatcher::BackAction AudienceFactions::OnBackButtonPressed() {
    if (IsLocked) {
        return {};
    }
    if (_manageControl.Get() != nullptr) {
        return [this] { CloseManageControl(); };
    }
    return [this] {
        // Locks at once, so another press during the exit gets an empty action.
        IsLocked = true;
        Help::ExitToMap(false, -1);
    };
}

void AudienceFactions::OnDestroy() {
    // Takes the screen off the helper, which was given a raw pointer to it. The flag is still
    // false when Load returned early or found no helper.
    if (_catching) {
        if (BackButtonHelper* helper = BackButtonHelper::Existing()) {
            helper->Free(this);
        }
    }
    KGUI::OnDestroy();
}

}  // namespace Alpha
