#pragma once

#include "platform/gestures/Keyboard.hpp"
#include "platform/gestures/MouseInput.hpp"
#include "platform/localization/Localization.hpp"
#include "platform/render/Camera.hpp"
#include "platform/sprites/DynamicFont.hpp"
#include "platform/sprites/SpriteCamera.hpp"
#include "quests/Quest.hpp"
#include "quests/QuestControl.hpp"
#include "screens/shell/BackButtonHelper.hpp"
#include "tests/platform/sprites/FakeGlyphSource.hpp"
#include "tests/quests/QuestTestBase.hpp"
#include "tests/support/built_texts.hpp"
#include "tests/ui/controls/ControlTestSupport.hpp"
#include "ui/text/TextLabel.hpp"

#include <array>
#include <memory>
#include <string>

namespace Alpha::Testing {

// The quest screens in a headless engine (0.25 s frames, the root camera on the 640 x 1136
// design) over the built English texts, fonts of boxes, a fresh profile and quest manager,
// and the real quest panel as the manager's panel. Quests are made here with statistics the
// test sets, so a completion is one assignment and a check away.
class QuestScreenTest : public QuestTestBaseOf<Alpha::test::ControlTest> {
protected:
    static void SetUpTestSuite() { ::Testing::UseBuiltTexts(); }
    static void TearDownTestSuite() { platform::Localization::ResetInstance(); }

    void SetUp() override {
        QuestTestBaseOf::SetUp();
        for (const char* font : {"Fonts/Stavrel", "Fonts/MyriadPro"}) {
            engine.Resources().Register(font, std::make_shared<platform::DynamicFont>(
                                                  font, std::make_unique<platform::test::FakeGlyphSource>(), 16));
        }
        TextLabel::CachedMaterials().Reset();
        BackButtonHelper::Reset();
        Help::ScreenSize();
        QuestManager::Instance().Date = Midnight(14);
        // The quest tutorial shows on the first opening; its own test switches it back on.
        Player::RealPlayer().SetQuestsTutorialEnabled(false);
        QuestManager::SetPanel([]() -> IQuestPanelNotices& { return QuestControl::Instance(); });
    }
    void TearDown() override {
        BackButtonHelper::Reset();
        TextLabel::CachedMaterials().Reset();
        QuestTestBaseOf::TearDown();
    }

    // Puts a quest of `reward` stars into `slot`, complete when its statistic reaches `target`.
    Quest& Give(int slot, int target, int reward = 10) {
        QuestData data;
        data.Id = 7;
        data.Reward = reward;
        data.TargetValue = target;
        data.SkipPreset = true;
        data.Value = [this, slot] { return statistics[slot]; };
        auto& quest = QuestManager::Instance().Quests[slot];
        quest = std::make_unique<Quest>(data);
        quest->Preset();
        return *quest;
    }
    void GiveThree() {
        for (int slot = 0; slot < 3; ++slot) {
            Give(slot, 5);
        }
    }
    // Reaches the slot's target and lets the manager find out.
    void Complete(int slot) {
        statistics[slot] = QuestManager::Instance().Quests[slot]->TargetValue;
        QuestManager::Instance().CheckQuests();
    }

    QuestControl& Panel() { return QuestControl::Instance(); }
    bool BackActive() { return Panel().Object().FindChild("Back")->ActiveSelf(); }
    float PanelX() { return Panel().transform().Position().x; }

    platform::Vector2 ScreenOf(platform::Vector3 world) const {
        const platform::Vector3 screen = Help::Camera()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    platform::MouseInput& Mouse() { return *SceneController::Instance()->MouseInput(); }
    void Tap(platform::Vector3 world) {
        Mouse().ButtonDown(ScreenOf(world));
        Frames(1);
        Mouse().ButtonUp(ScreenOf(world));
        Frames(1);
    }
    void BackKey() {
        platform::Keyboard::Instance().PressKey(platform::KeyCode::Escape);
        Frames(1);
    }

    std::array<int, 3> statistics{};
};

}  // namespace Alpha::Testing
