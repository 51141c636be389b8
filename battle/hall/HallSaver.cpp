/*
 * Writes the hall's current mode into the session as keyed values and rebuilds the hall from them.
 * Saving writes the keys that decide the mode first and stops as soon as that mode's data is
 * complete; SavedHall::Read follows the same branches, so a key added or renamed on one side has
 * to change on the other. Loading validates the plain values before it touches the hall, then
 * Restore builds the layout and reads the larger pieces, the hand or the battle model, from the
 * same session. A failure in the plain values or the model falls back to the map.
 */
#include "battle/hall/HallSaver.hpp"

#include "battle/controls/ArmyRest.hpp"
#include "battle/hall/ArmyHall.hpp"
#include "battle/hall/BattleLayout.hpp"
#include "battle/hall/SavedHall.hpp"
#include "battle/views/ArmyBuilding.hpp"
#include "battle/views/CardPicker.hpp"
#include "battle/views/PowerBar.hpp"
#include "core/random.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/Region.hpp"
#include "core/world/World.hpp"
#include "platform/io/Log.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/gameplay/exit_to_map.hpp"
#include "ui/controls/CarrouselListBox.hpp"
#include "ui/controls/CarrouselMenu.hpp"
#include "ui/controls/KSpriteButton.hpp"

#include <optional>
#include <string>

namespace Alpha {

void HallSaver::Save(GameSession& session) const {
    ArmyHall& h = _hall;
    const BattleOutcome& outcome = h._outcome;
    session.AddValue("BattleEnded", outcome.Ended());
    if (outcome.Ended()) {
        // The id is read back as an index into World.Regions, so a region's ViewId has to match
        // its place there.
        session.AddValue("Region", h._region->ViewId());
        session.AddValue("BattleResult", outcome.Won());
        session.AddValue("ForcedInvasion", h._forcedInvasion);
        session.AddValue("EffectsApplied", outcome.EffectsApplied());
        return;
    }
    session.AddValue("IsManage", h._isManage);
    if (!h._isBattle && h._cards != nullptr) {
        // A missing menu is written as 0 rather than left out, because the reader treats an absent
        // key as a bad save.
        session.AddValue("Faction", h._cards->Factions != nullptr ? h._cards->Factions->SelectedId() : 0);
        session.AddValue("Card", h._cards->CardsMenu != nullptr ? h._cards->CardsMenu->SelectedId() : 0);
    }
    // Management has no regions to save, so it leaves before the region pointers are dereferenced.
    if (h._isManage) {
        return;
    }
    session.AddValue("Region", h._region->ViewId());
    session.AddValue("EnemyRegion", h._enemyRegion->ViewId());
    session.AddValue("IsBattle", h._isBattle);
    session.AddValue("ForcedInvasion", h._forcedInvasion);
    if (h._isBattle && h._model) {
        h._model->SaveState(session);
        session.AddValue("IsRaining", h._isRaining);
        return;
    }
    session.AddValue("IsRest", h._rest != nullptr);
    // The hand is written only once the rest panel is gone, and Restore reads it under the same
    // condition and the same Army::PLAYER prefix.
    if (h._rest == nullptr) {
        session.AddValue("CardsTook", h._building != nullptr ? h._building->CardsTook() : 0);
        h._buildingArmy.Hand.SaveState(session, std::string(Army::PLAYER));
    }
}

void HallSaver::Load(GameSession& session) {
    const std::optional<SavedHall> saved = SavedHall::Read(session, session.World());
    if (!saved) {
        DropSavedBattle();
        return;
    }
    Restore(*saved, session);
}

void HallSaver::DropSavedBattle() {
    platform::Log::Error("The saved battle could not be read; the map opens instead.");
    if (GameSession* session = GameSession::Current()) {
        session->State = GameSession::States::Map;
    }
    _hall.BecomeOpenScreen();
    // Loaded as it stands, so that its first frame does not open it as a battle.
    _hall.KGUI::Load();
    Help::ExitToMap(false, -1);
}

void HallSaver::Restore(const SavedHall& saved, GameSession& session) {
    ArmyHall& h = _hall;
    World& world = session.World();
    // Has to run after the hall has loaded its mode, since the menus it selects in do not exist
    // before.
    auto select = [&h, &saved] {
        if (h._cards != nullptr && h._cards->Factions != nullptr) {
            h._cards->Factions->SetSelection(saved.Faction);
        }
        if (h._cards != nullptr && h._cards->CardsMenu != nullptr) {
            h._cards->CardsMenu->SetSelection(saved.Card);
        }
    };
    switch (saved.Form) {
    case SavedHall::Mode::Finished:
        // A finished save holds a single region, so both pointers refer to it.
        h._region = h._enemyRegion = &world.Regions[static_cast<std::size_t>(saved.Region)];
        h._forcedInvasion = saved.ForcedInvasion;
        h._isBattle = true;
        BattleLayout(h).LoadBattleGUI(true);
        GameSession::Current()->State = GameSession::States::Army;
        h.BecomeOpenScreen();
        // The qualified call runs the base class's loading and not the hall's own, as in
        // DropSavedBattle.
        h.KGUI::Load();
        h._outcome.ShowSaved(saved.BattleResult, saved.EffectsApplied);
        return;
    case SavedHall::Mode::Management:
        h.LoadManage();
        select();
        return;
    case SavedHall::Mode::Building: {
        Region& region = world.Regions[static_cast<std::size_t>(saved.Region)];
        h.LoadBattle(region, saved.ForcedInvasion, &world.Regions[static_cast<std::size_t>(saved.EnemyRegion)]);
        select();
        // While the rest is still due no hand was saved, so there is nothing more to restore.
        if (saved.IsRest || h._building == nullptr || h._rest != nullptr) {
            return;
        }
        // Read into a separate collection first, so a failed read leaves the hall's hand as it
        // was.
        CardsCollection hand{CardsCollection::Type::Hand};
        if (!hand.LoadState(session, std::string(Army::PLAYER))) {
            platform::Log::Error("Saved battle: the army's hand could not be read; it starts empty.");
            return;
        }
        for (int i = 0; i < hand.Count(); ++i) {
            Card card = *hand.At(i);
            const int faction = card.Data().Faction;
            if (faction >= 0 && faction < CardPicker::FactionCount) {
                // The picker starts from full reputation, so the cost of every restored card is
                // taken off again: with 20 in a faction, cards costing 5 and 7 leave 8. A card
                // whose faction is out of range costs nothing here.
                h._cards->Reputation[static_cast<std::size_t>(faction)] -= card.Data().Cost;
            }
            h._buildingArmy.AddToHand(std::move(card));
        }
        h._building->BindHand();
        h._building->SetCardsTook(saved.CardsTook);
        // Both refreshes come after the deductions, so they work from the reputation that is left.
        h._cards->RecalculateCardsAvailability();
        h._cards->UpdateReputation(h._cards->Factions != nullptr ? h._cards->Factions->SelectedId() : 0);
        return;
    }
    case SavedHall::Mode::Battle: {
        h._region = &world.Regions[static_cast<std::size_t>(saved.Region)];
        h._enemyRegion = &world.Regions[static_cast<std::size_t>(saved.EnemyRegion)];
        h._forcedInvasion = saved.ForcedInvasion;
        h._model = std::make_unique<BattleModel>(Help::Random());
        // The model is opened on the enemy's region first and then filled from the save.
        h._model->Open(1, {}, *h._enemyRegion, h.HeroProtected());
        if (!h._model->LoadState(session)) {
            // Discarded before the map opens, so the hall does not keep a half-read battle;
            // _isBattle is still unset by this method at this point.
            h._model.reset();
            DropSavedBattle();
            return;
        }
        h._isBattle = true;
        BattleLayout(h).LoadBattleGUI(false);
        BattleLayout(h).LoadArmies();
        // A battle with a protected hero offers the menu button in place of the exit control.
        if (h.HeroProtected()) {
            if (Gameplay* root = Gameplay::Instance()) {
                root->ShowMenuButton();
            }
        } else {
            BattleLayout(h).LoadExitControl();
        }
        h._isRaining = saved.IsRaining;
        // The save holds just the flag, so the effect itself has to be started again.
        if (h._isRaining) {
            if (Gameplay* root = Gameplay::Instance()) {
                root->StartCataclysmEffect();
            }
        }
        // A battle saved during the enemy's turn comes back with the bar on the enemy's side and
        // power.
        if (h.State() == ArmyHall::BattleState::EnemyTurn && h._powerBar != nullptr) {
            h._powerBar->IsPlayer(false, h._model->Position().Side(EnemySide).Power(), true);
        }
        return;
    }
    }
}

}  // namespace Alpha
