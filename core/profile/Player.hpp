#pragma once

#include "core/profile/PlayerFile.hpp"
#include "core/profile/PlayerKeyStore.hpp"
#include "core/profile/player_keys.hpp"
#include "platform/io/DateTime.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Clock;
}

namespace Alpha {

struct CardData;
class IQuestProgress;

// The player profile: everything the game remembers about the player across games and
// runs (settings, star coins and consuls, lifetime statistics, tutorial progress, avatar,
// card levels, completed scenarios, the brokers board). Its whole content is one key tree,
// saved as the file "player" through the safe-save layer; each property reads its key with
// the default and writes it the way player_keys.hpp gives (PlayerKeyStore), and the file
// is read and written by PlayerFile. One profile per run, RealPlayer(); only that one
// touches the file. Main thread only.
class Player {
public:
    static constexpr std::string_view FILE_NAME = PlayerFile::FILE_NAME;

    // The value of "Session.State".
    enum class SessionState : std::int32_t { MainMenu = 0, Campaign = 1, Scenario = 2 };

    Player() = default;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // The profile of the run, made empty (not loaded, not changed) on first use.
    static Player& RealPlayer();
    // Replaces the profile of the run; nullptr makes the next RealPlayer() a new one.
    static void SetRealPlayer(std::unique_ptr<Player> player);
    bool IsRealPlayer() const;

    // The source of the current time for the time stamps; nullptr restores the system clock.
    static void SetClock(const platform::Clock* clock);
    // Gives the quest manager whose progress every profile save writes first; empty when
    // there is none yet.
    static void SetQuestManager(std::function<IQuestProgress&()> questManager);

    // The whole stored content. The achievement and leaderboard entries keep their counters
    // here under the keys of PlayerKeys::AchievementKey, AchievementSessionKey and
    // LeaderboardKey, without marking the profile changed.
    DataTree& DataRoot() { return _keys.Tree(); }

    // Reads the file into the tree: the main file, or the old copy when the main one is
    // missing or fails; a damaged file is set aside so no later save overwrites it. When
    // the file system could not read a file, nothing is set aside and the profile is not
    // saved this run (the next start tries the files again). The profile is then loaded and
    // clean whatever the outcome, with its caches dropped.
    void LoadFromFile();
    // Saves the quests file and then the profile when this is the real, loaded profile and
    // it changed or force is given, unless the load could not read the files. Returns
    // whether the profile file was written; a failed write leaves the profile marked changed.
    bool SaveToFile(bool force);
    bool IsLoaded() const { return _isLoaded; }
    bool IsChanged() const { return dirty; }

    // Settings, currency and one-time flags.
    SessionState CurrentState() const { return static_cast<SessionState>(Get(PlayerKeys::CurrentState)); }
    void SetCurrentState(SessionState value) {
        Set(PlayerKeys::CurrentState, static_cast<std::int32_t>(value));
    }
    bool ScenariosUnlockAnimation() const { return Get(PlayerKeys::ScenariosUnlockAnimation); }
    void SetScenariosUnlockAnimation(bool value) { Set(PlayerKeys::ScenariosUnlockAnimation, value); }
    // Default GameConst::STARTING_COINS(). Setting raises CoinsChangedEvent with the new
    // count before storing it, when it differs or the profile was already changed.
    int StarCoins() const;
    void SetStarCoins(int value);
    // The stored count, plus the one the audience tutorial lends while its step is 1.
    // Setting raises ConsulChangedEvent with the value before storing it; during the
    // tutorial, setting the stored count again raises it without storing.
    int Consul() const;
    void SetConsul(int value);
    int CardPacks() const { return Get(PlayerKeys::CardPacks); }
    void SetCardPacks(int value) { Set(PlayerKeys::CardPacks, value); }
    bool SimpleGraphic() const { return Get(PlayerKeys::SimpleGraphic); }
    void SetSimpleGraphic(bool value) { Set(PlayerKeys::SimpleGraphic, value); }
    bool MusicEnabled() const { return Get(PlayerKeys::MusicEnabled); }
    void SetMusicEnabled(bool value) { Set(PlayerKeys::MusicEnabled, value); }
    bool SfxEnabled() const { return Get(PlayerKeys::SfxEnabled); }
    void SetSfxEnabled(bool value) { Set(PlayerKeys::SfxEnabled, value); }
    bool GDPRAccepted() const { return Get(PlayerKeys::GDPRAccepted); }
    void SetGDPRAccepted(bool value) { Set(PlayerKeys::GDPRAccepted, value); }
    bool NoAds() const { return Get(PlayerKeys::NoAds); }
    void SetNoAds(bool value) { Set(PlayerKeys::NoAds, value); }
    bool IsApplicationRated() const { return Get(PlayerKeys::IsApplicationRated); }
    void SetIsApplicationRated(bool value) { Set(PlayerKeys::IsApplicationRated, value); }
    bool IsApplicationLiked() const { return Get(PlayerKeys::IsApplicationLiked); }
    void SetIsApplicationLiked(bool value) { Set(PlayerKeys::IsApplicationLiked, value); }
    bool FBFirstLogin() const { return Get(PlayerKeys::FBFirstLogin); }
    void SetFBFirstLogin(bool value) { Set(PlayerKeys::FBFirstLogin, value); }
    bool UnclesMoneyUsed() const { return Get(PlayerKeys::UnclesMoneyUsed); }
    void SetUnclesMoneyUsed(bool value) { Set(PlayerKeys::UnclesMoneyUsed, value); }
    int Analytics_LastGameSessionNumber() const { return Get(PlayerKeys::Analytics_LastGameSessionNumber); }
    void SetAnalytics_LastGameSessionNumber(int value) {
        Set(PlayerKeys::Analytics_LastGameSessionNumber, value);
    }
    bool FoldedPathQueued() const { return Get(PlayerKeys::FoldedPathQueued); }
    void SetFoldedPathQueued(bool value) { Set(PlayerKeys::FoldedPathQueued, value); }
    // Total play time in ticks of 100 ns.
    std::int64_t InGameTicks() const { return Get(PlayerKeys::InGameTicks); }
    void SetInGameTicks(std::int64_t value) { Set(PlayerKeys::InGameTicks, value); }
    // UTC ticks of the first start; the first read stores the current time.
    std::int64_t FirstStartTimeStamp();

    // Lifetime statistics. The setters of TotalMoneyIncome, TotalMoneySpend and
    // MoneyFromOil advance their achievements by the increase, those of NoAnswers,
    // RevoltsCrushed and CardBattlesWon theirs by 1, before storing.
    int TotalTurns() const { return Get(PlayerKeys::TotalTurns); }
    void SetTotalTurns(int value) { Set(PlayerKeys::TotalTurns, value); }
    int TotalMoneyIncome() const { return Get(PlayerKeys::TotalMoneyIncome); }
    void SetTotalMoneyIncome(int value) { Set(PlayerKeys::TotalMoneyIncome, value); }
    int TotalMoneySpend() const { return Get(PlayerKeys::TotalMoneySpend); }
    void SetTotalMoneySpend(int value) { Set(PlayerKeys::TotalMoneySpend, value); }
    int FactionIncome() const { return Get(PlayerKeys::FactionIncome); }
    void SetFactionIncome(int value) { Set(PlayerKeys::FactionIncome, value); }
    int MoneyFromOil() const { return Get(PlayerKeys::MoneyFromOil); }
    void SetMoneyFromOil(int value) { Set(PlayerKeys::MoneyFromOil, value); }
    int AllAudienceCount() const { return Get(PlayerKeys::AllAudienceCount); }
    void SetAllAudienceCount(int value) { Set(PlayerKeys::AllAudienceCount, value); }
    // Audiences granted to the faction of the key name (Faction KeyName).
    int GetAudienceCount(std::string_view key) const;
    // Also moves AllAudienceCount by the change.
    void SetAudienceCount(std::string_view key, int value);
    int YesAnswers() const { return Get(PlayerKeys::YesAnswers); }
    void SetYesAnswers(int value) { Set(PlayerKeys::YesAnswers, value); }
    int NoAnswers() const { return Get(PlayerKeys::NoAnswers); }
    void SetNoAnswers(int value) { Set(PlayerKeys::NoAnswers, value); }
    int TotalBribes() const { return Get(PlayerKeys::TotalBribes); }
    void SetTotalBribes(int value) { Set(PlayerKeys::TotalBribes, value); }
    int TotalJails() const { return Get(PlayerKeys::TotalJails); }
    void SetTotalJails(int value) { Set(PlayerKeys::TotalJails, value); }
    int SecurityHired() const { return Get(PlayerKeys::SecurityHired); }
    void SetSecurityHired(int value) { Set(PlayerKeys::SecurityHired, value); }
    int SecurityKilled() const { return Get(PlayerKeys::SecurityKilled); }
    void SetSecurityKilled(int value) { Set(PlayerKeys::SecurityKilled, value); }
    int MayorsHired() const { return Get(PlayerKeys::MayorsHired); }
    void SetMayorsHired(int value) { Set(PlayerKeys::MayorsHired, value); }
    int PopularPassionsAccepted() const { return Get(PlayerKeys::PopularPassionsAccepted); }
    void SetPopularPassionsAccepted(int value) { Set(PlayerKeys::PopularPassionsAccepted, value); }
    int PopularPassionsDeclined() const { return Get(PlayerKeys::PopularPassionsDeclined); }
    void SetPopularPassionsDeclined(int value) { Set(PlayerKeys::PopularPassionsDeclined, value); }
    int RevoltsCrushed() const { return Get(PlayerKeys::RevoltsCrushed); }
    void SetRevoltsCrushed(int value) { Set(PlayerKeys::RevoltsCrushed, value); }
    int RevoltsSucceded() const { return Get(PlayerKeys::RevoltsSucceded); }
    void SetRevoltsSucceded(int value) { Set(PlayerKeys::RevoltsSucceded, value); }
    int Revolutions() const { return Get(PlayerKeys::Revolutions); }
    void SetRevolutions(int value) { Set(PlayerKeys::Revolutions, value); }
    int Plagues() const { return Get(PlayerKeys::Plagues); }
    void SetPlagues(int value) { Set(PlayerKeys::Plagues, value); }
    int Cataclysms() const { return Get(PlayerKeys::Cataclysms); }
    void SetCataclysms(int value) { Set(PlayerKeys::Cataclysms, value); }
    int OilDerricks() const { return Get(PlayerKeys::OilDerricks); }
    void SetOilDerricks(int value) { Set(PlayerKeys::OilDerricks, value); }
    int OilDerricksOuter() const { return Get(PlayerKeys::OilDerricksOuter); }
    void SetOilDerricksOuter(int value) { Set(PlayerKeys::OilDerricksOuter, value); }
    int Banks() const { return Get(PlayerKeys::Banks); }
    void SetBanks(int value) { Set(PlayerKeys::Banks, value); }
    int BanksOuter() const { return Get(PlayerKeys::BanksOuter); }
    void SetBanksOuter(int value) { Set(PlayerKeys::BanksOuter, value); }
    int Agitprops() const { return Get(PlayerKeys::Agitprops); }
    void SetAgitprops(int value) { Set(PlayerKeys::Agitprops, value); }
    int AgitpropsOuter() const { return Get(PlayerKeys::AgitpropsOuter); }
    void SetAgitpropsOuter(int value) { Set(PlayerKeys::AgitpropsOuter, value); }
    int Jails() const { return Get(PlayerKeys::Jails); }
    void SetJails(int value) { Set(PlayerKeys::Jails, value); }
    int JailsOuter() const { return Get(PlayerKeys::JailsOuter); }
    void SetJailsOuter(int value) { Set(PlayerKeys::JailsOuter, value); }
    int RegionsInvaded() const { return Get(PlayerKeys::RegionsInvaded); }
    void SetRegionsInvaded(int value) { Set(PlayerKeys::RegionsInvaded, value); }
    int RegionsLeaved() const { return Get(PlayerKeys::RegionsLeaved); }
    void SetRegionsLeaved(int value) { Set(PlayerKeys::RegionsLeaved, value); }
    int CardBattles() const { return Get(PlayerKeys::CardBattles); }
    void SetCardBattles(int value) { Set(PlayerKeys::CardBattles, value); }
    int CardBattlesWon() const { return Get(PlayerKeys::CardBattlesWon); }
    void SetCardBattlesWon(int value) { Set(PlayerKeys::CardBattlesWon, value); }
    int DamageDealtToHeroes() const { return Get(PlayerKeys::DamageDealtToHeroes); }
    void SetDamageDealtToHeroes(int value) { Set(PlayerKeys::DamageDealtToHeroes, value); }
    int ConsulUsed() const { return Get(PlayerKeys::ConsulUsed); }
    void SetConsulUsed(int value) { Set(PlayerKeys::ConsulUsed, value); }
    int BestInvasion() const { return Get(PlayerKeys::BestInvasion); }
    void SetBestInvasion(int value) { Set(PlayerKeys::BestInvasion, value); }
    int LongestRule() const { return Get(PlayerKeys::LongestRule); }
    void SetLongestRule(int value) { Set(PlayerKeys::LongestRule, value); }

    // Brokers board and avatar.
    int BrokerLevel() const { return Get(PlayerKeys::BrokerLevel); }
    void SetBrokerLevel(int value) { Set(PlayerKeys::BrokerLevel, value); }
    int BrokerIncome() const { return Get(PlayerKeys::BrokerIncome); }
    void SetBrokerIncome(int value) { Set(PlayerKeys::BrokerIncome, value); }
    // When the board was last collected or upgraded (UTC); the first read stores the
    // current time.
    platform::DateTime BrokerLastUse();
    void SetBrokerLastUse(const platform::DateTime& value) { Set(PlayerKeys::BrokerLastUse, value.Ticks()); }
    int AvatarTop() const { return Get(PlayerKeys::AvatarTop); }
    void SetAvatarTop(int value) { Set(PlayerKeys::AvatarTop, value); }
    int AvatarCenter() const { return Get(PlayerKeys::AvatarCenter); }
    void SetAvatarCenter(int value) { Set(PlayerKeys::AvatarCenter, value); }
    int AvatarBottom() const { return Get(PlayerKeys::AvatarBottom); }
    void SetAvatarBottom(int value) { Set(PlayerKeys::AvatarBottom, value); }
    int AvatarSkinColor() const { return Get(PlayerKeys::AvatarSkinColor); }
    void SetAvatarSkinColor(int value) { Set(PlayerKeys::AvatarSkinColor, value); }

    // Cards and scenarios: stored without marking the profile changed. A card's level is 1
    // for a token or a card available on start when none is stored, else 0 (locked).
    int LoadCardLevel(const CardData& card) const;
    void SaveCardLevel(const CardData& card, int val);
    int LoadCardCollected(const CardData& card) const;
    void SaveCardCollected(const CardData& card, int val);
    bool IsScenarioCompleted(int scenarioId) const;
    void SaveScenarioCompleded(int scenarioId, bool isCompleted);

    // Tutorials and hints.
    int AudienceTutorialStep() const { return Get(PlayerKeys::AudienceTutorialStep); }
    void SetAudienceTutorialStep(int value) { Set(PlayerKeys::AudienceTutorialStep, value); }
    int HomeInvasionTutorialStep() const { return Get(PlayerKeys::HomeInvasionTutorialStep); }
    void SetHomeInvasionTutorialStep(int value) { Set(PlayerKeys::HomeInvasionTutorialStep, value); }
    // On while the step is 0 or more; switching on sets step 0, off step -1.
    bool HomeInvasionTutorialEnabled() const { return HomeInvasionTutorialStep() >= 0; }
    void SetHomeInvasionTutorialEnabled(bool value);
    int WarTutorialStep() const { return Get(PlayerKeys::WarTutorialStep); }
    void SetWarTutorialStep(int value) { Set(PlayerKeys::WarTutorialStep, value); }
    // On while the step is below 5; switching on sets step 0, off step 5, and a tutorial
    // in progress keeps its step.
    bool WarTutorialEnabled() const { return WarTutorialStep() < kWarTutorialDone; }
    void SetWarTutorialEnabled(bool value);
    bool MainTutorialEnabled() const { return MapTutorialEnabled() || AudienceTutorialStep() < 2; }
    bool MapTutorialEnabled() const { return Get(PlayerKeys::MapTutorialEnabled); }
    void SetMapTutorialEnabled(bool value) { Set(PlayerKeys::MapTutorialEnabled, value); }
    bool RegionWarningTutorialEnabled() const { return Get(PlayerKeys::RegionWarningTutorialEnabled); }
    void SetRegionWarningTutorialEnabled(bool value) { Set(PlayerKeys::RegionWarningTutorialEnabled, value); }
    bool RedCrossesTutorialEnabled() const { return Get(PlayerKeys::RedCrossesTutorialEnabled); }
    void SetRedCrossesTutorialEnabled(bool value) { Set(PlayerKeys::RedCrossesTutorialEnabled, value); }
    bool GreenCrossesTutorialEnabled() const { return Get(PlayerKeys::GreenCrossesTutorialEnabled); }
    void SetGreenCrossesTutorialEnabled(bool value) { Set(PlayerKeys::GreenCrossesTutorialEnabled, value); }
    bool ConstructionTutorialEnabled() const { return Get(PlayerKeys::ConstructionTutorialEnabled); }
    void SetConstructionTutorialEnabled(bool value) { Set(PlayerKeys::ConstructionTutorialEnabled, value); }
    bool SecurityTutorialEnabled() const { return Get(PlayerKeys::SecurityTutorialEnabled); }
    void SetSecurityTutorialEnabled(bool value) { Set(PlayerKeys::SecurityTutorialEnabled, value); }
    bool MayorTutorialEnabled() const { return Get(PlayerKeys::MayorTutorialEnabled); }
    void SetMayorTutorialEnabled(bool value) { Set(PlayerKeys::MayorTutorialEnabled, value); }
    bool CataclysmTutorialEnabled() const { return Get(PlayerKeys::CataclysmTutorialEnabled); }
    void SetCataclysmTutorialEnabled(bool value) { Set(PlayerKeys::CataclysmTutorialEnabled, value); }
    bool EpidemicTutorialEnabled() const { return Get(PlayerKeys::EpidemicTutorialEnabled); }
    void SetEpidemicTutorialEnabled(bool value) { Set(PlayerKeys::EpidemicTutorialEnabled, value); }
    bool QuestsTutorialEnabled() const { return Get(PlayerKeys::QuestsTutorialEnabled); }
    void SetQuestsTutorialEnabled(bool value) { Set(PlayerKeys::QuestsTutorialEnabled, value); }
    bool NeedJailTutorialEnabled() const { return Get(PlayerKeys::NeedJailTutorialEnabled); }
    void SetNeedJailTutorialEnabled(bool value) { Set(PlayerKeys::NeedJailTutorialEnabled, value); }
    bool FactionJailedTutorialEnabled() const { return Get(PlayerKeys::FactionJailedTutorialEnabled); }
    void SetFactionJailedTutorialEnabled(bool value) { Set(PlayerKeys::FactionJailedTutorialEnabled, value); }
    bool RebellionTutorialEnabled() const { return Get(PlayerKeys::RebellionTutorialEnabled); }
    void SetRebellionTutorialEnabled(bool value) { Set(PlayerKeys::RebellionTutorialEnabled, value); }
    bool AttemptTutorialEnabled() const { return Get(PlayerKeys::AttemptTutorialEnabled); }
    void SetAttemptTutorialEnabled(bool value) { Set(PlayerKeys::AttemptTutorialEnabled, value); }
    bool AutobattleTutorialEnabled() const { return Get(PlayerKeys::AutobattleTutorialEnabled); }
    void SetAutobattleTutorialEnabled(bool value) { Set(PlayerKeys::AutobattleTutorialEnabled, value); }
    bool WonWarTutorialEnabled() const { return Get(PlayerKeys::WonWarTutorialEnabled); }
    void SetWonWarTutorialEnabled(bool value) { Set(PlayerKeys::WonWarTutorialEnabled, value); }
    bool LostWarTutorialEnabled() const { return Get(PlayerKeys::LostWarTutorialEnabled); }
    void SetLostWarTutorialEnabled(bool value) { Set(PlayerKeys::LostWarTutorialEnabled, value); }
    bool BrokersBoardTutorialEnabled() const { return Get(PlayerKeys::BrokersBoardTutorialEnabled); }
    void SetBrokersBoardTutorialEnabled(bool value) { Set(PlayerKeys::BrokersBoardTutorialEnabled, value); }
    bool BattleHints() const { return Get(PlayerKeys::BattleHints); }
    void SetBattleHints(bool value) { Set(PlayerKeys::BattleHints, value); }
    bool ArmyHints() const { return Get(PlayerKeys::ArmyHints); }
    void SetArmyHints(bool value) { Set(PlayerKeys::ArmyHints, value); }
    bool ManageHints() const { return Get(PlayerKeys::ManageHints); }
    void SetManageHints(bool value) { Set(PlayerKeys::ManageHints, value); }

    void SkipTutorial();
    void ResetTutorial();
    void ResetHints();

    // The value of a key by its table entry, with its default, through its cache.
    template <typename T>
    T Get(const ProfileKey<T>& key) const {
        return _keys.Get(key);
    }
    // Stores a value the way the key's setter kind says.
    template <typename T>
    void Set(const ProfileKey<T>& key, T value);

private:
    static constexpr int kWarTutorialDone = 5;

    void DropCaches();

    PlayerKeyStore _keys;
    bool _isLoaded = false;
    bool dirty = false;
    // Set by a load that could not read a file: the profile in memory may lack what that
    // file holds, so writing it would replace a file not known to be damaged.
    bool _savingHeldBack = false;
    // -1 until read.
    mutable int _starCoins = -1;
    mutable int _consul = -1;
};

}  // namespace Alpha
