/*
 * Runs a queue of tutorial steps one by one. AddStep puts a step in Steps and shows it at once
 * only if none has been shown yet; Show builds the tutor once and a new cloud for each step. A
 * press or the back key leads to Skip, which runs the step's callback and goes on to the next step
 * or to Close. Cloud gates this: while it is null, a press does nothing. Once _destroying is set
 * the presenter is never revived, and Instance makes another.
 */
#include "screens/shell/TutorialControl.hpp"

#include "core/LangLibrary.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionDestroy.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/gestures/BoxCollider2D.hpp"
#include "platform/gestures/PressGesture.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "screens/shell/BackButtonHelper.hpp"
#include "screens/shell/TalkCloud.hpp"
#include "screens/shell/TutorialHand.hpp"
#include "screens/shell/overlay_camera.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"

#include <cstdio>

namespace Alpha {
namespace {

constexpr float ElasticPeriod = 0.7853982f;
// Above the root camera and the dialogs' camera: a step may explain an open dialog.
constexpr float CameraDepth = 20.0f;
constexpr int ManOrder = 2;
constexpr float ArrowInset = 150.0f;
// How long the next step waits once the dismissed cloud has gone.
constexpr float StepGap = 1.0f;

}  // namespace

// A closing presenter stays registered until its exit animation ends, so _destroying is checked as
// well as null. The handle then moves to the new presenter while the old one is still leaving.
TutorialControl& TutorialControl::Instance() {
    TutorialControl* live = s_instance.Get();
    if (live == nullptr || live->_destroying) {
        platform::SceneObject& object = platform::SceneObject::Create(ObjectName);
        live = &object.AddComponent<TutorialControl>();
        s_instance = platform::WeakHandle<TutorialControl>(live);
    }
    return *live;
}

TutorialControl* TutorialControl::Current() {
    return s_instance.Get();
}

// Step 3 gives "Tutorial.Text03", 12 gives "Tutorial.Text12" and 120 gives "Tutorial.Text120", as
// the width only pads.
std::string TutorialControl::TextKey(int num) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", num);
    return std::string("Tutorial.Text") + digits;
}

void TutorialControl::AddStep(std::optional<Data> data) {
    if (!data) {
        platform::Log::Error("Trying to show Tutorial with empty data!");
        return;
    }
    Steps.push_back(std::move(*data));
    // _isLoaded turns true with the first step and never goes back, so later steps wait in Steps
    // until Skip brings them on.
    if (!_isLoaded) {
        ShowNextStep();
    }
}

void TutorialControl::AddStep(int num, Callback callback) {
    AddStep(num, false, std::nullopt, false, {}, std::move(callback));
}

// The other numbered overloads all end here, with no mirroring, no hand or an empty callback for
// what they leave out.
void TutorialControl::AddStep(int num, bool flipMan, std::optional<platform::Vector3> handTarget, bool flipHand,
                              Callback prepare, Callback callback) {
    AddStep(Data{LangLibrary::GetText(TextKey(num)), handTarget, flipMan, flipHand, std::move(prepare),
                 std::move(callback)});
}

void TutorialControl::AddStep(int num, std::optional<platform::Vector3> handTarget, Callback callback) {
    AddStep(num, false, handTarget, false, {}, std::move(callback));
}

void TutorialControl::AddStep(int num, std::optional<platform::Vector3> handTarget, bool flipHand, Callback callback) {
    AddStep(num, false, handTarget, flipHand, {}, std::move(callback));
}

void TutorialControl::AddStep(int num, Callback prepare, Callback callback) {
    AddStep(num, false, std::nullopt, false, std::move(prepare), std::move(callback));
}

void TutorialControl::AddStep(int num, std::optional<platform::Vector3> handTarget, Callback prepare,
                              Callback callback) {
    AddStep(num, false, handTarget, false, std::move(prepare), std::move(callback));
}

void TutorialControl::ShowNextStep() {
    if (Steps.empty()) {
        Close();
        return;
    }
    // The step leaves the queue before it shows, so Steps holds only what is still to come; Skip
    // relies on this to recognise the last step.
    Data next = std::move(Steps.front());
    Steps.pop_front();
    Show(std::move(next));
}

// The order matters: the tutor must exist before BuildCloud, which places the cloud from his
// position and size, and Prepare runs before the cloud and the hand appear.
void TutorialControl::Show(Data data) {
    Object().SetLayer(LAYER);
    _callBack = std::move(data.CallBack);
    if (_man == nullptr) {
        BuildMan(data.FlipMan);
    }
    if (data.Prepare) {
        data.Prepare();
    }
    BuildCloud(data);
    if (!_isLoaded) {
        _isLoaded = true;
        AnimateEntry();
    } else {
        Cloud->AnimateIn({});
    }
    if (data.Hand) {
        TutorialHand::ShowHand(*data.Hand, 0, data.FlipHand);
    }
}

void TutorialControl::BuildMan(bool flipMan) {
    CreateOverlayCamera(Object(), LAYER, CameraDepth);
    platform::SceneObject& object = platform::SceneObject::Create("Man", &Object());
    object.SetLayer(Layer());
    _man = &object.AddComponent<KSprite>();
    _man->SetSortingOrder(ManOrder);
    _man->Load(Atlases::Tutorial, "TutorMan");

    // The tutor's collider covers the whole screen from whichever corner he stands in, so
    // a press anywhere reaches the presenter's gesture.
    const platform::Vector3 screen = Help::TargetScreenSize();
    auto& collider = object.AddComponent<platform::BoxCollider2D>();
    collider.SetSize({screen.x, screen.y});
    // He stands in a lower corner, so the box is shifted by half a screen to centre it. On a 1000
    // by 600 screen the offset is (500, 300) from the left corner and (-500, 300) from the right.
    if (flipMan) {
        object.transform().SetPosition({Help::TargetScreenZero().x, Help::TargetScreenZero().y, POS_Z});
        // The mirror goes on the sprite because AnimateEntry and LeaveTutor change the scale of
        // the object itself.
        if (_man->Sprite() != nullptr) {
            _man->Sprite()->SetScale({-1.0f, 1.0f, 1.0f});
        }
        collider.SetOffset({screen.x / 2, screen.y / 2});
    } else {
        object.transform().SetPosition({Help::TargetScreenMax().x, Help::TargetScreenZero().y, POS_Z});
        collider.SetOffset({-screen.x / 2, screen.y / 2});
    }

    auto& press = Object().AddComponent<platform::PressGesture>();
    press.StateChanged.Add([this](const platform::GestureStateChange& change) {
        if (change.State == platform::GestureState::Recognized && !_destroying) {
            Skip();
        }
    });
    if (BackButtonHelper* helper = BackButtonHelper::Instance()) {
        helper->Add(this);
        _catching = true;
    }
}

void TutorialControl::BuildCloud(const Data& data) {
    const float width = Help::TargetScreenSize().x;
    platform::SceneObject& textObject = platform::SceneObject::Create("Text", &Object());
    textObject.SetLayer(Layer());
    KText& text = textObject.AddComponent<KText>();
    text.SetSortingOrder(SortingOrder());
    text.SetHorizontalAlignment(HorizontalAlignment::Center);
    text.SetVerticalAlignment(VerticalAlignment::Center);
    text.SetFontSize(30);
    text.FontPath = "Fonts/MyriadPro";
    text.SetColor(platform::Color::White());
    text.SetText(data.Text);
    text.SetMaxWidth(width * 0.8f);
    text.Load();

    // The cloud is anchored 5% of the width in from its side: on a screen from 0 to 1000 that is x
    // = 50 on the left or 950 on the right. Its y is 30 above the tutor's position plus height, so
    // his sprite must be loaded by now.
    const float x = data.FlipMan ? Help::TargetScreenZero().x + 0.05f * width : Help::TargetScreenMax().x - 0.05f * width;
    const float y = _man->transform().Position().y + _man->Size().y + 30.0f;
    Cloud = &TalkCloud::Create(Object(), text, {x, y, POS_Z - 0.1f}, Atlases::Tutorial, "Cloud", Palette::Darkness,
                               false, false,
                               data.FlipMan ? platform::SpriteAnchor::LowerLeft : platform::SpriteAnchor::LowerRight);
    Cloud->SetLayer(Layer());

    platform::SceneObject& arrowObject = platform::SceneObject::Create("Arrow", &Cloud->Object());
    arrowObject.SetLayer(Layer());
    arrowObject.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    _arrow = &arrowObject.AddComponent<KSprite>();
    _arrow->SetSortingOrder(ManOrder);
    _arrow->SetColor(Palette::Darkness);
    _arrow->Load(Atlases::Tutorial, "Arrow");
    if (data.FlipMan) {
        if (_arrow->Sprite() != nullptr) {
            _arrow->Sprite()->SetScale({-1.0f, 1.0f, 1.0f});
        }
        arrowObject.transform().SetLocalPosition({ArrowInset, 0.0f, -4.0f});
    } else {
        arrowObject.transform().SetLocalPosition({-ArrowInset, 0.0f, -4.0f});
    }
}

void TutorialControl::AnimateEntry() {
    _man->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    Cloud->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    _man->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseElasticOut>(std::make_unique<ActionScaleTo>(1.0f, 0.5f), ElasticPeriod),
        std::make_unique<ActionCallFunc>([this](IActionTarget*) {
            // The cloud waits for the tutor's half-second entrance. A press during that time may
            // already have dismissed it, hence the null check.
            if (Cloud != nullptr) {
                Cloud->AnimateIn({});
            }
        })));
}

void TutorialControl::Skip() {
    // Between two steps (the dismissed cloud leaving, the wait) and while closing there is
    // nothing to dismiss.
    if (_destroying || Cloud == nullptr) {
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopVoice();
    }
    // With more steps waiting, Cloud is cleared before its exit starts, so a second press finds
    // nothing to dismiss. The callback runs only after the exit and the wait, just before the next
    // step shows.
    if (!Steps.empty()) {
        TutorialHand::DestroyHand();
        TalkCloud* leaving = Cloud;
        Cloud = nullptr;
        leaving->Destroy(
            [this] {
                RunCallBack();
                ShowNextStep();
            },
            StepGap);
        return;
    }
    // On the last step the callback runs at once, with the cloud still up, because it may add
    // steps; Steps is tested again only afterwards.
    RunCallBack();
    // A callback that queued more steps keeps the presenter and its cloud: the next press
    // shows them.
    if (Steps.empty()) {
        Close();
    }
}

void TutorialControl::RunCallBack() {
    // Moving the callback out first makes it run once, even when it adds steps and the same cloud
    // is dismissed by a later press. A moved-from std::function has no specified content, hence
    // the explicit null.
    Callback callBack = std::move(_callBack);
    _callBack = nullptr;
    if (callBack) {
        callBack();
    }
}

// _destroying is set first: from then on Skip does nothing and Instance builds another presenter
// for steps added during the exit. The cloud leaves before the tutor does.
void TutorialControl::Close() {
    _destroying = true;
    FreeBackKey();
    if (Cloud != nullptr) {
        TalkCloud* leaving = Cloud;
        Cloud = nullptr;
        leaving->Destroy([this] { LeaveTutor(); }, 0.0f);
    } else {
        LeaveTutor();
    }
}

void TutorialControl::LeaveTutor() {
    // Without a tutor there is nothing to animate. Otherwise the root object goes 0.8 s later,
    // after the 0.3 s delay and the 0.5 s shrink.
    if (_man == nullptr) {
        platform::Destroy(&Object());
        return;
    }
    _man->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionDelay>(0.3f),
        std::make_unique<ActionEaseElasticIn>(std::make_unique<ActionScaleTo>(0.0f, 0.5f), -ElasticPeriod),
        std::make_unique<ActionDestroy>(&Object())));
}

// Called from both Close and OnDestroy; the flag makes the second call do nothing.
void TutorialControl::FreeBackKey() {
    if (_catching) {
        _catching = false;
        if (BackButtonHelper* helper = BackButtonHelper::Instance()) {
            helper->Free(this);
        }
    }
}

void TutorialControl::SetLayer(int layer) {
    KGUI::SetLayer(layer);
    if (_man != nullptr) {
        _man->SetLayer(layer);
    }
    // The arrow belongs to the cloud on screen and goes with it.
    if (Cloud != nullptr) {
        Cloud->SetLayer(layer);
        _arrow->SetLayer(layer);
    }
}

void TutorialControl::Load() {
    throw platform::NotSupportedError("Loading TutorialControl without parameters doesn't supported!");
}

// The skip happens when the returned action is run, not here. The action captures this, so it must
// not be run after the presenter is gone.
IBackCatcher::BackAction TutorialControl::OnBackButtonPressed() {
    return [this] { Skip(); };
}

void TutorialControl::OnDestroy() {
    FreeBackKey();
    // A replaced presenter is destroyed after Instance has registered its successor, so it clears
    // the handle only while that still points to itself.
    if (s_instance.Get() == this) {
        s_instance.Reset();
    }
    KGUI::OnDestroy();
}

}  // namespace Alpha
