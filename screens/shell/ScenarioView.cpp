/*
 * Builds a scenario panel from the top down and slides it on and off the screen. Load stores the
 * scenario and start callback, then Build fills a vertical stack panel, takes the width from the
 * picture and sizes the background from the sorted stack. A negative scenario id selects the
 * follow card, which has a link button and neither task nor reward. Other scenarios get a start
 * button and reward cards, which hang on the picture and so take no row in the stack. The two
 * animations share their duration and easing, so one view can leave while another arrives in step.
 */
#include "screens/shell/ScenarioView.hpp"

#include "core/LangLibrary.hpp"
#include "core/profile/Player.hpp"
#include "core/session/Scenario.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/actions/ActionBy.hpp"
#include "game/root/actions/ActionUnion.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/gestures/BoxCollider.hpp"
#include "platform/gestures/TapGesture.hpp"
#include "platform/io/Log.hpp"
#include "screens/shell/DialogButton.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/ICardDialogs.hpp"
#include "screens/shell/ICardViews.hpp"
#include "screens/shell/lower_case.hpp"
#include "screens/shell/menu_buttons.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSlicedButton.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/StackPanel.hpp"

namespace Alpha {
namespace {

constexpr int FaceDownStack = 5;

// Silently does nothing when there is no sound manager.
void PlayOnDuck(const char* path) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySfx(path, true);
    }
}

// The distance both animations travel: a visible width of 1000 gives 800.
float Shift() {
    return 0.8f * Help::TargetScreenSize().x;
}

}  // namespace

// The fields are set before Build, which reads the scenario at once. The view keeps a pointer to
// the scenario rather than a copy.
ScenarioView& ScenarioView::Load(const Scenario& scenario, std::function<void()> onStart, bool taskView) {
    platform::SceneObject& object = platform::SceneObject::Create(scenario.Name());
    ScenarioView& view = object.AddComponent<ScenarioView>();
    view._scenario = &scenario;
    view._onStart = std::move(onStart);
    view.Build(taskView);
    return view;
}

// Font, size, text and width are set before the label loads. Each call appends a row to the panel,
// so the order of calls is the order from top to bottom.
KText& ScenarioView::AddText(const char* name, const char* font, int size, const std::string& text, float maxWidth) {
    platform::SceneObject& object = platform::SceneObject::Create(name);
    KText& label = object.AddComponent<KText>();
    label.FontPath = font;
    label.SetFontSize(size);
    label.SetColor(Palette::AlmostBlack);
    label.SetText(text);
    label.SetMaxWidth(maxWidth);
    label.Load();
    _panel->AddChild(label);
    return label;
}

void ScenarioView::Build(bool taskView) {
    platform::SceneObject& backObject = platform::SceneObject::Create("Back", &Object());
    _back = &backObject.AddComponent<KSlicedSprite>();
    _back->Load(Atlases::Gameplay, "DialogBack");
    _back->SetBorder(0.5f, 0.5f, 0.5f, 0.5f);

    platform::SceneObject& panelObject = platform::SceneObject::Create("Panel", &backObject);
    panelObject.transform().SetLocalPosition({0.0f, 0.0f, -0.1f});
    _panel = &panelObject.AddComponent<StackPanel>();
    _panel->Offset = 40;
    _panel->ZOffset = -0.02f;
    _panel->Load();

    // The title has to be the first row, but its width limit depends on the picture, which is not
    // loaded yet. It therefore starts with 0 and gets the real limit below.
    _title = &AddText("Title", "Fonts/Stavrel", 36, ToLowerText(_scenario->Name()), 0.0f);
    platform::SceneObject& artObject = platform::SceneObject::Create("Art");
    _art = &artObject.AddComponent<KSprite>();
    _art->Load(Atlases::Scenarios, _scenario->Art());
    _panel->AddChild(*_art);
    // A picture 500 wide gives 500 + 32 + 60 = 592 for the card, and the description wraps at 0.8
    // of that, about 474.
    const float width = _art->Size().x + 2 * LEFT_RIGHT_MARGIN + 60.0f;
    _title->SetMaxWidth(width);
    _description = &AddText("Description", "Fonts/MyriadPro", 30, _scenario->Description(), 0.8f * width);

    const bool follow = _scenario->Id < 0;
    if (follow) {
        AddFollowButton();
    } else {
        _task = &AddText("Task", "Fonts/Stavrel", 30, _scenario->Task(), width);
        AddTaskAndPlay(taskView);
    }
    // Both branches above have set _button, so the last row is either the follow button or the
    // start button. Sort must come after it, since the background height is taken from the sorted
    // panel: a panel 700 high gives 700 + 40 + 80 = 820.
    _panel->AddChild(*_button);
    _panel->Sort();
    _back->SetSize({width, _panel->Size().y + 2 * TOP_BOTTON_MARGIN + 80.0f});

    if (follow) {
        // The card has no task row: its contents close up under a shorter background. The
        // title comes down by 20, not 40: further it would run into the picture.
        _title->transform().SetLocalPosition(_title->transform().LocalPosition() + platform::Vector3{0, -20, 0});
        // Raising the whole panel by 20 cancels the title's own drop, so the title keeps its place
        // on the background while the rows below it move up by 20. The background then loses 40 in
        // height, for example from 820 to 780.
        panelObject.transform().SetLocalPosition(panelObject.transform().LocalPosition() + platform::Vector3{0, 20, 0});
        _back->SetSize(_back->Size() - platform::Vector2{0.0f, 40.0f});
        return;
    }
    // Added after the layout is final, because the cards are children of the picture and must not
    // affect the panel's sorting or height.
    AddRewardCard();
}

void ScenarioView::AddFollowButton() {
    KSlicedButton& button = CreateRectButton(_panel->Object(), "FbButton", LangLibrary::GetText("Fb.Follow"),
                                             {380.0f, 75.0f}, Palette::Facebook, platform::Color::White());
    ShiftLabel(button, 15.0f);
    AddFbIcon(button);
    // The opener is looked up at the moment of the press, so it may be installed after the view is
    // built. Without one, the press only logs an error.
    button.OnPressed.Add([](KButton&) {
        if (s_openMakersPage) {
            s_openMakersPage();
        } else {
            platform::Log::Error("ScenarioView: the makers' page opener is not installed");
        }
    });
    _button = &button;
}

// The task view differs only in the button's label; the button still runs the start callback.
void ScenarioView::AddTaskAndPlay(bool taskView) {
    platform::SceneObject& object = platform::SceneObject::Create("Play");
    _playButton = &object.AddComponent<DialogButton>();
    _playButton->Load(taskView ? std::string("ok") : LangLibrary::GetText("Scenario.Start"), DialogButton::Resource::None,
                      0, Palette::MoneyGreen);
    _playButton->OnPressed.Add([this](KButton& sender) {
        // Disabled before the callback runs, so that further presses cannot start the scenario
        // again. Nothing here enables it again.
        sender.SetState(KButton::States::Disabled());
        if (_onStart) {
            _onStart();
        }
    });
    _button = _playButton;
}

// Ends in one of three ways: a won scenario shows a single back, a missing card factory shows the
// stack with one more back on top, and otherwise the real card lies on the stack and can be
// tapped. Only the last sets _reward.
void ScenarioView::AddRewardCard() {
    platform::SceneObject& art = _art->Object();
    const platform::Vector3 tilt{0.0f, 0.0f, REWARD_ANGLE};
    const auto faceDown = [&art, tilt](const std::string& name, platform::Vector3 at) {
        platform::SceneObject& back = platform::SceneObject::Create(name, &art);
        back.AddComponent<KSprite>().Load(Atlases::Cards, "Back");
        back.transform().SetLocalPosition(at);
        back.transform().SetLocalEulerAngles(tilt);
    };
    if (Player::RealPlayer().IsScenarioCompleted(_scenario->Id)) {
        faceDown("Reward", REWARD_POSITION);
        return;
    }
    for (int i = 0; i < FaceDownStack; ++i) {
        // Each back lies further left, lower and deeper than the one before: the first is at (219,
        // 18, -0.09) and the fifth at (199, -10, -0.05), while the reward itself is at z -0.1, in
        // front of them all.
        const float step = static_cast<float>(i + 1);
        faceDown(std::to_string(i), REWARD_POSITION + platform::Vector3{-5.0f * step, -7.0f * step, 0.01f * step});
    }
    ICardViews* views = ICardViews::Installed();
    if (views == nullptr) {
        platform::Log::Error("ScenarioView: no card views are installed; the reward shows its back");
        faceDown("Reward", REWARD_POSITION);
        return;
    }
    KGUI& view = views->CreateView(_scenario->Reward, false, true, art.Layer(), false, false);
    // Parented before it is placed, since the reward position and tilt are relative to the
    // picture.
    view.Object().SetParent(&art, false);
    view.transform().SetLocalPosition(REWARD_POSITION);
    view.transform().SetLocalEulerAngles(tilt);
    // The collider gives the tap gesture an area to hit, matching the size of the card view.
    auto& collider = view.Object().AddComponent<platform::BoxCollider>();
    collider.SetCenter({});
    collider.SetSize({view.Size().x, view.Size().y, 1.0f});
    view.Object().AddComponent<platform::TapGesture>().StateChanged.Add([this](const platform::GestureStateChange& change) {
        if (change.State == platform::GestureState::Recognized) {
            OpenRewardDialog();
        }
    });
    _reward = &view;
}

// Reached only from the tap gesture on the real card, so _reward is set by then. Both the card
// dialogs and the pool are needed; Show may also return null, and then nothing opens.
void ScenarioView::OpenRewardDialog() {
    ICardDialogs* cards = ICardDialogs::Installed();
    DialogsPool* pool = DialogsPool::Current();
    if (cards == nullptr || pool == nullptr) {
        platform::Log::Error("ScenarioView: the card dialog is not built yet");
        return;
    }
    if (Dialog* dialog = cards->Show(_scenario->Reward, &_reward->Object(), ICardDialogs::ViewOnly)) {
        pool->ShowDialog(*dialog);
    }
}

// Zero until Build has created the background.
platform::Vector2 ScenarioView::Size() const {
    return _back != nullptr ? _back->Size() : platform::Vector2{};
}

// `left` names the direction of travel, so a card moving left starts on the right: with a visible
// width of 1000 it begins 800 right of the centre. Scale and position run together under one
// easing and finish at the same moment, after which the callback runs.
void ScenarioView::AnimateIn(bool left, std::function<void()> callback) {
    PlayOnDuck("Audio/SFX/window_open");
    const platform::Vector3 centre = Help::ScreenCenter();
    SetActionsLocalMode(false);
    SetScale({0.0f, 1.0f, 1.0f});
    SetPosition(centre + platform::Vector3{left ? Shift() : -Shift(), 0.0f, 0.0f});
    RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialInOut>(std::make_unique<ActionUnion>(
            std::make_unique<ActionScaleTo>(1.0f, ANIMATION_TIME), std::make_unique<ActionPositionTo>(centre, ANIMATION_TIME))),
        std::make_unique<ActionCallFunc>([callback = std::move(callback)](IActionTarget*) {
            if (callback) {
                callback();
            }
        })));
}

// Moves by an offset from wherever the view stands, and folds only the x scale. Passing the same
// `left` to the outgoing and incoming views makes both travel the same way.
void ScenarioView::AnimateOut(bool left, std::function<void()> callback) {
    PlayOnDuck("Audio/SFX/window_close");
    SetActionsLocalMode(false);
    platform::SceneObject* object = &Object();
    RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialInOut>(std::make_unique<ActionUnion>(
            std::make_unique<ActionScaleTo>(0.0f, ANIMATION_TIME, Axes::X),
            std::make_unique<ActionPositionBy>(platform::Vector3{left ? -Shift() : Shift(), 0.0f, 0.0f}, ANIMATION_TIME))),
        std::make_unique<ActionCallFunc>([callback = std::move(callback), object](IActionTarget*) {
            // The callback runs while the view still exists; the object is destroyed only
            // afterwards.
            if (callback) {
                callback();
            }
            platform::Destroy(object);
        })));
}

}  // namespace Alpha
