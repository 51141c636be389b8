#include "tests/e2e/compiled_recipes.hpp"

#include "app/GameClock.hpp"
#include "core/cards/CardsLibrary.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/storage/SerializableValue.hpp"
#include "core/world/Faction.hpp"
#include "core/world/Missile.hpp"
#include "core/world/Region.hpp"
#include "core/world/RegionEvent.hpp"
#include "core/world/World.hpp"
#include "platform/io/DateTime.hpp"
#include "quests/QuestManager.hpp"
#include "quests/QuestsLibrary.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Alpha::test {
namespace {

// A player who has accepted the consent and played the home-invasion tutorial.
void ReturningPlayer(Player& player) {
    player.SetGDPRAccepted(true);
    player.SetHomeInvasionTutorialEnabled(false);
    // The map's lessons follow the home invasion; a returning player has seen them.
    player.SetMapTutorialEnabled(false);
    player.SetRegionWarningTutorialEnabled(false);
}

// A returning player past the first audience and the war lesson, whose map is free of
// lessons.
void MapPlayer(Player& player) {
    ReturningPlayer(player);
    player.SetAudienceTutorialStep(2);
    player.SetWarTutorialEnabled(false);
    player.SetCurrentState(Player::SessionState::Campaign);
}

// A new campaign saved on `state` in the active region `where` picks from the fresh world.
bool SaveCampaignOn(GameSession::States state, const std::function<Region&(World&)>& where,
                    const std::function<void(GameSession&)>& also = {}) {
    GameSession::SetCurrent(std::make_unique<GameSession>());
    GameSession& session = *GameSession::Current();
    session.ActiveRegion = &where(session.World());
    session.State = state;
    if (also) {
        also(session);
    }
    const bool saved = session.Save();
    GameSession::SetCurrent(nullptr);
    return saved;
}

// The first region beside the capital, taken by the player.
Region& NeighbourTaken(World& world) {
    for (Region& region : world.Regions) {
        if (region.State == Region::States::Available) {
            region.Invade();
            return region;
        }
    }
    return world.Home();
}

// A first campaign left in the menu on the home audience with a small treasury and the Mafia
// plotting, so that bribing them empties the treasury.
bool SaveHomeWithMafiaPlotting(int money, const std::function<void(GameSession&)>& also = {}) {
    return SaveCampaignOn(
        GameSession::States::Audience, [](World& world) -> Region& { return world.Home(); },
        [money, &also](GameSession& session) {
            session.SetMoney(money);
            session.World().Home().Factions[5]->ActiveTrouble = FactionTrouble(FactionTrouble::Types::Plot);
            if (also) {
                also(session);
            }
        });
}

// A campaign saved on the Police's petition about patrol cars at home, the petition's star
// on yes (1) or no (2).
bool SaveOnPolicePetition(std::uint8_t star) {
    return SaveCampaignOn(
        GameSession::States::Question, [](World& world) -> Region& { return world.Home(); },
        [star](GameSession& session) {
            session.AddValue("TutorialQuestion", SerializableValue(false));
            session.AddValue("Faction", SerializableValue(std::int32_t{0}));
            session.AddValue("Question", SerializableValue(std::int32_t{1090}));
            session.AddValue("Consul", SerializableValue(false));
            session.AddValue("Star", SerializableValue(star));
        });
}

// Today's quests, written by the quest manager itself: the day's date is now, so the run
// keeps them instead of drawing new ones (a new day needs a new date and 04:00 both).
bool SaveTodaysQuests(const std::array<std::int32_t, 3>& ids, const std::function<void(QuestManager&)>& progress) {
    static const app::GameClock clock = app::GameClock::AtDefaultStart();
    QuestManager manager(clock);
    for (std::size_t slot = 0; slot < ids.size(); ++slot) {
        manager.Quests[slot] = std::make_unique<Quest>(*QuestsLibrary::FindData(ids[slot]));
        manager.Quests[slot]->Preset();
    }
    progress(manager);
    manager.Date = platform::DateTime::Now(clock).Date();
    // Takes the hour of this draw; with quests held and today's date it draws nothing.
    manager.Update();
    manager.SaveProgress();
    return true;
}

struct Recipe {
    const char* name;
    std::function<bool(Player&)> write;
};

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes{
        {"returning-player",
         [](Player& player) {
             ReturningPlayer(player);
             return true;
         }},
        // A first game after the consent: the home-invasion tutorial still to play.
        {"new-player",
         [](Player& player) {
             player.SetGDPRAccepted(true);
             return true;
         }},
        // A campaign saved on the map, which the start-up resumes.
        {"campaign-on-map",
         [](Player& player) {
             ReturningPlayer(player);
             player.SetCurrentState(Player::SessionState::Campaign);
             GameSession::SetCurrent(std::make_unique<GameSession>());
             GameSession::Current()->State = GameSession::States::Map;
             const bool saved = GameSession::Current()->Save();
             GameSession::SetCurrent(nullptr);
             return saved;
         }},
        // A first campaign on the map right after the home invasion: the map's lessons and
        // the first audience still ahead.
        {"map-lessons",
         [](Player& player) {
             player.SetGDPRAccepted(true);
             player.SetHomeInvasionTutorialEnabled(false);
             player.SetCurrentState(Player::SessionState::Campaign);
             return SaveCampaignOn(GameSession::States::Map, [](World& world) -> Region& { return world.Home(); });
         }},
        // Campaigns saved on the map of a player past the first audience and the war lesson,
        // for the map's own script: with a region taken beside the capital; with a popular
        // passion pending at home; with a missile from the first foreign neighbour that hit
        // the capital this turn.
        {"map-two-regions",
         [](Player& player) {
             MapPlayer(player);
             return SaveCampaignOn(GameSession::States::Map, &NeighbourTaken);
         }},
        {"map-passion",
         [](Player& player) {
             MapPlayer(player);
             return SaveCampaignOn(GameSession::States::Map, [](World& world) -> Region& {
                 Region& home = world.Home();
                 home.Events.push_back(RegionEvent(RegionEvent::Types::PopularPassion, home.Factions[0]->Id));
                 return home;
             });
         }},
        {"map-missile-hit",
         [](Player& player) {
             MapPlayer(player);
             return SaveCampaignOn(GameSession::States::Map, [](World& world) -> Region& { return world.Home(); },
                                   [](GameSession& session) {
                                       World& world = session.World();
                                       for (const Region& region : world.Regions) {
                                           if (region.State == Region::States::Available) {
                                               Missile hit;
                                               hit.Origin = region.ViewId();
                                               hit.Target = world.Home().ViewId();
                                               session.HitMissiles.push_back(hit);
                                               break;
                                           }
                                       }
                                   });
         }},
        // A campaign saved on the map, ready for a first conquest: the army rested, every
        // home faction at 10 (a budget of 10 cards' cost each and a hero of 60), the starting
        // cards at the top level, so that Tarzania's army of 40 at level 1 falls; today's
        // quests count audiences and answers, which a battle leaves alone.
        {"campaign-army-ready",
         [](Player& player) {
             MapPlayer(player);
             SaveTodaysQuests({11, 12, 24}, [](QuestManager&) {});
             for (const CardData& card : CardsLibrary::Cards()) {
                 if (card.AvailableOnStart && !card.IsToken) {
                     player.SaveCardLevel(card, 5);
                 }
             }
             return SaveCampaignOn(GameSession::States::Map, [](World& world) -> Region& { return world.Home(); },
                                   [](GameSession& session) {
                                       session.SetMoney(1'000'000);
                                       session.ArmyRest = 0;
                                       for (const auto& faction : session.World().Home().Factions) {
                                           faction->SetReputation(10);
                                       }
                                   });
         }},
        // A campaign saved on the map of a player past the first audience, so that the consul
        // button offers the brokers board; the board's tutorial seen.
        {"brokers-ready",
         [](Player& player) {
             ReturningPlayer(player);
             player.SetAudienceTutorialStep(2);
             player.SetBrokersBoardTutorialEnabled(false);
             player.SetCurrentState(Player::SessionState::Campaign);
             GameSession::SetCurrent(std::make_unique<GameSession>());
             const bool saved = GameSession::Current()->Save();
             GameSession::SetCurrent(nullptr);
             return saved;
         }},
        // A campaign saved on the Police's petition at home, its lessons and the report's seen
        // but not the quests', the petition's star on no; 50 stars, and today's quests with 29
        // of 30 petitions answered yes, so that yes completes the first quest when the map
        // opens.
        {"campaign-quest-one-short",
         [](Player& player) {
             MapPlayer(player);
             player.SetRedCrossesTutorialEnabled(false);
             player.SetGreenCrossesTutorialEnabled(false);
             player.SetStarCoins(50);
             SaveTodaysQuests({24, 43, 39}, [&player](QuestManager& manager) {
                 player.SetYesAnswers(29);
                 manager.CheckQuests();
             });
             return SaveOnPolicePetition(2);
         }},
        // A returning player past the first audience, to whom the menu offers the scenarios.
        {"scenarios-unlocked",
         [](Player& player) {
             ReturningPlayer(player);
             player.SetAudienceTutorialStep(2);
             player.SetWarTutorialEnabled(false);
             player.SetScenariosUnlockAnimation(false);
             return true;
         }},
        // A campaign saved on the map with 250 stars, enough for the smallest card bundle.
        {"market-stars",
         [](Player& player) {
             MapPlayer(player);
             player.SetStarCoins(250);
             return SaveCampaignOn(GameSession::States::Map, [](World& world) -> Region& { return world.Home(); });
         }},
        // A campaign of ten turns saved on its result screen after one revolution.
        {"campaign-on-result",
         [](Player& player) {
             ReturningPlayer(player);
             player.SetCurrentState(Player::SessionState::Campaign);
             player.SetRevolutions(1);
             GameSession::SetCurrent(std::make_unique<GameSession>());
             GameSession::Current()->SetTurns(10);
             GameSession::Current()->State = GameSession::States::Result;
             const bool saved = GameSession::Current()->Save();
             GameSession::SetCurrent(nullptr);
             return saved;
         }},
        // A campaign saved on the turn report at home, one row still to animate its +2 and the
        // Oligarchs at the top, so that the reopened report offers their rebellion; the
        // report's and the rebellion's lessons seen; today's quests held, so that no draw
        // brings the quest panel over the rebellion.
        {"campaign-on-report",
         [](Player& player) {
             ReturningPlayer(player);
             player.SetAudienceTutorialStep(2);
             player.SetRebellionTutorialEnabled(false);
             player.SetRedCrossesTutorialEnabled(false);
             player.SetGreenCrossesTutorialEnabled(false);
             player.SetCurrentState(Player::SessionState::Campaign);
             GameSession::SetCurrent(std::make_unique<GameSession>());
             GameSession& session = *GameSession::Current();
             Region& home = session.World().Home();
             home.Factions[3]->SetReputation(20);
             session.ActiveRegion = &home;
             session.State = GameSession::States::Report;
             for (int row = 0; row < 6; ++row) {
                 session.AddValue("ReputationChanges" + std::to_string(row), SerializableValue(std::int32_t{row == 1 ? 2 : 0}));
             }
             const bool saved = session.Save();
             GameSession::SetCurrent(nullptr);
             return saved && SaveTodaysQuests({11, 12, 24}, [](QuestManager&) {});
         }},
        // A first campaign saved on the audience at home, the audience lessons not seen yet.
        {"campaign-on-audience",
         [](Player& player) {
             ReturningPlayer(player);
             player.SetCurrentState(Player::SessionState::Campaign);
             return SaveCampaignOn(GameSession::States::Audience, [](World& world) -> Region& { return world.Home(); });
         }},
        // A first campaign saved on the Police's petition about patrol cars at home, before the
        // petition's and the report's lessons.
        {"campaign-on-petition",
         [](Player& player) {
             ReturningPlayer(player);
             player.SetCurrentState(Player::SessionState::Campaign);
             return SaveOnPolicePetition(1);
         }},
        // A campaign saved on the audience in a region taken beside the capital, the audience
        // and building lessons seen, the management hints not yet, stars for a mayor.
        {"campaign-on-audience-abroad",
         [](Player& player) {
             ReturningPlayer(player);
             player.SetAudienceTutorialStep(2);
             player.SetConstructionTutorialEnabled(false);
             player.SetMayorTutorialEnabled(false);
             player.SetStarCoins(50);
             player.SetCurrentState(Player::SessionState::Campaign);
             return SaveCampaignOn(GameSession::States::Audience, &NeighbourTaken);
         }},
        // A player who has spent the uncle's money and every star, has seen the home invasion
        // and the map's lessons but has not given the consent yet, and left the plotting
        // campaign in the menu.
        {"campaign-plotting-mafia",
         [](Player& player) {
             player.SetUnclesMoneyUsed(true);
             player.SetStarCoins(0);
             player.SetHomeInvasionTutorialEnabled(false);
             player.SetMapTutorialEnabled(false);
             player.SetRegionWarningTutorialEnabled(false);
             return SaveHomeWithMafiaPlotting(50'000);
         }},
        // A player before the consent and the home-invasion tutorial, who has spent the uncle's
        // money but kept stars for a card bundle, has held the first audiences (until then the
        // map lets only the capital be entered) and seen the army-building and construction
        // lessons, and whose starting cards are at the top level but the three the tutorial's
        // battle deals (their level would change its course); the plotting campaign left
        // in the menu with a treasury that outlasts the invasion's turn but not the bribe,
        // every faction but the plotting Mafia content (10) so that an invasion is won; today's
        // first quest is one card battle short, so that the tutorial's battle completes it
        // when the map opens.
        {"whole-game",
         [](Player& player) {
             player.SetUnclesMoneyUsed(true);
             player.SetStarCoins(500);
             player.SetAudienceTutorialStep(2);
             player.SetWarTutorialEnabled(false);
             player.SetConstructionTutorialEnabled(false);
             for (const CardData& card : CardsLibrary::Cards()) {
                 const bool tutorialCard = card.Type == CardType::Airplane || card.Type == CardType::Machinegunman ||
                                           card.Type == CardType::Dog;
                 if (card.AvailableOnStart && !card.IsToken && !tutorialCard) {
                     player.SaveCardLevel(card, 5);
                 }
             }
             SaveTodaysQuests({43, 24, 39}, [&player](QuestManager& manager) {
                 player.SetCardBattles(9);
                 manager.CheckQuests();
             });
             return SaveHomeWithMafiaPlotting(200'000, [](GameSession& session) {
                 session.ArmyRest = 0;
                 Region& home = session.World().Home();
                 for (const auto& faction : home.Factions) {
                     faction->SetReputation(10);
                 }
                 // At 3 or below the plot goes on through the invasion's end of the turn.
                 home.Factions[5]->SetReputation(2);
             });
         }},
    };
    return recipes;
}

}  // namespace

bool WriteRecipe(const std::string& name) {
    for (const Recipe& recipe : Recipes()) {
        if (name != recipe.name) {
            continue;
        }
        Player::SetRealPlayer(std::make_unique<Player>());
        Player& player = Player::RealPlayer();
        player.LoadFromFile();
        return recipe.write(player) && player.SaveToFile(true);
    }
    return false;
}

std::vector<std::string> RecipeNames() {
    std::vector<std::string> names;
    for (const Recipe& recipe : Recipes()) {
        names.emplace_back(recipe.name);
    }
    return names;
}

}  // namespace Alpha::test
