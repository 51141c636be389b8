/*
 * Builds the game's ready-made popups from short descriptions. A factory fills a Row with text
 * keys, art, buttons and later adjustments, and Make looks up the texts, shows the dialog, loads
 * its buttons, lays it out and applies the adjustments. Some factories then add a closing handler
 * or move parts that exist only after the layout. Prices are charged by the dialog's own buttons,
 * while the caller's handler decides what an answer brings. The tutorial step function is shared
 * by the whole program and is skipped while none is set.
 */
#include "screens/shell/Dialogs.hpp"

#include "core/GameConst.hpp"
#include "core/LangLibrary.hpp"
#include "core/buildings/Building.hpp"
#include "core/money_format.hpp"
#include "core/profile/Player.hpp"
#include "core/world/Faction.hpp"
#include "core/world/Region.hpp"
#include "game/root/SoundManager.hpp"
#include "platform/engine/SceneObject.hpp"
#include "screens/shell/AudioControl.hpp"
#include "screens/shell/DialogButton.hpp"
#include "screens/shell/PopupDialog.hpp"
#include "screens/shell/format_text.hpp"
#include "screens/shell/lower_case.hpp"
#include "screens/shell/red_background.hpp"
#include "services/analytics/AnalyticsHelper.hpp"
#include "services/social/FBHelper.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/StackPanel.hpp"

#include <optional>
#include <vector>

namespace Alpha {
namespace {

using Resource = DialogButton::Resource;
using platform::Color;
using platform::Vector3;

// Default keeps the size that loading worked out, Small forces a fixed size, and Big sets a fixed
// height and a least width.
enum class ButtonSize { Default, Small, Big };

// One button of a row. The label is a text key, looked up unless it is Dialogs::OK or empty.
struct ButtonRow {
    // The defaults describe a free button: no resource, no price text, the resource's own colour
    // and click sound.
    ButtonRow(std::string label, Resource resource = Resource::None, int price = -1,
              std::optional<Color> color = std::nullopt, ButtonSize size = ButtonSize::Default, std::string click = {},
              bool lowerCase = false)
        : label(std::move(label)), resource(resource), price(price), color(color), size(size),
          click(std::move(click)), lowerCase(lowerCase) {}

    std::string label;
    Resource resource;
    // Negative shows no price.
    int price;
    // When empty, the button takes the colour that belongs to its resource.
    std::optional<Color> color;
    ButtonSize size;
    // When empty, the sound chosen by the resource stays.
    std::string click;
    bool lowerCase;
};

// What changes after Sort.
struct After {
    // White dialogs recoloured: the back, then title, text and close button white.
    std::optional<Color> back;
    // Has an effect only together with `back`, because Adjust whitens nothing in a dialog that is
    // not recoloured.
    bool whiteText = false;
    bool red = false;
    // The share of the back's width that the body text may fill, such as 0.8; 0 leaves the text's
    // width alone.
    float textWidthOfBack = 0;
    // Taken off the back's height; 0 keeps it.
    float backLower = 0;
    // The title's new font size; 0 keeps the one it has.
    int titleSize = 0;
    float panelUp = 0;
    // Moves the art down by half its own height, if the dialog has art.
    bool artDownHalf = false;
    // Unlike the other fields, this one is applied before Sort, because it affects the room left
    // for the title.
    bool closeHidden = false;
};

// One dialog of the table. `layoutBack` is the colour given at Show (the coloured layout).
const ButtonRow Ok{Dialogs::OK, Resource::None, -1, Palette::MoneyGreen};

// The constructor takes what Show and the buttons need; `after` and `defaultClose` are assigned
// afterwards by the factories that want them.
struct Row {
    Row(std::string title, std::string text, std::string art, std::optional<Color> layoutBack = std::nullopt,
        std::string openSfx = {}, bool rowButtons = false, std::optional<ButtonRow> no = std::nullopt,
        ButtonRow yes = Ok)
        : title(std::move(title)), text(std::move(text)), art(std::move(art)), layoutBack(layoutBack),
          openSfx(std::move(openSfx)), rowButtons(rowButtons), no(std::move(no)), yes(std::move(yes)) {}

    // An empty title is passed on as it is, without a text lookup.
    std::string title;
    std::string text;
    std::string art;
    std::optional<Color> layoutBack;
    std::string openSfx;
    bool rowButtons;
    // When empty, the dialog is shown without a no button.
    std::optional<ButtonRow> no;
    ButtonRow yes;
    After after;
    // When empty, the dialog keeps the default answer it already has.
    std::optional<DialogResult> defaultClose;
};
// This pair serves the dialogs that set `rowButtons`. Factories that need a click sound change a
// copy.
const ButtonRow SmallNo{"Game.NoAnswer", Resource::None, -1, Palette::Red, ButtonSize::Small, "", true};
const ButtonRow SmallYes{"Game.YesAnswer", Resource::None, -1, Palette::MoneyGreen, ButtonSize::Small, "", true};
After RecolouredTo(Color back) {
    After after;
    after.back = back;
    return after;
}

// The red dialogs: no rule colours their body texts, and dark text does not read on red,
// so it is white like their titles.
const After Recoloured = [] {
    After after = RecolouredTo(Palette::Rate);
    after.whiteText = true;
    return after;
}();

std::string Label(const ButtonRow& button) {
    if (button.label.empty() || button.label == Dialogs::OK) {
        return button.label;
    }
    const std::string text = LangLibrary::GetText(button.label);
    return button.lowerCase ? ToLowerText(text) : text;
}

void LoadButton(DialogButton& button, const ButtonRow& row) {
    button.Load(Label(row), row.resource, row.price, row.color);
    // Load has just set the size from the contents, so the row's size must come after it. Small
    // ignores what the contents need. Big keeps a wider button: one that loaded 430 wide becomes
    // 430 × 100, and one that loaded at the usual 350 becomes 400 × 100.
    if (row.size == ButtonSize::Small) {
        button.SetSize(DialogButton::SMALL_SIZE);
    } else if (row.size == ButtonSize::Big) {
        button.SetSize({std::max(button.Size().x, DialogButton::BIG_SIZE.x), DialogButton::BIG_SIZE.y});
    }
    // Set after Load, which would otherwise replace it with the sound of the resource.
    if (!row.click.empty()) {
        button.ClickSfx = SoundManager::GetClip(row.click);
    }
}

void MoveBy(KGUI& control, Vector3 by) {
    control.transform().SetLocalPosition(control.transform().LocalPosition() + by);
}

void Whiten(PopupDialog& dialog, bool text) {
    dialog.Title->SetColor(Color::White());
    if (text) {
        dialog.Text->SetColor(Color::White());
    }
    if (dialog.CloseButton != nullptr) {
        dialog.CloseButton->SetNormalColor(Color::White());
        dialog.CloseButton->SetColor(Color::White());
    }
}

// Reads the sizes of the back and the art as the layout left them, so it has to run after Sort. A
// field left at its default skips its step.
void Adjust(PopupDialog& dialog, const After& after) {
    if (after.back) {
        dialog.Back->SetColor(*after.back);
        Whiten(dialog, after.whiteText);
    }
    if (after.textWidthOfBack > 0) {
        // With a share of 0.8 and a back 900 wide, the text wraps at 720.
        dialog.Text->SetMaxWidth(after.textWidthOfBack * dialog.Back->Size().x);
    }
    if (after.red) {
        Help::ApplyRedBackground(dialog);
    }
    if (after.artDownHalf && dialog.Art != nullptr) {
        MoveBy(*dialog.Art, {0, -dialog.Art->Size().y / 2, 0});
    }
    if (after.backLower > 0) {
        const platform::Vector2 size = dialog.Back->Size();
        // Only the height shrinks: a back of 900 × 700 lowered by 100 becomes 900 × 600.
        dialog.Back->SetSize({size.x, size.y - after.backLower});
    }
    if (after.titleSize > 0) {
        dialog.Title->SetFontSize(after.titleSize);
    }
    if (after.panelUp > 0) {
        MoveBy(*dialog.Panel, {0, after.panelUp, 0});
    }
}

// The recipe every factory follows: show, load the buttons, sort with the extra rows,
// adjust. The text is formatted with `arguments`.
PopupDialog& Make(const Row& row, DialogHandler callBack, const std::vector<std::string>& arguments = {},
                  const std::function<std::vector<KGUI*>(PopupDialog&)>& rows = {}) {
    // The arguments go into the body text alone; the title is looked up without them.
    const std::string text = FormatText(LangLibrary::GetText(row.text), arguments);
    const std::string title = row.title.empty() ? std::string() : LangLibrary::GetText(row.title);
    PopupDialog& dialog = PopupDialog::Show(title, text, row.art, std::move(callBack), row.no.has_value(),
                                            row.layoutBack, row.openSfx, row.rowButtons);
    // The same condition was given to Show as the request for a no button, so the pointer is used
    // only for a row that asked for one.
    if (row.no) {
        LoadButton(*dialog.NoButton, *row.no);
    }
    // Both buttons are loaded before Sort, since their sizes are known only once their labels,
    // icons and prices exist.
    LoadButton(*dialog.YesButton, row.yes);
    // Before the layout, so that a title has the whole width when there is no close button.
    if (row.after.closeHidden && dialog.CloseButton != nullptr) {
        dialog.CloseButton->SetState(KButton::States::Disabled());
        dialog.CloseButton->Object().SetActive(false);
    }
    // The extra rows are built at this point, when the dialog and its art exist and can be
    // measured. Without a builder, Sort gets an empty list.
    dialog.Sort(rows ? rows(dialog) : std::vector<KGUI*>{});
    Adjust(dialog, row.after);
    if (row.defaultClose) {
        dialog.DefaultCloseAnswer = *row.defaultClose;
    }
    return dialog;
}

// Shows the amount that DialogButton adds after a positive answer: a multiplier of 2 gives a plus
// sign and 2000000 in the money format. Both use MoneyStep, so they change together.
std::vector<KGUI*> MoneyHint(int multiplier) {
    return {&Dialogs::CreateHint("MoneyToBuy", "+" + Help::FormatMoney(multiplier * DialogButton::MoneyStep))};
}

// The tip under the art of the cataclysm and plague dialogs.
std::function<std::vector<KGUI*>(PopupDialog&)> Tip(std::string key, std::vector<std::string> arguments) {
    // The key and the arguments are moved into the returned function, because Make calls it later,
    // after the strings passed to Tip are gone.
    return [key = std::move(key), arguments = std::move(arguments)](PopupDialog& dialog) {
        KText& tip = platform::SceneObject::Create("Text").AddComponent<KText>();
        tip.FontPath = "Fonts/Stavrel";
        tip.SetFontSize(24);
        tip.SetText(FormatText(LangLibrary::GetText(key), arguments));
        // The tip wraps at 80 percent of the art's width, so art 500 wide gives lines of up to
        // 400.
        tip.SetMaxWidth(0.8f * (dialog.Art != nullptr ? dialog.Art->Size().x : 0.0f));
        tip.Load();
        return std::vector<KGUI*>{&tip};
    };
}

// Changes only the depth and keeps the place the layout gave the control.
void SetDepth(KGUI& control, float z) {
    const Vector3 at = control.transform().LocalPosition();
    control.transform().SetLocalPosition({at.x, at.y, z});
}

std::string Group(const Faction& faction, int who) {
    return LangLibrary::GetGroupText(faction.KeyName, who);
}

std::function<void(int)>& TutorialSteps() {
    // A local static is built on first use, so the setter can be called during start-up without
    // depending on the order in which globals are built.
    static std::function<void(int)> addStep;
    return addStep;
}

}  // namespace

// Replaces the function set before; an empty one turns the step reports off.
void Dialogs::SetTutorialSteps(std::function<void(int step)> addStep) {
    TutorialSteps() = std::move(addStep);
}

KGUI& Dialogs::CreateHint(const std::string& icon, const std::string& text) {
    KSlicedSprite& hint = platform::SceneObject::Create("Hint").AddComponent<KSlicedSprite>();
    hint.SetBorder(0.5f, 0.5f, 0.5f, 0.5f);
    hint.Load(Atlases::Gameplay, "DialogHint");
    KSprite& image = platform::SceneObject::Create("Icon", &hint.Object()).AddComponent<KSprite>();
    // The icon and the text are given the dialog's layer and order one by one, as separate objects
    // under the hint.
    image.Object().SetLayer(Dialog::LAYER);
    image.SetSortingOrder(Dialog::ORDER);
    image.transform().SetLocalPosition({0, 0, -0.1f});
    image.Load(Atlases::Gameplay, icon);
    KText& label = platform::SceneObject::Create("Text", &hint.Object()).AddComponent<KText>();
    label.Object().SetLayer(Dialog::LAYER);
    label.SetSortingOrder(Dialog::ORDER);
    // Level with the icon's middle: lower, our bold digits read as sunk in the row.
    label.transform().SetLocalPosition({0, 2, -4});
    label.FontPath = "Fonts/Stavrel";
    label.SetFontSize(45);
    label.SetColor(Color::Black());
    label.SetText(text);
    label.Load();
    // Measured only now, because both sizes depend on what was loaded.
    const platform::Vector2 iconSize = image.Size();
    const platform::Vector2 textSize = label.Size();
    // Centres icon and text together with a gap of 20. For an icon 60 × 60 and a text 100 wide,
    // the icon moves to -60 and the text to 40, so the pair runs from -90 to 90. The hint becomes
    // 60 + 100 + 70 = 230 wide, leaving 25 at each side, and 100 high.
    MoveBy(image, {-(textSize.x / 2 + 10), 0, 0});
    MoveBy(label, {iconSize.x / 2 + 10, 0, 0});
    hint.SetSize({iconSize.x + textSize.x + 70, iconSize.y + 40});
    return hint;
}

PopupDialog& Dialogs::NoMoney(int multiplier, DialogHandler callBack) {
    Player& player = Player::RealPlayer();
    // The first shortage of a player's life is bridged for free.
    if (!player.UnclesMoneyUsed()) {
        // Marked as used when the dialog is made, whatever the answer turns out to be, so the next
        // shortage gets the priced offer.
        player.SetUnclesMoneyUsed(true);
        return NoMoneyTutor(multiplier, std::move(callBack));
    }
    // Each step costs 100 stars: a multiplier of 2 asks 200 stars for 2000000. The yes button
    // charges them itself, so a player short of stars is led on from there and the offer's press
    // does not go through.
    const Row row{"NoMoney.Title", "NoMoney.Text", "NoMoney", {}, {}, false, {},
                  {"NoMoney.ButtonText", Resource::Stars, multiplier * 100}};
    return Make(row, std::move(callBack), {}, [multiplier](PopupDialog&) { return MoneyHint(multiplier); });
}

PopupDialog& Dialogs::NoMoneyTutor(int multiplier, DialogHandler callBack) {
    // The same hint as in the priced offer, but with a plain OK button that charges nothing. The
    // close button is hidden, which leaves OK as the one button to press.
    Row row{"NoMoney.Title", "Tutorial.Text67", "Bank", {}, {}, false, {}, Ok};
    row.after.closeHidden = true;
    PopupDialog& dialog =
        Make(row, std::move(callBack), {}, [multiplier](PopupDialog&) { return MoneyHint(multiplier); });
    // The step is reported when the opening animation has ended, not when the dialog is made. The
    // function is looked up at that moment, so one set in between is used. The number matches the
    // tutorial text shown here.
    dialog.OnOpened.push_back([] {
        if (TutorialSteps()) {
            TutorialSteps()(67);
        }
    });
    return dialog;
}

PopupDialog& Dialogs::Build(const Building& building, DialogHandler callBack) {
    // One key selects title, text, art and sound: a building with the key "Port" uses
    // "Port.Title", "Port.Text", the art "Port" and the sound "Audio/SFX/build_Port".
    const std::string& key = building.KeyName;
    const Row row{key + ".Title", key + ".Text", key, {}, {}, false, {},
                  {"Building.Buy", Resource::Money, 150000, std::nullopt, ButtonSize::Default, "Audio/SFX/build_" + key}};
    PopupDialog& dialog = Make(row, std::move(callBack));
    // The handler keeps a reference to the building, not a copy, so the building must live until
    // the dialog has been answered.
    dialog.OnCloseHandler.Add([&building](DialogResult result) {
        if (result == DialogResult::Positive) {
            AnalyticsHelper::Instance().LogBuildingEvent(&building);
        }
    });
    return dialog;
}

PopupDialog& Dialogs::BuyMayor(DialogHandler callBack) {
    // There are two ways to pay: the no button takes 10 stars and the yes button takes money. The
    // yes button has an empty label, so it shows just the icon and the price. A caller's handler
    // therefore must not take the no button's answer for a refusal.
    const Row row{"Mayor.Title", "Mayor.BuyText", "Mayor", {}, {}, false,
                  ButtonRow{"Mayor.BuyButton", Resource::Stars, 10},
                  {"", Resource::Money, GameConst::MAYOR_MONEY_COST()}};
    PopupDialog& dialog = Make(row, std::move(callBack), {}, [](PopupDialog&) {
        return std::vector<KGUI*>{
            &CreateHint("TimerHint", FormatText("{0} {1}", {"10", LangLibrary::GetText("Mayor.Turns")}))};
    });
    // Both buttons hire; only the close button and the back key cancel.
    dialog.OnCloseHandler.Add([](DialogResult result) {
        AnalyticsHelper::Instance().LogHireEvent(HireTarget::Mayor, result != DialogResult::Cancel);
    });
    return dialog;
}

PopupDialog& Dialogs::BuySecurity(DialogHandler callBack) {
    // As with the mayor, the empty label leaves only the icon and the price on the button.
    const Row row{"Security.Title", "Security.Text", "Security", {}, {}, false, {}, {"", Resource::Money, 500000}};
    PopupDialog& dialog = Make(row, std::move(callBack));
    dialog.OnCloseHandler.Add([](DialogResult result) {
        // With a single paid button, a hire is logged only for a positive answer; the mayor's
        // dialog has two such buttons and tests for Cancel instead.
        AnalyticsHelper::Instance().LogHireEvent(HireTarget::Security, result == DialogResult::Positive);
    });
    return dialog;
}

PopupDialog& Dialogs::UseConsul(DialogHandler callBack) {
    // Copied so that this dialog's own click sound stays out of the shared button.
    ButtonRow yes = SmallYes;
    yes.click = "Audio/SFX/use_hint";
    const Row row{"Consul.Title", "Consul.UseText", "Consul", {}, {}, true, SmallNo, yes};
    PopupDialog& dialog = Make(row, std::move(callBack));
    // The tutorial is checked when the dialog is made: while it is on, no logging handler is
    // added, and the answer goes unlogged even if the tutorial ends before it is given.
    if (!Player::RealPlayer().ConstructionTutorialEnabled()) {
        dialog.OnCloseHandler.Add([](DialogResult result) {
            AnalyticsHelper::Instance().LogConsulDialogEvent(result == DialogResult::Positive);
        });
    }
    return dialog;
}

PopupDialog& Dialogs::BuyConsul(DialogHandler callBack) {
    // The button charges 100 stars and the hint promises five consuls; handing them over is left
    // to the caller's handler.
    const Row row{"Consul.BuyTitle", "Consul.BuyText", "Consul", {}, {}, false, {},
                  {"Consul.BuyButton", Resource::Stars, 100}};
    return Make(row, std::move(callBack), {}, [](PopupDialog&) {
        return std::vector<KGUI*>{&CreateHint("ConsulToBuy", FormatText("+{0}", {"5"}))};
    });
}

PopupDialog& Dialogs::LeaveRegion(DialogHandler callBack) {
    return Make({"Leave.Title", "Leave.Text", "LeaveRegion", {}, {}, true, SmallNo, SmallYes}, std::move(callBack));
}

PopupDialog& Dialogs::FbLogout(DialogHandler callBack) {
    // The empty title skips the lookup. The body text is turned white as well, since the back is
    // recoloured after the layout.
    Row row{"", "Logout.Text", "FbLogout", {}, {}, false,
            ButtonRow{"Message.No", Resource::None, -1, Palette::ButtonsBlue},
            {"Message.Yes", Resource::None, -1, Palette::MoneyGreen}};
    row.after = RecolouredTo(Palette::Facebook);
    row.after.whiteText = true;
    return Make(row, std::move(callBack));
}

PopupDialog& Dialogs::ScenaliosLocked(DialogHandler callBack) {
    return Make({"MainMenu.Scenarios", "Scenarios.Locked", "", {}, {}, false, {}, Ok}, std::move(callBack));
}

PopupDialog& Dialogs::RateIt(DialogHandler callBack) {
    // No layout colour is given here: the dialog is laid out as a white one and takes its red
    // back, with white texts, from the shared adjustment.
    Row row{"Rate.Title", "Rate.Text", "RateStars", {}, {}, false,
            ButtonRow{"Rate.NoAnswer", Resource::None, -1, Palette::ButtonsBlue},
            {"Rate.YesAnswer", Resource::None, -1, Palette::MoneyGreen}};
    row.after = Recoloured;
    return Make(row, std::move(callBack));
}

PopupDialog& Dialogs::ExitGame(DialogHandler callBack) {
    Row row{"Game.ExitTitle", "Game.Exit", "ExitGame", {}, {}, false,
            ButtonRow{"Game.NoAnswer", Resource::None, -1, Palette::ButtonsBlue},
            {"Game.YesAnswer", Resource::None, -1, Palette::MoneyGreen}};
    row.after = Recoloured;
    // The row builder fills this pointer through a reference. Make calls the builder before it
    // returns, so the pointer is set by the time it is used below.
    AudioControl* switches = nullptr;
    PopupDialog& dialog = Make(row, std::move(callBack), {}, [&switches](PopupDialog&) {
        switches = &AudioControl::Create(160);
        switches->SetSortingOrder(Dialog::ORDER);
        switches->SetLayer(Dialog::LAYER);
        switches->Load();
        // The captions are hidden once the control is loaded and before Sort lays it out.
        switches->HideText();
        return std::vector<KGUI*>{switches};
    });
    // The switches stand above the text.
    const Vector3 text = dialog.Text->transform().LocalPosition();
    // Both places are read before either is written, since the two parts swap. With the text at y
    // = -50 and the switches at y = -150, the text ends at -180 and the switches at -70.
    const Vector3 row2 = switches->transform().LocalPosition();
    dialog.Text->transform().SetLocalPosition(row2 - Vector3{0, 30, 0});
    switches->transform().SetLocalPosition(text - Vector3{0, 20, 0});
    return dialog;
}

PopupDialog& Dialogs::StartGame(GameSession::Type game, DialogHandler callBack) {
    // Any type other than a scenario gets the campaign title. Continuing is the large green yes
    // button; starting anew is the no button, so the caller's handler has to act on that answer
    // too.
    Row row{game == GameSession::Type::Scenario ? "Dialog.Scenario" : "MainMenu.Campaign", "Game.Start", "ExitGame",
            {}, {}, false, ButtonRow{"Game.StartNew", Resource::None, -1, Palette::ButtonsBlue},
            {"Game.Continue", Resource::None, -1, Palette::MoneyGreen, ButtonSize::Big}};
    row.after = Recoloured;
    row.after.textWidthOfBack = 0.8f;
    return Make(row, std::move(callBack));
}

// The reset sits on the no button and keeping things as they are on the yes button, so a caller
// must read a positive answer as "do not reset".
PopupDialog& Dialogs::ResetGame(DialogHandler callBack) {
    // The blue button resets: it reads "yes" to the question of resetting.
    Row row{"Settings.ResetHints", "Tutorial.Reset", "ExitGame", {}, {}, false,
            ButtonRow{"Message.Yes", Resource::None, -1, Palette::ButtonsBlue},
            {"Message.No", Resource::None, -1, Palette::MoneyGreen, ButtonSize::Big}};
    row.after = Recoloured;
    row.after.textWidthOfBack = 0.8f;
    return Make(row, std::move(callBack));
}

// `who` selects the form of the group's name that is put into the text, here and in the other
// dialogs that take it.
PopupDialog& Dialogs::Sabotage(const Faction& faction, DialogHandler callBack, int who) {
    return Make({"Action.Sabotage", "Sabotage.Text", "Sabotage", {}, "Audio/SFX/sabotage", false, {}, Ok},
                std::move(callBack), {Group(faction, who)});
}

PopupDialog& Dialogs::Assasination(const Faction& faction, DialogHandler callBack, bool home, int who) {
    // `home` changes the body text alone; title, art and sound stay the same.
    return Make({"Action.Attempt", home ? "Attempt.HomeTextGuard" : "Attempt.Text", "Attempt", {},
                 "Audio/SFX/event_attempt", false, {}, Ok},
                std::move(callBack), {Group(faction, who)});
}

PopupDialog& Dialogs::AssasinationFatal(const Faction& faction, DialogHandler callBack, int who) {
    // Here the paid choice is the yes button, which charges 100 stars before its press goes
    // through, and the free green button declines.
    return Make({"Action.Attempt", "Attempt.HomeTextYou", "Attempt", {}, "Audio/SFX/event_attempt", false,
                 ButtonRow{"Message.No", Resource::None, -1, Palette::MoneyGreen},
                 {"Manage.HireSecurity", Resource::Stars, 100, std::nullopt, ButtonSize::Big}},
                std::move(callBack), {Group(faction, who)});
}

std::string Dialogs::RevolutionSuffix(RevolutionReason reason) {
    switch (reason) {
        case RevolutionReason::NoMoney:
            return "NoMoney";
        case RevolutionReason::WasKilled:
            return "Killed";
        case RevolutionReason::LostCapital:
            return "LostCapital";
    }
    // Reached only by a value outside the enum; the text key is then "Revolution.Text" with
    // nothing added, whereas WasKilled gives "Revolution.TextKilled".
    return {};
}

PopupDialog& Dialogs::Revolution(RevolutionReason reason, DialogHandler callBack) {
    // The request gets an empty event handler, so nothing in this dialog waits for the outcome or
    // reacts to it.
    Social::FBHelper::LoadLeadersData(Social::FBEventHandler());
    Row row{"Action.Revolution", "Revolution.Text" + RevolutionSuffix(reason), "Revolution", Color::White(),
            "Audio/SFX/event_revolt", false, {}, {"Revolution.Result", Resource::None, -1, Palette::ButtonsBlue}};
    // Adjust applies these after the layout: the red background first, then a back 50 lower, a
    // title of size 60 and the panel 30 higher.
    row.after.red = true;
    row.after.backLower = 50;
    row.after.titleSize = 60;
    row.after.panelUp = 30;
    return Make(row, std::move(callBack));
}

PopupDialog& Dialogs::PopularPassion(const Faction& faction, DialogHandler callBack, int who) {
    // Each answer gets a crowd sound of its own, set on copies of the shared small buttons.
    ButtonRow no = SmallNo;
    no.click = "Audio/SFX/event_protest";
    ButtonRow yes = SmallYes;
    yes.click = "Audio/SFX/crowd_cheer";
    return Make({"Passion.Title", "Passion.Text", "Passion", {}, "Audio/SFX/crowd_demonstration", true, no, yes},
                std::move(callBack), {Group(faction, who)});
}

PopupDialog& Dialogs::StartWar(const Faction& faction, DialogHandler callBack) {
    // The missiles are the no button and cost 50 stars, while defending is the free yes button.
    Row row{"War.Title", "War.Text", "War", Color::White(), "Audio/SFX/event_war_start", false,
            ButtonRow{"War.Missiles", Resource::Stars, 50, std::nullopt, ButtonSize::Default,
                      "Audio/SFX/suppression_of_uprising"},
            {"War.Defence", Resource::None, -1, Palette::MoneyGreen}};
    row.after.red = true;
    // The back key defends.
    row.defaultClose = DialogResult::Positive;
    return Make(row, std::move(callBack), {faction.Name});
}

PopupDialog& Dialogs::WarDefeat(const Faction& faction, const Region& region, DialogHandler callBack) {
    Row row{"War.DefeatTitle", "War.DefeatText", "WarDefeat", Color::White(), "Audio/SFX/event_war_lost", false,
            {}, Ok};
    row.after.red = true;
    // The order of the arguments matters: the faction's name fills {0} and the region's name fills
    // {1}.
    return Make(row, std::move(callBack), {faction.Name, region.Name()});
}

PopupDialog& Dialogs::WarVictory(const Faction& faction, DialogHandler callBack) {
    Row row{"War.VictoryTitle", "War.VictoryText", "BattleWin", Color::White(), "Audio/SFX/event_war_won", false,
            {}, Ok};
    row.after.red = true;
    // These four belong together and follow the sizes of this dialog's art and back: art 200 high
    // moves down by 100, the back loses 100 of its height, and the panel rises by 50.
    row.after.artDownHalf = true;
    row.after.backLower = 100;
    row.after.panelUp = 50;
    return Make(row, std::move(callBack), {faction.Name});
}

PopupDialog& Dialogs::Cataclysm(DialogHandler callBack) {
    PopupDialog& dialog =
        Make({"Action.Cataclysm", "Cataclysm.Text", "Cataclysm", Palette::Cataclysm, "Audio/SFX/cataclysm_noise",
              false, {}, Ok},
             std::move(callBack), {}, Tip("Cataclysm.Tip", {"1"}));
    // Sets the depth that hint and price texts use too, without moving the item sideways or up.
    // The index depends on the order in which Sort puts the rows into the panel, so a change to
    // this dialog's rows has to be matched here.
    SetDepth(*dialog.Panel->Item(3), -4);
    return dialog;
}

PopupDialog& Dialogs::Plague(DialogHandler callBack) {
    // The tip takes three values here, filled in by position, where the cataclysm's takes one.
    PopupDialog& dialog = Make(
        {"Action.Plague", "Plague.Text", "Plague", Palette::Plague, "Audio/SFX/epidemy", false, {}, Ok},
        std::move(callBack), {}, Tip("Plague.Tip", {"1", "3", "5"}));
    SetDepth(*dialog.Panel->Item(3), -4);
    return dialog;
}

}  // namespace Alpha
