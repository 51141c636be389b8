/*
 * Tests how a dialog button pays when pressed: it charges money or stars and reports the press,
 * or, when the resource falls short, opens a way to get more. A press starts with the player's
 * stars and the current game's money, and ends in either the button's press event or a new dialog
 * in the pool. The market is replaced by a recorder, and the current game is set or removed per
 * case. Further tests follow a money offer through to the covered dialog's return, and check
 * width, price text and loading.
 */
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/errors.hpp"
#include "screens/shell/DialogButton.hpp"
#include "screens/shell/Dialogs.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/IMarketDialogs.hpp"
#include "screens/shell/PopupDialog.hpp"
#include "tests/support/ScreenFixture.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/StackPanel.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Alpha::test {
namespace {

using Resource = DialogButton::Resource;

// The market as the payment buttons reach it: a plain dialog on "BlackMarketDialog" for each
// tab asked for, remembered in order.
class RecordedMarket final : public IMarketDialogs {
public:
    // Installing itself makes payment buttons reach this recorder. The destructor installs null,
    // so no pointer to a dead object is left behind.
    RecordedMarket() { Install(this); }
    ~RecordedMarket() override { Install(nullptr); }

    Dialog* Create(BlackMarketTab tab) override {
        Opened.push_back(tab);
        PopupDialog& dialog = PopupDialog::Show("BlackMarketDialog", "", "", {}, false);
        // Opened() identifies a dialog by its object's name, so the name the payment table expects
        // is set here.
        dialog.Object().SetName("BlackMarketDialog");
        dialog.YesButton->Load(Dialogs::OK, DialogButton::Resource::None, -1);
        dialog.Sort({});
        return &dialog;
    }

    std::vector<BlackMarketTab> Opened;
};

class DialogButtonTest : public Testing::ScreenFixture {
protected:
    // With the free loan marked as used, a shortage of money leads to the offer priced in stars.
    DialogButtonTest() { Player::RealPlayer().SetUnclesMoneyUsed(true); }
    // The current session is static and would otherwise carry over into the next test.
    ~DialogButtonTest() override { GameSession::SetCurrent(nullptr); }

    DialogButton& Button(Resource resource, int cost, const std::string& label = "Buy") {
        DialogButton& button = platform::SceneObject::Create("Button").AddComponent<DialogButton>();
        button.Load(label, resource, cost);
        // The event fires for a press that was paid, so this counter tells paid presses from
        // refused ones.
        button.OnPressed.Add([this](KButton&) { ++presses; });
        return button;
    }
    // Zero and none differ: zero starts a game with an empty purse, while none removes the session
    // altogether.
    static void Game(std::optional<int> money) {
        if (money) {
            GameSession::SetCurrent(std::make_unique<GameSession>());
            GameSession::Current()->SetMoney(*money);
        } else {
            GameSession::SetCurrent(nullptr);
        }
    }
    static std::string Opened() {
        const Dialog* dialog = DialogsPool::Current()->CurrentDialog();
        return dialog != nullptr ? dialog->Object().Name() : std::string();
    }

    RecordedMarket market;
    int presses = 0;
};

struct PaymentCase {
    const char* name;
    Resource resource;
    int cost;
    // The game's money; none: no game runs.
    std::optional<int> money;
    int stars;
    bool ownShortAction;
    bool paid;
    // None where no game runs, which skips the checks that would read a missing session.
    std::optional<int> moneyAfter;
    int starsAfter;
    // What opens over the dialog: the money offer (with its price in stars), the market, or
    // nothing.
    std::string opens;
    // Zero skips the check of the offer's price.
    int offerStars = 0;
};

void PrintTo(const PaymentCase& c, std::ostream* os) {
    *os << c.name;
}

class DialogButtonPaymentTest : public DialogButtonTest, public ::testing::WithParamInterface<PaymentCase> {};

TEST_P(DialogButtonPaymentTest, ChargesOrOpensTheWayToTheResource) {
    const PaymentCase& c = GetParam();
    Game(c.money);
    Player::RealPlayer().SetStarCoins(c.stars);
    DialogButton& button = Button(c.resource, c.cost);
    int ownActions = 0;
    if (c.ownShortAction) {
        // An own action takes the place of the market: with 99 stars against a price of 100 it
        // runs once and no dialog opens.
        button.NotEnoughStartsAction = [&] { ++ownActions; };
    }
    button.InvokePress();
    EXPECT_EQ(presses, c.paid ? 1 : 0);
    if (c.moneyAfter) {
        EXPECT_EQ(GameSession::Current()->Money(), *c.moneyAfter);
        // Money and stars have separate spending totals, and a payment must show up in its own
        // total while the other stays at 0.
        EXPECT_EQ(GameSession::Current()->MoneySpend(), c.paid && c.resource == Resource::Money ? c.cost : 0);
    }
    EXPECT_EQ(Player::RealPlayer().StarCoins(), c.starsAfter);
    if (GameSession::Current() != nullptr) {
        EXPECT_EQ(GameSession::Current()->CoinsSpend, c.paid && c.resource == Resource::Stars ? c.cost : 0);
    }
    EXPECT_EQ(Opened(), c.opens);
    EXPECT_EQ(ownActions, c.ownShortAction && !c.paid ? 1 : 0);
    if (c.offerStars > 0) {
        auto* offer = dynamic_cast<PopupDialog*>(DialogsPool::Current()->CurrentDialog());
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->YesButton->Cost(), c.offerStars);
    }
}

// The offer grows with the gap at 100 stars per started million. Being short by 149,900 costs 100
// stars, and being short by 2,100,000 (2,500,000 less 400,000) takes three millions and costs 300.
// Without a game a money press does nothing, yet stars can still be spent.
INSTANTIATE_TEST_SUITE_P(
    Resources, DialogButtonPaymentTest,
    ::testing::Values(
        PaymentCase{"MoneyExact", Resource::Money, 150000, 150000, 0, false, true, 0, 0, ""},
        PaymentCase{"MoneyShortByLittle", Resource::Money, 150000, 100, 0, false, false, 100, 0, "Not enough money",
                    100},
        PaymentCase{"MoneyShortByMillions", Resource::Money, 2500000, 400000, 0, false, false, 400000, 0,
                    "Not enough money", 300},
        PaymentCase{"MoneyWithoutAGame", Resource::Money, 100, std::nullopt, 0, false, false, std::nullopt, 0, ""},
        PaymentCase{"StarsInAGame", Resource::Stars, 100, 0, 150, false, true, 0, 50, ""},
        PaymentCase{"StarsWithoutAGame", Resource::Stars, 100, std::nullopt, 100, false, true, std::nullopt, 0, ""},
        PaymentCase{"StarsShortWithOwnAction", Resource::Stars, 100, 0, 99, true, false, 0, 99, ""},
        PaymentCase{"StarsShortOpenTheMarket", Resource::Stars, 100, 0, 99, false, false, 0, 99,
                    "BlackMarketDialog"},
        PaymentCase{"VideoNotReady", Resource::RewardedVideo, 0, 0, 0, false, false, 0, 0, ""},
        PaymentCase{"Free", Resource::None, -1, std::nullopt, 0, false, true, std::nullopt, 0, ""}),
    [](const ::testing::TestParamInfo<PaymentCase>& info) { return std::string(info.param.name); });

TEST_F(DialogButtonTest, TheMarketOpensOnItsTyrantsTab) {
    Game(0);
    Player::RealPlayer().SetStarCoins(0);
    Button(Resource::Stars, 10).InvokePress();
    EXPECT_EQ(market.Opened, std::vector<BlackMarketTab>{BlackMarketTab::Tyrants});
}

TEST_F(DialogButtonTest, GrantedMoneyBringsTheCoveredDialogBackWithNothingBought) {
    Game(100);
    Player::RealPlayer().SetStarCoins(100);
    int answers = 0;
    PopupDialog& build = PopupDialog::Show("Build", "", "", [&](DialogResult) { ++answers; }, false);
    build.YesButton->Load("Build", Resource::Money, 150000);
    build.Sort({});
    DialogsPool::Current()->ShowDialog(build);
    // Gives the dialog time to finish opening before its button is pressed.
    Seconds(1);
    build.YesButton->InvokePress();
    Seconds(1);
    auto* offer = dynamic_cast<PopupDialog*>(DialogsPool::Current()->CurrentDialog());
    // The cast would also succeed on the build dialog itself, so this proves that another dialog
    // now covers it.
    ASSERT_NE(offer, &build);
    ASSERT_NE(offer, nullptr);
    offer->YesButton->InvokePress();
    Seconds(1);
    // The offer adds one million to the 100 already there and takes the 100 stars. The 150,000 for
    // the building is not deducted, because the player has to press again.
    EXPECT_EQ(GameSession::Current()->Money(), 1000100);
    EXPECT_EQ(Player::RealPlayer().StarCoins(), 0);
    EXPECT_EQ(DialogsPool::Current()->CurrentDialog(), &build) << "the covered dialog is back";
    EXPECT_EQ(answers, 0) << "the press that could not be paid is not remembered";
}

TEST_F(DialogButtonTest, WidthFollowsTheLabelAndThePriceAboveTheMinimum) {
    DialogButton& empty = Button(Resource::None, -1, "");
    EXPECT_EQ(empty.Size(), DialogButton::SIZE);
    DialogButton& longLabel = Button(Resource::None, -1, "A very long label for a dialog button, longer than most");
    // The label's width plus 40 applies once it exceeds the minimum, while the height stays at 76.
    EXPECT_FLOAT_EQ(longLabel.Size().x, static_cast<float>(longLabel.Label()->Size().x) + 40);
    EXPECT_FLOAT_EQ(longLabel.Size().y, 76);
    DialogButton& priced = Button(Resource::Money, 5, "");
    ASSERT_NE(priced.Counter(), nullptr);
    EXPECT_EQ(priced.Counter()->Text(), "5");
    priced.UpdateCost(2500000);
    // UpdateCost rewrites the price with dots between groups of three digits.
    EXPECT_EQ(priced.Counter()->Text(), "2.500.000");
    EXPECT_EQ(priced.Cost(), 2500000);
    EXPECT_EQ(Button(Resource::Stars, -1).Counter(), nullptr) << "a negative price shows no price";
}

TEST_F(DialogButtonTest, LoadingWithoutParametersIsRefused) {
    // Created directly instead of through Button(), which would already load it with parameters.
    DialogButton& button = platform::SceneObject::Create("Button").AddComponent<DialogButton>();
    EXPECT_THROW(button.Load(), platform::NotSupportedError);
    EXPECT_TRUE(button.IsLoaded()) << "the control base never loads it on its own";
}

}  // namespace
}  // namespace Alpha::test
