/*
 * Runs the main menu: it creates pages on demand, slides them in and out, and moves the backdrop
 * along with them. Awake sets up the label, the first page, the backdrop, the music and the back
 * key; from then on SwithToPage does the work. It asks SlideFor for the geometry, creates and
 * loads the new page, and starts one action on each page and one for the map. The backdrop offset
 * doubles as the memory of which side page is open, so returning to the game page needs no record
 * of the page left. _inSwitchAction is set while pages move and blocks the back key.
 */
#include "screens/shell/MainMenuController.hpp"

#include "core/profile/Player.hpp"
#include "framework/core/application/AppProfile.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionOpacityTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/quest_button.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "screens/shell/BackButtonHelper.hpp"
#include "screens/shell/IMenuBackground.hpp"
#include "screens/shell/MMAchievementsPage.hpp"
#include "screens/shell/MMGeneralPage.hpp"
#include "screens/shell/MMOptionsPage.hpp"
#include "screens/shell/MMScenariosPage.hpp"
#include "screens/shell/MMStatisticPage.hpp"
#include "screens/shell/MMPage.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KText.hpp"
#include "ui/meshes/RectMesh.hpp"

#include <exception>
#include <string>

namespace Alpha {
namespace {

// Keeps only the direction of the offset and gives it the full screen length: an offset of -200
// with a size of 1024 gives -1024, and exactly 0 stays 0.
float Side(float offset, float size) {
    return offset < 0.0f ? -size : (offset > 0.0f ? size : 0.0f);
}

std::string ProductVersion() {
    // A failure to read the profile costs only the number: it is logged and the label then reads
    // just "v".
    try {
        return Ostra::Application::AppProfile::Instance().ProductVersion;
    } catch (const std::exception& error) {
        platform::Log::Error(std::string("Main menu: no product version (") + error.what() + ")");
        return {};
    }
}

// Lets the eases, which own what they wrap, run the backdrop's shared glide.
class SharedInterval final : public ActionInterval {
public:
    // The duration is copied from the wrapped action, so the ease around this object runs for the
    // same time.
    explicit SharedInterval(std::shared_ptr<ActionInterval> inner)
        : ActionInterval(inner->Duration()), _inner(std::move(inner)) {}
    void Start(IActionTarget& target) override {
        ActionInterval::Start(target);
        _inner->Start(target);
    }
    void Update(float f) override { _inner->Update(f); }
    // Undoes Start in reverse order: the inner action ends before this one does.
    void Stop() override {
        _inner->Stop();
        ActionInterval::Stop();
    }

private:
    // Shared ownership keeps the glide alive for as long as this wrapper exists, whoever else
    // holds it.
    std::shared_ptr<ActionInterval> _inner;
};

void SetTouch(bool enabled) {
    if (SceneController* controller = SceneController::Instance()) {
        controller->SetTouchEnabled(enabled);
    }
}

}  // namespace

std::optional<MainMenuController::Slide> MainMenuController::SlideFor(MainMenuPages page, platform::Vector2 offset,
                                                                     platform::Vector2 screen) {
    switch (page) {
    case MainMenuPages::General:
        // The backdrop offset tells which page is open. With a screen 1024 wide, the achievements
        // page came from x = -1024 and left the map at +200, so the game page now starts at +1024
        // and pushes the other back out to the left. On the first call the offset is zero and the
        // page starts in place. Its z of -5 sets it apart from the other pages, which use 0.
        return Slide{{Side(offset.x, screen.x), Side(offset.y, screen.y), -5.0f}, {0.0f, 0.0f}};
    case MainMenuPages::Achievements:
        return Slide{{-screen.x, 0.0f, 0.0f}, {MAP_SHIFT, 0.0f}};
    case MainMenuPages::Statistic:
        return Slide{{0.0f, screen.y, 0.0f}, {0.0f, -MAP_SHIFT}};
    case MainMenuPages::Options:
        return Slide{{screen.x, 0.0f, 0.0f}, {-MAP_SHIFT, 0.0f}};
    case MainMenuPages::Scenarios:
        return Slide{{0.0f, -screen.y, 0.0f}, {0.0f, MAP_SHIFT}};
    }
    // Reached only by a value that matches no enumerator; SwithToPage then leaves everything as it
    // is.
    return std::nullopt;
}

void MainMenuController::Awake() {
    KGUI::Awake();
    platform::SceneObject& versionObject = platform::SceneObject::Create("version", &Object());
    KText& version = versionObject.AddComponent<KText>();
    version.FontPath = "Fonts/MyriadPro";
    version.SetFontSize(22);
    version.SetText("v" + ProductVersion());
    version.Load();
    // The size is read after the text is set and loaded, since the position depends on it: a label
    // 60 wide gets x = TargetScreenZero().x + 40.
    const platform::Vector2 size = version.Size();
    versionObject.transform().SetLocalPosition(
        {Help::TargetScreenZero().x + 10.0f + size.x / 2, 10.0f + size.y / 2, 0.0f});
    _txtVersion = &version;

    // The label must exist by now, because FadeVersion uses _txtVersion without a check. The
    // backdrop may come later, as a first page returns before the map is moved.
    SwithToPage(MainMenuPages::General);
    BuildBackground();
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayMusic(MUSIC);
    }
    Help::QuestControlButtonVisible(true);
    if (BackButtonHelper* back = BackButtonHelper::Instance()) {
        back->Add(this);
    }
    Player::RealPlayer().SetCurrentState(Player::SessionState::MainMenu);
}

void MainMenuController::OnDestroy() {
    // Pairs with the Add in Awake, which gave the helper a raw pointer to this object.
    if (BackButtonHelper* back = BackButtonHelper::Existing()) {
        back->Free(this);
    }
    // Leaving the scene mid-switch: the arriving page never gives touch back itself.
    if (_inSwitchAction) {
        SetTouch(true);
    }
    KGUI::OnDestroy();
}

// With no factory, or one that returns null, a plain coloured rectangle stands in and _background
// stays null. MapOffset and MoveMap test for that null and keep the offset in a field instead, so
// page directions still work.
void MainMenuController::BuildBackground() {
    if (s_backgroundFactory) {
        _background = s_backgroundFactory(Object());
    }
    if (_background != nullptr) {
        _background->StartBackground();
        return;
    }
    platform::Log::Error("Main menu: the map background is not built yet; the menu shows its own backdrop");
    platform::SceneObject& backdrop = platform::SceneObject::Create("Backdrop", &Object());
    backdrop.transform().SetLocalPosition({Help::ScreenCenter().x, Help::ScreenCenter().y, 20.0f});
    const platform::Vector3 screen = Help::TargetScreenSize();
    backdrop.AddComponent<RectMesh>().Build({screen.x, screen.y}, Palette::DarkTeal);
}

platform::Vector2 MainMenuController::MapOffset() const {
    // Both sources have to mean the same thing, since SlideFor takes the direction of a return to
    // the game page from this value.
    return _background != nullptr ? _background->BackgroundOffset() : _mapZeroPositionOffest;
}

MMPage* MainMenuController::CreatePage(MainMenuPages page) {
    platform::SceneObject& object = platform::SceneObject::Create("MenuPage");
    switch (page) {
    case MainMenuPages::General:
        return &object.AddComponent<MMGeneralPage>();
    case MainMenuPages::Achievements:
        return &object.AddComponent<MMAchievementsPage>();
    case MainMenuPages::Statistic:
        return &object.AddComponent<MMStatisticPage>();
    case MainMenuPages::Options:
        return &object.AddComponent<MMOptionsPage>();
    case MainMenuPages::Scenarios:
        return &object.AddComponent<MMScenariosPage>();
    }
    // The object was created before the page was known, so it has to be removed again when no
    // component fits.
    platform::Destroy(&object);
    platform::Log::Error("Main menu: there is no page " + std::to_string(static_cast<int>(page)));
    return nullptr;
}

void MainMenuController::FadeVersion(MainMenuPages page) {
    if (page == MainMenuPages::General || page == MainMenuPages::Achievements) {
        _txtVersion->StopAllActions();
    }
    // The label is shown on the game page only; on the others it fades to 0.
    if (page == MainMenuPages::General) {
        _txtVersion->RunAction(
            std::make_shared<ActionEaseExponentialIn>(std::make_unique<ActionOpacityTo>(1.0f, SWITCH_TIME)));
    } else {
        _txtVersion->RunAction(
            std::make_shared<ActionEaseExponentialOut>(std::make_unique<ActionOpacityTo>(0.0f, SWITCH_TIME)));
    }
}

// Without a map the offset jumps to its target at once, ready for the next SlideFor. With one, the
// glide lasts as long as the page slides and uses the same kind of ease, so they move together. It
// runs on the controller and so does not depend on the old page, which is destroyed at the end of
// its slide.
void MainMenuController::MoveMap(platform::Vector2 target) {
    if (_background == nullptr) {
        _mapZeroPositionOffest = target;
        return;
    }
    RunAction(std::make_shared<ActionEaseExponentialInOut>(
        std::make_unique<SharedInterval>(_background->ActionBackgroundOffsetTo(target, SWITCH_TIME))));
}

// Both early returns come before any change to the current page, the label or touch. Nothing here
// tests for a switch under way; disabled touch and the back key check keep input from starting a
// second one.
void MainMenuController::SwithToPage(MainMenuPages page) {
    const platform::Vector3 screen = Help::TargetScreenSize();
    const std::optional<Slide> slide = SlideFor(page, MapOffset(), {screen.x, screen.y});
    if (!slide) {
        return;
    }
    MMPage* next = CreatePage(page);
    if (next == nullptr) {
        return;
    }
    FadeVersion(page);
    next->Load(*this);
    next->SetActionsLocalMode(true);
    const platform::Vector3 start = slide->start;
    // Keeps the z of the start, so the arriving page moves only in x and y.
    const platform::Vector3 rest{0.0f, 0.0f, start.z};

    MMPage* old = _currentPageObject;
    // The first page has nothing to replace: it is put straight at rest and told so with true, and
    // neither touch nor the switch flag changes.
    if (old == nullptr) {
        _currentPageObject = next;
        next->Object().transform().SetParent(&Object().transform(), false);
        next->Object().transform().SetLocalPosition(rest);
        next->OnEnterTransitionComplete(true);
        return;
    }
    SetTouch(false);
    old->SetActionsLocalMode(true);
    // The move is relative and opposite to the new page's start: if that is x = 1024, the old page
    // goes 1024 to the left. The callback captures the old page itself, because _currentPageObject
    // already means the new one when it runs.
    old->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialInOut>(std::make_unique<ActionPositionBy>(-start, SWITCH_TIME)),
        std::make_unique<ActionCallFunc>([old](IActionTarget*) { platform::Destroy(&old->Object()); })));

    _inSwitchAction = true;
    _currentPageObject = next;
    next->Object().transform().SetParent(&Object().transform(), false);
    next->Object().transform().SetLocalPosition(start);
    next->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialInOut>(std::make_unique<ActionPositionTo>(rest, SWITCH_TIME)),
        std::make_unique<ActionCallFunc>([this](IActionTarget*) {
            // The page is told before the flag is cleared, so InSwitch is still true during this
            // call.
            _currentPageObject->OnEnterTransitionComplete(false);
            _inSwitchAction = false;
        })));
    // Must follow the SlideFor call above, which needs the offset from before the move.
    MoveMap(slide->mapTarget);
}

IBackCatcher::BackAction MainMenuController::OnBackButtonPressed() {
    if (_inSwitchAction || _currentPageObject == nullptr) {
        return {};
    }
    // The page is looked up when the returned action runs, not when it is made.
    return [this] { _currentPageObject->OnBackButtonPressed(*this); };
}

}  // namespace Alpha
