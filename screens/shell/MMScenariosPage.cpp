/*
 * Shows one scenario panel at a time, lets the arrows walk through the list in a circle, and
 * starts the chosen scenario. _scenario points into Scenarios::All() and LoadScenarioDialog builds
 * the panel for it, so the pointer is always moved first. _switching covers a panel change, when
 * touch is off, and _starting covers the way into the game; the back key is ignored during both. A
 * start runs from StartScenario through the comic, if one is installed, to BeginGame.
 */
#include "screens/shell/MMScenariosPage.hpp"

#include "core/LangLibrary.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/session/Scenarios.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionOpacityTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "screens/shell/IScenarioComic.hpp"
#include "screens/shell/MMGeneralPage.hpp"
#include "screens/shell/ScenarioView.hpp"
#include "ui/Atlases.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/ContextButton.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"

#include <memory>
#include <utility>

namespace Alpha {
namespace {

void SetTouch(bool enabled) {
    if (SceneController* controller = SceneController::Instance()) {
        controller->SetTouchEnabled(enabled);
    }
}

const Scenario& Entry(std::size_t index) {
    return Scenarios::All()[index];
}

}  // namespace

// Opens the page at the first scenario not yet completed. The search begins at index 1, so entry 0
// is chosen only when all the others are completed.
const Scenario& MMScenariosPage::FirstEntry() {
    const auto& all = Scenarios::All();
    for (std::size_t i = 1; i < all.size(); ++i) {
        if (!Player::RealPlayer().IsScenarioCompleted(all[i].Id)) {
            return all[i];
        }
    }
    return all[0];
}

// The list is taken to be ordered by Id starting at -1, so an entry's index is Id + 1 and the next
// one's is Id + 2. With five entries, Id -1 leads to index 1, and Id 3 gives 5, which is past the
// end and wraps to 0.
const Scenario& MMScenariosPage::NextEntry(const Scenario& scenario) {
    const std::size_t next = static_cast<std::size_t>(scenario.Id + 2);
    return next < Scenarios::All().size() ? Entry(next) : Entry(0);
}

// The previous index is Id itself, one less than Id + 1. The entry with the negative Id stands
// first and wraps to the last.
const Scenario& MMScenariosPage::PreviousEntry(const Scenario& scenario) {
    return scenario.Id < 0 ? Scenarios::All().back() : Entry(static_cast<std::size_t>(scenario.Id));
}

void MMScenariosPage::Awake() {
    MMPage::Awake();
    _scenario = &FirstEntry();
    LoadScenarioDialog(Animation::None);
    KText& header = CreateHeader(LangLibrary::GetText("MainMenu.Scenarios"));
    // Raises the title from the common header line, 220 below the top edge, to 120 below it.
    header.transform().SetLocalPosition(header.transform().LocalPosition() + platform::Vector3{0.0f, 100.0f, 0.0f});
    _rArrow = &Arrow("NextArrow", "ArrowRight", Help::TargetScreenMax().x - 23.0f);
    _rArrow->OnPressed.Add([this](KButton&) { ShowNext(); });
    _lArrow = &Arrow("PreviousArrow", "ArrowLeft", Help::TargetScreenZero().x + 23.0f);
    _lArrow->OnPressed.Add([this](KButton&) { ShowPrevious(); });
    CreateBackButton().OnPressed.Add([this](KButton&) { OnBackButtonPressed(*_mm); });
}

KSpriteButton& MMScenariosPage::Arrow(const char* name, const char* sprite, float x) {
    platform::SceneObject& object = platform::SceneObject::Create(name, &Object());
    // Placed while the page still stands at the origin, so that it moves with the page.
    object.transform().SetPosition({x, Help::ScreenCenter().y, -0.1f});
    KSpriteButton& button = object.AddComponent<KSpriteButton>();
    button.CollectionPath = Atlases::Gameplay;
    button.NormalSpritePath = sprite;
    button.Load();
    return button;
}

// Replaces the panel with one for *_scenario. On an animated change the old panel leaves while the
// new one arrives from the same call, and _view already points to the new one. The first load has
// no old panel and is placed without animation.
void MMScenariosPage::LoadScenarioDialog(Animation animation) {
    const bool animate = animation != Animation::None && _view != nullptr;
    if (animate) {
        SetTouch(false);
        _switching = true;
        _view->AnimateOut(animation == Animation::Left);
    }
    _view = &ScenarioView::Load(*_scenario, [this] { StartScenario(); }, false);
    _view->Object().SetLayerRecursively(0);
    _view->Object().SetParent(&Object(), false);
    _view->transform().SetPosition(Help::ScreenCenter());
    if (!animate) {
        return;
    }
    const platform::WeakHandle<MMScenariosPage> self(this);
    _view->AnimateIn(animation == Animation::Left, [self] {
        // Touch belongs to the scene, not to the page, so it is turned back on before the handle
        // is checked.
        SetTouch(true);
        if (MMScenariosPage* page = self.Get()) {
            page->_switching = false;
        }
    });
}

void MMScenariosPage::ShowNext() {
    _scenario = &NextEntry(*_scenario);
    LoadScenarioDialog(Animation::Left);
}

void MMScenariosPage::ShowPrevious() {
    _scenario = &PreviousEntry(*_scenario);
    LoadScenarioDialog(Animation::Right);
}

void MMScenariosPage::OnBackButtonPressed(MainMenuController& mm) {
    // A panel on its way in would give touch back in the middle of the page switch.
    if (!_starting && !_switching) {
        MMPage::OnBackButtonPressed(mm);
    }
}

void MMScenariosPage::StartScenario() {
    if (_starting) {
        return;
    }
    // Not cleared again on this page, so a second press can't start another game and the back key
    // stays off.
    _starting = true;
    // The panel destroys itself at the end of its way out.
    std::exchange(_view, nullptr)->AnimateOut(true);
    // Fading alone would leave the arrows open to presses, so they are disabled first.
    for (KSpriteButton* arrow : {_rArrow, _lArrow}) {
        arrow->SetState(KButton::States::Disabled());
        arrow->RunAction(std::make_shared<ActionOpacityTo>(0.0f, ARROW_FADE_TIME));
    }
    if (BackButton != nullptr) {
        BackButton->SetState(KButton::States::Disabled());
        Animations::HorizontalFlipOut(*BackButton);
    }
    if (Header != nullptr) {
        KText* header = Header;
        const std::string name = _scenario->Name();
        // The font and text change while the title is fully transparent, so the swap isn't seen.
        Header->RunAction(std::make_shared<ActionSequence>(
            std::make_unique<ActionOpacityTo>(0.0f, HEADER_FADE_TIME),
            std::make_unique<ActionCallFunc>([header, name](IActionTarget*) {
                header->SetFontSize(40);
                header->SetText(name);
            }),
            std::make_unique<ActionOpacityTo>(1.0f, HEADER_FADE_TIME)));
    }
    // Refers to the entry in the scenario list, not to the page's pointer, so the comic's callback
    // can use it after this method has returned.
    const Scenario& scenario = *_scenario;
    if (s_comic == nullptr) {
        platform::Log::Error("Main menu: the scenario comic is not installed; the scenario starts at once");
        BeginGame(scenario);
        return;
    }
    platform::SceneObject& comic = s_comic->Show(scenario, [&scenario] { BeginGame(scenario); });
    comic.SetParent(&Object(), true);
}

// The session must be current before OnStart, which receives it, and OnStart is done with it
// before the scene change is asked for. With a session in place StartGame adds no delay.
void MMScenariosPage::BeginGame(const Scenario& scenario) {
    GameSession::SetCurrent(std::make_unique<GameSession>(&scenario));
    if (scenario.OnStart) {
        scenario.OnStart(*GameSession::Current());
    }
    MMGeneralPage::StartGame();
}

void MMScenariosPage::OnDestroy() {
    // Leaving the menu during a panel change: the arriving panel never gives touch back.
    if (_switching) {
        SetTouch(true);
    }
    MMPage::OnDestroy();
}

}  // namespace Alpha
