/*
 * Checks the factories that build the game's popup dialogs. A table lists, per factory, the texts,
 * art, colours, buttons, prices and sounds to expect, and one parameterised test builds the dialog
 * and compares it with its row. The remaining tests cover what a row cannot hold: the free first
 * loan, texts that depend on a reason or a faction, analytics events, click sounds and the sound
 * switches of the exit dialog. Expected texts are looked up in the same language library the
 * dialogs use, so rewording a text does not break them. Most dialogs here are built and closed
 * directly, without passing through the pool.
 */
#include "core/LangLibrary.hpp"
#include "core/buildings/OilDerrick.hpp"
#include "core/profile/Player.hpp"
#include "core/world/Faction.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "platform/sprites/SpriteDefinition.hpp"
#include "screens/shell/AudioControl.hpp"
#include "screens/shell/DialogButton.hpp"
#include "screens/shell/Dialogs.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/PopupDialog.hpp"
#include "screens/shell/lower_case.hpp"
#include "tests/support/ScreenFixture.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/SettingsButton.hpp"
#include "ui/controls/StackPanel.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Alpha::test {
namespace {

using Resource = DialogButton::Resource;
using platform::Color;

std::string Text(const std::string& key) {
    return LangLibrary::GetText(key);
}

// Labels and texts are text keys; "ok" and empty labels are shown as they are.
// Built by a constructor, not as an aggregate: GCC 12's optimiser takes the table's
// aggregate temporaries for partly uninitialised strings when it destroys them.
struct ButtonCase {
    ButtonCase(std::string label, Resource resource, int price, Color color, bool lowerCase = false)
        : label(std::move(label)), resource(resource), price(price), color(color), lowerCase(lowerCase) {}

    std::string label;
    Resource resource;
    int price;
    Color color;
    bool lowerCase;
};

// Turns a row's label into the text on the button. Lower case applies to looked-up texts; an empty
// label or "ok" returns early, before the flag is read.
std::string Shown(const ButtonCase& button) {
    if (button.label.empty() || button.label == "ok") {
        return button.label;
    }
    return button.lowerCase ? ToLowerText(Text(button.label)) : Text(button.label);
}

// One factory: what it builds and how the dialog must come out.
struct FactoryCase {
    const char* name;
    // Takes the caller's handler and is run inside the test, so the dialog is made while the
    // fixture's engine is alive.
    std::function<PopupDialog&(DialogHandler)> make;
    // An empty key stands for an empty title, as in the FbLogout row, and is not looked up.
    std::string titleKey;
    // The text's key; empty where the text is formatted (checked by its own cases).
    std::string text;
    // The name of the sprite shown as art; empty means the dialog must have no art at all.
    std::string art;
    // The back's colour after the factory is done; white dialogs keep their grey close button.
    Color back;
    bool closeButton;
    // Left empty when the dialog has a single button, in which case the test demands that NoButton
    // is null.
    std::optional<ButtonCase> no;
    ButtonCase yes;
    std::string openSfx = "Audio/SFX/window_open";
    // The answer given when the dialog is closed without pressing a button. StartWar is the one
    // row that differs: dismissing it counts as Positive, the answer of its defence button.
    DialogResult defaultClose = DialogResult::Cancel;
    // True for the three rows whose yes and no buttons also carry lower-case labels in green and
    // red.
    bool rowButtons = false;
};

void PrintTo(const FactoryCase& c, std::ostream* os) {
    *os << c.name;
}

class DialogsTest : public Testing::ScreenFixture {
protected:
    DialogsTest() : faction(0, "Police") {
        // The key "Police" selects the group texts, while this name is what a text such as the war
        // declaration prints.
        faction.Name = "The police";
        // Marks the free loan as used, so NoMoney builds the offer paid in stars. Tests of the
        // loan itself set it back to false.
        Player::RealPlayer().SetUnclesMoneyUsed(true);
    }
    Faction faction;
};

class DialogsTableTest : public DialogsTest, public ::testing::WithParamInterface<FactoryCase> {};

const Color White = Color::White();
const Color Green = Palette::MoneyGreen;
const Color Blue = Palette::ButtonsBlue;

std::vector<FactoryCase> Factories() {
    // Static because the row functions run long after Factories() has returned and refer to this
    // faction and the derricks below without capturing them.
    static Faction police = [] {
        Faction f(0, "Police");
        f.Name = "The police";
        return f;
    }();
    static OilDerrick derricks;
    // Fields run in the order of FactoryCase, and {} in the place of the no button means there is
    // none. The no button is not simply a refusal: in BuyMayor it buys for 10 stars, in StartWar
    // it launches missiles for 50, and in ResetGame it carries the "Yes" label. NoMoney(3) asks
    // for three millions and therefore costs 300 stars.
    return {
        {"NoMoney", [](DialogHandler h) -> PopupDialog& { return Dialogs::NoMoney(3, h); }, "NoMoney.Title",
         "NoMoney.Text", "NoMoney", White, true, {}, {"NoMoney.ButtonText", Resource::Stars, 300, Blue}},
        {"Build", [](DialogHandler h) -> PopupDialog& { return Dialogs::Build(derricks, h); }, "OilDerricks.Title",
         "OilDerricks.Text", "OilDerricks", White, true, {},
         {"Building.Buy", Resource::Money, 150000, Green}},
        {"BuyMayor", [](DialogHandler h) -> PopupDialog& { return Dialogs::BuyMayor(h); }, "Mayor.Title",
         "Mayor.BuyText", "Mayor", White, true, ButtonCase{"Mayor.BuyButton", Resource::Stars, 10, Blue},
         {"", Resource::Money, 500000, Green}},
        {"BuySecurity", [](DialogHandler h) -> PopupDialog& { return Dialogs::BuySecurity(h); }, "Security.Title",
         "Security.Text", "Security", White, true, {}, {"", Resource::Money, 500000, Green}},
        {"UseConsul", [](DialogHandler h) -> PopupDialog& { return Dialogs::UseConsul(h); }, "Consul.Title",
         "Consul.UseText", "Consul", White, true,
         ButtonCase{"Game.NoAnswer", Resource::None, -1, Palette::Red, true},
         {"Game.YesAnswer", Resource::None, -1, Green, true}, "Audio/SFX/window_open",
         DialogResult::Cancel, true},
        {"BuyConsul", [](DialogHandler h) -> PopupDialog& { return Dialogs::BuyConsul(h); }, "Consul.BuyTitle",
         "Consul.BuyText", "Consul", White, true, {}, {"Consul.BuyButton", Resource::Stars, 100, Blue}},
        {"LeaveRegion", [](DialogHandler h) -> PopupDialog& { return Dialogs::LeaveRegion(h); }, "Leave.Title",
         "Leave.Text", "LeaveRegion", White, true,
         ButtonCase{"Game.NoAnswer", Resource::None, -1, Palette::Red, true},
         {"Game.YesAnswer", Resource::None, -1, Green, true}, "Audio/SFX/window_open",
         DialogResult::Cancel, true},
        {"FbLogout", [](DialogHandler h) -> PopupDialog& { return Dialogs::FbLogout(h); }, "", "Logout.Text",
         "FbLogout", Palette::Facebook, true, ButtonCase{"Message.No", Resource::None, -1, Blue},
         {"Message.Yes", Resource::None, -1, Green}},
        {"ScenaliosLocked", [](DialogHandler h) -> PopupDialog& { return Dialogs::ScenaliosLocked(h); },
         "MainMenu.Scenarios", "Scenarios.Locked", "", White, true, {}, {"ok", Resource::None, -1, Green}},
        {"RateIt", [](DialogHandler h) -> PopupDialog& { return Dialogs::RateIt(h); }, "Rate.Title", "Rate.Text",
         "RateStars", Palette::Rate, true, ButtonCase{"Rate.NoAnswer", Resource::None, -1, Blue},
         {"Rate.YesAnswer", Resource::None, -1, Green}},
        {"ExitGame", [](DialogHandler h) -> PopupDialog& { return Dialogs::ExitGame(h); }, "Game.ExitTitle",
         "Game.Exit", "ExitGame", Palette::Rate, true, ButtonCase{"Game.NoAnswer", Resource::None, -1, Blue},
         {"Game.YesAnswer", Resource::None, -1, Green}},
        {"StartGame", [](DialogHandler h) -> PopupDialog& { return Dialogs::StartGame(GameSession::Type::Scenario, h); },
         "Dialog.Scenario", "Game.Start", "ExitGame", Palette::Rate, true,
         ButtonCase{"Game.StartNew", Resource::None, -1, Blue}, {"Game.Continue", Resource::None, -1, Green}},
        {"ResetGame", [](DialogHandler h) -> PopupDialog& { return Dialogs::ResetGame(h); }, "Settings.ResetHints",
         "Tutorial.Reset", "ExitGame", Palette::Rate, true,
         ButtonCase{"Message.Yes", Resource::None, -1, Blue}, {"Message.No", Resource::None, -1, Green}},
        {"Sabotage", [](DialogHandler h) -> PopupDialog& { return Dialogs::Sabotage(police, h, 0); }, "Action.Sabotage",
         "", "Sabotage", White, true, {}, {"ok", Resource::None, -1, Green}, "Audio/SFX/sabotage"},
        {"Assasination", [](DialogHandler h) -> PopupDialog& { return Dialogs::Assasination(police, h, true, 0); },
         "Action.Attempt", "", "Attempt", White, true, {}, {"ok", Resource::None, -1, Green}, "Audio/SFX/event_attempt"},
        {"AssasinationFatal", [](DialogHandler h) -> PopupDialog& { return Dialogs::AssasinationFatal(police, h, 0); },
         "Action.Attempt", "", "Attempt", White, true, ButtonCase{"Message.No", Resource::None, -1, Green},
         {"Manage.HireSecurity", Resource::Stars, 100, Blue}, "Audio/SFX/event_attempt"},
        {"Revolution",
         [](DialogHandler h) -> PopupDialog& { return Dialogs::Revolution(RevolutionReason::LostCapital, h); },
         "Action.Revolution", "Revolution.TextLostCapital", "Revolution", White, false, {},
         {"Revolution.Result", Resource::None, -1, Blue}, "Audio/SFX/event_revolt"},
        {"PopularPassion", [](DialogHandler h) -> PopupDialog& { return Dialogs::PopularPassion(police, h, 0); },
         "Passion.Title", "", "Passion", White, true,
         ButtonCase{"Game.NoAnswer", Resource::None, -1, Palette::Red, true},
         {"Game.YesAnswer", Resource::None, -1, Green, true}, "Audio/SFX/crowd_demonstration",
         DialogResult::Cancel, true},
        {"StartWar", [](DialogHandler h) -> PopupDialog& { return Dialogs::StartWar(police, h); }, "War.Title",
         "", "War", White, false, ButtonCase{"War.Missiles", Resource::Stars, 50, Blue},
         {"War.Defence", Resource::None, -1, Green}, "Audio/SFX/event_war_start", DialogResult::Positive},
        {"WarVictory", [](DialogHandler h) -> PopupDialog& { return Dialogs::WarVictory(police, h); },
         "War.VictoryTitle", "", "BattleWin", White, false, {}, {"ok", Resource::None, -1, Green},
         "Audio/SFX/event_war_won"},
        {"Cataclysm", [](DialogHandler h) -> PopupDialog& { return Dialogs::Cataclysm(h); }, "Action.Cataclysm",
         "Cataclysm.Text", "Cataclysm", Palette::Cataclysm, false, {}, {"ok", Resource::None, -1, Green},
         "Audio/SFX/cataclysm_noise"},
        {"Plague", [](DialogHandler h) -> PopupDialog& { return Dialogs::Plague(h); }, "Action.Plague",
         "Plague.Text", "Plague", Palette::Plague, false, {}, {"ok", Resource::None, -1, Green},
         "Audio/SFX/epidemy"},
    };
}

void ExpectButton(const DialogButton* button, const ButtonCase& expected, const char* which) {
    // A failed assertion leaves this helper and not the calling test, which is enough to keep a
    // missing button from being dereferenced below. The label "yes" or "no" tells which button
    // failed.
    ASSERT_NE(button, nullptr) << which;
    EXPECT_EQ(button->Text(), Shown(expected)) << which;
    EXPECT_EQ(button->CurrentResource(), expected.resource) << which;
    // Buttons without a resource carry -1 in the table as a filler, so their cost is not compared.
    if (expected.resource != Resource::None) {
        EXPECT_EQ(button->Cost(), expected.price) << which;
    }
    EXPECT_EQ(button->NormalColor(), expected.color) << which;
}

TEST_P(DialogsTableTest, BuildsTheDialogOfItsRow) {
    const FactoryCase& c = GetParam();
    std::vector<DialogResult> answers;
    PopupDialog& dialog = c.make([&](DialogResult result) { answers.push_back(result); });
    // Titles are shown in lower case, so the looked-up text is converted before comparing.
    EXPECT_EQ(dialog.Title->Text(), ToLowerText(c.titleKey.empty() ? "" : Text(c.titleKey)));
    if (!c.text.empty()) {
        EXPECT_EQ(dialog.Text->Text(), Text(c.text));
    }
    // Applies to formatted texts as well, whose rows leave the text empty: a remaining brace would
    // mean that an argument such as the faction's name was not filled in.
    EXPECT_EQ(dialog.Text->Text().find('{'), std::string::npos) << "every argument is formatted in";
    if (c.art.empty()) {
        EXPECT_EQ(dialog.Art, nullptr);
    } else {
        ASSERT_NE(dialog.Art, nullptr);
        EXPECT_EQ(dialog.Art->Sprite()->CurrentSprite()->name, c.art);
    }
    EXPECT_EQ(dialog.Back->Color(), c.back);
    // The coloured layouts (no close button) and the white dialogs recoloured after their
    // sort write white; the others, on white, write dark.
    EXPECT_EQ(dialog.Text->Color() == White, c.back != White || !c.closeButton) << "the body text reads on its back";
    EXPECT_EQ(dialog.CloseButton != nullptr, c.closeButton);
    EXPECT_EQ(dialog.RowButtons(), c.rowButtons);
    ExpectButton(dialog.YesButton, c.yes, "yes");
    if (c.no) {
        ExpectButton(dialog.NoButton, *c.no, "no");
    } else {
        EXPECT_EQ(dialog.NoButton, nullptr);
    }
    EXPECT_EQ(dialog.DefaultCloseAnswer, c.defaultClose);
    ASSERT_NE(dialog.openSfx, nullptr);
    EXPECT_EQ(dialog.openSfx->Name(), c.openSfx);
    // Closing works on a dialog that was not opened through the pool, and the answer must arrive
    // exactly once, unchanged.
    dialog.InvokeClosing(DialogResult::Positive);
    EXPECT_EQ(answers, std::vector<DialogResult>{DialogResult::Positive}) << "the caller's handler runs once";
}

INSTANTIATE_TEST_SUITE_P(Factories, DialogsTableTest, ::testing::ValuesIn(Factories()),
                         [](const ::testing::TestParamInfo<FactoryCase>& info) { return std::string(info.param.name); });

TEST_F(DialogsTest, TheFirstShortageIsBridgedForFreeAndLaterOnesCostStars) {
    // Undoes the fixture's setting, so that the first call below takes the path of the free loan.
    Player::RealPlayer().SetUnclesMoneyUsed(false);
    PopupDialog& first = Dialogs::NoMoney(1, {});
    EXPECT_EQ(first.Text->Text(), Text("Tutorial.Text67"));
    EXPECT_EQ(first.YesButton->Text(), "ok");
    EXPECT_EQ(first.Art->Sprite()->CurrentSprite()->name, "Bank");
    EXPECT_FALSE(first.CloseButton->Object().ActiveSelf()) << "the free loan cannot be refused";
    EXPECT_FLOAT_EQ(first.Title->MaxWidth(), 0.8f * first.Size().x) << "no close button to keep clear of";
    // Building the dialog is enough to use up the loan; it has not been shown or answered at this
    // point. The second call in this test therefore gets the paid offer.
    EXPECT_TRUE(Player::RealPlayer().UnclesMoneyUsed());
    PopupDialog& second = Dialogs::NoMoney(3, {});
    EXPECT_EQ(second.YesButton->Cost(), 300);
    // The hint is fetched by its index in the panel, so adding or moving a panel item before it
    // breaks this lookup.
    KGUI* hint = second.Panel->Item(3);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->Object().Name(), "Hint");
    // Three millions requested give a hint of three million, written with dots between the
    // thousands.
    EXPECT_EQ(hint->Object().FindChild("Text")->GetComponent<KText>()->Text(), "+3.000.000");
}

TEST_F(DialogsTest, TheFreeLoanAddsItsTutorialStepWhenItOpens) {
    std::vector<int> steps;
    // The callback is kept in static state and captures the local vector by reference, so it has
    // to be removed before the test ends.
    Dialogs::SetTutorialSteps([&](int step) { steps.push_back(step); });
    Player::RealPlayer().SetUnclesMoneyUsed(false);
    PopupDialog& dialog = Dialogs::NoMoney(1, {});
    // Building the dialog must not report the step; that happens when the pool opens it.
    EXPECT_TRUE(steps.empty());
    DialogsPool::Current()->ShowDialog(dialog);
    Seconds(1);
    // The step number matches the text key Tutorial.Text67 that the free loan shows.
    EXPECT_EQ(steps, std::vector<int>{67});
    Dialogs::SetTutorialSteps({});
}

TEST_F(DialogsTest, RevolutionTextsFollowTheReason) {
    // The last entry is a value outside the named reasons and must fall back to the general text
    // instead of failing or leaving the body empty.
    const struct {
        RevolutionReason reason;
        std::string key;
    } cases[] = {{RevolutionReason::NoMoney, "Revolution.TextNoMoney"},
                 {RevolutionReason::WasKilled, "Revolution.TextKilled"},
                 {RevolutionReason::LostCapital, "Revolution.TextLostCapital"},
                 {static_cast<RevolutionReason>(7), "Revolution.Text"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Dialogs::Revolution(c.reason, {}).Text->Text(), Text(c.key)) << c.key;
    }
}

TEST_F(DialogsTest, EventTextsNameTheFactionAndTheHomeAttemptItsGuards) {
    const std::string group = LangLibrary::GetGroupText("Police", 0);
    // A result of 0 from find means that the text begins with the group, which is stricter than
    // merely containing it.
    EXPECT_EQ(Dialogs::Assasination(faction, {}, true, 0).Text->Text().find(group), 0u);
    // The two calls differ in the flag alone, so the flag must select a different text.
    EXPECT_NE(Dialogs::Assasination(faction, {}, true, 0).Text->Text(),
              Dialogs::Assasination(faction, {}, false, 0).Text->Text());
    // The war text opens with the faction's display name, not with one of its group texts.
    EXPECT_EQ(Dialogs::StartWar(faction, {}).Text->Text().find("The police"), 0u);
}

TEST_F(DialogsTest, EventTextsOpenWithTheFactionsGroupWrittenAsASentencesStart) {
    // Every text that names a group of a faction begins with it: a line written in lower
    // case ("the marines have sabotaged...") read as a sentence cut off at its start.
    const std::string group = LangLibrary::GetGroupText("Police", 3);
    // The index 3 given to the factories must equal the one used for the group above, because it
    // selects which of the faction's groups is named.
    for (const PopupDialog* dialog :
         {&Dialogs::Sabotage(faction, {}, 3), &Dialogs::Assasination(faction, {}, true, 3),
          &Dialogs::Assasination(faction, {}, false, 3), &Dialogs::AssasinationFatal(faction, {}, 3),
          &Dialogs::PopularPassion(faction, {}, 3)}) {
        EXPECT_EQ(dialog->Text->Text().find(group), 0u) << dialog->Text->Text();
    }
    // Six factions with five groups each give 30 lines. They are checked at their source, so a
    // lower-case entry is found even if no dialog here uses it.
    for (const char* keyName : {"Police", "Military", "People", "Riches", "RightDefenders", "Mafia"}) {
        for (int who = 0; who < 5; ++who) {
            const std::string line = LangLibrary::GetGroupText(keyName, who);
            // Has to come first, because front() on an empty string is undefined.
            ASSERT_FALSE(line.empty());
            // Accepts the plain letters A to Z, so a text that opens with an accented capital, a
            // digit or a quotation mark would fail.
            EXPECT_TRUE(line.front() >= 'A' && line.front() <= 'Z') << keyName << who << ": " << line;
        }
    }
}

TEST_F(DialogsTest, HireAndConsulHooksReportTheAnswer) {
    // For the mayor, Negative means hired, since the no button is the one that pays with stars.
    // The guard dialog has no such button, and there Negative counts as cancelled.
    const struct {
        std::function<PopupDialog&()> make;
        DialogResult answer;
        std::string event;
    } cases[] = {
        {[]() -> PopupDialog& { return Dialogs::BuyMayor({}); }, DialogResult::Negative, "HireMayorDialog:Result:Hired"},
        {[]() -> PopupDialog& { return Dialogs::BuyMayor({}); }, DialogResult::Cancel, "HireMayorDialog:Result:Cancelled"},
        {[]() -> PopupDialog& { return Dialogs::BuySecurity({}); }, DialogResult::Positive, "HireGuardDialog:Result:Hired"},
        {[]() -> PopupDialog& { return Dialogs::BuySecurity({}); }, DialogResult::Negative,
         "HireGuardDialog:Result:Cancelled"},
        {[]() -> PopupDialog& { return Dialogs::UseConsul({}); }, DialogResult::Positive, "ConsulDialog:Result:Used"},
    };
    // The tutorial suppresses the consul's event, so it is turned off for the table and turned on
    // again for the last check.
    Player::RealPlayer().SetConstructionTutorialEnabled(false);
    for (const auto& c : cases) {
        c.make().InvokeClosing(c.answer);
        // Guards the back() call below, which is undefined on an empty list.
        ASSERT_FALSE(AnalyticsEvents().empty());
        EXPECT_EQ(AnalyticsEvents().back(), c.event);
    }
    // Comparing the number of events shows that nothing at all was sent, which looking at the last
    // event could not.
    const std::size_t sent = AnalyticsEvents().size();
    Player::RealPlayer().SetConstructionTutorialEnabled(true);
    Dialogs::UseConsul({}).InvokeClosing(DialogResult::Positive);
    EXPECT_EQ(AnalyticsEvents().size(), sent) << "no consul event during the construction tutorial";
}

TEST_F(DialogsTest, ButtonsClickWithTheirRowsSounds) {
    // Declared before the table because the build dialog is made from it and the table reads that
    // dialog's button.
    OilDerrick derricks;
    // Both buttons of PopularPassion are listed, since accepting and refusing have different
    // sounds. For a building, the click sound carries the building's own name.
    const struct {
        DialogButton* button;
        const char* click;
    } cases[] = {
        {Dialogs::Build(derricks, {}).YesButton, "Audio/SFX/build_OilDerricks"},
        {Dialogs::UseConsul({}).YesButton, "Audio/SFX/use_hint"},
        {Dialogs::PopularPassion(faction, {}, 0).YesButton, "Audio/SFX/crowd_cheer"},
        {Dialogs::PopularPassion(faction, {}, 0).NoButton, "Audio/SFX/event_protest"},
        {Dialogs::StartWar(faction, {}).NoButton, "Audio/SFX/suppression_of_uprising"},
        {Dialogs::BuyConsul({}).YesButton, "Audio/SFX/ui_buy_star"},
    };
    for (const auto& c : cases) {
        // Checked first so that a button without a sound fails with the expected clip's name
        // instead of crashing on the next line.
        ASSERT_NE(c.button->ClickSfx, nullptr) << c.click;
        EXPECT_EQ(c.button->ClickSfx->Name(), c.click);
    }
}

TEST_F(DialogsTest, TheExitDialogCarriesTheSoundSwitchesAboveItsText) {
    PopupDialog& dialog = Dialogs::ExitGame({});
    // Searched among the panel's children, so the switches have to be part of the dialog's own
    // layout to be found.
    auto* switches = dialog.Panel->Object().GetComponentInChildren<AudioControl>();
    ASSERT_NE(switches, nullptr);
    // A larger y lies higher on the screen, so this places the switches above the text.
    EXPECT_GT(switches->transform().LocalPosition().y, dialog.Text->transform().LocalPosition().y);
    // Music minus sound effects is positive, so the music switch sits 160 to the right of the
    // other one.
    EXPECT_FLOAT_EQ(switches->MusicButton()->transform().LocalPosition().x -
                        switches->SfxButton()->transform().LocalPosition().x,
                    160);
    EXPECT_FALSE(switches->SfxButton()->TextVisible());
    EXPECT_EQ(dialog.CloseButton->NormalColor(), Color::White());
}

}  // namespace
}  // namespace Alpha::test
