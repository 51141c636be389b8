/*
 * Checks how the head-up display's counters write their numbers and follow the values behind them.
 * The fixture installs a fresh session with known money and turns for each test, while coins and
 * consuls are set on the global profile inside the tests. Apart from the plain formatting table, a
 * test puts a control on a new scene object, loads it, runs a frame, then changes the source value
 * and reads the control again. How much time passes between the change and the reading is part of
 * what is tested: the money and coins count up, while the consul button answers at once.
 */
#include "core/events/ConsulStateEvent.hpp"
#include "core/events/Events.hpp"
#include "core/money_format.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "platform/engine/SceneObject.hpp"
#include "screens/gameplay/hud/CoinsUpdater.hpp"
#include "screens/gameplay/hud/ConsulUpdater.hpp"
#include "screens/gameplay/hud/MoneyUpdater.hpp"
#include "screens/gameplay/hud/TurnsCounter.hpp"
#include "tests/support/ScreenFixture.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/Counter.hpp"
#include "ui/controls/CounterButton.hpp"
#include "ui/controls/KCounterText.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Alpha::test {
namespace {

// One row of the table below; what only labels a failure, as the formatter itself cannot be
// printed.
struct FormatCase {
    const char* what;
    std::function<std::string(std::int32_t)> format;
    std::int32_t value;
    const char* text;
};

// Each shortening starts at its own threshold: the money counter's, the coins counter's and
// the one of the other screens' money.
TEST(HudCounterFormatTest, EachCounterShortensFromItsOwnThreshold) {
    // The rows stand on both sides of a threshold: 99999999 of money is still written in full, and
    // 100000000 becomes 100KK. Shortening cuts and does not round, so 12999 coins give 12K and
    // 1234567890 of money gives 1.234KK.
    const FormatCase cases[] = {
        {"money", &MoneyUpdater::Format, 0, "0"},
        {"money", &MoneyUpdater::Format, 99999999, "99.999.999"},
        {"money", &MoneyUpdater::Format, 100000000, "100KK"},
        {"money", &MoneyUpdater::Format, 1234567890, "1.234KK"},
        {"money", &MoneyUpdater::Format, -25000, "-25.000"},
        {"coins", &CoinsUpdater::Format, 9999, "9.999"},
        {"coins", &CoinsUpdater::Format, 10000, "10K"},
        {"coins", &CoinsUpdater::Format, 12999, "12K"},
        {"FormatMoney", &Help::FormatMoney, 9999999, "9.999.999"},
        {"FormatMoney", &Help::FormatMoney, 10000000, "10KK"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(c.format(c.value), c.text) << c.what << " " << c.value;
    }
}

class HudCountersTest : public Testing::ScreenFixture {
protected:
    // The session has to be current before Session() is used, because that dereferences the
    // current one. The counters are then expected to start at "5.000" and "7".
    HudCountersTest() {
        GameSession::SetCurrent(std::make_unique<GameSession>());
        Session().SetMoney(5000);
        Session().SetTurns(7);
    }

    static GameSession& Session() { return *GameSession::Current(); }

    // The updater type picks both the value that is read and its format, so one helper serves
    // money and coins. The counter lives on the scene object made here, and the caller only
    // borrows it.
    template <class Updater>
    Counter& MakeCounter(const char* name, const char* icon) {
        Counter& counter = platform::SceneObject::Create(name).AddComponent<Counter>();
        counter.transform().SetPosition({320, 800, 0});
        counter.Load<Updater>(Palette::AlmostBlack, icon);
        return counter;
    }
};

TEST_F(HudCountersTest, TheMoneyCounterStartsAtTheSessionsMoneyAndCountsToEachChange) {
    Counter& money = MakeCounter<MoneyUpdater>("Money", "MoneyIcon");
    Frames(1);
    EXPECT_EQ(money.Text()->Text(), "5.000");
    Session().SetMoney(150000000);
    // Three frames are about 0.05 s at sixty a second, so the count must still be on its way.
    Frames(3);
    EXPECT_NE(money.Text()->Text(), "150KK") << "it counts up over half a second";
    Seconds(0.6f);
    EXPECT_EQ(money.Text()->Text(), "150KK");
}

TEST_F(HudCountersTest, TheCoinsCounterFollowsTheProfileAndBubbles) {
    Player::RealPlayer().SetStarCoins(40);
    Counter& coins = MakeCounter<CoinsUpdater>("Coins", "CoinsIcon");
    Frames(1);
    EXPECT_EQ(coins.Text()->Text(), "40");
    Player::RealPlayer().SetStarCoins(10500);
    // The largest scale over fifteen frames is kept, since the bubble swells and shrinks again and
    // a single reading could miss its peak.
    float largest = 0.0f;
    for (int i = 0; i < 15; ++i) {
        Frames(1);
        largest = std::max(largest, coins.Scale().x);
    }
    EXPECT_GT(largest, 1.2f) << "the counter bubbles";
    Seconds(0.6f);
    EXPECT_EQ(coins.Text()->Text(), "10K");
    // The bubble must leave no trace: the scale is back at exactly 1 when the count has ended.
    EXPECT_FLOAT_EQ(coins.Scale().x, 1.0f);
}

TEST_F(HudCountersTest, TheTurnsCounterShowsTheTurnAndItsEffectCopyGoesAway) {
    TurnsCounter& turns = platform::SceneObject::Create("Turns").AddComponent<TurnsCounter>();
    turns.transform().SetPosition({500, 1000, 0});
    turns.Load();
    Frames(1);
    EXPECT_EQ(TextAt("Turns/Text"), "7");
    EXPECT_EQ(turns.Text()->Color(), Palette::Red);
    EXPECT_EQ(SpriteAt("Turns/Icon"), "TurnsIcon");

    // The turn is changed before the effect starts, so the counter and the effect's copy of it are
    // both expected to read 8.
    Session().SetTurns(8);
    turns.IncreaseEffect();
    Frames(2);
    EXPECT_EQ(TextAt("Turns/Text"), "8");
    // A missing copy ends the test here, since the next check reads a text inside it.
    ASSERT_TRUE(Exists("Turns/TurnsEffect"));
    EXPECT_EQ(TextAt("Turns/TurnsEffect/Text"), "8");
    Seconds(1.2f);
    EXPECT_FALSE(Exists("Turns/TurnsEffect"));
    EXPECT_NEAR(turns.Scale().x, 1.0f, 1e-4f);
}

TEST_F(HudCountersTest, TheConsulButtonShowsPlusWhenNoneIsLeftAndDisablesWhenTheLastIsSpent) {
    Player::RealPlayer().SetConsul(2);
    CounterButton& consul = platform::SceneObject::Create("ConsulButton").AddComponent<CounterButton>();
    consul.transform().SetPosition({480, 130, 0});
    consul.Load<ConsulUpdater>("ConsulButton");
    Frames(1);
    EXPECT_EQ(consul.Counter()->Text(), "2");
    // No frame runs between these changes and their checks, so the button has to react to the
    // profile's change itself and not wait for an update.
    Player::RealPlayer().SetConsul(1);
    EXPECT_EQ(consul.Counter()->Text(), "1");
    EXPECT_EQ(consul.State(), ButtonStates::Normal());
    Player::RealPlayer().SetConsul(0);
    EXPECT_EQ(consul.Counter()->Text(), "+");
    EXPECT_EQ(consul.State(), ButtonStates::Disabled());
}

TEST_F(HudCountersTest, TheConsulButtonTurnsIntoTheBrokersBoardButtonAndBack) {
    Player::RealPlayer().SetConsul(0);
    CounterButton& consul = platform::SceneObject::Create("ConsulButton").AddComponent<CounterButton>();
    consul.Load<ConsulUpdater>("ConsulButton");
    Frames(1);
    EXPECT_EQ(consul.Counter()->Text(), "+");

    // Shown, the button flips and changes at the middle of the flip.
    Events::Instance().Raise(ConsulStateEvent(true, ButtonStates::Normal()));
    // Raising the event only begins the flip, so the old picture's path still stands at this
    // point; the second that follows carries the flip past its middle.
    EXPECT_EQ(consul.NormalSpritePath, "ConsulButton");
    Seconds(1.0f);
    // The lookup goes by the scene object's name, which stays the same while the picture on it
    // changes.
    EXPECT_EQ(SpriteAt("ConsulButton"), "BrokerButton");
    EXPECT_FALSE(consul.Badge()->Object().ActiveSelf());
    EXPECT_EQ(consul.State(), ButtonStates::Normal());

    // Hidden, at once.
    consul.Hide();
    // The button gets a second to hide before the event arrives. After the event no time is run,
    // so the picture, the badge and the state must all be back without a flip.
    Seconds(1.0f);
    Events::Instance().Raise(ConsulStateEvent(false, ButtonStates::Disabled()));
    EXPECT_EQ(consul.NormalSpritePath, "ConsulButton");
    EXPECT_TRUE(consul.Badge()->Object().ActiveSelf());
    EXPECT_EQ(consul.State(), ButtonStates::Disabled());
}

}  // namespace
}  // namespace Alpha::test
