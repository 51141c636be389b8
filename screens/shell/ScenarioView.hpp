#pragma once

#include "game/root/actions/ActionObject.hpp"

#include <functional>

namespace Alpha {

class DialogButton;
class KGUI;
class KSlicedSprite;
class KSprite;
class KText;
class Scenario;
class StackPanel;

// A scenario as a card-like panel: its name, picture, description, task and start button,
// the reward card with a small stack of backs behind it (one face-down card once the
// scenario is won). The campaign row shows an invitation to follow the makers' page
// instead. The menu's scenarios page leafs through these; the gameplay scene's task dialog
// shows one in its task-view form, whose button reads "ok".
class ScenarioView : public ActionObject {
public:
    static constexpr float LEFT_RIGHT_MARGIN = 16.0f;
    static constexpr float TOP_BOTTON_MARGIN = 20.0f;
    static constexpr float ANIMATION_TIME = 0.5f;
    // Where the reward card lies on the picture, and its tilt in degrees.
    static constexpr platform::Vector3 REWARD_POSITION{224.0f, 25.0f, -0.1f};
    static constexpr float REWARD_ANGLE = 8.4f;

    // A new root object named after the scenario's name carrying the laid-out view. The
    // start button disables itself and runs `onStart`. `scenario` outlives the view (a row
    // of the scenario table).
    static ScenarioView& Load(const Scenario& scenario, std::function<void()> onStart, bool taskView);
    // The follow card's button opens the makers' social-network page through this opener;
    // app/ installs it.
    static void SetMakersPageOpener(std::function<void()> opener) { s_openMakersPage = std::move(opener); }

    // Comes in from 0.8 of the visible width to the right (`left`) or left of the screen
    // centre, unfolding from zero width, over 0.5 s.
    void AnimateIn(bool left, std::function<void()> callback = {});
    // Folds to zero width while moving 0.8 of the visible width left (`left`) or right,
    // then destroys its object.
    void AnimateOut(bool left, std::function<void()> callback = {});

    platform::Vector2 Size() const override;
    const Scenario& ShownScenario() const { return *_scenario; }
    KText* Title() const { return _title; }
    KSprite* Art() const { return _art; }
    KText* Task() const { return _task; }
    DialogButton* PlayButton() const { return _playButton; }
    // The reward card's view; null for the follow card, a won scenario or when no card
    // views are installed.
    KGUI* Reward() const { return _reward; }

private:
    void Build(bool taskView);
    KText& AddText(const char* name, const char* font, int size, const std::string& text, float maxWidth);
    void AddFollowButton();
    void AddTaskAndPlay(bool taskView);
    void AddRewardCard();
    void OpenRewardDialog();

    static inline std::function<void()> s_openMakersPage;

    KSlicedSprite* _back = nullptr;
    StackPanel* _panel = nullptr;
    KText* _title = nullptr;
    KSprite* _art = nullptr;
    KText* _description = nullptr;
    KText* _task = nullptr;
    DialogButton* _playButton = nullptr;
    KGUI* _button = nullptr;
    const Scenario* _scenario = nullptr;
    std::function<void()> _onStart;
    KGUI* _reward = nullptr;
};

}  // namespace Alpha
