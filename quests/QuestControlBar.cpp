/*
 * Builds the stars, chest and timer, and runs the actions that animate them. Load(size) has to
 * come first, since the other methods use the child pointers it fills. Star changes go through
 * SetStarsCount to SetStarVisible, which remembers each star's target state, so a repeated request
 * starts no second animation. OpenChest creates the splash at once on its own scene object, and a
 * step in the chest's sequence later hands it to ShowSplash with the caller's callback. ResetChest
 * brings the chest back afterwards.
 */
#include "quests/QuestControlBar.hpp"

#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionOpacityTo.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/actions/ActionUnion.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/io/errors.hpp"
#include "quests/QuestControlSplash.hpp"
#include "quests/QuestManager.hpp"
#include "quests/coin_counter.hpp"
#include "quests/panel_parts.hpp"
#include "ui/Atlases.hpp"
#include "ui/Audio.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

#include <memory>
#include <utility>

namespace Alpha {
namespace {

using platform::Vector3;

// The star's pop: an elastic ease of a quarter turn's period.
constexpr float STAR_ELASTIC_PERIOD = 0.7853982f;

KSprite& AddSprite(platform::SceneObject& parent, const char* name, const char* sprite, Vector3 at) {
    KSprite& control = AddChildControl<KSprite>(parent, name, at);
    control.Load(Atlases::Gameplay, sprite);
    control.SetActionsLocalMode(true);
    return control;
}


std::unique_ptr<ActionFiniteTime> Turn(float degrees) {
    return std::make_unique<ActionRotateTo>(Vector3{0.0f, 0.0f, degrees}, 0.01f);
}

std::unique_ptr<ActionFiniteTime> Wait(float seconds) {
    return std::make_unique<ActionDelay>(seconds);
}

}  // namespace

void QuestControlBar::Load(platform::Vector2 size) {
    SetSize(size);
    platform::SceneObject& bar = Object();
    const Vector3 chestAt{size.x / 2 - 60, 0.0f, -0.2f};
    _chest = &AddSprite(bar, "chest", "QuestChest", chestAt);
    _chestShadow = &AddSprite(bar, "chestShadow", "QuestChestShadow", chestAt + Vector3{22.0f, -18.0f, 0.1f});
    // At a width of 450, first is 60 - 225 = -165 and step is (225 - 180 + 165) / 2 = 105, so the
    // stars stand at -165, -60 and 45. The last one is 120 to the left of the chest at 165.
    const float first = 60 - size.x / 2;
    const float step = (size.x / 2 - 180 - first) / 2;
    for (int i = 0; i < 3; ++i) {
        const float x = first + step * static_cast<float>(i);
        Star& star = _stars[i];
        star.Slot = &AddSprite(bar, "QuestStarSlot", "QuestStarSlot", {x, 0.0f, -0.1f});
        star.Shadow = &AddSprite(bar, "QuestStarShadow", "QuestStarShadow", {x + 14, -16.0f, -0.2f});
        star.Body = &AddSprite(bar, "QuestStar", "QuestStar", {x, 0.0f, -0.3f});
    }
    _timer = &AddLabel(bar, "timer", chestAt + Vector3{0.0f, -75.0f, -4.0f}, "Fonts/Stavrel", 20,
                       platform::Color::White());
    KGUI::Load();
    UpdateValues();
}

void QuestControlBar::Load() {
    throw platform::NotSupportedError("QuestControlBar needs its size: use Load(size)");
}

void QuestControlBar::UpdateValues() {
    _timer->SetText(QuestManager::Instance().QuestTimeLeftString(0));
}

void QuestControlBar::SetStarsCount(int count) {
    // _starsCount starts at -1, so the first call gets past this check even with a count of 0.
    if (count == _starsCount) {
        return;
    }
    _starsCount = count;
    // A count of 3 skips this block, so the call that lights the last star does not stop a chest
    // opening through ResetChest.
    if (count < 3) {
        Vector3 at = transform().LocalPosition();
        at.x = 0;
        transform().SetLocalPosition(at);
        ResetChest();
    }
    for (int i = 0; i < 3; ++i) {
        SetStarVisible(i, i < count, true);
    }
}

void QuestControlBar::SetStarVisible(int index, bool visible, bool animate) {
    Star& star = _stars[index];
    // Stars start with Visible true, like their freshly loaded sprites. A first count of 1
    // therefore fades out stars 1 and 2 and leaves star 0 alone.
    if (star.Visible == visible) {
        return;
    }
    star.Visible = visible;
    star.Body->StopAllActions();
    star.Shadow->StopAllActions();
    const float opacity = visible ? 1.0f : 0.0f;
    if (!animate) {
        SetAlpha(*star.Body, opacity);
        SetAlpha(*star.Shadow, opacity);
        return;
    }
    // Hiding grows the star to scale 2 while it fades, so showing it again shrinks it from 2 to 1
    // as it appears.
    star.Body->RunAction(std::make_shared<ActionEaseElasticOut>(
        std::make_unique<ActionUnion>(std::make_unique<ActionOpacityTo>(opacity, 0.5f),
                                      std::make_unique<ActionScaleTo>(visible ? 1.0f : 2.0f, 0.5f)),
        STAR_ELASTIC_PERIOD));
    star.Shadow->RunAction(std::make_shared<ActionEaseElasticOut>(std::make_unique<ActionOpacityTo>(opacity, 0.5f),
                                                                  STAR_ELASTIC_PERIOD));
}

void QuestControlBar::SetChestVisible(bool visible) {
    // The chest and its shadow stay active and change only in colour, while the timer's object is
    // switched off. White also restores the opacity that OpenChest fades to 0.
    const platform::Color color = visible ? platform::Color::White() : Palette::WhiteTransparent;
    _chest->SetColor(color);
    _chestShadow->SetColor(color);
    _timer->Object().SetActive(visible);
}

void QuestControlBar::ResetChest() {
    _chest->StopAllActions();
    _chest->SetScale({1.0f, 1.0f, 1.0f});
    _chest->SetRotation({});
    SetChestVisible(true);
}

void QuestControlBar::OpenChest(std::int32_t reward, std::function<void()> callback) {
    platform::SceneObject& object = platform::SceneObject::Create("splash");
    const float z = transform().Position().z - 5;
    object.transform().SetPosition(Help::ScreenCenter() + Vector3{0.0f, 0.0f, z});
    QuestControlSplash& splash = object.AddComponent<QuestControlSplash>();
    splash.Load(reward);
    if (SoundManager* sounds = SoundManager::Instance()) {
        sounds->PlaySfx(Audio::AllQuestsCompleted);
    }

    ActionChildren::List steps;
    steps.push_back(std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionScaleTo>(1.5f, 0.2f)));
    steps.push_back(std::make_unique<ActionEaseBounceOut>(std::make_unique<ActionScaleTo>(1.0f, 0.3f)));
    steps.push_back(Wait(0.2f));
    // The wobble starts after 0.2 + 0.3 + 0.2 = 0.7 s. Ten turns of 0.01 s and waits of 0.1 + 9 x
    // 0.05 s add 0.65 s, so the splash is shown about 1.35 s after the call.
    const float wobble[] = {3, -3, 3, -3, 3, -3, 5, -5, 5, -5};
    for (int i = 0; i < 10; ++i) {
        steps.push_back(Turn(wobble[i]));
        steps.push_back(Wait(i == 0 ? 0.1f : 0.05f));
    }
    // The splash sits on an object of its own and may be gone before the chest gets this far,
    // hence the weak handle. In that case ShowSplash is skipped and the callback does not run.
    platform::WeakHandle<QuestControlSplash> shown(splash);
    steps.push_back(std::make_unique<ActionCallFunc>([this, shown, callback = std::move(callback)](IActionTarget*) {
        if (QuestControlSplash* flying = shown.Get()) {
            ShowSplash(*flying, callback);
        }
    }));
    steps.push_back(std::make_unique<ActionUnion>(std::make_unique<ActionScaleTo>(6.0f, 0.5f),
                                                  std::make_unique<ActionOpacityTo>(0.0f, 0.5f),
                                                  std::make_unique<ActionRotateTo>(Vector3{0.0f, 0.0f, 10.0f}, 0.5f)));
    _chest->RunAction(std::make_shared<ActionSequence>(std::move(steps)));
    // Runs beside the sequence above: from 0.6 s to 1.3 s it swells the chest to 1.2 during the
    // wobble, just before the growth to 6 begins.
    _chest->RunAction(std::make_shared<ActionSequence>(Wait(0.6f), std::make_unique<ActionScaleTo>(1.2f, 0.7f)));
    _chestShadow->RunAction(std::make_shared<ActionSequence>(Wait(0.6f), std::make_unique<ActionOpacityTo>(0.0f, 1.0f)));
    _timer->Object().SetActive(false);
}

void QuestControlBar::ShowSplash(QuestControlSplash& splash, std::function<void()> callback) {
    // Both ends are worked out when the burst starts, so the flight begins where the chest is by
    // then. Without a coin counter position the target is the middle of the screen's width at its
    // full height.
    const Vector3 screen = Help::ScreenSize();
    const Vector3 to = CoinCounterPosition().value_or(Vector3{screen.x / 2, screen.y, 0.0f});
    splash.Show(_chest->transform().Position(), to, std::move(callback));
}

}  // namespace Alpha
