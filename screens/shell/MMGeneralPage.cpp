/*
 * Builds the menu's home page and turns its presses into page switches, dialogs or a new game.
 * Awake first saves and drops the current session, then builds the parts in an order that matters:
 * the logo comes before the buttons that take their width or place from it, and the lock comes
 * last because it hangs on the scenarios button. Where a saved game exists, a press asks through
 * the dialog pool first and the answer arrives later in a callback. New games leave through the
 * static StartGame, which the options and scenarios pages call too.
 */
#include "screens/shell/MMGeneralPage.hpp"

#include "core/LangLibrary.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/storage/StorageOld.hpp"
#include "framework/core/profile/AppProfile.hpp"
#include "game/root/SceneTranslatorManager.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/VerticalSceneTranslator.hpp"
#include "game/root/actions/ActionBy.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionRepeatForever.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "screens/shell/Dialogs.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/MainMenuController.hpp"
#include "screens/shell/MainMenuLogo.hpp"
#include "screens/shell/PopupDialog.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KSkewedSimpleButton.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/text/TextLabelEx.hpp"

#include <exception>
#include <memory>
#include <string>

namespace Alpha {
namespace {

// The name of the child that marks the social button as logged in. The child itself is the record
// of what is shown: the login hook adds none when it finds one, and the logout hook does nothing
// when it finds none.
constexpr const char* LoginMark = "V";

// A save counts when its main file or its "_old" copy is there.
bool SaveExists(std::string_view name) {
    return StorageOld::FileExists(std::string(name));
}

// Without a pool the dialog is not shown, so no answer comes and the press changes nothing.
void Show(PopupDialog& dialog) {
    if (DialogsPool* pool = DialogsPool::Current()) {
        pool->ShowDialog(dialog);
    } else {
        platform::Log::Error("Main menu: no dialog pool; the question is dropped");
    }
}

// The session is made current before StartGame, which reads it to choose the delay of the scene
// change.
void StartNewCampaign() {
    GameSession::SetCurrent(std::make_unique<GameSession>());
    MMGeneralPage::StartGame();
}

}  // namespace

// The scene is checked before anything else, so a refusal leaves the music playing and the menu on
// screen.
void MMGeneralPage::StartGame() {
    if (!platform::Engine::Get().Scenes().IsRegistered(GAMEPLAY_SCENE)) {
        // The new session stays current: the next visit to the menu saves it.
        platform::Log::Error("Main menu: the gameplay scene is not built yet; the game does not start");
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopMusic();
    }
    if (SceneTranslatorManager* switcher = SceneTranslatorManager::Instance()) {
        // No delay with a session in place, one second without. MMOptionsPage::Reset calls this
        // before it creates its session and so gets the second.
        const float delay = GameSession::Current() != nullptr ? 0.0f : 1.0f;
        switcher->SwitchScene(GAMEPLAY_SCENE, std::make_shared<VerticalSceneTranslator>(delay));
    }
}

// Arriving here ends a running game. The session is saved before SetCurrent(nullptr) gives it up,
// and from then on none is current until a game is started or loaded. _logo stays null when the
// asset is missing, so the code that uses it checks first.
void MMGeneralPage::Awake() {
    MMPage::Awake();
    if (GameSession* session = GameSession::Current()) {
        session->Save();
        GameSession::SetCurrent(nullptr);
    }
    BuildTopRow();
    const platform::Vector3 centre = Help::ScreenCenter();
    if (const auto asset = platform::Engine::Get().Resources().Load<platform::SceneAsset>(MainMenuLogo::ASSET_PATH)) {
        platform::SceneObject& logo = asset->Instantiate(&Object());
        logo.transform().SetLocalPosition({centre.x, centre.y - 40.0f, -1.0f});
        _logo = logo.GetComponent<MainMenuLogo>();
    } else {
        platform::Log::Error(std::string("Main menu: the scene asset '") + MainMenuLogo::ASSET_PATH + "' is missing");
    }
    BuildBigButtons();
    BuildSocialButton();
    BuildLock();
}

// Makes one icon button as a child of the page. The atlas, sprite and colour are filled in before
// Load; the caller adds the press handler to the button it gets back.
KSpriteButton& MMGeneralPage::TopButton(const char* name, const char* sprite, platform::Color color,
                                        platform::Vector3 at) {
    platform::SceneObject& object = platform::SceneObject::Create(name, &Object());
    object.transform().SetLocalPosition(at);
    KSpriteButton& button = object.AddComponent<KSpriteButton>();
    button.CollectionPath = Atlases::MainMenu;
    button.NormalSpritePath = sprite;
    button.SetNormalColor(color);
    button.Load();
    return button;
}

// Spreads three buttons, or four while the game is unrated, evenly about the centre. On a screen
// 660 wide with its centre at 330, a rated game has a step of 165 and places at 165, 330 and 495;
// an unrated one has a step of 120 and places at 150, 270, 390 and 510. The rated flag is read
// when the row is built, so a rate button stays until the page is built again.
void MMGeneralPage::BuildTopRow() {
    const bool rated = Player::RealPlayer().IsApplicationRated();
    const float width = Help::ScreenSize().x;
    const float step = width / (rated ? 4.0f : 5.5f);
    float x = Help::ScreenCenter().x - (rated ? step : 1.5f * step);
    // Each call hands out the current place and moves x one step on, so the order of the TopButton
    // calls below is the order from left to right.
    const auto next = [&x, step, this] {
        const platform::Vector3 at{x, _guiTopLevel, 0.0f};
        x += step;
        return at;
    };
    _btnAchievements = &TopButton("AchievementsButton", "Achievements", platform::Color::White(), next());
    _btnAchievements->OnPressed.Add([this](KButton&) { _mm->SwithToPage(MainMenuPages::Achievements); });
    if (!rated) {
        _btnRate = &TopButton("RateButton", "Rate", Palette::FreeYellow, next());
        _btnRate->OnPressed.Add([this](KButton&) { OnRate(); });
    }
    _btnStatistic = &TopButton("StatisticButton", "Stats", platform::Color::White(), next());
    _btnStatistic->OnPressed.Add([this](KButton&) { _mm->SwithToPage(MainMenuPages::Statistic); });
    _btnOptions = &TopButton("OptionsButton", "Settings", platform::Color::White(), next());
    _btnOptions->OnPressed.Add([this](KButton&) { _mm->SwithToPage(MainMenuPages::Options); });
}

// The button takes the logo's width, or 460 when there is no logo, so the logo has to be created
// first.
KSkewedSimpleButton& MMGeneralPage::BigButton(const char* name, platform::Vector3 at, platform::Color color,
                                              platform::Color text, const char* key) {
    platform::SceneObject& object = platform::SceneObject::Create(name, &Object());
    object.transform().SetLocalPosition(at);
    KSkewedSimpleButton& button = object.AddComponent<KSkewedSimpleButton>();
    const float logoWidth = _logo != nullptr ? _logo->Size().x : 460.0f;
    button.SetSize({logoWidth, 80.0f});
    button.SetSkew(SKEW);
    button.FontPath = "Fonts/Stavrel";
    button.FontSize = 40;
    button.TextColor = text;
    button.SetNormalColor(color);
    button.SetText(LangLibrary::GetText(key));
    button.Load();
    platform::Transform& label = button.LabelEx().Object().transform();
    // The shift is relative, 3 down and 4 along z, so it keeps the place the label has after Load
    // instead of replacing it.
    label.SetLocalPosition(label.LocalPosition() + platform::Vector3{0.0f, -3.0f, -4.0f});
    return button;
}

// The two buttons stand 80 apart, which is also their height, so they meet without a gap. A change
// to the height in BigButton needs the same change here.
void MMGeneralPage::BuildBigButtons() {
    const platform::Vector3 centre = Help::ScreenCenter();
    _btnCampaign = &BigButton("Campaign", {centre.x, centre.y - 150.0f, 0.0f}, CampaignYellow,
                              platform::Color::Black(), "MainMenu.Campaign");
    _btnCampaign->OnPressed.Add([this](KButton&) { OnCampaign(); });
    _btnScenarios = &BigButton("Scenarios", {centre.x, centre.y - 230.0f, 0.0f}, Palette::Facebook,
                               platform::Color::White(), "MainMenu.Scenarios");
    _btnScenarios->OnPressed.Add([this](KButton&) { OnScenarios(); });
}

void MMGeneralPage::BuildSocialButton() {
    platform::SceneObject& object = platform::SceneObject::Create("Fb", &Object());
    KSpriteButton& button = object.AddComponent<KSpriteButton>();
    button.CollectionPath = Atlases::MainMenu;
    button.NormalSpritePath = "Fb1";
    button.SetNormalColor(platform::Color::White());
    button.SetPressedColor(Palette::Teal);
    button.Load();
    const platform::Vector3 centre = Help::ScreenCenter();
    const float logoWidth = _logo != nullptr ? _logo->Size().x : 0.0f;
    // Lines up the button's left edge with the logo's, taking both as centred on their positions.
    // With a logo 460 wide and a button 60 wide the button moves 200 to the left, and both edges
    // lie 230 from the middle. The button's size is read after Load, which is why it is placed
    // last.
    object.transform().SetLocalPosition({centre.x - (logoWidth - button.Size().x) / 2, centre.y - 360.0f, 0.0f});
    button.OnPressed.Add([this](KButton& sender) { OnFbButtonPressed(sender); });
    _btnFb = &button;
    // Forced, because the shared login flag may already match the network while this new button
    // has no mark yet. _btnFb must be set by now, since the hooks do nothing while it is null.
    UpdateFbStatus(false, true);
}

// There are three cases. Before tutorial step 2 the lock is shown and nothing more happens. From
// step 2 on, with the unlock animation still pending, the lock is created only to be animated
// away, with the pulse and the sound. Once that has played, no lock is made at all.
void MMGeneralPage::BuildLock() {
    Player& player = Player::RealPlayer();
    const bool passed = player.AudienceTutorialStep() >= 2;
    if (!passed || player.ScenariosUnlockAnimation()) {
        platform::SceneObject& lock = platform::SceneObject::Create("Lock", &_btnScenarios->Object());
        lock.transform().SetLocalPosition({-206.0f, -28.0f, -2.0f});
        lock.transform().SetLocalScale({0.7f, 0.7f, 0.7f});
        lock.AddComponent<KSprite>().Load(Atlases::MainMenu, "lock");
    }
    if (!passed || !player.ScenariosUnlockAnimation()) {
        return;
    }
    // Cleared before the animation starts, so the unlocking plays on one visit and later visits
    // skip it.
    player.SetScenariosUnlockAnimation(false);
    if (platform::SceneObject* lock = _btnScenarios->Object().FindChild("Lock")) {
        Animations::Void(*lock->GetComponent<KSprite>(), 0.5f);
    }
    // Brightens the button for 0.3 s and brings it back in another 0.3 s, for as long as the page
    // lives. The way back goes to a fixed colour, not by a difference, so repeated rounds can't
    // drift.
    _btnScenarios->RunAction(std::make_shared<ActionRepeatForever>(std::make_unique<ActionSequence>(
        std::make_unique<ActionEaseExponentialIn>(
            std::make_unique<ActionColorBy>(platform::Color{0.1f, 0.1f, 0.1f, 1.0f}, 0.3f)),
        std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionColorTo>(Palette::Facebook, 0.3f)))));
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySfx("Audio/SFX/achievement");
    }
}

// The logo's value runs from 0 to 1 on each arrival, while the buttons bubble in only when the
// effect is asked for.
void MMGeneralPage::OnEnterTransitionComplete(bool effect) {
    if (_logo != nullptr) {
        _logo->SetValue(0.0f);
        _logo->RunAction(std::make_shared<ActionEaseExponentialInOut>(
            std::unique_ptr<ActionInterval>(new MainMenuLogo::ActionValueTo(*_logo, 1.0f, 0.8f))));
    }
    if (effect) {
        const bool rate = _btnRate != nullptr;
        // Closes the gap of a missing rate button: the top row runs 0.1, 0.2, 0.3, 0.4 with it and
        // 0.1, 0.2, 0.3 without it.
        const float statistic = rate ? 0.3f : 0.2f;
        Animations::MMBubble(*_btnAchievements, 0.1f);
        if (rate) {
            Animations::MMBubble(*_btnRate, 0.2f);
        }
        Animations::MMBubble(*_btnStatistic, statistic);
        Animations::MMBubble(*_btnOptions, statistic + 0.1f);
        Animations::MMBubble(*_btnCampaign, 0.1f);
        Animations::MMBubble(*_btnScenarios, 0.2f);
        Animations::MMBubble(*_btnFb, 0.3f);
    }
    // The base turns touch input back on, so an override that leaves out this call would leave the
    // page without touch.
    MMPage::OnEnterTransitionComplete(effect);
}

// The base would switch to the general page, which is this one, so there is nowhere further back
// to go.
void MMGeneralPage::OnBackButtonPressed(MainMenuController&) {
    platform::Engine::Get().Application().Quit();
}

void MMGeneralPage::OnRate() {
    Show(Dialogs::RateIt([](DialogResult answer) {
        if (answer != DialogResult::Positive) {
            return;
        }
        // Set before the address is looked up, so the game counts as rated even when the lookup
        // throws. The callback uses nothing of the page and may run after it is gone.
        Player::RealPlayer().SetIsApplicationRated(true);
        try {
            const std::string url =
                Ostra::AppProfile::Instance().GetApplicationReviewPageUrl(Ostra::AppUrlType::PlatformDefault, "");
            platform::Engine::Get().Application().OpenURL(url);
        } catch (const std::exception& error) {
            platform::Log::Error(std::string("Main menu: no review page (") + error.what() + ")");
        }
    }));
}

// Without a save the campaign starts at once. Otherwise Positive loads the saved game, Negative
// starts a new one, and a dialog closed with another result leaves the menu as it is.
void MMGeneralPage::OnCampaign() {
    if (!SaveExists(GameSession::CAMPAIGN_FILE_NAME)) {
        StartNewCampaign();
        return;
    }
    Show(Dialogs::StartGame(GameSession::Type::Campaign, [](DialogResult answer) {
        if (answer == DialogResult::Positive) {
            GameSession::Load(GameSession::Type::Campaign);
        } else if (answer == DialogResult::Negative) {
            StartNewCampaign();
        }
    }));
}

// The limit mirrors the one in BuildLock: step 1 still shows the lock and is refused here, step 2
// is open. Keep the two together.
void MMGeneralPage::OnScenarios() {
    if (Player::RealPlayer().AudienceTutorialStep() <= 1) {
        Show(Dialogs::ScenaliosLocked({}));
        return;
    }
    if (!SaveExists(GameSession::SCENARIO_FILE_NAME)) {
        _mm->SwithToPage(MainMenuPages::Scenarios);
        return;
    }
    // The answer may come after the page is destroyed, and the Negative branch needs the page, so
    // it holds a weak handle instead of this.
    const platform::WeakHandle<MMGeneralPage> self(this);
    Show(Dialogs::StartGame(GameSession::Type::Scenario, [self](DialogResult answer) {
        if (answer == DialogResult::Positive) {
            GameSession::Load(GameSession::Type::Scenario);
        } else if (answer == DialogResult::Negative) {
            if (MMGeneralPage* page = self.Get()) {
                page->_mm->SwithToPage(MainMenuPages::Scenarios);
            }
        }
    }));
}

// Runs without animation when the page is built and with it when a later frame notices the login.
void MMGeneralPage::OnFbLoggedIn(bool animate) {
    if (_btnFb == nullptr || _btnFb->Object().FindChild(LoginMark) != nullptr) {
        return;
    }
    platform::SceneObject& mark = platform::SceneObject::Create(LoginMark, &_btnFb->Object());
    mark.transform().SetLocalPosition({0.0f, -45.0f, -1.0f});
    KSprite& sprite = mark.AddComponent<KSprite>();
    sprite.Load(Atlases::MainMenu, "Connected");
    if (animate) {
        Animations::DropDown(sprite);
    }
}

void MMGeneralPage::OnFbLoggedOut(bool animate) {
    if (_btnFb == nullptr) {
        return;
    }
    platform::SceneObject* mark = _btnFb->Object().FindChild(LoginMark);
    if (mark == nullptr) {
        return;
    }
    if (!animate) {
        platform::Destroy(mark);
        return;
    }
    // The mark can be destroyed along with the page during the two seconds of the fade, so the
    // callback checks the handle before it destroys anything.
    const platform::WeakHandle<platform::SceneObject> gone(mark);
    Animations::FadeOut(*mark->GetComponent<KSprite>(), 0.0f, 2.0f, [gone] {
        if (platform::SceneObject* left = gone.Get()) {
            platform::Destroy(left);
        }
    });
}

}  // namespace Alpha
