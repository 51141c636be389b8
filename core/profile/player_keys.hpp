#pragma once

// The keys of the player profile's key tree with their defaults and how their setters
// behave. The spellings are what stored profile files contain ("Player.SxfEnabled",
// "Stats.RevoltsSucceded"): they are never to be corrected.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Alpha {

enum class ProfileSetter {
    // Stores and marks the profile changed.
    Plain,
    // Marks the profile changed when the value differs from the current one (an absent key
    // counts as its default), and stores when the profile is then marked changed.
    Compare,
    // Stores without marking the profile changed.
    StoreOnly,
};

// How a statistic's setter advances its achievements, before it stores the new value.
enum class AchievementAdvance {
    None,
    ByIncrease,  // by the new value minus the current one
    ByOne,       // by 1, whatever the value
};

template <typename T>
struct ProfileKey {
    std::string_view Path;
    T Default;
    ProfileSetter Setter;
    // Read once, then served from the profile's cache, which its setter keeps up to date.
    bool Cached = false;
    AchievementAdvance Advance = AchievementAdvance::None;
    std::array<std::string_view, 2> Achievements{};
};

namespace PlayerKeys {

using Int = ProfileKey<std::int32_t>;
using Flag = ProfileKey<bool>;
using Long = ProfileKey<std::int64_t>;
using enum ProfileSetter;

// Lifetime statistics: plain setters, default 0.
constexpr Int Stat(std::string_view path, std::int32_t defaultValue = 0) {
    return {path, defaultValue, Plain};
}
constexpr Int StatAdvancing(std::string_view path, AchievementAdvance advance,
                            std::array<std::string_view, 2> achievements) {
    return {path, 0, Plain, false, advance, achievements};
}
// Tutorial flags are true while the tutorial is still to be shown.
constexpr Flag TutorialFlag(std::string_view path) {
    return {path, true, Compare, true};
}
constexpr Int TutorialStep(std::string_view path) {
    return {path, 0, Compare, true};
}
constexpr Flag Hint(std::string_view path) {
    return {path, true, Compare};
}

// Settings and one-time flags.
inline constexpr Int CurrentState{"Session.State", 0, Plain};
inline constexpr Flag ScenariosUnlockAnimation{"Scenarios.Unlock", true, Plain};
// Coins and consuls have setters of their own (see Player); their defaults live there.
inline constexpr std::string_view StarCoins = "Player.Coins";
inline constexpr std::string_view Consul = "Player.Consul";
inline constexpr Int CardPacks{"Player.CardPacks", 0, Plain};
inline constexpr Flag SimpleGraphic{"Player.SimpleGraphic", false, Plain, true};
inline constexpr Flag MusicEnabled{"Player.MusicEnabled", true, Compare};
inline constexpr Flag SfxEnabled{"Player.SxfEnabled", true, Compare};
inline constexpr Flag GDPRAccepted{"Player.GDPRAccepted", false, StoreOnly};
// The free edition's ads switched off for good.
inline constexpr Flag NoAds{"Player.NoAds", false, Plain};
inline constexpr Flag IsApplicationRated{"Game.IsRated", false, Compare};
inline constexpr Flag IsApplicationLiked{"Game.IsLiked", false, Compare};
inline constexpr Flag FBFirstLogin{"Stats.FBFirstLogin", true, Plain};
inline constexpr Flag UnclesMoneyUsed{"NoMoney.FirstTime", false, Plain};
inline constexpr Int Analytics_LastGameSessionNumber{"Analytics.LastGameSessionNumber", 0, Compare};
inline constexpr Flag FoldedPathQueued{"Crosspromo.FoldedPath", true, Compare};
inline constexpr Long InGameTicks{"Player.InGameTicks", 0, Plain};
// 0 until the first read, which stores the current time.
inline constexpr Long FirstStartTimeStamp{"Player.FirstStartTimeStamp", 0, Plain};

// Lifetime statistics.
inline constexpr Int TotalTurns = Stat("Stats.Turns");
inline constexpr Int TotalMoneyIncome =
    StatAdvancing("Stats.TotalMoneyIncome", AchievementAdvance::ByIncrease, {"RichMan", "Fabulously"});
inline constexpr Int TotalMoneySpend =
    StatAdvancing("Stats.MoneySpend", AchievementAdvance::ByIncrease, {"Overbudget"});
inline constexpr Int FactionIncome = Stat("Stats.FactionIncome");
inline constexpr Int MoneyFromOil =
    StatAdvancing("Stats.MoneyFromOil", AchievementAdvance::ByIncrease, {"TexasTee"});
inline constexpr Int AllAudienceCount = Stat("Stats.AllAudience");
inline constexpr Int YesAnswers = Stat("Stats.YesAnswers");
inline constexpr Int NoAnswers = StatAdvancing("Stats.NoAnswers", AchievementAdvance::ByOne, {"Unyielding"});
inline constexpr Int TotalBribes = Stat("Stats.TotalBribes");
inline constexpr Int TotalJails = Stat("Stats.TotalJails");
inline constexpr Int SecurityHired = Stat("Stats.SecurityHired");
inline constexpr Int SecurityKilled = Stat("Stats.SecurityKilled");
inline constexpr Int MayorsHired = Stat("Stats.MayorsHired");
inline constexpr Int PopularPassionsAccepted = Stat("Stats.PopularPassionsAccepted");
inline constexpr Int PopularPassionsDeclined = Stat("Stats.PopularPassionsDeclined");
inline constexpr Int RevoltsCrushed =
    StatAdvancing("Stats.RevoltsCrushed", AchievementAdvance::ByOne, {"Victory"});
inline constexpr Int RevoltsSucceded = Stat("Stats.RevoltsSucceded");
inline constexpr Int Revolutions = Stat("Stats.Revolutions");
inline constexpr Int Plagues = Stat("Stats.Plagues");
inline constexpr Int Cataclysms = Stat("Stats.Cataclysms");
inline constexpr Int OilDerricks = Stat("Stats.OilDerricks");
inline constexpr Int OilDerricksOuter = Stat("Stats.OilDerricksOuter");
inline constexpr Int Banks = Stat("Stats.Banks");
inline constexpr Int BanksOuter = Stat("Stats.BanksOuter");
inline constexpr Int Agitprops = Stat("Stats.Agitprops");
inline constexpr Int AgitpropsOuter = Stat("Stats.AgitpropsOuter");
inline constexpr Int Jails = Stat("Stats.Jails");
inline constexpr Int JailsOuter = Stat("Stats.JailsOuter");
inline constexpr Int RegionsInvaded = Stat("Stats.RegionsInvaded");
inline constexpr Int RegionsLeaved = Stat("Stats.RegionsLeaved");
inline constexpr Int CardBattles = Stat("Stats.CardBattles");
inline constexpr Int CardBattlesWon =
    StatAdvancing("Stats.CardBattlesWon", AchievementAdvance::ByOne, {"LuckyOne"});
inline constexpr Int DamageDealtToHeroes = Stat("Stats.DamageDealtToHeroes");
inline constexpr Int ConsulUsed = Stat("Stats.ConsulUsed");
inline constexpr Int BestInvasion = Stat("Stats.BestInvasion", 1);
inline constexpr Int LongestRule = Stat("Stats.LongestRule");

// Brokers board and avatar.
inline constexpr Int BrokerLevel{"Broker.Level", 0, Plain};
inline constexpr Int BrokerIncome{"Broker.Income", 0, Plain};
// -1 until the first read, which stores the current time.
inline constexpr Long BrokerLastUse{"Broker.LastUse", -1, Plain};
inline constexpr Int AvatarTop{"Avatar.Top", 2, Compare};
inline constexpr Int AvatarCenter{"Avatar.Center", 25, Compare};
inline constexpr Int AvatarBottom{"Avatar.Bottom", 0, Compare};
inline constexpr Int AvatarSkinColor{"Avatar.SkinColor", 0, Compare};

// Tutorials and hints.
inline constexpr Int AudienceTutorialStep = TutorialStep("Player.Tutorial.Audience");
inline constexpr Int HomeInvasionTutorialStep = TutorialStep("Player.Tutorial.HomeInvasionStep");
inline constexpr Int WarTutorialStep = TutorialStep("Player.Tutorial.War");
inline constexpr Flag MapTutorialEnabled = TutorialFlag("Player.Tutorial.Map");
inline constexpr Flag RegionWarningTutorialEnabled = TutorialFlag("Player.Tutorial.RegionWarning");
inline constexpr Flag RedCrossesTutorialEnabled = TutorialFlag("Player.Tutorial.RedCrosses");
inline constexpr Flag GreenCrossesTutorialEnabled = TutorialFlag("Player.Tutorial.GreenCrosses");
inline constexpr Flag ConstructionTutorialEnabled = TutorialFlag("Player.Tutorial.Construction");
inline constexpr Flag SecurityTutorialEnabled = TutorialFlag("Player.Tutorial.Security");
inline constexpr Flag MayorTutorialEnabled = TutorialFlag("Player.Tutorial.Mayor");
inline constexpr Flag CataclysmTutorialEnabled = TutorialFlag("Player.Tutorial.Cataclysm");
inline constexpr Flag EpidemicTutorialEnabled = TutorialFlag("Player.Tutorial.Epidemic");
inline constexpr Flag QuestsTutorialEnabled = TutorialFlag("Player.Tutorial.Quests");
inline constexpr Flag NeedJailTutorialEnabled = TutorialFlag("Player.Tutorial.NeedJail");
inline constexpr Flag FactionJailedTutorialEnabled = TutorialFlag("Player.Tutorial.FactionJailed");
inline constexpr Flag RebellionTutorialEnabled = TutorialFlag("Player.Tutorial.Rebellion");
inline constexpr Flag AttemptTutorialEnabled = TutorialFlag("Player.Tutorial.Attempt");
inline constexpr Flag AutobattleTutorialEnabled = TutorialFlag("Player.Tutorial.Autobattle");
inline constexpr Flag WonWarTutorialEnabled = TutorialFlag("Player.Tutorial.WonWar");
inline constexpr Flag LostWarTutorialEnabled = TutorialFlag("Player.Tutorial.LostWar");
inline constexpr Flag BrokersBoardTutorialEnabled = TutorialFlag("Player.Tutorial.StockMarket");
inline constexpr Flag BattleHints = Hint("Player.BattleHints");
inline constexpr Flag ArmyHints = Hint("Player.ArmyHints");
inline constexpr Flag ManageHints = Hint("Player.ManageHints");

// Keys that the game-services entries keep in the tree through Player::DataRoot(): read when
// an entry is made, written with create true on every change, never marking the profile
// changed. An achievement's lasting value (Int32, default 0), a one-session achievement's
// session value (Int32) and a leaderboard's score (Int64, default 0).
inline std::string AchievementKey(std::string_view name) {
    return "Achievement." + std::string(name);
}
inline std::string AchievementSessionKey(std::string_view name) {
    return "Achievement.OneSession." + std::string(name);
}
inline std::string LeaderboardKey(std::string_view key) {
    return "Leaderboards." + std::string(key);
}

// The tutorial flags that SkipTutorial switches off and ResetTutorial on in one sweep; the
// other tutorials they touch (map, region warning, audience, home invasion, war,
// autobattle) they handle by name.
inline constexpr std::array<Flag, 15> SkippedTutorialFlags = {
    RedCrossesTutorialEnabled,    GreenCrossesTutorialEnabled, ConstructionTutorialEnabled,
    SecurityTutorialEnabled,      MayorTutorialEnabled,        CataclysmTutorialEnabled,
    EpidemicTutorialEnabled,      QuestsTutorialEnabled,       NeedJailTutorialEnabled,
    FactionJailedTutorialEnabled, RebellionTutorialEnabled,    AttemptTutorialEnabled,
    WonWarTutorialEnabled,        LostWarTutorialEnabled,      BrokersBoardTutorialEnabled,
};

}  // namespace PlayerKeys

}  // namespace Alpha
