/*
 * Runs the management screen of one region: its building row, optional hints, a hire button, a
 * leave button for regions other than home, and a button back. Load builds the controls, then
 * starts the entrance animation, which also queues the tutorials. Hiring and leaving go through
 * queued dialogs whose answers arrive later, so those handlers hold a weak handle and do nothing
 * to a screen that has gone. AnimateOut ends the screen's life by destroying its object. The
 * region is held by pointer and has to outlive the screen.
 */
#include "screens/turn/ManageRegion.hpp"

#include "core/GameConst.hpp"
#include "core/LangLibrary.hpp"
#include "core/profile/AchievementProgress.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/Region.hpp"
#include "game/root/SoundManager.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "screens/gameplay/HintControl.hpp"
#include "screens/shell/Dialogs.hpp"
#include "screens/shell/PopupDialog.hpp"
#include "screens/shell/TutorialControl.hpp"
#include "screens/shell/TutorialHand.hpp"
#include "screens/turn/BuildingsStatus.hpp"
#include "screens/turn/HireButton.hpp"
#include "screens/turn/ILeaveRegionRoute.hpp"
#include "screens/turn/queue_dialog.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/ContextButton.hpp"
#include "ui/controls/child_control.hpp"

namespace Alpha {
namespace {

constexpr float BuildingsGap = 50.0f;
constexpr float HintsBelowBuildings = 150.0f;
constexpr float LeaveGap = 25.0f;

// False without a session or with an empty region list, so a true answer also guarantees that a
// current session exists.
bool IsHome(const Region& region) {
    const GameSession* session = GameSession::Current();
    return session != nullptr && !session->World().Regions.empty() && session->World().Home().Id == region.Id;
}

// A point `by` units above the control, from its position at the time of the call; it doesn't
// follow a later move.
platform::Vector3 Above(const KGUI& control, float by) {
    return control.transform().Position() + platform::Vector3{0, by, 0};
}

void RemoveHand() {
    TutorialHand::DestroyHand();
}

}  // namespace

void ManageRegion::Load() {
    throw platform::NotSupportedError("Loading ManageRegion without parameters doesn't supported!");
}

void ManageRegion::Load(Region& region, std::function<void()> onClose) {
    _region = &region;
    _buildings = &AddChildControl<BuildingsStatus>(Object(), "Buildings", {});
    _buildings->SetLayer(Layer());
    _buildings->Load(region, true);
    const float h = _buildings->Size().y;
    // Puts the row's top edge BuildingsGap below the origin: a row 200 high is centred at -150 and
    // starts at -50.
    _buildings->transform().SetLocalPosition({0, -h * 0.5f - BuildingsGap, 0});

    // Has to follow the placing of the buildings, because the hints are positioned from them.
    if (Player::RealPlayer().ManageHints()) {
        LoadHints(h);
    }

    const platform::WeakHandle<ManageRegion> self(this);
    _hire = &AddChildControl<HireButton>(Object(), "Hire", {0, HIRE_Y, 0});
    _hire->SetLayer(Layer());
    if (IsHome(region)) {
        _hire->ClickSfx = SoundManager::GetClip(SecuritySfx);
        _hire->Load(HireTarget::Security);
        // IsHome has just returned true, so the session can be used without a check.
        if (GameSession::Current()->SecurityBought) {
            SetSecurityBought();
        }
    } else {
        _hire->Load(HireTarget::Mayor);
        // A mayor still in office shows the remaining turns at once. This comes before the leave
        // button because the caption changes the hire button's width, which the placing below
        // reads.
        if (region.MayorLeft >= 1) {
            LoadMayorLeft();
        }
        // Created only outside the home region; elsewhere the null pointer tells the animations to
        // skip it.
        _leave = &AddChildControl<KSpriteButton>(Object(), "LeaveRegion", {0, HIRE_Y + 1, 0});
        _leave->SetLayer(Layer());
        _leave->CollectionPath = Atlases::Gameplay;
        _leave->NormalSpritePath = "LeaveButton";
        _leave->Load();
        _leave->OnPressed.Add([self](KButton&) {
            if (ManageRegion* manage = self.Get()) {
                manage->OnLeave();
            }
        });
        // Spreads the two buttons so that the pair is centred. With a hire button 300 wide and a
        // leave button 80 wide, leave moves left by 175 and hire right by 65: they span -215 to
        // -135 and -85 to 215, with twice LeaveGap between them.
        MoveLocal(*_leave, {-(_hire->Size().x * 0.5f + LeaveGap), 0, 0});
        MoveLocal(*_hire, {_leave->Size().x * 0.5f + LeaveGap, 0, 0});
    }
    _hire->OnPressed.Add([self](KButton&) {
        if (ManageRegion* manage = self.Get()) {
            manage->OnHirePressed();
        }
    });

    _home = &AddChildControl<ContextButton>(Object(), "HomeButton", {0, HOME_Y, 0});
    _home->SetLayer(Layer());
    _home->Load("HomeIcon", "Game.Back");
    _home->OnPressed.Add([onClose = std::move(onClose)](KButton&) {
        if (onClose) {
            onClose();
        }
    });
    KGUI::Load();
    // Comes last because the animation and the tutorials use the buildings, the hire button and
    // the home button without null checks.
    AnimateIn();
}

void ManageRegion::LoadHints(float buildingsHeight) {
    _hints = &AddChildControl<HintControl>(Object(), "Hints", {});
    _hints->Load(true, {LangLibrary::GetText("Manage.Hint1"), LangLibrary::GetText("Manage.Hint2"),
                        LangLibrary::GetText("Manage.Hint3"), LangLibrary::GetText("Manage.Hint4")});
    _hints->SetLayer(Layer());
    // Measured from the centre of the building row, so half its height is added to reach below it:
    // for a row 200 high centred at -150 the hints stand at -400.
    _hints->transform().SetLocalPosition(_buildings->transform().LocalPosition() -
                                         platform::Vector3{0, buildingsHeight * 0.5f + HintsBelowBuildings, 0});
    const platform::WeakHandle<ManageRegion> self(this);
    _hints->OnClose = [self] {
        // The choice is stored even when the screen has gone. Clearing the pointer afterwards
        // keeps the later animations from using hints that were closed.
        Player::RealPlayer().SetManageHints(false);
        if (ManageRegion* manage = self.Get()) {
            manage->_hints = nullptr;
        }
    };
}

void ManageRegion::OnHirePressed() {
    const platform::WeakHandle<ManageRegion> self(this);
    if (_hire->HireTarget() == HireTarget::Security) {
        // Only Positive counts as bought here, unlike the mayor's dialog below, where everything
        // except Cancel does.
        QueueDialog(Dialogs::BuySecurity([self](DialogResult result) {
            if (ManageRegion* manage = self.Get(); manage != nullptr && result == DialogResult::Positive) {
                manage->OnSecurityBought();
            }
        }));
        return;
    }
    // Negative is the mayor paid with stars.
    QueueDialog(Dialogs::BuyMayor([self](DialogResult result) {
        if (ManageRegion* manage = self.Get(); manage != nullptr && result != DialogResult::Cancel) {
            manage->OnMayorHired();
        }
    }));
}

void ManageRegion::OnSecurityBought() {
    if (GameSession* session = GameSession::Current()) {
        // Kept in the session, so the next time the home region's screen loads the button starts
        // out as bought.
        session->SecurityBought = true;
    }
    AchievementProgress::IncreaseBy("Untouchable", 1);
    FlipHire(&ManageRegion::SetSecurityBought);
    Player& player = Player::RealPlayer();
    player.SetSecurityHired(player.SecurityHired() + 1);
}

void ManageRegion::OnMayorHired() {
    // Set before the flip, since LoadMayorLeft reads it for the caption when the button has turned
    // away.
    _region->MayorLeft = GameConst::MAYOR_LENGTH;
    FlipHire(&ManageRegion::LoadMayorLeft);
    Player& player = Player::RealPlayer();
    player.SetMayorsHired(player.MayorsHired() + 1);
}

// Turns the hire button away, lets `bought` change it while it is hidden, then turns it back.
// `bought` has to be a member that only alters the existing button, as the same control flips in
// again.
void ManageRegion::FlipHire(void (ManageRegion::*bought)()) {
    const platform::WeakHandle<ManageRegion> self(this);
    Animations::HorizontalFlipOut(*_hire, 0, [self, bought] {
        if (ManageRegion* manage = self.Get()) {
            (manage->*bought)();
            Animations::HorizontalFlipIn(*manage->_hire, 0);
        }
    });
}

void ManageRegion::OnLeave() {
    const platform::WeakHandle<ManageRegion> self(this);
    QueueDialog(Dialogs::LeaveRegion([self](DialogResult result) {
        ManageRegion* manage = self.Get();
        if (manage == nullptr || result != DialogResult::Positive) {
            return;
        }
        // The region is lost and the player's count raised before the route is looked up, so both
        // hold even when no route is installed and only an error is logged.
        manage->_region->Lost();
        Player& player = Player::RealPlayer();
        player.SetRegionsLeaved(player.RegionsLeaved() + 1);
        if (s_leaveRoute == nullptr) {
            platform::Log::Error("The region is left but no route back to the map is installed");
            return;
        }
        s_leaveRoute->LeaveToMap();
    }));
}

void ManageRegion::SetSecurityBought() {
    // The colour is set before the state, so it is in place when the button turns disabled.
    // UpdateText then fits the button to the new caption.
    _hire->DisabledColor = Palette::Gray;
    _hire->SetState(KButton::States::Disabled());
    _hire->UpdateText(LangLibrary::GetText("Manage.SecurityBought"));
}

void ManageRegion::LoadMayorLeft() {
    _hire->DisabledColor = Palette::InactiveMayor;
    _hire->SetState(KButton::States::Disabled());
    // GetNumeral gets the number as well as the key, so the word for turns can agree with it. The
    // caption is the number, that word and the "Manage.Left" text, separated by spaces.
    const int left = _region->MayorLeft;
    _hire->UpdateText(std::to_string(left) + " " + LangLibrary::GetNumeral(left, "Building.Turn") + " " +
                      LangLibrary::GetText("Manage.Left"));
}

void ManageRegion::AnimateIn() {
    _buildings->AnimateIn(0.1f);
    // `d` holds the delay of the last control started, so absent ones leave no pause. With hints
    // and a leave button the delays are 0.2, 0.3, then 0.4 for hire and 0.5 for home; with
    // neither, hire starts at 0.2 and home at 0.3.
    float d = 0.1f;
    if (_hints != nullptr) {
        _hints->AnimateIn(0.2f);
        d = 0.2f;
    }
    if (_leave != nullptr) {
        d += 0.1f;
        Animations::HorizontalFlipIn(*_leave, d);
    }
    d += 0.1f;
    Animations::HorizontalFlipIn(*_hire, d);
    Animations::HorizontalFlipIn(*_home, d + 0.1f);
    AddTutorials();
}

// Each flag is cleared as its steps are queued, so a tutorial is added once per player. The hand
// positions are taken now, which requires the controls to be in their final places. The
// construction steps come first and may be followed by either the security or the mayor step,
// never both, since the button has one target.
void ManageRegion::AddTutorials() {
    Player& player = Player::RealPlayer();
    if (player.ConstructionTutorialEnabled()) {
        TutorialControl& tutor = TutorialControl::Instance();
        player.SetConstructionTutorialEnabled(false);
        tutor.AddStep(39);
        tutor.AddStep(40, _buildings->OilDerricksTransform().Position() + platform::Vector3{0, 40, 0}, true, {});
        tutor.AddStep(41, _buildings->BankTransform().Position() + platform::Vector3{0, 40, 0}, true, RemoveHand);
        tutor.AddStep(43);
    }
    if (_hire->HireTarget() == HireTarget::Security && player.SecurityTutorialEnabled()) {
        player.SetSecurityTutorialEnabled(false);
        TutorialControl::Instance().AddStep(52, Above(*_hire, 30), true, RemoveHand);
    }
    if (_hire->HireTarget() == HireTarget::Mayor && player.MayorTutorialEnabled()) {
        player.SetMayorTutorialEnabled(false);
        TutorialControl::Instance().AddStep(47, Above(*_hire, 30), true, RemoveHand);
    }
}

void ManageRegion::AnimateOut(std::function<void()> callback) {
    _buildings->AnimateOut(0);
    // Follows the same scheme as the entrance but starts at 0: with hints and a leave button, home
    // goes last at 0.4, with neither at 0.2.
    float d = 0;
    if (_hints != nullptr) {
        _hints->AnimateOut(0.1f, {});
        d = 0.1f;
    }
    if (_leave != nullptr) {
        d += 0.1f;
        Animations::HorizontalFlipOut(*_leave, d);
    }
    d += 0.1f;
    Animations::HorizontalFlipOut(*_hire, d);
    const platform::WeakHandle<ManageRegion> self(this);
    // The home button has the longest delay, so the screen is finished from its flip. The callback
    // runs first, even if the screen has already gone; the handle is checked only afterwards,
    // because the callback may itself have removed the screen.
    Animations::HorizontalFlipOut(*_home, d + 0.1f, [self, callback = std::move(callback)] {
        if (callback) {
            callback();
        }
        if (ManageRegion* manage = self.Get()) {
            platform::Destroy(&manage->Object());
        }
    });
}

}  // namespace Alpha
