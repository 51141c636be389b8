/*
 * Plays a scenario's slides one after another and then calls the end action. Load() starts a
 * one-second wait; when a wait runs out, NextStep() either shows a slide through Step(), which
 * starts the next wait, or calls End(). A tap cuts the current wait short and takes the same
 * choice at once, while Skip() goes straight to End(). The slide counter, the handle of the
 * running wait and the ended flag are what keep these paths from advancing the comic twice.
 */
#include "quests/ScenarioComix.hpp"

#include "core/random.hpp"
#include "core/session/Scenario.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionOpacityTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/actions/ActionUnion.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/BoxCollider.hpp"
#include "platform/gestures/TapGesture.hpp"
#include "quests/QuestControl.hpp"
#include "ui/Atlases.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/ContextButton.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

#include <memory>
#include <string>
#include <utility>

namespace Alpha {
namespace {

using platform::Vector3;

constexpr Vector3 CaptionAt{0.0f, -250.0f, -1.0f};
constexpr float SLIDE_MOVE_SECONDS = 0.4f;

void StopVoice() {
    if (SoundManager* sounds = SoundManager::Instance()) {
        sounds->StopVoice();
    }
}

}  // namespace

ScenarioComix& ScenarioComix::Show(const Scenario& scenario, std::function<void()> callback) {
    platform::SceneObject& object = platform::SceneObject::Create("Comix");
    // Placed before Load(), which reads the comic's depth to position the skip button.
    object.transform().SetPosition(Help::ScreenCenter() - Vector3{0.0f, 0.0f, 1.0f});
    ScenarioComix& comix = object.AddComponent<ScenarioComix>();
    comix.Load(scenario, std::move(callback));
    QuestControl::Instance().HideButton(true);
    return comix;
}

void ScenarioComix::Load(const Scenario& scenario, std::function<void()> callback) {
    _scenario = &scenario;
    _callback = std::move(callback);
    platform::SceneObject& comix = Object();

    _text = &AddChildControl<KText>(comix, "Text", CaptionAt);
    _text->FontPath = "Fonts/MyriadPro";
    _text->SetFontSize(40);
    _text->SetColor(platform::Color::White());
    _text->SetMaxWidth(0.8f * Help::ScreenSize().x);
    _text->SetText("");
    _text->Load();
    // The whole screen is the tap area, centred on the comic rather than on the caption.
    const Vector3 extents = Help::TargetScreenSize();
    auto& area = _text->Object().AddComponent<platform::BoxCollider>();
    // The collider belongs to the caption, which sits 250 below the comic's centre, so its own
    // centre is shifted up by 250 to cancel that out.
    area.SetCenter({-CaptionAt.x, -CaptionAt.y, 0.0f});
    area.SetSize({extents.x, extents.y, 1.0f});
    auto& tap = _text->Object().AddComponent<platform::TapGesture>();
    tap.StateChanged.Add([this](const platform::GestureStateChange& change) { OnTap(change); });

    _skipButton = &AddChildControl<ContextButton>(comix, "SkipButton", {});
    _skipButton->Load("SkipIcon", "Comix.Skip");
    const platform::Vector2 size = _skipButton->Size();
    // A world position with the button's edges 20 units from the left and bottom of the screen. It
    // lies 2 units nearer than the comic; slides come 0.2 nearer one by one, so the picture of
    // slide 9, at 1.9, is still behind it.
    _skipButton->transform().SetPosition(
        {size.x / 2 + 20, size.y / 2 + 20, transform().Position().z - 2});
    _skipButton->OnPressed.Add([this](KButton&) { Skip(); });
    Animations::HorizontalFlipIn(*_skipButton, 0.0f, {}, 1.0f);

    _nextStep = StartRoutine(NextStep(1.0f));
}

// The counter holds the number of the next slide. With a length of 3, slides 0, 1 and 2 are shown,
// and the wait after slide 2 finds the counter at 3 and ends the comic. A length of 0 ends it
// after the first second.
platform::Routine ScenarioComix::NextStep(float delay) {
    co_await platform::WaitSeconds(delay);
    if (_step < _scenario->ComixLength) {
        Step();
    } else {
        End();
    }
}

// Both callers arrive with no wait left to run: NextStep() has just finished its own, and OnTap()
// has cancelled it. Another caller must see to the same, because the handle is overwritten below
// without stopping what it held.
void ScenarioComix::Step() {
    const int n = _step;
    const float comicZ = transform().Position().z;
    platform::SceneObject& frameObject = platform::SceneObject::Create(std::to_string(n));
    frameObject.SetParent(&Object(), false);
    KSprite& frame = frameObject.AddComponent<KSprite>();
    frame.Load(Atlases::Scenarios, "Photo");
    const Vector3 extents = Help::TargetScreenSize();
    // A later slide lies 0.2 nearer and so covers the earlier ones. The picture is 0.1 in front of
    // its frame, which keeps it behind the next frame.
    const float frameZ = comicZ - 0.2f * static_cast<float>(n);
    // Starts wholly beyond the right edge: half the frame's width plus 10 units past it.
    frame.transform().SetPosition(
        {extents.x + frame.Size().x / 2 + 10, Help::TargetScreenCenter().y + 150, frameZ});
    KSprite& picture = AddChildControl<KSprite>(frameObject, "Img", {0.0f, 0.0f, -0.1f});
    picture.Load(Atlases::Scenario(_scenario->Id), "Comix" + std::to_string(n));

    frame.SetActionsLocalMode(true);
    const float tilt = static_cast<float>(Help::Random().Next(-5, 5));
    // The slide moves in local coordinates, so its local depth is read back and used as the
    // target; any other value would break the order of the pile.
    const float localZ = frame.transform().LocalPosition().z;
    frame.RunAction(std::make_shared<ActionEaseExponentialOut>(std::make_unique<ActionUnion>(
        std::make_unique<ActionRotateTo>(Vector3{0.0f, 0.0f, tilt}, SLIDE_MOVE_SECONDS),
        std::make_unique<ActionPositionTo>(Vector3{0.0f, 150.0f, localZ}, SLIDE_MOVE_SECONDS))));

    const std::string caption = _scenario->ComixText(n);
    // The old caption fades out, the words change while it is invisible, and the new one fades in,
    // 0.8 s in all.
    _text->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionOpacityTo>(0.0f, SLIDE_MOVE_SECONDS),
        std::make_unique<ActionCallFunc>([text = _text, caption](IActionTarget*) { text->SetText(caption); }),
        std::make_unique<ActionOpacityTo>(1.0f, SLIDE_MOVE_SECONDS)));

    const std::shared_ptr<const platform::AudioClip> voice = SoundManager::GetClip(_scenario->ComixVoicePath(n));
    if (voice != nullptr) {
        if (SoundManager* sounds = SoundManager::Instance()) {
            sounds->PlayVoice(voice);
        }
    }
    // Must be raised before the wait starts, since NextStep() compares it with the length. A clip
    // of 6.5 s gives a wait of 7.5 s; the clip's length counts even when no sound manager is there
    // to play it.
    _step = n + 1;
    _nextStep = StartRoutine(NextStep(voice != nullptr ? voice->Length() + 1.0f : SLIDE_SECONDS_WITHOUT_VOICE));
}

// A tap counts once recognized and while a wait is running, so it can also bring the first slide
// before its second is up. On the last slide it ends the comic.
void ScenarioComix::OnTap(const platform::GestureStateChange& change) {
    if (change.State != platform::GestureState::Recognized || _ended || !_nextStep.IsRunning()) {
        return;
    }
    StopVoice();
    CancelWait();
    if (_step < _scenario->ComixLength) {
        Step();
    } else {
        End();
    }
}

void ScenarioComix::Skip() {
    if (_ended) {
        return;
    }
    StopVoice();
    // Without this the pending wait would still run out and bring another slide after the end.
    CancelWait();
    End();
}

void ScenarioComix::CancelWait() {
    if (_nextStep.IsRunning()) {
        StopRoutine(_nextStep);
    }
    _nextStep.Reset();
}

void ScenarioComix::End() {
    _nextStep.Reset();
    // The flag is set before the callback runs, so a second call, even one made from inside it,
    // returns here.
    if (std::exchange(_ended, true)) {
        return;
    }
    // The callback is moved to a local first, and neither this method nor its callers touch the
    // comic afterwards, so the callback may destroy it.
    if (std::function<void()> callback = std::exchange(_callback, {})) {
        callback();
    }
}

}  // namespace Alpha
