/*
 * Builds the settings page and keeps its captions in step with the profile, the language and the
 * login state. Awake creates the header, back button, audio control and buttons before it calls
 * UpdateText, which uses them all without null checks. Changes made by a press turn the button
 * over and swap its look at the middle of the turn. The reset path ends in
 * MMGeneralPage::StartGame and works through static members, so its dialog callback doesn't depend
 * on the page.
 */
#include "screens/shell/MMOptionsPage.hpp"

#include "core/LangLibrary.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/storage/StorageOld.hpp"
#include "core/world/World.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "platform/sdk/FacebookSdk.hpp"
#include "screens/shell/AudioControl.hpp"
#include "screens/shell/Dialogs.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/GDPRDialog.hpp"
#include "screens/shell/IQuestPanel.hpp"
#include "screens/shell/MMGeneralPage.hpp"
#include "screens/shell/PopupDialog.hpp"
#include "screens/shell/menu_buttons.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/ContextButton.hpp"
#include "ui/controls/KSlicedButton.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

namespace Alpha {
namespace {

// Width and height of the two link buttons; BuildButtons spaces its rows for these heights.
constexpr platform::Vector2 LinkSize{380.0f, 37.5f};
// The links are half as tall as the buttons; their captions are set smaller to stay inside.
constexpr int LinkFontSize = 24;
constexpr platform::Vector2 ButtonSize{380.0f, 75.0f};

// Works byte by byte. The unsigned char parameter matters: toupper is undefined for negative
// values, which a plain char can hold for bytes above 127.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

bool SaveExists(std::string_view name) {
    return StorageOld::FileExists(std::string(name));
}

// Turns the button over and runs atMiddle halfway, where the caller changes its look. The button
// is disabled for the whole turn, so a second press can't start another flip on top of the first.
void Flip(KSlicedButton& button, std::function<void()> atMiddle) {
    button.SetState(KButton::States::Disabled());
    KSlicedButton* flipped = &button;
    Animations::HorizontalFlip(button, 0.0f, std::move(atMiddle),
                               [flipped] { flipped->SetState(KButton::States::Normal()); });
}

}  // namespace

void MMOptionsPage::Awake() {
    MMPage::Awake();
    const float x = Help::ScreenCenter().x;
    CreateHeader(LangLibrary::GetText("Settings.Title"));
    AddChildControl<KSprite>(Object(), "PageIcon", {x, _guiTopLevel, -1.0f}).Load(Atlases::MainMenu, "Settings");
    CreateBackButton().OnPressed.Add([this](KButton&) { OnBackButtonPressed(*_mm); });
    _audioControl = &AudioControl::Create(-1);
    _audioControl->Object().SetParent(&Object(), false);
    _audioControl->transform().SetLocalPosition({x, _guiHeaderLevel - 190.0f, -1.0f});
    _audioControl->Load();
    BuildButtons();
    // _btnQuality is created with an empty caption, and this gives it its first text and look.
    UpdateQualityButton(false);
    UpdateText();
}

// Creates the buttons first, then places them from the bottom up, then connects them. Rows of
// equal height keep a gap of 10: the links are 37.5 high and 47.5 apart, the lower two of the 75
// high buttons are 85 apart, and so are the upper two.
void MMOptionsPage::BuildButtons() {
    const float x = Help::ScreenCenter().x;
    const auto place = [x](KSlicedButton& button, float y) { button.transform().SetLocalPosition({x, y, 0.0f}); };

    _btnPoliticy = &CreateRectButton(Object(), "PrivacyPolicyButton", PrivacyPolicyCaption, LinkSize,
                                     platform::Color::White(), Palette::AlmostBlack);
    _btnTerms = &CreateRectButton(Object(), "TermsOfUseButton", TermsOfUseCaption, LinkSize, platform::Color::White(),
                                  Palette::AlmostBlack);
    _btnFb = &CreateRectButton(Object(), "FbButton", LangLibrary::GetText("Settings.Login"), ButtonSize,
                               Palette::Facebook, platform::Color::White());
    // Flip disables the button while it turns. Giving that state the normal colour keeps the
    // button blue throughout the flip.
    _btnFb->DisabledColor = Palette::Facebook;
    AddFbIcon(*_btnFb);
    _btnResetHints = &CreateRectButton(Object(), "ResetHintsButton", LangLibrary::GetText("Settings.ResetHints"),
                                       ButtonSize, platform::Color::White(), Palette::AlmostBlack);
    _btnQuality = &CreateRectButton(Object(), "QualityButton", "", ButtonSize, platform::Color::White(),
                                    Palette::AlmostBlack);
    for (KSlicedButton* link : {_btnPoliticy, _btnTerms}) {
        if (KText* label = link->Label()) {
            label->SetFontSize(LinkFontSize);
        }
    }
    for (KSlicedButton* link : {_btnPoliticy, _btnTerms, _btnFb}) {
        ShiftLabel(*link, 15.0f);
    }
    place(*_btnPoliticy, 215.0f);
    place(*_btnTerms, 262.5f);
    place(*_btnFb, 330.0f);
    place(*_btnResetHints, 415.0f);
    place(*_btnQuality, 500.0f);

    _btnPoliticy->OnPressed.Add([](KButton&) { GDPRDialog::ShowPrivacyPolicy(); });
    _btnTerms->OnPressed.Add([](KButton&) { GDPRDialog::ShowTermOfUse(); });
    _btnFb->OnPressed.Add([this](KButton& sender) { OnFbButtonPressed(sender); });
    // Forced, so that this page's caption is set even when the shared flag already matches the
    // network. It has to follow the creation of _btnFb, because ShowFbText returns while that is
    // null.
    UpdateFbStatus(false, true);
    _btnResetHints->OnPressed.Add([this](KButton&) { OnReset(); });
    // The setting is changed before the flip starts, so the redraw in the middle of the turn reads
    // the new value.
    _btnQuality->OnPressed.Add([this](KButton&) {
        Player& player = Player::RealPlayer();
        player.SetSimpleGraphic(!player.SimpleGraphic());
        UpdateQualityButton(true);
    });
}

// With animate it only starts the flip, which calls this method again with false at its middle;
// that second call does the redraw. Simple graphics get the transparent sprite with a white
// caption, high graphics the filled one with a dark caption.
void MMOptionsPage::UpdateQualityButton(bool animate) {
    _btnQuality->StopAllActions();
    if (animate) {
        Flip(*_btnQuality, [this] { UpdateQualityButton(false); });
        return;
    }
    const bool simple = Player::RealPlayer().SimpleGraphic();
    _btnQuality->NormalSpritePath = simple ? "TransparentButton" : "Rect";
    _btnQuality->SetNormalColor(platform::Color::White());
    if (KText* label = _btnQuality->Label()) {
        label->SetColor(simple ? platform::Color::White() : Palette::AlmostBlack);
    }
    _btnQuality->SetText(LangLibrary::GetText(simple ? "Settings.SimpleGraphic" : "Settings.HighGraphic"));
    // Applies the current state again so that the new sprite and colour take effect. Passing
    // State() instead of Normal keeps the button disabled when this runs in the middle of a flip.
    _btnQuality->SetState(_btnQuality->State());
}

// Fetches the texts again in the current language. The two link captions are constants and are
// left out. The login caption is taken from the network's live state, not from the flag the pages
// share.
void MMOptionsPage::UpdateText() {
    Header->SetText(Upper(LangLibrary::GetText("Settings.Title")));
    _btnResetHints->SetText(LangLibrary::GetText("Settings.ResetHints"));
    _btnFb->SetText(LangLibrary::GetText(platform::sdk::FacebookSdk::Instance().IsLoggedIn() ? "Settings.Logout"
                                                                                             : "Settings.Login"));
    BackButton->UpdateView();
    _audioControl->UpdateText();
    UpdateQualityButton(false);
    // Optional: without an installed panel, or without a current game below, that part is skipped.
    if (s_questPanel) {
        s_questPanel().UpdateLocalization();
    }
    if (GameSession* session = GameSession::Current()) {
        session->World().UpdateFactionNames();
    }
}

void MMOptionsPage::ShowFbText(const char* key, bool animate) {
    if (_btnFb == nullptr) {
        return;
    }
    // Fetched before the flip and captured by value, because the callback runs after this method
    // has returned.
    const std::string text = LangLibrary::GetText(key);
    if (!animate) {
        _btnFb->SetText(text);
        return;
    }
    KSlicedButton* button = _btnFb;
    Flip(*_btnFb, [button, text] { button->SetText(text); });
}

void MMOptionsPage::OnFbLoggedIn(bool animate) {
    ShowFbText("Settings.Logout", animate);
}

void MMOptionsPage::OnFbLoggedOut(bool animate) {
    ShowFbText("Settings.Login", animate);
}

// With neither save present nothing can be lost, so the reset runs without a question.
void MMOptionsPage::OnReset() {
    // A new campaign replaces either saved game, so either one is worth the question.
    if (!SaveExists(GameSession::CAMPAIGN_FILE_NAME) && !SaveExists(GameSession::SCENARIO_FILE_NAME)) {
        Reset();
        return;
    }
    PopupDialog& question = Dialogs::ResetGame([](DialogResult answer) {
        // The dialog's "yes" is its Negative button.
        if (answer == DialogResult::Negative) {
            Reset();
        }
    });
    if (DialogsPool* pool = DialogsPool::Current()) {
        pool->ShowDialog(question);
    } else {
        platform::Log::Error("Main menu: no dialog pool for the reset question");
    }
}

// Runs in a fixed order: the installed hook closes the last game, the profile forgets its hints
// and tutorial, the scene change is asked for, and only then is the new session created.
void MMOptionsPage::Reset() {
    if (s_gameReset) {
        s_gameReset();
    } else {
        platform::Log::Error("Main menu: the game reset is not installed; the last game's accounts stay open");
    }
    Player& player = Player::RealPlayer();
    player.ResetHints();
    player.ResetTutorial();
    // No game is current while the switch starts, so the scene translator waits its second.
    MMGeneralPage::StartGame();
    // Created even when StartGame refuses the switch; the session then stays current until the
    // general page is next built, which saves and drops it.
    GameSession::SetCurrent(std::make_unique<GameSession>());
}

}  // namespace Alpha
