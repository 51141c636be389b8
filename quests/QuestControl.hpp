#pragma once

#include "platform/engine/EngineObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "quests/IQuestPanelNotices.hpp"
#include "quests/QuestPanelSlide.hpp"
#include "screens/shell/IBackCatcher.hpp"
#include "screens/shell/IQuestPanel.hpp"
#include "ui/controls/KGUI.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace Alpha {

class KSlicedSprite;
class KSprite;
class KSpriteButton;
class KText;
class QuestControlBar;
class QuestControlItem;

// The quest panel: a red panel that slides in from the right edge with the day's three
// quests, the star bar with the chest and the countdown, and a pin button with a star at
// the right edge that opens and closes it; it can also be dragged out and pushed back
// (QuestPanelSlide moves it). One panel lives for the whole run on its own persistent
// object. The quest manager drives it: new quests flip into their rows, completed ones get
// their stamp, the third opens the chest.
// While a scenario is played every request to show or hide the panel or its button is
// dropped (its callback still runs).
class QuestControl : public KGUI,
                     public Shell::IQuestPanel,
                     public IQuestPanelNotices,
                     public IBackCatcher {
public:
    using Callback = std::function<void()>;

    static constexpr float PADDING = 15.0f;
    static constexpr float DEPTH = -60.0f;
    static constexpr float WIDTH = 480.0f;
    static constexpr float HEIGHT = 850.0f;
    // Seconds after the all-three bonus before the panel closes by itself.
    static constexpr float AUTO_CLOSE_SECONDS = 4.0f;

    // The panel of the run, built on first use on a persistent object "QuestControl".
    static QuestControl& Instance();
    // The panel when one exists, without building one.
    static QuestControl* Existing();

    // Builds the panel closed, just beyond the right edge, with its button hidden; the
    // first hide applies even during a scenario, so the background never covers the screen.
    void Load() override;

    void SetVisible(bool visible, bool animate, bool force = false, Callback callback = {});
    using KGUI::SetVisible;
    void Show(bool animate, Callback callback = {}) { SetVisible(true, animate, false, std::move(callback)); }
    // While the auto-close is armed the request waits: the panel closes by itself and the
    // callback runs then.
    void Hide(bool animate, Callback callback = {});
    bool IsOpen() const { return _visible; }

    void SetButtonVisible(bool visible, bool animate, bool force = false, Callback callback = {});
    void ShowButton(bool animate) override { SetButtonVisible(true, animate); }
    void HideButton(bool animate) override { SetButtonVisible(false, animate); }
    bool ButtonVisible() const { return _buttonVisible; }

    void SetQuestReplaced(int index) override;
    void SetQuestCompleted(int index) override;
    void AllQuestsCompleted(int reward) override;

    void UpdateLocalization(bool descriptionOnly = false) override;
    BackAction OnBackButtonPressed() override;

    bool InProgress() const { return _inProgress; }
    bool AutoCloseEnabled() const { return _autoCloseEnabled; }
    float MinX() const { return _min_x; }
    float MaxX() const { return _max_x; }
    QuestControlBar& Bar() const { return *_bar; }
    QuestControlItem& Item(int index) const { return *_items[index]; }
    KSpriteButton& Button() const { return *_button; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    static bool ScenarioPlaying();
    QuestControlItem& CreateItem(int index, bool hidden);
    void ApplyVisible(bool visible, bool animate, Callback callback);
    void ApplyButtonVisible(bool visible, bool animate, Callback callback);
    void AfterOpening();
    void AfterClosing();
    void RegisterBackCatcher(bool registered);
    void RefreshValues();
    bool ShowCompletedItems();
    bool ShowAllCompletedBonus();
    bool ShowReplacedItems();
    // Puts each waiting row into its slot; true when there was one.
    bool ShowWaitingItems(std::array<QuestControlItem*, 3>& waiting, bool completed);
    void ReplaceQuestItem(int index, QuestControlItem& item, Callback done);
    void AutoClose();

    static inline platform::WeakHandle<QuestControl> s_instance;

    KSlicedSprite* _back = nullptr;
    KText* _caption = nullptr;
    KText* _description = nullptr;
    KSpriteButton* _button = nullptr;
    KSprite* _star = nullptr;
    QuestControlBar* _bar = nullptr;
    std::array<QuestControlItem*, 3> _items{};
    float _min_x = 0.0f;
    float _max_x = 0.0f;
    bool _visible = false;
    bool _buttonVisible = false;
    platform::Vector2 _itemSize{450.0f, 150.0f};
    bool _inProgress = false;
    float _updateTime = 0.0f;
    bool _autoCloseEnabled = false;
    float _autoCloseTime = 0.0f;
    std::array<QuestControlItem*, 3> _replacedItems{};
    std::array<QuestControlItem*, 3> _completedItems{};
    std::int32_t _allQuestsCompletedReward = 0;
    // Hide requests that came while the auto-close was armed; run once the panel has closed.
    std::vector<Callback> _afterClosing;
    bool _backRegistered = false;
    QuestPanelSlide _slide{*this};

    friend class QuestPanelSlide;
};

}  // namespace Alpha
