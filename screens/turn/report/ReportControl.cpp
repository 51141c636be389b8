/*
 * Builds the report screen for the session's active region and connects it to the rest of the
 * game. Both ways in, a fresh answer and a saved game, meet in the Load that takes row changes; it
 * sizes the rows, creates the table, hooks its callbacks and starts the entrance. From then on the
 * table runs by itself and calls back when it has finished, which readies the central button and
 * with it the back button. IsLocked marks a screen on its way out.
 */
#include "screens/turn/report/ReportControl.hpp"

#include "core/ButtonStates.hpp"
#include "core/GameConst.hpp"
#include "core/LangLibrary.hpp"
#include "core/petitions/Answer.hpp"
#include "core/profile/AchievementProgress.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/Region.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/gameplay/exit_to_map.hpp"
#include "screens/gameplay/hud/CentralButton.hpp"
#include "screens/gameplay/hud/money_bonus.hpp"
#include "screens/shell/BackButtonHelper.hpp"
#include "screens/shell/TutorialControl.hpp"
#include "screens/turn/BuildingsStatus.hpp"
#include "screens/turn/report/FactionReport.hpp"
#include "screens/turn/report/ReportTable.hpp"
#include "screens/turn/result/end_game.hpp"
#include "ui/controls/CounterButton.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

#include <cmath>
#include <string>

namespace Alpha {
namespace {

constexpr const char* Font = "Fonts/Stavrel";
constexpr const char* AppearSfx = "Audio/SFX/ui_stats_window_appear";
constexpr float ScreenZ = -5.0f;
// Kept free under the table besides the bottom bar.
constexpr float TableMargin = 100.0f;
constexpr float TitleFade = 0.5f;
constexpr int ReportTutorial = 13;

// SaveState and LoadState both build their keys here, so the two cannot drift apart. Row 2 gives
// "ReputationChanges2".
std::string ChangesKey(int row) {
    return ReportControl::CHANGES_KEY + std::to_string(row);
}

}  // namespace

ReportControl& ReportControl::Create(platform::SceneObject& parent) {
    platform::SceneObject& object = platform::SceneObject::Create(ObjectName, &parent);
    object.SetLayer(parent.Layer());
    return object.AddComponent<ReportControl>();
}

void ReportControl::Load() {
    throw platform::NotSupportedError("You can't load ReportControl without parameters!");
}

// The rows are first built with no change, and UpdateValues then animates the answer and applies
// it to the region. The screen must be loaded before the loop, because the rows do not exist until
// then.
void ReportControl::Load(const Answer& answer, bool isActiveConsul, int starGained) {
    if (starGained >= 1) {
        Player& player = Player::RealPlayer();
        player.SetStarCoins(player.StarCoins() + starGained);
        AchievementProgress::IncreaseBy("Starkeeper", starGained);
    }
    Load(false, std::nullopt);
    for (int i = 0; i < ReportTable::RowCount; ++i) {
        FactionReport& row = *(*_table)[i];
        // The answer is indexed by faction while the table is indexed by row. If the order puts
        // faction 4 in row 0, row 0 reads Reputation[4].
        const int v = answer.Reputation[static_cast<std::size_t>(GameConst::FACTIONS_ORDER()[static_cast<std::size_t>(i)])];
        // Only read if the game is saved before the row's own count has started.
        row.Changes = (isActiveConsul && v < 1) || row.GetFaction()->Jailed >= 1 ? 0 : v;
    }
    // Reset before UpdateValues applies the answer's pattern, so nothing written there can be
    // wiped again.
    _region->ResetReputationChanges();
    _table->UpdateValues(answer, UPDATE_DELAY, isActiveConsul);
    Help::SaveMark(answer.Mark);
}

// A missing session or region raises before anything is built or registered, so a failed load
// leaves no half-made screen behind.
void ReportControl::Load(bool silentBonuses, std::optional<std::array<int, 6>> changes) {
    GameSession* session = GameSession::Current();
    if (session == nullptr || session->ActiveRegion == nullptr) {
        throw platform::InvalidOperationError("ReportControl: no region to report on");
    }
    _region = session->ActiveRegion;
    session->State = GameSession::States::Report;
    if (BackButtonHelper* back = BackButtonHelper::Instance()) {
        back->Add(this);
        // Remembers that this screen was registered, so OnDestroy frees only what was really
        // added.
        _catching = true;
    }
    transform().SetPosition({0, 0, ScreenZ});

    const float notch = GameConst::GuiTopDisplayNotchOffset();
    const platform::Vector3 center = Help::ScreenCenter();
    const platform::Vector3 top = Help::TargetScreenMax();
    const platform::Vector3 size = Help::TargetScreenSize();
    BuildTitle(notch);

    _header = &AddChildControl<BuildingsStatus>(Object(), "Header", {});
    _header->SetLayer(Layer());
    _header->Load(*_region, false);
    // The strip's height is known only after its Load, and both the row height and the table's
    // position are derived from it.
    const float h = _header->Size().y;
    _header->transform().SetLocalPosition({center.x, top.y - TITLE_HEIGHT - h * 0.5f - notch, -0.1f});

    // These statics must be set before the table is created, as each row reads them while it is
    // built. A screen 1920 high with a strip of 150 and no notch leaves 1920 - 240 - 170 - 150 -
    // 100 = 1260, or 210 for each of the six rows. Truncating keeps the rows at whole units.
    FactionReport::Height =
        std::trunc((size.y - BOTTOM_BAR_HEIGHT - TITLE_HEIGHT - h - TableMargin - notch) / ReportTable::RowCount);
    FactionReport::Width = std::trunc(size.x);

    platform::SceneObject& table = platform::SceneObject::Create("Table", &Object());
    table.SetLayer(Layer());
    // The table's origin is the centre of its first row, hence the extra half row below the strip;
    // the other rows hang downwards from there.
    table.transform().SetLocalPosition(
        {center.x, top.y - TITLE_HEIGHT - h - FactionReport::Height * 0.5f - notch, -0.1f});
    _table = &table.AddComponent<ReportTable>();
    _table->Create(*_region, silentBonuses, changes);
    // Hooked before AnimateIn, which starts the clock that lets the table check for wars and
    // finish.
    HookTable();
    // Ready again only when the report has decided every war: a reopened report finds the
    // button as the restore left it.
    if (CentralButton* central = CentralButton::Live()) {
        central->SetState(ButtonStates::Disabled());
    }

    KGUI::Load();
    AnimateIn();
    if (Gameplay* root = Gameplay::Instance()) {
        root->SetRootControl(*this);
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySfx(AppearSfx);
    }
}

// The title starts fully transparent and AnimateIn fades it to black. Its position uses its own
// height, so it has to be loaded first.
void ReportControl::BuildTitle(float notch) {
    _title = &AddChildControl<KText>(Object(), "Title", {});
    _title->SetLayer(Layer());
    _title->FontPath = Font;
    _title->SetHorizontalAlignment(HorizontalAlignment::Center);
    _title->SetVerticalAlignment(VerticalAlignment::Center);
    _title->SetFontSize(30);
    _title->SetColor({0, 0, 0, 0});
    _title->SetText(LangLibrary::GetText("Report.Title"));
    _title->Load();
    _title->transform().SetLocalPosition(
        {Help::ScreenCenter().x, Help::TargetScreenMax().y - TITLE_HEIGHT + _title->Size().y - notch, -4});
}

// These callbacks are the table's only links to the button and the money pop-ups, so the table
// needs to know neither.
void ReportControl::HookTable() {
    _table->OnFinished = [](int regionId) {
        CentralButton* central = CentralButton::Live();
        if (central == nullptr) {
            platform::Log::Error("ReportControl: the report has finished but there is no central button to end the turn");
            return;
        }
        central->SetState(ButtonStates::Normal());
        // The button is told to end the turn and which region was reported on. Without a button
        // there is nothing to hand over to, and only an error is logged.
        central->NextTurn = true;
        central->LastAudienceRegion = regionId;
    };
    _table->ShowMoney = [](int amount, FactionReport& row, platform::Vector3 iconPosition) {
        Help::ShowMoneyBonus(amount, row.transform(), iconPosition + BONUS_OFFSET, VerticalAlignment::Top,
                             HorizontalAlignment::Left);
    };
}

void ReportControl::AnimateIn() {
    _title->RunAction(std::make_shared<ActionColorTo>(platform::Color::Black(), TitleFade));
    _header->AnimateIn(DELAY);
    // The rows wait two delays so that the strip starts turning before them.
    _table->AnimateIn(DELAY, {}, 2 * DELAY);
    ShowTutorial();
}

// The stored step moves from 0 to 1 before the tutorial is shown, so later reports skip it. The
// consul button, if there is one, is disabled at the same time.
void ReportControl::ShowTutorial() {
    Player& player = Player::RealPlayer();
    if (player.AudienceTutorialStep() != 0) {
        return;
    }
    player.SetAudienceTutorialStep(1);
    if (Gameplay* root = Gameplay::Instance(); root != nullptr && root->Consul() != nullptr) {
        root->Consul()->SetState(ButtonStates::Disabled());
    }
    TutorialControl::Instance().AddStep(ReportTutorial);
}

// Locking first makes the back button inert while the rows leave.
void ReportControl::AnimateOut(std::function<void()> callback) {
    IsLocked = true;
    _title->RunAction(std::make_shared<ActionColorTo>(platform::Color{0, 0, 0, 0}, TitleFade));
    _header->AnimateOut(DELAY);
    const platform::WeakHandle<ReportControl> self(this);
    _table->AnimateOut(
        DELAY,
        [self, callback = std::move(callback)] {
            // The callback runs before the screen is destroyed and may itself bring the screen
            // down, so the weak handle is read only afterwards.
            if (callback) {
                callback();
            }
            if (ReportControl* report = self.Get()) {
                platform::Destroy(&report->Object());
            }
        },
        2 * DELAY);
}

void ReportControl::SaveState(GameSession& session) {
    for (int i = 0; i < ReportTable::RowCount; ++i) {
        // What is saved is the row's own change, which follows its counter, and not the answer it
        // came from.
        session.AddValue(ChangesKey(i), SerializableValue(static_cast<std::int32_t>((*_table)[i]->Changes)));
    }
}

// All six values are read before anything is built, so a missing or mistyped one raises with no
// screen made. The faction's reputation already contains the change: a saved 2 with a reputation
// of 7 starts the row at five crosses and lets it rise to seven, without applying the answer
// again.
void ReportControl::LoadState(GameSession& session) {
    std::array<int, 6> changes{};
    for (int i = 0; i < ReportTable::RowCount; ++i) {
        const SerializableValue* value = session.StateValues.Find(ChangesKey(i));
        if (value == nullptr) {
            throw platform::KeyNotFoundError("The given key '" + ChangesKey(i) + "' was not present in the dictionary.");
        }
        changes[static_cast<std::size_t>(i)] = value->As<std::int32_t>();
    }
    Load(true, changes);
}

IBackCatcher::BackAction ReportControl::OnBackButtonPressed() {
    if (IsLocked) {
        return {};
    }
    const CentralButton* central = CentralButton::Live();
    // The button's Normal state is what tells that the table has finished, because Load disables
    // it and OnFinished sets it back.
    if (central == nullptr || central->State() != ButtonStates::Normal()) {
        return {};
    }
    const platform::WeakHandle<ReportControl> self(this);
    // The same way out as the central button: ending the turn, so a second audience cannot
    // follow in this turn and overwrite the first one's cost.
    return [self] {
        // The action runs after this method has returned, so the screen and its lock are checked
        // again. Setting the lock here makes a second action do nothing.
        ReportControl* report = self.Get();
        if (report == nullptr || report->IsLocked) {
            return;
        }
        report->IsLocked = true;
        Help::ExitToMap(true, report->_region->Id);
    };
}

void ReportControl::OnDestroy() {
    if (_catching) {
        if (BackButtonHelper* back = BackButtonHelper::Existing()) {
            back->Free(this);
        }
        // Cleared so that a repeated call would not free the screen twice.
        _catching = false;
    }
    KGUI::OnDestroy();
}

}  // namespace Alpha
