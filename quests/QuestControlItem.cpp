/*
 * Builds one row of the panel and redraws it from whatever its slot in QuestManager holds.
 * Load(size, index) creates the controls and must come first. UpdateView then picks the state,
 * switches controls on or off, places them and ends in UpdateValues, which fills in the texts and
 * fits the stamp to its label. RunCompletedAnimation animates only the stamp and its label;
 * whether the stamp is active at all stays UpdateView's decision.
 */
#include "quests/QuestControlItem.hpp"

#include "core/LangLibrary.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionOpacityTo.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionUnion.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/io/errors.hpp"
#include "quests/QuestManager.hpp"
#include "quests/coin_counter.hpp"
#include "quests/panel_parts.hpp"
#include "quests/upper_text.hpp"
#include "ui/Atlases.hpp"
#include "ui/Audio.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"
#include "ui/effects/MoneyPuff.hpp"

#include <memory>

namespace Alpha {
namespace {

using platform::Vector3;

// The reward box's pale yellow.
constexpr platform::Color RewardYellow{1.0f, 244.0f / 255.0f, 131.0f / 255.0f, 1.0f};
constexpr platform::Vector2 RewardBoxSize{100.0f, 60.0f};


KSlicedSprite& AddRect(platform::SceneObject& parent, const char* name, Vector3 at, platform::Vector2 size,
                       platform::Color color) {
    KSlicedSprite& rect = AddChildControl<KSlicedSprite>(parent, name, at);
    rect.Load(Atlases::Gameplay, "Rect");
    rect.SetSize(size);
    rect.SetColor(color);
    return rect;
}


}  // namespace

void QuestControlItem::Load(platform::Vector2 size, int index) {
    _questIndex = index;
    SetSize(size);
    platform::SceneObject& row = Object();
    _back = &AddRect(row, "Back", {}, size, platform::Color::White());

    _counterIcon = &AddChildControl<KSprite>(row, "counterIcon", {});
    _counterIcon->Load(Atlases::Gameplay, "QuestProgress");
    _counterIcon->SetColor(Palette::Gray);
    _counterText = &AddLabel(row, "counterText", {}, "Fonts/Stavrel", 26, platform::Color::Black());
    _counterText->SetHorizontalAlignment(HorizontalAlignment::Left);

    _questText = &AddChildControl<KText>(row, "questText", {});
    _questText->FontPath = "Fonts/MyriadPro";
    _questText->SetFontSize(24);
    _questText->SetMaxWidth(size.x - 2 * PADDING);
    _questText->SetHorizontalAlignment(HorizontalAlignment::Left);
    _questText->SetVerticalAlignment(VerticalAlignment::Bottom);
    _questText->SetColor(platform::Color::Black());
    _questText->Load();

    _rewardBack = &AddRect(row, "rewardBack", {}, RewardBoxSize, RewardYellow);
    // Sprite and text are children of the reward box, so their x of -25 and 15 counts from the
    // box's centre, and switching the box off hides both.
    _rewardSprite = &AddChildControl<KSprite>(_rewardBack->Object(), "rewardSprite",
                                              {-RewardBoxSize.x / 4, 0.0f, -0.1f});
    _rewardSprite->Load(Atlases::Gameplay, "CoinsIcon");
    _rewardSprite->SetScale({0.6f, 0.6f, 0.6f});
    _rewardText = &AddLabel(_rewardBack->Object(), "rewardText", {RewardBoxSize.x * 0.15f, -2.0f, -4.0f},
                           "Fonts/Stavrel", 26, Palette::Gold);

    _completedStamp = &AddRect(row, "CompletedBack", {0.0f, 0.0f, -0.1f}, {100.0f, 40.0f}, Palette::Gold);
    _completedStamp->SetRotation({0.0f, 0.0f, 5.0f});
    _completedStamp->SetActionsLocalMode(true);
    _completedText = &AddLabel(_completedStamp->Object(), "CompletedText", {0.0f, -3.0f, -4.0f}, "Fonts/Stavrel", 20,
                              platform::Color::Black());

    KGUI::Load();
    // Comes last because it reads the slot through _questIndex and touches the controls built
    // above.
    UpdateView();
}

void QuestControlItem::Load() {
    throw platform::NotSupportedError("QuestControlItem needs its size and slot: use Load(size, index)");
}

Quest* QuestControlItem::Quest() const {
    // The slot keeps ownership, so the raw pointer is good only until the slot's quest is
    // replaced. _questIndex must be a valid slot number.
    return QuestManager::Instance().Quests[_questIndex].get();
}

void QuestControlItem::UpdateView() {
    const platform::Vector2 size = Size();
    const Alpha::Quest* quest = Quest();
    const bool open = quest != nullptr && !quest->Completed;
    const bool completed = quest != nullptr && quest->Completed;

    _back->SetColor(quest == nullptr ? Palette::DarkRed : completed ? Palette::FreeYellow : platform::Color::White());
    _questText->SetColor(quest == nullptr ? platform::Color::White() : platform::Color::Black());
    _counterIcon->Object().SetActive(open);
    _counterText->Object().SetActive(open);
    _rewardBack->Object().SetActive(open);
    _completedStamp->Object().SetActive(completed);

    // At 450 x 150, left is 30 - 225 = -195 and counterY is 30 - 75 + 5 = -40. The quest text is
    // placed at (-200, 55) and the counter icon at (-185, -40).
    const float left = PADDING - size.x / 2;
    const float counterY = PADDING - size.y / 2 + 5;
    _questText->transform().SetLocalPosition({left - 5, size.y / 2 - PADDING + 10, -2.0f});
    _counterIcon->transform().SetLocalPosition({left + 10, counterY, -0.1f});
    _counterText->transform().SetLocalPosition({left + 30, counterY - 2, -4.1f});
    // The box's right edge is as far in from the row's as its bottom edge is up from the row's.
    const float inset = counterY - (RewardBoxSize.y - size.y) / 2;
    // With the same size, inset is -40 - (60 - 150) / 2 = 5 and x is 175 - 5 = 170. The box then
    // ends at 220 of 225 on the right and at -70 of -75 at the bottom.
    _rewardBack->transform().SetLocalPosition({(size.x - RewardBoxSize.x) / 2 - inset, counterY, -0.1f});
    UpdateValues();
}

void QuestControlItem::UpdateValues() {
    // An empty slot leaves the old counter and reward strings in place, which UpdateView hides in
    // that state. When a slot gains, loses or completes a quest, UpdateView is the one to call, as
    // this method changes no visibility.
    if (const Alpha::Quest* quest = Quest()) {
        _counterText->SetText(FormatIntValue(quest->CurrentValue) + " / " + FormatIntValue(quest->TargetValue));
        _questText->SetText(quest->Text());
        _rewardText->SetText(std::to_string(quest->Data.Reward));
    } else {
        _questText->SetText(LangLibrary::GetText("QuestControl.LabelOfWaiting"));
    }
    _completedText->SetText(UpperText(LangLibrary::GetText("QuestControl.Completed")));
    const platform::Vector2 size = Size();
    // The label's width depends on the text set just above, so the stamp is sized after it. A
    // label 120 wide gives a stamp of 150 at x = 150 - 20 = 130 and y = -55 + 20 = -35, which is
    // 20 in from the row's right and bottom edges before the tilt.
    const platform::Vector2 stamp{_completedText->Size().x + 30, 40.0f};
    _completedStamp->SetSize(stamp);
    _completedStamp->transform().SetLocalPosition({(size.x - stamp.x) / 2 - 20, (40 - size.y) / 2 + 20, -0.1f});
}

void QuestControlItem::RunCompletedAnimation(float delay) {
    // An earlier run is stopped before the stamp goes back to its starting pose, transparent and
    // at twice its size.
    _completedStamp->StopAllActions();
    SetAlpha(*_completedStamp, 0.0f);
    _completedStamp->SetScale({2.0f, 2.0f, 2.0f});
    SetAlpha(*_completedText, 0.0f);

    _completedText->RunAction(std::make_shared<ActionSequence>(std::make_unique<ActionDelay>(delay),
                                                               std::make_unique<ActionOpacityTo>(1.0f, 0.5f)));

    // Reward and row depth are copied now, so the later step needs no quest, which may be replaced
    // during the delay. The stamp's position is read only when the coins leave, so they start from
    // where it is then.
    const int reward = Quest() != nullptr ? Quest()->Data.Reward : 0;
    KSlicedSprite* stamp = _completedStamp;
    const float rowZ = transform().Position().z;
    auto sendCoins = [stamp, reward, rowZ](IActionTarget*) {
        Vector3 from = stamp->transform().Position();
        from.z -= 10;
        const Vector3 centre = Help::ScreenCenter();
        const Vector3 to = CoinCounterPosition().value_or(Vector3{centre.x, Help::ScreenSize().y, rowZ - 1});
        MoneyPuff::Show(MoneyPuff::Types::Coins, reward, from, to);
    };
    // The sound plays as the stamp begins to land; fade and shrink then run together for 0.5 s.
    // With a delay of 1 the coins leave after about 1.5 s.
    _completedStamp->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionDelay>(delay), std::make_unique<ActionCallFunc>([](IActionTarget*) {
            if (SoundManager* sounds = SoundManager::Instance()) {
                sounds->PlaySfx(Audio::QuestCompleted);
            }
        }),
        std::make_unique<ActionUnion>(std::make_unique<ActionOpacityTo>(1.0f, 0.5f),
                                      std::make_unique<ActionEaseBounceOut>(
                                          std::make_unique<ActionScaleTo>(1.0f, 0.5f))),
        std::make_unique<ActionCallFunc>(std::move(sendCoins))));
}

std::string QuestControlItem::FormatIntValue(std::int32_t value) {
    int divisions = 0;
    // Both signs are tested directly, since the smallest int32 has no positive counterpart.
    // Division cuts towards zero: 1999 gives 1K and -1500 gives -1K.
    while ((value >= 1000 || value <= -1000) && divisions < 2) {
        value /= 1000;
        ++divisions;
    }
    return std::to_string(value) + std::string(static_cast<std::size_t>(divisions), 'K');
}

}  // namespace Alpha
