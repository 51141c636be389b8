#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Alpha {

// The game's achievements by name, and the platform identifier of each. The identifiers are
// configuration issued by the game service; here they are plain placeholders, which the
// desktop's stand-in service accepts like any other.
struct Achievements {
    static constexpr const char* Favorite = "Favorite";
    static constexpr const char* Mediator = "Mediator";
    static constexpr const char* Tyrant = "Tyrant";
    static constexpr const char* Visionary = "Visionary";
    static constexpr const char* Righteous = "Righteous";
    static constexpr const char* Straight = "Straight";
    static constexpr const char* Oligarch = "Oligarch";
    static constexpr const char* Militaristic = "Militaristic";
    static constexpr const char* Freedom = "Freedom";
    static constexpr const char* Risk = "Risk";
    static constexpr const char* RichMan = "RichMan";
    static constexpr const char* GoodBadCop = "GoodBadCop";
    static constexpr const char* Overbudget = "Overbudget";
    static constexpr const char* Unyielding = "Unyielding";
    static constexpr const char* Monarch = "Monarch";
    static constexpr const char* Anarchist = "Anarchist";
    static constexpr const char* Patriot = "Patriot";
    static constexpr const char* Fabulously = "Fabulously";
    static constexpr const char* Conqueror = "Conqueror";
    static constexpr const char* Brain = "Brain";
    static constexpr const char* Performer = "Performer";
    static constexpr const char* Adored = "Adored";
    static constexpr const char* Orvan = "Orvan";
    static constexpr const char* Untouchable = "Untouchable";
    static constexpr const char* TrueLeader = "TrueLeader";
    static constexpr const char* Victory = "Victory";
    static constexpr const char* StoneWall = "StoneWall";
    static constexpr const char* Punisher = "Punisher";
    static constexpr const char* OilKing = "OilKing";
    static constexpr const char* Armageddon = "Armageddon";
    static constexpr const char* BlackGold = "BlackGold";
    static constexpr const char* TexasTee = "TexasTee";
    static constexpr const char* Invader = "Invader";
    static constexpr const char* Willpower = "Willpower";
    static constexpr const char* Manowner = "Manowner";
    static constexpr const char* Journalist = "Journalist";
    static constexpr const char* Backer = "Backer";
    static constexpr const char* LuckyOne = "LuckyOne";
    static constexpr const char* Researcher = "Researcher";
    static constexpr const char* Leader = "Leader";
    static constexpr const char* Starkeeper = "Starkeeper";
    static constexpr const char* Commander = "Commander";

    // The platform identifier of the achievement; none for a name that is not in the table.
    static std::optional<std::string> GetAchievementId(std::string_view achievementName);
};

// The game's leaderboard.
struct Leaderboards {
    // The platform identifier of the turns leaderboard.
    static constexpr const char* Turns = "regime.leaderboard.turns";
};

}  // namespace Alpha
