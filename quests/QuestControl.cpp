/*
 * Runs the sliding quest panel with its button, three quest rows, star bar and chest. Notices that
 * arrive while the panel is open leave hidden rows or a bonus behind, and Update works these off
 * on a one-second tick: completed quests first, then the bonus, then replaced quests. _inProgress
 * is set during animated slides, row flips and the chest's opening, and holds back the button, the
 * back action and the next tick. Instance runs Load before it hands the panel out, because the
 * other methods use the controls made there.
 */
#include "quests/QuestControl.hpp"

#include "core/LangLibrary.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "framework/core/notifications/LocalNotifications.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionOpacityTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/gestures/BoxCollider.hpp"
#include "platform/gestures/TapGesture.hpp"
#include "quests/QuestControlBar.hpp"
#include "quests/QuestControlItem.hpp"
#include "quests/QuestManager.hpp"
#include "quests/panel_parts.hpp"
#include "quests/upper_text.hpp"
#include "screens/shell/BackButtonHelper.hpp"
#include "screens/shell/TutorialControl.hpp"
#include "ui/Atlases.hpp"
#include "ui/Audio.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

namespace Alpha {
namespace {

// Marks the fades of both the button and its star, so that a new fade can stop the one before it.
constexpr int FADE_TAG = 2;
// The bar's place when the chest is gone: the three stars centre in the freed space.
constexpr float BAR_SHIFT = 60.0f;

void Run(const QuestControl::Callback& callback) {
    if (callback) {
        callback();
    }
}

void PlaySfx(const std::string& clip) {
    if (SoundManager* sounds = SoundManager::Instance()) {
        sounds->PlaySfx(clip);
    }
}

}  // namespace

QuestControl& QuestControl::Instance() {
    if (QuestControl* panel = s_instance.Get()) {
        return *panel;
    }
    platform::SceneObject& object = platform::SceneObject::Create("QuestControl");
    QuestControl& panel = object.AddComponent<QuestControl>();
    // Stored before Load, so a call to Instance from within Load finds this panel instead of
    // creating a second one.
    s_instance = panel;
    panel.Load();
    object.MarkPersistent();
    return panel;
}

QuestControl* QuestControl::Existing() {
    return s_instance.Get();
}

// While this holds, SetVisible and SetButtonVisible change nothing, even when forced, and only run
// their callback.
bool QuestControl::ScenarioPlaying() {
    const GameSession* session = GameSession::Current();
    return session != nullptr && session->Scenario() != nullptr;
}

void QuestControl::Load() {
    SetSize({WIDTH, HEIGHT});
    // The background is centred at WIDTH / 2, so the panel's own x is its left edge; closed, that
    // edge lies one unit past the screen's maximum.
    _max_x = Help::TargetScreenMax().x + 1;
    _min_x = _max_x - WIDTH;
    SetPosition({_max_x, 73.0f, DEPTH});
    platform::SceneObject& panel = Object();

    _slide.Attach(panel);

    _back = &AddChildControl<KSlicedSprite>(panel, "Back", {WIDTH / 2, HEIGHT / 2, 0.0f});
    _back->Load(Atlases::Gameplay, "Rect");
    _back->SetColor(Palette::Red);
    _back->SetSize({WIDTH, HEIGHT});
    // While the panel is open a touch anywhere reaches its gestures: a tap outside closes it.
    auto& catcher = _back->Object().AddComponent<platform::BoxCollider>();
    catcher.SetCenter({});
    catcher.SetSize({4096.0f, 4096.0f, 1.0f});

    // A child of the panel placed left of its edge, so it stays in view while the panel is closed
    // and travels with it when it slides.
    _button = &AddChildControl<KSpriteButton>(panel, "QuestButton", {-20.0f, 57.0f, -1.0f});
    _button->CollectionPath = Atlases::Gameplay;
    _button->NormalSpritePath = "QuestPinButton";
    _button->SetNormalColor(Palette::Gray);
    _button->Load();
    _button->OnPressed.Add([this](KButton&) {
        if (!_inProgress) {
            SetVisible(!_visible, true);
        }
    });
    if (auto* buttonTap = _button->Object().GetComponent<platform::TapGesture>()) {
        buttonTap->SetTimeLimit(0.5f);
    }
    _star = &AddChildControl<KSprite>(_button->Object(), "Star", {-15.0f, 0.0f, -0.1f});
    _star->Load(Atlases::Gameplay, "QuestPinStar");

    platform::SceneObject& back = _back->Object();
    _caption = &AddLabel(back, "caption", {0.0f, 365.0f, -4.1f}, "Fonts/Stavrel", 30, platform::Color::White());
    _description = &AddLabel(back, "description", {0.0f, 305.0f, -2.1f}, "Fonts/MyriadPro", 24,
                             platform::Color::Black());
    _description->SetMaxWidth(_itemSize.x * 0.8f);
    _bar = &AddChildControl<QuestControlBar>(back, "bar", {0.0f, 185.0f, -0.1f});
    _bar->Load({_itemSize.x, 100.0f});
    for (int i = 0; i < 3; ++i) {
        _items[i] = &CreateItem(i, false);
    }

    KGUI::Load();
    // The Apply methods are called directly because the guards in SetVisible and SetButtonVisible
    // could skip them, and the starting state must be set even while a scenario plays.
    ApplyVisible(false, false, {});
    ApplyButtonVisible(false, false, {});

    const int completed = QuestManager::Instance().CompletedQuestsCount();
    _bar->SetStarsCount(completed);
    _bar->SetChestVisible(completed < 3);
    // The same layout that AutoClose leaves after the day's third quest, for a panel built when
    // all three are already done.
    if (completed == 3) {
        MoveLocal(*_bar, {BAR_SHIFT, 0.0f, 0.0f});
    }
    UpdateLocalization();
}

// Rows are laid out from the bottom up, and subtracting HEIGHT / 2 turns that into the
// background's centred coordinates. Index 2 has one slot below its top, giving PADDING + 0.5 rows;
// index 0 gives 3 * PADDING + 2.5 rows. A hidden row is a replacement that waits for
// ReplaceQuestItem to show it.
QuestControlItem& QuestControl::CreateItem(int index, bool hidden) {
    const float slotsBelow = static_cast<float>(3 - index);
    const float y = slotsBelow * PADDING + (slotsBelow - 0.5f) * _itemSize.y - HEIGHT / 2;
    QuestControlItem& item = AddChildControl<QuestControlItem>(_back->Object(), "Item", {0.0f, y, -0.1f});
    item.Load(_itemSize, index);
    item.Object().SetActive(!hidden);
    return item;
}

// The callback runs even when there is nothing to do, so a caller that waits for the panel can
// carry on.
void QuestControl::SetVisible(bool visible, bool animate, bool force, Callback callback) {
    if (ScenarioPlaying() || (visible == _visible && !force)) {
        Run(callback);
        return;
    }
    ApplyVisible(visible, animate, std::move(callback));
}

// While an automatic close is pending the panel stays open to finish its show; the callback is
// queued and runs from AfterClosing.
void QuestControl::Hide(bool animate, Callback callback) {
    if (_autoCloseEnabled) {
        if (callback) {
            _afterClosing.push_back(std::move(callback));
        }
        return;
    }
    SetVisible(false, animate, false, std::move(callback));
}

void QuestControl::ApplyVisible(bool visible, bool animate, Callback callback) {
    // Set before CheckQuests below: should that report a completion, SetQuestCompleted sees an
    // open panel and only stores the row instead of opening it again.
    _visible = visible;
    _inProgress = true;
    if (visible) {
        RefreshValues();
        _back->Object().SetActive(true);
        RegisterBackCatcher(true);
        QuestManager::Instance().CheckQuests();
    } else {
        _autoCloseEnabled = false;
    }
    if (!animate) {
        _inProgress = false;
    }
    _slide.SlideTo(visible, animate, [this, visible, callback = std::move(callback)] {
        if (visible) {
            AfterOpening();
        } else {
            AfterClosing();
        }
        // Runs last, so callbacks queued by Hide come before the one given to this closing.
        Run(callback);
    });
}

void QuestControl::AfterOpening() {
    _inProgress = false;
    Player& player = Player::RealPlayer();
    if (!player.QuestsTutorialEnabled()) {
        return;
    }
    // Cleared before the steps are added, so later openings do not repeat the lessons.
    player.SetQuestsTutorialEnabled(false);
    TutorialControl& tutor = TutorialControl::Instance();
    tutor.AddStep(56);
    // The second lesson promises a reminder of the next day's quests, so the permission for
    // notifications is asked when the player has read it.
    tutor.AddStep(57, [] { Ostra::LocalNotifications::RequestPermissions(); });
}

void QuestControl::AfterClosing() {
    _inProgress = false;
    _back->Object().SetActive(false);
    RegisterBackCatcher(false);
    // The list is emptied before any callback runs, so one that calls Hide can queue a new entry
    // without changing the list being walked.
    std::vector<Callback> waiting = std::move(_afterClosing);
    _afterClosing.clear();
    for (const Callback& callback : waiting) {
        Run(callback);
    }
}

void QuestControl::RegisterBackCatcher(bool registered) {
    // Opening again by a drag must not register twice: one close frees one entry.
    if (registered == _backRegistered) {
        return;
    }
    // The flag changes only once a helper is found; without one, a later call tries again.
    BackButtonHelper* helper = BackButtonHelper::Instance();
    if (helper == nullptr) {
        return;
    }
    _backRegistered = registered;
    if (registered) {
        helper->Add(this);
    } else {
        helper->Free(this);
    }
}

void QuestControl::SetButtonVisible(bool visible, bool animate, bool force, Callback callback) {
    if (ScenarioPlaying() || (visible == _buttonVisible && !force)) {
        Run(callback);
        return;
    }
    ApplyButtonVisible(visible, animate, std::move(callback));
}

// Switches the button's state at once but fades its look. When hiding with animation, the object
// stays active until the fade has ended; when showing, it is activated before the fade begins.
void QuestControl::ApplyButtonVisible(bool visible, bool animate, Callback callback) {
    _buttonVisible = visible;
    const platform::Color colour = _button->Color();
    _button->SetState(visible ? KButton::States::Normal() : KButton::States::Disabled());
    // Puts back the colour read before SetState, so the fade starts from the look the button had,
    // not from one the new state brings.
    _button->SetColor(colour);
    // An earlier fade-out left running would deactivate the button at its end, even after it had
    // been shown again.
    _button->StopAction(FADE_TAG);
    _star->StopAction(FADE_TAG);
    const float opacity = visible ? 1.0f : 0.0f;
    if (!animate) {
        _button->Object().SetActive(visible);
        SetAlpha(*_button, opacity);
        SetAlpha(*_star, opacity);
        Run(callback);
        return;
    }
    if (visible) {
        _button->Object().SetActive(true);
    }
    platform::WeakHandle<KSpriteButton> button(_button);
    auto fade = std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionOpacityTo>(opacity, 0.5f)),
        std::make_unique<ActionCallFunc>([button, visible, callback = std::move(callback)](IActionTarget*) {
            if (KSpriteButton* shown = button.Get(); shown != nullptr && !visible) {
                shown->Object().SetActive(false);
            }
            Run(callback);
        }));
    fade->Tag = FADE_TAG;
    _button->RunAction(std::move(fade));
    auto starFade = std::make_shared<ActionEaseExponentialOut>(std::make_unique<ActionOpacityTo>(opacity, 0.5f));
    starFade->Tag = FADE_TAG;
    _star->RunAction(std::move(starFade));
}

// With the panel open, the new row waits hidden for Update to flip it in, and a second notice for
// the slot destroys the row still waiting. With the panel closed nobody sees the change, so the
// present row is updated in place.
void QuestControl::SetQuestReplaced(int index) {
    if (_visible) {
        if (QuestControlItem* waiting = std::exchange(_replacedItems[index], nullptr)) {
            platform::Destroy(&waiting->Object());
        }
        _replacedItems[index] = &CreateItem(index, true);
    } else {
        _items[index]->UpdateView();
        _bar->SetStarsCount(QuestManager::Instance().CompletedQuestsCount());
    }
    UpdateLocalization();
}

void QuestControl::SetQuestCompleted(int index) {
    if (QuestControlItem* waiting = std::exchange(_completedItems[index], nullptr)) {
        platform::Destroy(&waiting->Object());
    }
    _completedItems[index] = &CreateItem(index, true);
    if (!_visible) {
        // Update does not count while the panel slides open, so with a full second already on the
        // clock the completed row is shown on the first frame after the slide.
        _updateTime = 1.0f;
        SetVisible(true, true);
    }
}

// Only records the bonus and starts the countdown; the chest opens later from Update, after the
// completed rows.
void QuestControl::AllQuestsCompleted(int reward) {
    _allQuestsCompletedReward = reward;
    _autoCloseEnabled = true;
    _autoCloseTime = AUTO_CLOSE_SECONDS;
}

void QuestControl::UpdateLocalization(bool) {
    _caption->SetText(UpperText(LangLibrary::GetText("QuestControl.Caption")));
    const bool allDone = QuestManager::Instance().CompletedQuestsCount() == 3;
    _description->SetText(LangLibrary::GetText(allDone ? "QuestControl.AllCompleted" : "QuestControl.Description"));
    for (QuestControlItem* item : _items) {
        item->UpdateValues();
    }
}

IBackCatcher::BackAction QuestControl::OnBackButtonPressed() {
    if (_inProgress) {
        return {};
    }
    // The automatic close is tested when the action runs, not when it is handed out, since it may
    // have begun in between.
    return [this] {
        if (!_autoCloseEnabled) {
            SetVisible(false, true);
        }
    };
}

void QuestControl::RefreshValues() {
    for (QuestControlItem* item : _items) {
        item->UpdateValues();
    }
}

// Counts down the automatic close and, while the panel is open and at rest, ticks once a second. A
// frame that does not reach the tick returns early, so a resting panel closes itself only on a
// tick that finds nothing left to show.
void QuestControl::Update() {
    // The panel lives for the run in every scene, so it also keeps the day's draw going.
    QuestManager::Instance().Update();
    const float dt = platform::Engine::Get().Time().DeltaTime();
    if (_autoCloseEnabled && _autoCloseTime > 0) {
        _autoCloseTime -= dt;
    }
    if (!_inProgress && _back->Object().ActiveSelf()) {
        _updateTime += dt;
        if (_updateTime < 1.0f) {
            return;
        }
        // Keeps the remainder so ticks do not drift: 1.25 leaves 0.25. A long frame still gives a
        // single tick, as 3.5 leaves 0.5.
        _updateTime = std::fmod(_updateTime, 1.0f);
        _bar->UpdateValues();
        RefreshValues();
        // The first call that shows something ends the chain, so the kinds never play together;
        // the others wait for a later tick.
        if (ShowCompletedItems() || ShowAllCompletedBonus() || ShowReplacedItems()) {
            return;
        }
    }
    if (_autoCloseEnabled && _autoCloseTime <= 0) {
        AutoClose();
    }
}

void QuestControl::AutoClose() {
    // Cleared here because SetVisible can return early, under a scenario or when already closed,
    // and the close would then be tried again on the next frame.
    _autoCloseEnabled = false;
    SetVisible(false, true, false, [this] {
        if (QuestManager::Instance().CompletedQuestsCount() == 3) {
            MoveLocal(*_bar, {BAR_SHIFT, 0.0f, 0.0f});
            UpdateLocalization();
        }
    });
}

bool QuestControl::ShowCompletedItems() {
    _inProgress = false;
    return ShowWaitingItems(_completedItems, true);
}

bool QuestControl::ShowReplacedItems() {
    return ShowWaitingItems(_replacedItems, false);
}

// Starts the flips of all waiting rows in one call and empties their slots, so each row is shown
// once. The return value tells Update whether to stop there.
bool QuestControl::ShowWaitingItems(std::array<QuestControlItem*, 3>& waiting, bool completed) {
    bool shown = false;
    for (int i = 0; i < 3; ++i) {
        QuestControlItem* item = std::exchange(waiting[i], nullptr);
        if (item == nullptr) {
            continue;
        }
        _inProgress = true;
        if (completed) {
            item->RunCompletedAnimation(0.7f);
        }
        // Only the first row carries the callback that ends _inProgress: with slots 0 and 2
        // waiting, slot 0 gets it and slot 2 an empty one.
        ReplaceQuestItem(i, *item, shown ? Callback{} : Callback{[this] { _inProgress = false; }});
        shown = true;
    }
    if (shown) {
        _bar->SetStarsCount(QuestManager::Instance().CompletedQuestsCount());
    }
    return shown;
}

bool QuestControl::ShowAllCompletedBonus() {
    if (_allQuestsCompletedReward == 0) {
        return false;
    }
    _inProgress = true;
    // A reward of 0 means no bonus is waiting; resetting it as it is passed on opens the chest
    // once for each report.
    _bar->OpenChest(std::exchange(_allQuestsCompletedReward, 0), [this] { _inProgress = false; });
    return true;
}

void QuestControl::ReplaceQuestItem(int index, QuestControlItem& item, Callback done) {
    PlaySfx(Audio::FlipSfx());
    QuestControlItem* old = _items[index];
    // The new row takes the slot before the flip starts, so value updates during the animation
    // already go to it.
    _items[index] = &item;
    // Either row may be destroyed before the flip-out ends, so the callback looks both up again
    // through weak handles.
    platform::WeakHandle<QuestControlItem> incoming(item);
    platform::WeakHandle<QuestControlItem> outgoing(old);
    Animations::HorizontalFlipOut(*old, 0.0f, [incoming, outgoing, done = std::move(done)] {
        QuestControlItem* next = incoming.Get();
        if (next == nullptr) {
            return;
        }
        // The row was built when the notice came, so its view is brought up to date just before it
        // appears.
        next->UpdateView();
        next->Object().SetActive(true);
        if (QuestControlItem* previous = outgoing.Get()) {
            // The rows stay in slot order below the background, as they were built, so a
            // look-up by name finds slot 0's row first.
            next->Object().SetSiblingIndex(previous->Object().SiblingIndex());
            platform::Destroy(&previous->Object());
        }
        Animations::HorizontalFlipIn(*next, 0.0f, done, 1.0f);
    });
}

void QuestControl::OnDestroy() {
    // The helper was given a pointer to this panel, so the entry must be freed before the panel is
    // gone.
    RegisterBackCatcher(false);
    KGUI::OnDestroy();
}

}  // namespace Alpha
