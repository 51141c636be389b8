/*
 * Holds sound paths as compile-time constants, with two functions for the paths picked at random;
 * nothing is loaded here and no Audio object is needed. A caller passes a constant, or the result
 * of FlipSfx or CombatBgm, on as the path of a clip. All repeats the constants as views for code
 * that has to walk them. A new constant therefore also needs an entry in the list behind All, and
 * a larger size in both the declaration and the definition of All.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Alpha {

// Resource paths of the music ("Audio/BGM/"), the interface and event sounds ("Audio/SFX/")
// and the card-ability sounds ("Audio/Cards/Abilities/"), loaded through
// SoundManager::GetClip.
struct Audio {
    // The paths carry no file extension. As constexpr static members the constants are implicitly
    // inline, so the header can be included in several sources without a separate definition.
    static constexpr const char* MainMenuBgm = "Audio/BGM/menu_theme";
    static constexpr const char* MapBgm = "Audio/BGM/map_theme";
    static constexpr const char* WarBgm = "Audio/BGM/war_theme";
    // Points at the plague theme under a wider name, so a new path here changes the music wherever
    // EventBgm is used.
    static constexpr const char* EventBgm = "Audio/BGM/plague_theme";
    static constexpr const char* AmbientBgm = "Audio/BGM/ambient_music";
    static constexpr const char* GetAchievementSfx = "Audio/SFX/achievement";
    static constexpr const char* YesButtonSfx = "Audio/SFX/ui_decision_accept";
    static constexpr const char* NoButtonSfx = "Audio/SFX/ui_decision_deny";
    static constexpr const char* ButtonSfx = "Audio/SFX/ui_click";
    static constexpr const char* QuestionSfx = "Audio/SFX/ui_decision_window_appear";
    static constexpr const char* BuyMoneySfx = "Audio/SFX/ui_buy";
    // This constant and ReputationDownSfx point at ui_ files; the files named reputation_ belong
    // to the three constants that follow them.
    static constexpr const char* ReputationUpSfx = "Audio/SFX/ui_x_appear";
    static constexpr const char* ReputationDownSfx = "Audio/SFX/ui_gray_x";
    static constexpr const char* ReputationWarningSfx = "Audio/SFX/reputation_fall";
    static constexpr const char* ReputationSafeSfx = "Audio/SFX/reputation_grow";
    static constexpr const char* ReputationGoldSfx = "Audio/SFX/reputation_grow_gold";
    static constexpr const char* RevolutionSfx = "Audio/SFX/event_revolt";
    static constexpr const char* AttemptSfx = "Audio/SFX/event_attempt";
    // A fixed path, unlike FlipSfx, which picks among the numbered ui_icon_fold sounds.
    static constexpr const char* FlipTargetSfx = "Audio/SFX/ui_icon_big_fold";
    static constexpr const char* ReportOpenSfx = "Audio/SFX/ui_stats_window_appear";
    static constexpr const char* ConsulSfx = "Audio/SFX/use_hint";
    static constexpr const char* MoneyIncreaseSfx = "Audio/SFX/ui_money_increase";
    static constexpr const char* MoneyBonusSfx = "Audio/SFX/ui_digit_bonus";
    static constexpr const char* SplashInSfx = "Audio/SFX/ui_stripes_in";
    static constexpr const char* SplashOutSfx = "Audio/SFX/ui_stripes_out";
    // Easily confused with the next constant: the file ui_faction_in_jail belongs to SetJailSfx,
    // while FactionInJailSfx points at ui_faction_jail_click.
    static constexpr const char* SetJailSfx = "Audio/SFX/ui_faction_in_jail";
    static constexpr const char* FactionInJailSfx = "Audio/SFX/ui_faction_jail_click";
    static constexpr const char* NotAvailableSfx = "Audio/SFX/ui_can_not_select";
    static constexpr const char* StartWarSfx = "Audio/SFX/event_war_start";
    // Separate from RegionWarWinSfx and RegionWarLostSfx, which point at level_success and
    // level_failed; changing one pair leaves the other as it is.
    static constexpr const char* WarVictorySfx = "Audio/SFX/event_war_won";
    static constexpr const char* WarDefeatSfx = "Audio/SFX/event_war_lost";
    static constexpr const char* StartPassionSfx = "Audio/SFX/crowd_demonstration";
    static constexpr const char* AcceptPassionSfx = "Audio/SFX/crowd_cheer";
    static constexpr const char* DeclinePassionSfx = "Audio/SFX/event_protest";
    static constexpr const char* AttemptWarningSfx = "Audio/SFX/ui_faction_threat";
    static constexpr const char* RainSfx = "Audio/SFX/rain_loop";
    static constexpr const char* PlotSfx = "Audio/SFX/event_plot";
    static constexpr const char* BattleButtonSfx = "Audio/SFX/button_battle";
    static constexpr const char* CataclysmDialogSfx = "Audio/SFX/cataclysm_noise";
    // The path is plain text that the compiler cannot check against the assets, so its spelling
    // has to stay equal to the asset's name.
    static constexpr const char* PlagueDialogSfx = "Audio/SFX/epidemy";
    static constexpr const char* SabotageDialogSfx = "Audio/SFX/sabotage";
    static constexpr const char* ShopDialogSfx = "Audio/SFX/click_shop";
    static constexpr const char* MapButtonSfx = "Audio/SFX/click_map";
    // QuestControlOpen has a file of its own, window_app, so a change to this opening and closing
    // pair does not reach it.
    static constexpr const char* DialogAnimationInSfx = "Audio/SFX/window_open";
    static constexpr const char* DialogAnimationOutSfx = "Audio/SFX/window_close";
    static constexpr const char* BodyguardSfx = "Audio/SFX/hiring_bodyguard";
    static constexpr const char* RegionWarWinSfx = "Audio/SFX/level_success";
    static constexpr const char* RegionWarLostSfx = "Audio/SFX/level_failed";
    static constexpr const char* ArmyRestoreSfx = "Audio/SFX/recovery_army";
    static constexpr const char* InvadeRegionSfx = "Audio/SFX/send_army";
    static constexpr const char* StopWarNowSfx = "Audio/SFX/suppression_of_uprising";
    static constexpr const char* UpgradeUnitSfx = "Audio/SFX/unit_upgrade";
    static constexpr const char* UpgradeBuildingSfx = "Audio/SFX/sound_construction";
    static constexpr const char* RegionPinWarningSfx = "Audio/SFX/exclamation_point";
    static constexpr const char* RegionPinSfx = "Audio/SFX/question_mark";
    static constexpr const char* BuyStarsSfx = "Audio/SFX/ui_buy_star";
    // From here on the names drop the Sfx ending although the paths are still sound effects, so a
    // search for that ending misses them.
    static constexpr const char* QuestControlOpen = "Audio/SFX/window_app";
    static constexpr const char* PopupMessage = "Audio/SFX/push_message";
    static constexpr const char* BuyCardsDialog = "Audio/SFX/card_dialog_open";
    // The 10_cards_ files serve BoosterRequest, BoosterBought and BoosterDialogOpen; CardBought
    // has one_card_jingle instead.
    static constexpr const char* BoosterRequest = "Audio/SFX/10_cards_confirm_button";
    static constexpr const char* BoosterBought = "Audio/SFX/10_cards_jingle";
    static constexpr const char* CardBought = "Audio/SFX/one_card_jingle";
    static constexpr const char* BoosterDialogOpen = "Audio/SFX/10_cards_select";
    static constexpr const char* CardUnlock = "Audio/SFX/card_unlock";
    static constexpr const char* CardUnlockNew = "Audio/SFX/card_unlock_new";
    static constexpr const char* CardFlip = "Audio/SFX/card_flip";
    static constexpr const char* CardUpgrade = "Audio/SFX/card_upgrade_bar_fill_max";
    static constexpr const char* CardExtraToken = "Audio/SFX/card_upgrade_fist_splash";
    static constexpr const char* UpgradeCardDialogIn = "Audio/SFX/card_upgrade_flyin";
    static constexpr const char* UpgradeCardDialogOut = "Audio/SFX/card_upgrade_flyout";
    static constexpr const char* AllQuestsCompleted = "Audio/SFX/mission_accomplished";
    static constexpr const char* QuestCompleted = "Audio/SFX/task_completed";
    // The ability sounds have their own folder, so moving it means changing this path and the five
    // below. Names and files differ in places: CardStealth is card_camo.
    static constexpr const char* CardStealth = "Audio/Cards/Abilities/card_camo";
    static constexpr const char* CardShield = "Audio/Cards/Abilities/card_shield";
    static constexpr const char* CardShieldBreak = "Audio/Cards/Abilities/card_shield_disappear";
    static constexpr const char* CardHeal = "Audio/Cards/Abilities/heal";
    // The file name is general, but CardTaunt is the one constant here that points at it.
    static constexpr const char* CardTaunt = "Audio/Cards/Abilities/card_ability";
    static constexpr const char* CardBlizzard = "Audio/Cards/Abilities/blizzard";

    // Every constant above, in order, for the checks of the built assets.
    static const std::array<std::string_view, 78>& All();

    // "Audio/SFX/ui_icon_fold" and 1, 2 or 3, drawn anew from the engine's random at each
    // read.
    static std::string FlipSfx();
    // "Audio/BGM/combat_theme_" and 1 or 2, drawn the same way.
    static std::string CombatBgm();
};

}  // namespace Alpha
