/*
 * Turns a recipe, a text file with one step per line, into a profile, a saved game and quests.
 * WriteRecipeFile installs and loads the player, RunSteps reads the lines and sends each to the
 * function for its first word, and the profile is saved once the whole recipe has run. Session
 * steps work on the current GameSession, so 'session new' has to come before them and 'session
 * save' after them. A helper that cannot use its words throws BadLine, which RunSteps turns into a
 * message with path and line number.
 */
#include "tests/e2e/recipe_file.hpp"

#include "app/GameClock.hpp"
#include "core/cards/CardType.hpp"
#include "core/cards/CardsLibrary.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/session/Scenarios.hpp"
#include "core/storage/SerializableValue.hpp"
#include "core/world/Faction.hpp"
#include "core/world/FactionTrouble.hpp"
#include "core/world/Missile.hpp"
#include "core/world/Region.hpp"
#include "core/world/RegionEvent.hpp"
#include "core/world/RegionTrouble.hpp"
#include "core/world/World.hpp"
#include "platform/io/DateTime.hpp"
#include "quests/QuestManager.hpp"
#include "quests/QuestsLibrary.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace Alpha::test {
namespace {

// What a line cannot be read as; caught per line and reported with its number.
struct BadLine : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Words = std::vector<std::string>;

// Takes the whole word or throws. from_chars stops at the first character it cannot use, so "12x"
// gives 12 but leaves the end before the 'x' and is refused. An empty word, a leading '+' and a
// number too large for int are refused as well; "-3" is accepted.
int Int(const std::string& word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) {
        throw BadLine("'" + word + "' is no whole number");
    }
    return value;
}

// Only the two lower-case words count; "1", "yes" or "True" end the recipe with an error instead
// of being read as false.
bool Bool(const std::string& word) {
    if (word == "true" || word == "false") {
        return word == "true";
    }
    throw BadLine("'" + word + "' is neither true nor false");
}

// Looks a recipe word up in a table of names. The error lists the known names in the map's sorted
// order, so a mistyped session state X reads "'X' is no session state; known: Campaign MainMenu
// Scenario". The result is a copy, so the table is never handed out for change.
template <class T>
T Named(const std::map<std::string, T, std::less<>>& names, const std::string& word, const char* what) {
    const auto found = names.find(word);
    if (found == names.end()) {
        std::string known;
        for (const auto& [name, value] : names) {
            known += " " + name;
        }
        throw BadLine("'" + word + "' is no " + what + "; known:" + known);
    }
    return found->second;
}

using Setter = std::function<void(Player&, const std::string&)>;

// Wraps a bool setter of Player so that it takes the recipe's word. The word is parsed when the
// setter is called, so a bad value is reported for the line that holds it.
Setter Flag(void (Player::*set)(bool)) {
    return [set](Player& player, const std::string& value) { (player.*set)(Bool(value)); };
}
// The same for int setters. Int checks the form of the number but not its range, so negative
// values are passed on to the setter.
Setter Number(void (Player::*set)(int)) {
    return [set](Player& player, const std::string& value) { (player.*set)(Int(value)); };
}

// The table behind each 'profile NAME VALUE' line and behind the pairs of 'quests'. It is built on
// the first call and kept. A name missing here is refused with the list of known ones, so a new
// profile value needs an entry before recipes can use it.
const std::map<std::string, Setter, std::less<>>& ProfileSetters() {
    static const std::map<std::string, Setter, std::less<>> setters{
        {"CurrentState",
         [](Player& player, const std::string& value) {
             // CurrentState is an enum, so it gets its own table of names instead of Flag or
             // Number.
             static const std::map<std::string, Player::SessionState, std::less<>> states{
                 {"MainMenu", Player::SessionState::MainMenu},
                 {"Campaign", Player::SessionState::Campaign},
                 {"Scenario", Player::SessionState::Scenario}};
             player.SetCurrentState(Named(states, value, "session state"));
         }},
        {"ScenariosUnlockAnimation", Flag(&Player::SetScenariosUnlockAnimation)},
        {"StarCoins", Number(&Player::SetStarCoins)},
        {"Consul", Number(&Player::SetConsul)},
        {"CardPacks", Number(&Player::SetCardPacks)},
        {"SimpleGraphic", Flag(&Player::SetSimpleGraphic)},
        {"MusicEnabled", Flag(&Player::SetMusicEnabled)},
        {"SfxEnabled", Flag(&Player::SetSfxEnabled)},
        {"GDPRAccepted", Flag(&Player::SetGDPRAccepted)},
        {"NoAds", Flag(&Player::SetNoAds)},
        {"IsApplicationRated", Flag(&Player::SetIsApplicationRated)},
        {"IsApplicationLiked", Flag(&Player::SetIsApplicationLiked)},
        {"FBFirstLogin", Flag(&Player::SetFBFirstLogin)},
        {"UnclesMoneyUsed", Flag(&Player::SetUnclesMoneyUsed)},
        {"FoldedPathQueued", Flag(&Player::SetFoldedPathQueued)},
        {"TotalTurns", Number(&Player::SetTotalTurns)},
        {"TotalMoneyIncome", Number(&Player::SetTotalMoneyIncome)},
        {"TotalMoneySpend", Number(&Player::SetTotalMoneySpend)},
        {"FactionIncome", Number(&Player::SetFactionIncome)},
        {"MoneyFromOil", Number(&Player::SetMoneyFromOil)},
        {"AllAudienceCount", Number(&Player::SetAllAudienceCount)},
        {"YesAnswers", Number(&Player::SetYesAnswers)},
        {"NoAnswers", Number(&Player::SetNoAnswers)},
        {"TotalBribes", Number(&Player::SetTotalBribes)},
        {"TotalJails", Number(&Player::SetTotalJails)},
        {"SecurityHired", Number(&Player::SetSecurityHired)},
        {"SecurityKilled", Number(&Player::SetSecurityKilled)},
        {"MayorsHired", Number(&Player::SetMayorsHired)},
        {"PopularPassionsAccepted", Number(&Player::SetPopularPassionsAccepted)},
        {"PopularPassionsDeclined", Number(&Player::SetPopularPassionsDeclined)},
        {"RevoltsCrushed", Number(&Player::SetRevoltsCrushed)},
        {"RevoltsSucceded", Number(&Player::SetRevoltsSucceded)},
        {"Revolutions", Number(&Player::SetRevolutions)},
        {"Plagues", Number(&Player::SetPlagues)},
        {"Cataclysms", Number(&Player::SetCataclysms)},
        {"OilDerricks", Number(&Player::SetOilDerricks)},
        {"OilDerricksOuter", Number(&Player::SetOilDerricksOuter)},
        {"Banks", Number(&Player::SetBanks)},
        {"BanksOuter", Number(&Player::SetBanksOuter)},
        {"Agitprops", Number(&Player::SetAgitprops)},
        {"AgitpropsOuter", Number(&Player::SetAgitpropsOuter)},
        {"Jails", Number(&Player::SetJails)},
        {"JailsOuter", Number(&Player::SetJailsOuter)},
        {"RegionsInvaded", Number(&Player::SetRegionsInvaded)},
        {"RegionsLeaved", Number(&Player::SetRegionsLeaved)},
        {"CardBattles", Number(&Player::SetCardBattles)},
        {"CardBattlesWon", Number(&Player::SetCardBattlesWon)},
        {"DamageDealtToHeroes", Number(&Player::SetDamageDealtToHeroes)},
        {"ConsulUsed", Number(&Player::SetConsulUsed)},
        {"BestInvasion", Number(&Player::SetBestInvasion)},
        {"LongestRule", Number(&Player::SetLongestRule)},
        {"BrokerLevel", Number(&Player::SetBrokerLevel)},
        {"BrokerIncome", Number(&Player::SetBrokerIncome)},
        {"AvatarTop", Number(&Player::SetAvatarTop)},
        {"AvatarCenter", Number(&Player::SetAvatarCenter)},
        {"AvatarBottom", Number(&Player::SetAvatarBottom)},
        {"AvatarSkinColor", Number(&Player::SetAvatarSkinColor)},
        {"AudienceTutorialStep", Number(&Player::SetAudienceTutorialStep)},
        {"HomeInvasionTutorialStep", Number(&Player::SetHomeInvasionTutorialStep)},
        {"HomeInvasionTutorialEnabled", Flag(&Player::SetHomeInvasionTutorialEnabled)},
        {"WarTutorialStep", Number(&Player::SetWarTutorialStep)},
        {"WarTutorialEnabled", Flag(&Player::SetWarTutorialEnabled)},
        {"MapTutorialEnabled", Flag(&Player::SetMapTutorialEnabled)},
        {"RegionWarningTutorialEnabled", Flag(&Player::SetRegionWarningTutorialEnabled)},
        {"RedCrossesTutorialEnabled", Flag(&Player::SetRedCrossesTutorialEnabled)},
        {"GreenCrossesTutorialEnabled", Flag(&Player::SetGreenCrossesTutorialEnabled)},
        {"ConstructionTutorialEnabled", Flag(&Player::SetConstructionTutorialEnabled)},
        {"SecurityTutorialEnabled", Flag(&Player::SetSecurityTutorialEnabled)},
        {"MayorTutorialEnabled", Flag(&Player::SetMayorTutorialEnabled)},
        {"CataclysmTutorialEnabled", Flag(&Player::SetCataclysmTutorialEnabled)},
        {"EpidemicTutorialEnabled", Flag(&Player::SetEpidemicTutorialEnabled)},
        {"QuestsTutorialEnabled", Flag(&Player::SetQuestsTutorialEnabled)},
        {"NeedJailTutorialEnabled", Flag(&Player::SetNeedJailTutorialEnabled)},
        {"FactionJailedTutorialEnabled", Flag(&Player::SetFactionJailedTutorialEnabled)},
        {"RebellionTutorialEnabled", Flag(&Player::SetRebellionTutorialEnabled)},
        {"AttemptTutorialEnabled", Flag(&Player::SetAttemptTutorialEnabled)},
        {"AutobattleTutorialEnabled", Flag(&Player::SetAutobattleTutorialEnabled)},
        {"WonWarTutorialEnabled", Flag(&Player::SetWonWarTutorialEnabled)},
        {"LostWarTutorialEnabled", Flag(&Player::SetLostWarTutorialEnabled)},
        {"BrokersBoardTutorialEnabled", Flag(&Player::SetBrokersBoardTutorialEnabled)},
        {"BattleHints", Flag(&Player::SetBattleHints)},
        {"ArmyHints", Flag(&Player::SetArmyHints)},
        {"ManageHints", Flag(&Player::SetManageHints)},
    };
    return setters;
}

// Named finds the setter, which is then called with the value: "StarCoins" and "50" end in
// player.SetStarCoins(50). An unknown name throws before the player is touched.
void SetProfileValue(Player& player, const std::string& name, const std::string& value) {
    Named(ProfileSetters(), name, "profile value")(player, value);
}

// Saves one level for the cards a player has from the start. For "starting 2 except A B" the cards
// of types A and B are passed over and the other starting cards get level 2.
void StartingCards(Player& player, const Words& args) {
    // The third word, if there is one, must be "except"; a bare "except" with no types after it is
    // accepted and leaves nothing out.
    if (args.size() < 2 || args[0] != "starting" || (args.size() > 2 && args[2] != "except")) {
        throw BadLine("'cards' takes: starting LEVEL [except TYPE...]");
    }
    const int level = Int(args[1]);
    // The types begin at the fourth word. The minimum keeps the start within the list: with two
    // words it is 2, which is the end, so the list stays empty.
    std::vector<std::string> except(args.begin() + std::min<std::size_t>(3, args.size()), args.end());
    for (const CardData& card : CardsLibrary::Cards()) {
        const bool excepted = std::find(except.begin(), except.end(), CardTypeName(card.Type)) != except.end();
        // Tokens are left out even when they are marked as available on start.
        if (card.AvailableOnStart && !card.IsToken && !excepted) {
            player.SaveCardLevel(card, level);
        }
    }
}

// The day's quests as the quest manager writes them: dated the day a headless run starts on,
// so the run keeps them instead of drawing new ones.
void TodaysQuests(Player& player, const Words& args) {
    // Three ids alone are fine, and so are five words, which is one pair; with four words a name
    // would be left without its value.
    if (args.size() < 3 || (args.size() - 3) % 2 != 0) {
        throw BadLine("'quests' takes three quest ids, then pairs of profile NAME VALUE");
    }
    // Static, so the clock outlives the manager that is built on it in each call.
    static const app::GameClock clock = app::GameClock::AtDefaultStart();
    QuestManager manager(clock);
    for (std::size_t slot = 0; slot < 3; ++slot) {
        const std::optional<QuestData> data = QuestsLibrary::FindData(Int(args[slot]));
        if (!data) {
            // Thrown before SaveProgress, so a wrong id in any of the three slots leaves the new
            // quests unsaved.
            throw BadLine("no quest has the id " + args[slot]);
        }
        manager.Quests[slot] = std::make_unique<Quest>(*data);
        manager.Quests[slot]->Preset();
    }
    // The pairs are set after all three quests are preset and before the check below, so a recipe
    // can hold quests whose progress comes from a change made after the draw. They go into the
    // same profile as 'profile' lines and stay changed there.
    for (std::size_t i = 3; i < args.size(); i += 2) {
        SetProfileValue(player, args[i], args[i + 1]);
    }
    // Without pairs nothing has changed since Preset, so the check is left out.
    if (args.size() > 3) {
        manager.CheckQuests();
    }
    // Has to stand before Update, which would otherwise not find today's date and could draw other
    // quests over the three chosen.
    manager.Date = platform::DateTime::Now(clock).Date();
    // Takes the hour of this draw; with quests held and today's date it draws nothing.
    manager.Update();
    manager.SaveProgress();
}

// The way session steps reach the game being made. It turns a forgotten 'session new', or a step
// placed after 'session save', into an error for that line instead of a null dereference.
GameSession& Session() {
    if (GameSession::Current() == nullptr) {
        throw BadLine("no saved game is being made: 'session new' first");
    }
    return *GameSession::Current();
}

// The region the faction, trouble and event steps work on: the one chosen by 'session region', or
// the home region while none is chosen. The choice holds for the following steps, so 'session
// region' has to come before those it is meant for.
Region& ActiveRegion() {
    GameSession& session = Session();
    return session.ActiveRegion != nullptr ? *session.ActiveRegion : session.World().Home();
}

// Takes the faction's place in the active region's list, counted from 0, which is not its Id.
Faction& FactionAt(const std::string& word) {
    const int index = Int(word);
    auto& factions = ActiveRegion().Factions;
    // The test for a negative number comes first, because -1 cast to size_t would become a huge
    // index.
    if (index < 0 || static_cast<std::size_t>(index) >= factions.size()) {
        throw BadLine("no faction has the place " + word + " (0 to " + std::to_string(factions.size() - 1) + ")");
    }
    return *factions[static_cast<std::size_t>(index)];
}

// The first region beside the capital, taken by the player.
Region& NeighbourTaken(World& world) {
    // Takes the first available region in the world's order and invades it before handing it back,
    // so a second call picks another one. With none available the home region is the answer.
    for (Region& region : world.Regions) {
        if (region.State == Region::States::Available) {
            region.Invade();
            return region;
        }
    }
    return world.Home();
}

// Runs one 'session' step, chosen by its first word together with the exact number of words. A
// known step with too few or too many words matches no branch and ends in the error at the bottom.
// The branches change the current session directly, and what they change reaches the disk with
// 'session save'.
void SessionStep(const Words& args) {
    const std::string what = args.empty() ? "" : args[0];
    const std::size_t count = args.size();
    if (what == "new" && count == 1) {
        // Replaces a session that is still being made; what was not saved of it is dropped.
        GameSession::SetCurrent(std::make_unique<GameSession>());
    } else if (what == "new" && count == 3 && args[1] == "scenario") {
        // As the menu starts one: the scenario's world, then its start.
        const Scenario* scenario = Scenarios::FindScenario(Int(args[2]));
        if (scenario == nullptr) {
            throw BadLine("no scenario has the id " + args[2]);
        }
        // The session is made current before OnStart runs, so code called from there finds it
        // through GameSession::Current as well.
        GameSession::SetCurrent(std::make_unique<GameSession>(scenario));
        if (scenario->OnStart) {
            scenario->OnStart(*GameSession::Current());
        }
    } else if (what == "save" && count == 1) {
        const bool saved = Session().Save();
        // Cleared whether or not the save worked. WriteRecipeFile takes a session that is still
        // current at the end for one that was never saved, and later session steps need a new
        // 'session new'.
        GameSession::SetCurrent(nullptr);
        if (!saved) {
            throw BadLine("the saved game could not be written");
        }
    } else if (what == "invade-all" && count == 1) {
        for (Region& region : Session().World().Regions) {
            // Regions already owned, such as those taken by an earlier step, are not invaded a
            // second time.
            if (region.State != Region::States::Owned) {
                region.Invade();
            }
        }
    } else if (what == "region" && count == 2) {
        World& world = Session().World();
        // Points into the session's own world, so the pointer holds as long as that session does.
        // Another word throws from inside the expression, before ActiveRegion is assigned.
        Session().ActiveRegion = args[1] == "home" ? &world.Home()
                                 : args[1] == "neighbour-taken"
                                     ? &NeighbourTaken(world)
                                     : throw BadLine("'session region' takes home or neighbour-taken");
    } else if (what == "state" && count == 2) {
        // The names a recipe may use for the screen the saved game is on; a state that is not in
        // this table cannot be set from a recipe.
        static const std::map<std::string, GameSession::States, std::less<>> states{
            {"Map", GameSession::States::Map},       {"Audience", GameSession::States::Audience},
            {"Question", GameSession::States::Question}, {"Report", GameSession::States::Report},
            {"Result", GameSession::States::Result}, {"Army", GameSession::States::Army},
            {"BrokersBoard", GameSession::States::BrokersBoard}};
        Session().State = Named(states, args[1], "screen");
    } else if (what == "money" && count == 2) {
        Session().SetMoney(Int(args[1]));
    } else if (what == "army-rest" && count == 2) {
        Session().ArmyRest = Int(args[1]);
    } else if (what == "battles" && count == 2) {
        Session().BattlesCount = Int(args[1]);
    } else if (what == "turns" && count == 2) {
        Session().SetTurns(Int(args[1]));
    } else if (what == "reputation" && count == 3) {
        // "all" sets the same value for each faction of the active region; otherwise the word is a
        // place in its list. Other regions keep their reputations, so they need their own 'session
        // region' first.
        if (args[1] == "all") {
            for (const auto& faction : ActiveRegion().Factions) {
                faction->SetReputation(Int(args[2]));
            }
        } else {
            FactionAt(args[1]).SetReputation(Int(args[2]));
        }
    } else if (what == "trouble" && count == 3) {
        static const std::map<std::string, FactionTrouble::Types, std::less<>> types{
            {"Plot", FactionTrouble::Types::Plot}, {"War", FactionTrouble::Types::War},
            {"Attempt", FactionTrouble::Types::Attempt}};
        // Replaces whatever trouble the faction had, so of two such steps for the same faction the
        // later one counts.
        FactionAt(args[1]).ActiveTrouble = FactionTrouble(Named(types, args[2], "trouble"));
    } else if (what == "jailed" && count == 3) {
        // Straight into the field, as a saved game holds it: 0 is a term that ends this turn.
        FactionAt(args[1]).Jailed = Int(args[2]);
    } else if (what == "region-trouble" && count == 2) {
        static const std::map<std::string, RegionTrouble::Types, std::less<>> types{
            {"Cataclysm", RegionTrouble::Types::Cataclysm}, {"Plague", RegionTrouble::Types::Plague}};
        ActiveRegion().SetActiveTrouble(RegionTrouble(Named(types, args[1], "region trouble")));
    } else if (what == "event" && (count == 2 || count == 3)) {
        static const std::map<std::string, RegionEvent::Types, std::less<>> types{
            {"PopularPassion", RegionEvent::Types::PopularPassion},
            {"War", RegionEvent::Types::War},
            {"Cataclysm", RegionEvent::Types::Cataclysm},
            {"Plague", RegionEvent::Types::Plague},
            {"AssassinationWarning", RegionEvent::Types::AssassinationWarning},
            {"PlotWarning", RegionEvent::Types::PlotWarning},
            {"Assassination", RegionEvent::Types::Assassination},
            {"Sabotage", RegionEvent::Types::Sabotage},
            {"WarVictory", RegionEvent::Types::WarVictory},
            {"OverflowWarning", RegionEvent::Types::OverflowWarning},
            {"WarStarted", RegionEvent::Types::WarStarted},
            {"WarDefeat", RegionEvent::Types::WarDefeat}};
        // The recipe gives the faction's place, but an event holds its Id, so the place is
        // translated here. With no third word the event concerns the whole region.
        const int faction = count == 3 ? FactionAt(args[2]).Id : RegionEvent::WHOLE_REGION;
        // Events are added to the end, so several steps pile up in the order of the recipe, and
        // the same event can be there twice.
        ActiveRegion().Events.push_back(RegionEvent(Named(types, args[1], "region event"), faction));
    } else if (what == "missile-hit" && count == 1) {
        World& world = Session().World();
        // The first region still available is the origin and the home region the target. The hit
        // is recorded without launching anything, and one step adds one hit. After 'session
        // invade-all' there may be no origin left, which is reported below.
        for (const Region& region : world.Regions) {
            if (region.State == Region::States::Available) {
                Missile hit;
                hit.Origin = region.ViewId();
                hit.Target = world.Home().ViewId();
                Session().HitMissiles.push_back(hit);
                return;
            }
        }
        throw BadLine("no free region to send the missile from");
    } else if (what == "value" && count == 4) {
        const std::string& type = args[2];
        const std::string& value = args[3];
        // The type word decides which kind of SerializableValue is stored under the key, so the
        // same number can be kept as an int or as a byte.
        if (type == "bool") {
            Session().AddValue(args[1], SerializableValue(Bool(value)));
        } else if (type == "int") {
            Session().AddValue(args[1], SerializableValue(std::int32_t{Int(value)}));
        } else if (type == "byte" && Int(value) >= 0 && Int(value) <= 255) {
            Session().AddValue(args[1], SerializableValue(static_cast<std::uint8_t>(Int(value))));
        } else {
            throw BadLine("'session value' takes KEY, bool, int or byte, and the value");
        }
    } else {
        throw BadLine("unknown session step '" + what + "' or wrong arguments");
    }
}

// Splits at any run of whitespace, so indentation, tabs and a trailing carriage return do no harm.
// There is no quoting, so a name or value cannot contain a space. A blank line gives an empty
// list.
Words Split(const std::string& line) {
    std::istringstream stream(line);
    Words words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

}  // namespace

namespace {

// Deep enough for any sensible chain of includes, short of a loop.
constexpr int kMaxIncludeDepth = 8;

// Runs the steps of one file; answers what is wrong, "" when every step ran.
std::string RunSteps(const std::string& path, Player& player, int depth) {
    // Calls itself for includes with the same player, while the session is shared through
    // GameSession::Current. An included file can therefore start a session that the including file
    // goes on with. It stops at the first bad line, and the steps before it have already taken
    // effect.
    std::ifstream file(path);
    if (!file) {
        return path + ": cannot read the recipe";
    }
    int number = 0;
    for (std::string line; std::getline(file, line);) {
        // Counted before blank lines and remarks are skipped, so the number in an error is the one
        // an editor shows.
        ++number;
        const Words words = Split(line);
        // A '#' starts a remark only at the beginning of the first word; further along the line it
        // is an ordinary argument and makes most steps fail.
        if (words.empty() || words[0].starts_with('#')) {
            continue;
        }
        const Words args(words.begin() + 1, words.end());
        try {
            if (words[0] == "include" && args.size() == 1) {
                // The file given to WriteRecipeFile has depth 0, so files down to depth 8 are read
                // and an include in one of those is refused. A file that includes itself ends here
                // with an error instead of exhausting the stack.
                if (depth == kMaxIncludeDepth) {
                    throw BadLine("includes go deeper than " + std::to_string(kMaxIncludeDepth) + " files");
                }
                // The name is taken relative to the folder of the including file, not the working
                // directory, and without its ending: "include base" in recipes/a.txt reads
                // recipes/base.txt.
                const std::string included =
                    (std::filesystem::path(path).parent_path() / (args[0] + ".txt")).string();
                // Passed on unchanged, because it already names the included file and the line in
                // it.
                if (std::string error = RunSteps(included, player, depth + 1); !error.empty()) {
                    return error;
                }
            } else if (words[0] == "profile" && args.size() == 2) {
                SetProfileValue(player, args[0], args[1]);
            } else if (words[0] == "cards") {
                // The number of words is not checked here for cards, quests and session; those
                // functions check it themselves and say what they take.
                StartingCards(player, args);
            } else if (words[0] == "quests") {
                TodaysQuests(player, args);
            } else if (words[0] == "session") {
                SessionStep(args);
            } else {
                throw BadLine("unknown step '" + words[0] + "' or wrong arguments");
            }
        } catch (const BadLine& bad) {
            // Catches BadLine alone; other exceptions, such as a failed allocation, leave the
            // function.
            return path + ":" + std::to_string(number) + ": " + bad.what();
        }
    }
    return "";
}

}  // namespace

// Answers "" on success and otherwise what went wrong. The recipe is applied on top of the profile
// that LoadFromFile brings in, so values it does not mention keep what was loaded. The player is
// installed as the real one before any step runs.
std::string WriteRecipeFile(const std::string& path) {
    Player::SetRealPlayer(std::make_unique<Player>());
    Player& player = Player::RealPlayer();
    player.LoadFromFile();
    if (std::string error = RunSteps(path, player, 0); !error.empty()) {
        // The session is held globally, so a half-made one is dropped here rather than left
        // current for the caller. The profile is not written in this case, but a game that
        // 'session save' already wrote stays.
        GameSession::SetCurrent(nullptr);
        return error;
    }
    // A recipe that forgets 'session save' would otherwise end as a success with no saved game
    // from its last session. It is checked before the profile is written.
    if (GameSession::Current() != nullptr) {
        GameSession::SetCurrent(nullptr);
        return path + ": a saved game was started but not saved ('session save')";
    }
    return player.SaveToFile(true) ? "" : path + ": the profile could not be written";
}

}  // namespace Alpha::test
