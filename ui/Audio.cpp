/*
 * Supplies the list of fixed sound paths and builds the two paths that vary by chance. All hands
 * out one shared array, while FlipSfx and CombatBgm return a fresh string with a number drawn at
 * the call. Those numbered paths are not in the array, so a check that walks All does not reach
 * them.
 */
#include "ui/Audio.hpp"

#include "platform/engine/Random.hpp"

namespace Alpha {

const std::array<std::string_view, 78>& Audio::All() {
    // Built on the first call and alive until the program ends, so the returned reference stays
    // valid. The 78 must match the entries: one too many fails to compile, one too few leaves an
    // empty view at the end.
    static const std::array<std::string_view, 78> all{
        MainMenuBgm,
        MapBgm,
        WarBgm,
        EventBgm,
        AmbientBgm,
        GetAchievementSfx,
        YesButtonSfx,
        NoButtonSfx,
        ButtonSfx,
        QuestionSfx,
        BuyMoneySfx,
        ReputationUpSfx,
        ReputationDownSfx,
        ReputationWarningSfx,
        ReputationSafeSfx,
        ReputationGoldSfx,
        RevolutionSfx,
        AttemptSfx,
        FlipTargetSfx,
        ReportOpenSfx,
        ConsulSfx,
        MoneyIncreaseSfx,
        MoneyBonusSfx,
        SplashInSfx,
        SplashOutSfx,
        SetJailSfx,
        FactionInJailSfx,
        NotAvailableSfx,
        StartWarSfx,
        WarVictorySfx,
        WarDefeatSfx,
        StartPassionSfx,
        AcceptPassionSfx,
        DeclinePassionSfx,
        AttemptWarningSfx,
        RainSfx,
        PlotSfx,
        BattleButtonSfx,
        CataclysmDialogSfx,
        PlagueDialogSfx,
        SabotageDialogSfx,
        ShopDialogSfx,
        MapButtonSfx,
        DialogAnimationInSfx,
        DialogAnimationOutSfx,
        BodyguardSfx,
        RegionWarWinSfx,
        RegionWarLostSfx,
        ArmyRestoreSfx,
        InvadeRegionSfx,
        StopWarNowSfx,
        UpgradeUnitSfx,
        UpgradeBuildingSfx,
        RegionPinWarningSfx,
        RegionPinSfx,
        BuyStarsSfx,
        QuestControlOpen,
        PopupMessage,
        BuyCardsDialog,
        BoosterRequest,
        BoosterBought,
        CardBought,
        BoosterDialogOpen,
        CardUnlock,
        CardUnlockNew,
        CardFlip,
        CardUpgrade,
        CardExtraToken,
        UpgradeCardDialogIn,
        UpgradeCardDialogOut,
        AllQuestsCompleted,
        QuestCompleted,
        CardStealth,
        CardShield,
        CardShieldBreak,
        CardHeal,
        CardTaunt,
        CardBlizzard,
    };
    return all;
}

std::string Audio::FlipSfx() {
    // The integer Range leaves out its upper bound: (1, 4) gives 1, 2 or 3, so a fourth sound
    // would need 5 here.
    return "Audio/SFX/ui_icon_fold" + std::to_string(platform::Random::Range(1, 4));
}

std::string Audio::CombatBgm() {
    return "Audio/BGM/combat_theme_" + std::to_string(platform::Random::Range(1, 3));
}

}  // namespace Alpha
