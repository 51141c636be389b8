/*
 * Gives the menu pages their common frame and keeps them in step with the social login. Update
 * compares the network's state with one static flag each frame and calls the page's login or
 * logout hook on a change. Because the flag is shared, a page built later sees no change, so it
 * has to call UpdateFbStatus with force once its button exists. Load must hand over the controller
 * before a press or the back key uses _mm.
 */
#include "screens/shell/MMPage.hpp"

#include "core/profile/Player.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "platform/sdk/FacebookSdk.hpp"
#include "screens/shell/Dialogs.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/MainMenuController.hpp"
#include "screens/shell/PopupDialog.hpp"
#include "services/social/FBHelper.hpp"
#include "ui/controls/ContextButton.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/fit_text.hpp"

#include <algorithm>
#include <cctype>

namespace Alpha {
namespace {

// The share of the screen's width a page's header may take.
constexpr float HeaderWidthOfScreen = 0.9f;

bool LoggedIn() {
    return platform::sdk::FacebookSdk::Instance().IsLoggedIn();
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

// Both lines are measured from the top edge: on a screen 1136 high the buttons stand at 1036 and
// the header at 916.
MMPage::MMPage()
    : _guiTopLevel(Help::ScreenSize().y - 100.0f), _guiHeaderLevel(Help::ScreenSize().y - 220.0f) {}

// Press handlers read _mm when they run, so pages may connect them in Awake before this call.
void MMPage::Load(MainMenuController& mm) {
    _mm = &mm;
}

void MMPage::OnEnterTransitionComplete(bool) {
    if (SceneController* controller = SceneController::Instance()) {
        controller->SetTouchEnabled(true);
    }
}

void MMPage::OnBackButtonPressed(MainMenuController& mm) {
    mm.SwithToPage(MainMenuPages::General);
}

void MMPage::OnFbLoggedIn(bool) {}

void MMPage::OnFbLoggedOut(bool) {}

void MMPage::Update() {
    UpdateFbStatus(true, false);
}

KText& MMPage::CreateHeader(const std::string& text) {
    platform::SceneObject& object = platform::SceneObject::Create("Header", &Object());
    object.transform().SetLocalPosition({Help::ScreenCenter().x, _guiHeaderLevel, -4.0f});
    KText& header = object.AddComponent<KText>();
    header.FontPath = "Fonts/Stavrel";
    header.SetFontSize(80);
    header.SetColor(platform::Color::White());
    header.SetText(Upper(text));
    header.Load();
    // A long title in capitals ("ACHIEVEMENTS") would reach the phone's edges.
    FitFontToWidth(header, HeaderWidthOfScreen * Help::ScreenSize().x);
    Header = &header;
    return header;
}

ContextButton& MMPage::CreateBackButton() {
    platform::SceneObject& object = platform::SceneObject::Create("BackButton", &Object());
    object.transform().SetLocalPosition({Help::ScreenCenter().x, 130.0f, 0.0f});
    ContextButton& button = object.AddComponent<ContextButton>();
    button.Load("HomeIcon", "Game.Back");
    BackButton = &button;
    return button;
}

// The flag is updated before the hook runs, so one change leads to one call and the next frame
// finds the states equal.
void MMPage::UpdateFbStatus(bool animate, bool force) {
    const bool loggedIn = LoggedIn();
    if (!force && loggedIn == s_fbIsLoggedIn) {
        return;
    }
    s_fbIsLoggedIn = loggedIn;
    if (loggedIn) {
        OnFbLoggedIn(animate);
    } else {
        OnFbLoggedOut(animate);
    }
}

// Neither branch redraws the button. When the login or logout takes effect, Update sees the new
// state and calls the hook with animation.
void MMPage::OnFbButtonPressed(KButton&) {
    if (LoggedIn()) {
        PopupDialog& question = Dialogs::FbLogout([](DialogResult answer) {
            if (answer == DialogResult::Positive) {
                Social::FBHelper::Logout();
            }
        });
        if (DialogsPool* pool = DialogsPool::Current()) {
            pool->ShowDialog(question);
        } else {
            platform::Log::Error("Main menu: no dialog pool for the logout question");
        }
        return;
    }
    // The callback asks the network again instead of reading the event, so a login that was
    // cancelled or failed loads nothing. It captures no page and may outlive this one.
    Social::FBHelper::Login([](const Social::FBEventArgs&) {
        if (!LoggedIn()) {
            return;
        }
        Social::FBHelper::LoadUserData(false, {});
        Social::FBHelper::LoadLeadersData({});
        Player& player = Player::RealPlayer();
        if (player.FBFirstLogin()) {
            player.SetFBFirstLogin(false);
        }
    });
}

}  // namespace Alpha
