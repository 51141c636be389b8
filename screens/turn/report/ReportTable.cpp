/*
 * Runs the region's rows from their entrance to the end of the report. ActiveUpdates ties it
 * together: above zero it counts the animations and dialogs still open, at zero Update looks for
 * decided wars and rebellions, and -1 means that no more checks follow. Each event found raises
 * the count, and its handler must call Settled exactly once when it is done, or the report would
 * never finish. Dialogs and flips answer later, so their handlers reach the table through weak
 * handles and check that the row's faction is still the region's.
 */
#include "screens/turn/report/ReportTable.hpp"

#include "core/GameConst.hpp"
#include "core/petitions/Answer.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/turn/IGameEnd.hpp"
#include "core/turn/ILeadersLoader.hpp"
#include "core/world/Region.hpp"
#include "core/world/reputation_pattern.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTransformTarget.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/shell/Dialogs.hpp"
#include "screens/shell/PopupDialog.hpp"
#include "screens/shell/TutorialControl.hpp"
#include "screens/turn/queue_dialog.hpp"
#include "screens/turn/report/FactionReport.hpp"
#include "screens/turn/report/WarReport.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KSprite.hpp"

#include <algorithm>

namespace Alpha {
namespace {

constexpr int RebellionTutorial = 53;
constexpr int RebellionTutorialMore = 54;
// A flip in or out takes this long (Animations).
constexpr float FlipSeconds = 0.3f;
constexpr float WarRowScale = 1.2f;
constexpr float WarRowHold = 1.5f;
constexpr float WarRowSettle = 0.5f;
constexpr float SwapDelay = 0.5f;
constexpr float DropStart = 0.5f;
constexpr float DropStep = 0.1f;

// Translates a row on screen to the faction's index, which is shared by the region's Factions and
// an answer's Reputation.
int OrderOf(int row) {
    return GameConst::FACTIONS_ORDER()[static_cast<std::size_t>(row)];
}

platform::Color RowColor(int i) {
    return i % 2 == 0 ? Palette::LightGray : platform::Color::White();
}

bool IsHome(const Region& region) {
    const GameSession* session = GameSession::Current();
    // Home is asked for only when the world has regions.
    return session != nullptr && !session->World().Regions.empty() && session->World().Home().Id == region.Id;
}

void EnableTouch() {
    if (SceneController* controller = SceneController::Instance()) {
        controller->SetTouchEnabled(true);
    }
}

}  // namespace

float ReportTable::Height() const {
    return FactionReport::Height * static_cast<float>(RowCount);
}

// Looks the faction up in the region on every call, so after the region is lost it gives the new
// faction and not the one the row was built for.
Faction& ReportTable::FactionOf(int i) const {
    return *_region->Factions[static_cast<std::size_t>(OrderOf(i))];
}

// Compares the faction held by the row with the one the region holds now. The row's shared pointer
// keeps the old faction alive, so a new one can never sit at the same address and pass for it.
bool ReportTable::StillHolds(int i) const {
    const FactionReport* row = (*this)[i];
    return row != nullptr && row->GetFaction() == _region->Factions[static_cast<std::size_t>(OrderOf(i))];
}

// Replaces the entry in _items but leaves the previous row's object alone; whoever swaps a row
// must destroy the old one.
FactionReport& ReportTable::MakeRow(int i, bool war, const char* name, platform::Vector3 local, platform::Color color,
                                    int changes) {
    platform::SceneObject& object = platform::SceneObject::Create(name, &Object());
    object.SetLayer(Object().Layer());
    object.transform().SetLocalPosition(local);
    FactionReport& row = war ? object.AddComponent<WarReport>() : object.AddComponent<FactionReport>();
    row.Create(_region->Factions[static_cast<std::size_t>(OrderOf(i))], color, changes);
    object.transform().SetLocalScale({1, 1, 1});
    _items[static_cast<std::size_t>(i)] = &row;
    return row;
}

void ReportTable::Create(Region& region, bool silentBonus, std::optional<std::array<int, RowCount>> changes) {
    _region = &region;
    _silentBonus = silentBonus;
    for (int i = 0; i < RowCount; ++i) {
        const bool war = FactionOf(i).IsAtWar();
        const float y = -static_cast<float>(i) * FactionReport::Height;
        const std::string name = std::to_string(i);
        // A war row lies 0.1 nearer than the others. StartWars and StopWar shift a row's depth by
        // the same amount, so a swapped row ends where Create would have put it.
        MakeRow(i, war, war ? "War" : name.c_str(), {0, y, war ? -0.2f : -0.1f}, RowColor(i),
                changes ? (*changes)[static_cast<std::size_t>(i)] : 0);
    }
}

// Made on first use and kept apart from the rows, so delays started here survive a press on a row
// or its replacement.
ActionTransformTarget& ReportTable::Timer() {
    if (!_timer) {
        _timer = std::make_shared<ActionTransformTarget>(transform());
    }
    return *_timer;
}

void ReportTable::AnimateIn(float delay, Callback callback, float startDelay) {
    for (int i = 0; i < RowCount; ++i) {
        Animations::HorizontalFlipIn(*_items[static_cast<std::size_t>(i)], startDelay + static_cast<float>(i) * delay);
    }
    // Timed on the table, not on the last row: a press turning a row over stops the row's
    // own actions, and the report must still start its checks.
    const platform::WeakHandle<ReportTable> self(this);
    Timer().RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionDelay>(startDelay + static_cast<float>(RowCount - 1) * delay + FlipSeconds),
        std::make_unique<ActionCallFunc>([self, callback = std::move(callback)](IActionTarget*) {
            if (callback) {
                callback();
            }
            if (ReportTable* table = self.Get()) {
                // Until this is set Update does nothing, even with a count of zero, so no dialog
                // opens over rows still turning in.
                table->_activeUpdate = true;
            }
        })));
}

void ReportTable::AnimateOut(float delay, Callback callback, float startDelay) {
    for (int i = 0; i < RowCount; ++i) {
        Animations::HorizontalFlipOut(*_items[static_cast<std::size_t>(i)], startDelay + static_cast<float>(i) * delay);
    }
    // Timed on the table like the entrance, so the callback that closes the screen comes after the
    // last flip.
    Timer().RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionDelay>(startDelay + static_cast<float>(RowCount - 1) * delay + FlipSeconds),
        std::make_unique<ActionCallFunc>([callback = std::move(callback)](IActionTarget*) {
            if (callback) {
                callback();
            }
        })));
}

// The guard leaves -1 as it is: an event that settles after the table has finished or the game has
// ended cannot open the checks again.
void ReportTable::Settled() {
    if (ActiveUpdates > 0) {
        --ActiveUpdates;
    }
}

// Animates an answer row by row and applies it to the region. The whole call counts as one update,
// however many rows move.
void ReportTable::UpdateValues(const Answer& answer, float delay, bool isActiveConsul) {
    // The map panel's table (-1) animates without ever counting, so it never checks.
    const bool counted = ActiveUpdates >= 0;
    if (counted) {
        ++ActiveUpdates;
    }
    std::vector<std::pair<int, int>> notes;
    for (int i = 0; i < RowCount; ++i) {
        const int v = answer.Reputation[static_cast<std::size_t>(OrderOf(i))];
        // Only rows that will get a change are noted; with an active consul losses are dropped,
        // just as the pattern is applied further down.
        if (v == 0 || (isActiveConsul && v < 0)) {
            continue;
        }
        notes.emplace_back(i, v);
    }
    if (notes.empty()) {
        if (counted) {
            // With no row to report back the update is settled here, or the count would stay up
            // for good.
            Settled();
        }
        EnableTouch();
    } else {
        // Every noted row reports back; the update is over when the slowest has, so no
        // check runs while a row still moves.
        auto remaining = std::make_shared<int>(static_cast<int>(notes.size()));
        const platform::WeakHandle<ReportTable> self(this);
        Callback rowDone = [self, remaining, counted] {
            if (--*remaining > 0) {
                return;
            }
            if (ReportTable* table = self.Get(); table != nullptr && counted) {
                table->Settled();
            }
            EnableTouch();
        };
        for (std::size_t k = 0; k < notes.size(); ++k) {
            FactionReport* row = (*this)[notes[k].first];
            // Rows start 0.2 seconds apart: with a delay of 0.72 the third noted row starts at
            // 1.12.
            row->UpdateValue(notes[k].second, 0, delay + 0.2f * static_cast<float>(k), rowDone);
        }
    }
    // Applied after the rows have started, because UpdateValue takes its target from the current
    // reputation. A faction at 5 gaining 2 aims at 7; applied first, the row would aim at 9. The
    // copy is needed as the answer itself is const.
    std::array<std::int32_t, 6> pattern = answer.Reputation;
    Help::ApplyReputationPattern(*_region, pattern, isActiveConsul);
}

// Each pass with events ends here and waits for them; the next check runs once all have settled. A
// victory's bonus can therefore lead to a rebellion in a later pass.
void ReportTable::Update() {
    if (!_activeUpdate || ActiveUpdates != 0) {
        return;
    }
    const int r = CheckWars();
    // Assigned only after CheckWars returns, so its handlers must not settle while it is still
    // running: with the count at zero that call would be lost.
    ActiveUpdates = r;
    if (r >= 1) {
        // A war decided during a restored report shows its money after all.
        _silentBonus = false;
        return;
    }
    Finish();
}

// Setting -1 first ends the checks for good. The money routine and OnFinished are independent, so
// the button may be ready while pop-ups are still appearing.
void ReportTable::Finish() {
    ActiveUpdates = -1;
    if (!_silentBonus && ShowMoney) {
        StartRoutine(ShowBonuses());
    }
    if (OnFinished) {
        OnFinished(_region->Id);
    }
}

// Answers how many Settled calls to wait for. Victories in rows 0 and 2 and a defeat in row 4 give
// 3, and row 5 is not looked at in that pass.
int ReportTable::CheckWars() {
    int events = 0;
    for (int i = 0; i < RowCount; ++i) {
        Faction& f = FactionOf(i);
        if (f.IsAtWar() && f.Reputation() == GameConst::REPUTATION_MAX_LEVEL) {
            Victory(i);
            ++events;
        } else if (f.IsAtWar() && f.Reputation() == 0) {
            // The defeat is one more event: the victories already queued still settle
            // before the report may finish, and no rebellion is planned in this pass.
            Defeat(i);
            return events + 1;
        }
        if (f.Reputation() == GameConst::REPUTATION_MAX_TWICE()) {
            if (!_plannedWars) {
                _plannedWars.emplace();
            }
            // A plan can be left over from a pass that a defeat cut short, so a row already in the
            // list is not added again.
            if (std::find(_plannedWars->begin(), _plannedWars->end(), i) == _plannedWars->end()) {
                _plannedWars->push_back(i);
            }
        }
    }
    if (!_plannedWars || _plannedWars->empty()) {
        return events;
    }
    PlanRebellions();
    // Every planned rebellion has its own dialog and settles on its own.
    return events + static_cast<int>(_plannedWars->size());
}

void ReportTable::Victory(int i) {
    FactionOf(i).ReputationChanges = 0;
    const platform::WeakHandle<ReportTable> self(this);
    // The handler keeps the row number instead of the row, since the row may be replaced before
    // the player answers.
    QueueDialog(Dialogs::WarVictory(FactionOf(i), [self, i](DialogResult) {
        if (ReportTable* table = self.Get()) {
            table->OnVictoryAnswered(i);
        }
    }));
}

// Swaps the war row for a normal one and then gives every faction one point. The war's trouble and
// event are cleared only once the new crosses have landed.
void ReportTable::OnVictoryAnswered(int i) {
    if (!StillHolds(i)) {
        // The region fell to a defeat of the same pass: its fresh factions take nothing.
        Settled();
        return;
    }
    const platform::WeakHandle<ReportTable> self(this);
    StopWar(i, [self, i] {
        ReportTable* table = self.Get();
        // StopWar has settled this event before it runs the callback, so leaving here does not
        // hold up the report.
        if (table == nullptr || !table->StillHolds(i)) {
            return;
        }
        Faction& f = table->FactionOf(i);
        f.ActiveTrouble.reset();
        table->_region->RemoveEvent(RegionEvent::Types::War, f.Id);
        Answer everyone;
        everyone.Reputation.fill(1);
        // This raises the count again within the same call in which StopWar lowered it, so Update
        // gets no chance to finish the report in between.
        table->UpdateValues(everyone, 0, false);
        Player& player = Player::RealPlayer();
        player.SetRevoltsCrushed(player.RevoltsCrushed() + 1);
    });
}

void ReportTable::Defeat(int i) {
    const bool home = IsHome(*_region);
    // The leaders' data is requested while the dialog is still to come, and only for the home
    // region, whose loss ends the game.
    if (ILeadersLoader* leaders = Gameplay::Neighbours().Leaders; home && leaders != nullptr) {
        leaders->LoadLeadersData();
    }
    const platform::WeakHandle<ReportTable> self(this);
    // The region is captured separately so that it is still lost if the table has gone by the time
    // the dialog is answered.
    Region* region = _region;
    QueueDialog(Dialogs::WarDefeat(FactionOf(i), *_region, [self, region, home](DialogResult) {
        Player& player = Player::RealPlayer();
        player.SetRevoltsSucceded(player.RevoltsSucceded() + 1);
        if (home) {
            if (ReportTable* table = self.Get()) {
                // The game is over: nothing more is decided or handed over here.
                table->ActiveUpdates = -1;
            }
            IGameEnd* end = Gameplay::Neighbours().GameEnd;
            if (end == nullptr) {
                platform::Log::Error("The home region is lost but no end of the game is installed");
                return;
            }
            end->EndGame(true);
            return;
        }
        // Replaces the region's factions, so victories of the same pass answered after this fail
        // StillHolds and only settle.
        region->Lost();
        if (ReportTable* table = self.Get()) {
            table->Settled();
        }
    }));
}

// Makes one dialog for each planned row first and queues them together afterwards, so that the
// tutorial can come before all of them.
void ReportTable::PlanRebellions() {
    std::vector<Dialog*> dialogs;
    const platform::WeakHandle<ReportTable> self(this);
    for (const int id : *_plannedWars) {
        dialogs.push_back(&Dialogs::StartWar(FactionOf(id), [self, id](DialogResult result) {
            if (ReportTable* table = self.Get()) {
                table->OnRebellionAnswered(id, result);
            }
        }));
    }
    auto queueAll = [dialogs] {
        for (Dialog* dialog : dialogs) {
            QueueDialog(*dialog);
        }
    };
    Player& player = Player::RealPlayer();
    if (player.RebellionTutorialEnabled()) {
        // Switched off before the steps are added, so the tutorial appears once. The dialogs are
        // handed to its second step and are not queued until that step calls back.
        player.SetRebellionTutorialEnabled(false);
        TutorialControl& tutor = TutorialControl::Instance();
        tutor.AddStep(RebellionTutorial);
        tutor.AddStep(RebellionTutorialMore, queueAll);
    } else {
        queueAll();
    }
}

void ReportTable::OnRebellionAnswered(int id, DialogResult result) {
    if (_plannedWars) {
        // The plan is dropped whatever the answer, so the next pass does not offer the same
        // rebellion again.
        std::erase(*_plannedWars, id);
    }
    if (!StillHolds(id)) {
        Settled();
        return;
    }
    if (result == DialogResult::Positive) {
        // StartWars settles this event itself when the new row has come to rest.
        StartWars(id);
        return;
    }
    // Suppressed for stars: the dialog's button has charged them.
    Faction& f = FactionOf(id);
    (*this)[id]->UpdateValue(GameConst::WAR_REPUTATION - f.Reputation(), 0, 0, {});
    f.SetReputation(GameConst::WAR_REPUTATION);
    Settled();
}

void ReportTable::DropCrosses(FactionReport& row, Callback landed) {
    // Without crosses there is no last one to carry `landed`, so it runs at once.
    if (row.Items.empty()) {
        if (landed) {
            landed();
        }
        return;
    }
    const std::size_t last = row.Items.size() - 1;
    for (std::size_t k = 0; k < row.Items.size(); ++k) {
        // The timing grows by 0.1 for each cross, from 0.6 for the first to 1.5 for the tenth, so
        // they land one after another and the last one reports.
        Animations::DropDown(
            *row.Items[k], DropStart + DropStep * static_cast<float>(k + 1),
            [] {
                if (SoundManager* sound = SoundManager::Instance()) {
                    sound->PlaySfx("Audio/SFX/ui_x_appear");
                }
            },
            k == last ? landed : Callback{});
    }
}

void ReportTable::StartWars(int id) {
    FactionReport* row = (*this)[id];
    // A press would stop the row's actions, and with them the flip whose callback does the swap.
    row->SetInput(false);
    const platform::Vector3 p = row->transform().LocalPosition() + platform::Vector3{0, 0, -0.1f};
    row->RunAction(std::make_shared<ActionEaseBackOut>(std::make_unique<ActionScaleTo>(WarRowScale, 0.5f)));
    const platform::WeakHandle<ReportTable> self(this);
    const platform::WeakHandle<FactionReport> old(row);
    // The war begins only when the old row has turned away, so the swap is not seen. StartWar
    // comes before MakeRow, because the new row draws whatever reputation the faction has by then.
    Animations::HorizontalFlipOut(*row, SwapDelay, [self, old, id, p] {
        ReportTable* table = self.Get();
        if (table == nullptr) {
            return;
        }
        Faction& f = table->FactionOf(id);
        f.StartWar();
        table->_region->AddEvent(RegionEvent::Types::War, f.Id);
        if (FactionReport* gone = old.Get()) {
            platform::Destroy(&gone->Object());
        }
        FactionReport& fresh = table->MakeRow(id, true, "War", p, Palette::Millitary, 0);
        table->DropCrosses(fresh, {});
        const platform::WeakHandle<FactionReport> shown(&fresh);
        // The new row turns in at the enlarged scale the old one had grown to, holds it and then
        // bounces back to normal size.
        Animations::HorizontalFlipIn(fresh, 0, [shown] {
            if (FactionReport* r = shown.Get()) {
                r->RunAction(std::make_shared<ActionSequence>(
                    std::make_unique<ActionDelay>(WarRowHold),
                    std::make_unique<ActionEaseBounceOut>(std::make_unique<ActionScaleTo>(1.0f, WarRowSettle))));
            }
        }, WarRowScale);
        // Counted on the table: a press on the new row stops the row's own actions.
        table->Timer().RunAction(std::make_shared<ActionSequence>(
            std::make_unique<ActionDelay>(FlipSeconds + WarRowHold + WarRowSettle),
            std::make_unique<ActionCallFunc>([self](IActionTarget*) {
                if (ReportTable* t = self.Get()) {
                    t->Settled();
                }
            })));
    });
}

// The way back from StartWars: the row returns to its ordinary depth and striped colour, and the
// event settles when the last cross lands.
void ReportTable::StopWar(int id, Callback callback) {
    FactionReport* row = (*this)[id];
    row->SetInput(false);
    const platform::Vector3 p = row->transform().LocalPosition() + platform::Vector3{0, 0, 0.1f};
    const platform::WeakHandle<ReportTable> self(this);
    const platform::WeakHandle<FactionReport> old(row);
    Animations::HorizontalFlipOut(*row, SwapDelay, [self, old, id, p, callback = std::move(callback)] {
        ReportTable* table = self.Get();
        if (table == nullptr) {
            return;
        }
        if (FactionReport* gone = old.Get()) {
            platform::Destroy(&gone->Object());
        }
        FactionReport& fresh = table->MakeRow(id, false, "Victory", p, RowColor(id), 0);
        Animations::HorizontalFlipIn(fresh, 0);
        table->DropCrosses(fresh, [self, callback] {
            if (ReportTable* t = self.Get()) {
                // Settled before the callback, which may begin a new update of its own.
                t->Settled();
            }
            if (callback) {
                callback();
            }
        });
    });
}

// Goes down the rows one at a time. The cases are ranked, so a faction at war shows only its cost,
// and one with gold crosses shows their bonus even when it is jailed. Reputation 13 shows three
// times the bonus of one cross.
platform::Routine ReportTable::ShowBonuses() {
    for (int i = 0; i < RowCount; ++i) {
        const Faction& f = FactionOf(i);
        int amount = 0;
        if (f.IsAtWar()) {
            amount = -GameConst::WAR_SPENDINGS;
        } else if (f.Reputation() > GameConst::REPUTATION_MAX_LEVEL) {
            amount = (f.Reputation() - GameConst::REPUTATION_MAX_LEVEL) * GameConst::GOLD_CROSS_MONEY_BONUS;
        } else if (f.Jailed >= 1) {
            amount = -GameConst::JAIL_SPENDINGS;
        } else {
            // Rows with nothing to show are passed over without a wait, which leaves no gaps
            // between the pop-ups.
            continue;
        }
        if (FactionReport* row = (*this)[i]; row != nullptr && ShowMoney) {
            ShowMoney(amount, *row, row->Icon->transform().Position());
        }
        co_await platform::WaitSeconds(WAIT_TIME);
    }
}

void ReportTable::OnDestroy() {
    if (_timer) {
        // Delays still pending are dropped, so their callbacks do not run once the table is gone.
        _timer->StopAllActions();
    }
    SceneComponent::OnDestroy();
}

}  // namespace Alpha
