#pragma once

#include <array>
#include <string_view>

namespace Alpha {

// Every balance number of the game: prices, lengths of troubles, chances, limits, starting
// values and a few sizes of the head-up display. Money is an int count of currency units, the
// star coins an int count. Nothing changes during play; the few computed members read inputs
// that the start-up sets once: the edition (free unless told otherwise), the target screen
// width in world units and whether the display has a notch (the desktop's values until set).
class GameConst {
public:
    GameConst() = delete;

    struct Size2 {
        float x;
        float y;
    };

    static constexpr std::string_view VERSION = "1.4.4";

    // Turn rules.
    static constexpr int STARTING_REPUTATION = 7;
    static constexpr int REPUTATION_MAX_LEVEL = 10;
    static constexpr int REPUTATION_MAX_TWICE() { return 2 * REPUTATION_MAX_LEVEL; }
    // An overflow warning covers reputations 18 and 19 only.
    static constexpr int OVERFLOW_WARNING_ZONE() { return REPUTATION_MAX_TWICE() - 3; }
    static constexpr int REPUTATION_WARNING_LEVEL = 3;
    static constexpr int REPUTATION_SAFE_ZONE = 4;
    static constexpr int TURNS_TO_POPULAR_PASSION = 20;
    static constexpr int WAR_REPUTATION = 5;
    static constexpr int WAR_SPENDINGS = 100'000;
    static constexpr int WAR_SAFE_ZONE = 5;
    static constexpr int REGION_SPENDINGS = 100'000;
    static constexpr int JAIL_BY = 6;
    static constexpr int JAILED_REPUTATION = 5;
    static constexpr int JAIL_DESTROYED_REPUTATION = 7;
    static constexpr int JAIL_SPENDINGS = 20'000;
    static constexpr int MAX_JAIL_SIZE = 4;
    static constexpr int DERRICKS_BONUS = 50'000;
    // Bank bonus per level, a fraction of the income.
    static constexpr float BANK_PERSENT = 0.05f;
    static constexpr int UPGRADE_BUILDING_MONEY_COST = 500'000;
    static constexpr int UPGRADE_BUILDING_STARS_COST = 50;
    static constexpr int UPGRADE_MULTIPLIER = 2;
    static constexpr int MISSILE_START_WITH = 15;
    // The chances are single precision; the rules compare a double draw with them, so the
    // thresholds are exactly 0.05000000074505806 and 0.029999999329447746.
    static constexpr float MISSILE_CHANCE = 0.05f;
    static constexpr int EVENTS_START_WITH = 15;
    static constexpr float EVENTS_CHANCE = 0.03f;
    static constexpr int EVENTS_SAFE_ZONE = 3;
    static constexpr int PLOT_LENGTH = 3;
    static constexpr int ATTEMPT_LENGTH = 5;
    static constexpr int PLAGUE_LENGTH = 5;
    static constexpr int CATACLYSM_LENGTH = 5;
    static constexpr int REGION_INVADED_REWARD = 300'000;
    static constexpr int WORLD_DOMINATION_REWARD = 350;
    static constexpr int LOCK_FACTION_TURNS = 3;
    static constexpr int MAYOR_LENGTH = 10;

    // Prices and amounts of the screens.
    static constexpr int CARD_UPGRADE_MONEY_COST() { return 5'000'000; }
    static constexpr int CARD_UNLOCK_MONEY_COST() { return 5'000'000; }
    static constexpr int MAYOR_MONEY_COST() { return 500'000; }
    static constexpr int STARTING_CONSUL = 1;
    static constexpr int ONE_STAR_IN_MONEY = 50'000;
    static constexpr int GOLD_CROSS_MONEY_BONUS = 20'000;
    static constexpr int ARMY_REST_TIME = 6;
    static constexpr int REMOVE_WAR_STARS_COST = 50;
    static constexpr int MONEY_PACK_STARS_COST = 100;
    static constexpr int MONEY_IN_PACK = 1'000'000;
    static constexpr int CONSUL_STARS_COST = 100;
    static constexpr int CONSULS_IN_PACK = 5;
    static constexpr int SECURITY_STARS_COST = 100;
    static constexpr int SECURITY_MONEY_COST = 500'000;
    static constexpr int CARD_UPGRADE_STARS_COST = 100;
    static constexpr int CARD_UNLOCK_STARS_COST = 100;
    static constexpr int ARMY_RESTORE_FOR_TURN_STARS_COST = 10;
    static constexpr int MAYOR_STARS_COST = 10;
    static constexpr int FACTIONS_BRIBE_COST = 300'000;
    static constexpr int MIN_CLICK_VALUE = 1'500;
    static constexpr int MAX_CLICK_VALUE = 2'000;
    static constexpr int STARS_IN_GIFT_MIN = 2;
    static constexpr int STARS_IN_GIFT_MAX = 3;
    static constexpr int VUNGLE_BONUS = 100'000;
    static constexpr int VUNGLE_TURNS_DELAY = 2;
    static constexpr int CARDS_BUNDLE_SIZE = 10;
    static constexpr int CARDS_BUNDLE_SALE_TIME = 3'540;  // seconds
    static constexpr int WAR_MISSILE_REPUTATION = 5;
    static constexpr int BUILDING_MONEY_COST = 150'000;

    // Faction ids in the order the screens list them: Riches, Police, People, Military,
    // RightDefenders, Mafia.
    static constexpr std::array<int, 6> FACTIONS_ORDER() { return {3, 0, 2, 1, 4, 5}; }

    // Head-up display layout, in world units.
    static constexpr int GUI_BOTTOM = 130;
    static constexpr int GUI_TOP = 62;
    static constexpr float GUI_DEPTH = -10.0f;

    // Depend on the edition.
    static int STARTING_MONEY();
    static int STARTING_COINS();
    // Coin price and card packs of card bundle 1..4; any other number gives 0.
    static int GetCardsBundleCost(int bundle);
    static int GetCardsPacksInBundle(int bundle);
    // 40 when the display has a notch, else 0.
    static float GuiTopDisplayNotchOffset();
    // The target screen width by 112.
    static Size2 GUI_TOP_PANEL_SIZE();

    // Inputs. The start-up copies the application profile's edition flag and the screen's
    // metrics here; tests set them and restore the defaults with ResetInputs.
    static bool IsFree();
    static void SetIsFree(bool isFree);
    static float TargetScreenWidth();
    static void SetTargetScreenWidth(float width);
    static bool HasDisplayNotch();
    static void SetHasDisplayNotch(bool hasNotch);
    // The free edition, the desktop window's width of 1280 and no notch.
    static void ResetInputs();
};

}  // namespace Alpha
