#pragma once

#include "screens/shell/MMPage.hpp"

namespace Alpha {

class KSkewedSimpleButton;
class KSpriteButton;
class MainMenuLogo;

// The main menu's home page: the top row of icon buttons (achievements, rating while the
// game is unrated, statistics, options), the title logo, the campaign and scenarios
// buttons and the social button. Building it saves and closes a running game. The
// scenarios stay locked until the first audience tutorial step is passed, and open once
// with a pulse and a sound. The back key quits.
class MMGeneralPage : public MMPage {
public:
    static constexpr const char* GAMEPLAY_SCENE = "Gameplay";
    static constexpr platform::Vector2 SKEW{0.0f, 0.12f};
    // The campaign button's yellow.
    static constexpr platform::Color CampaignYellow{1.0f, 0.92157f, 0.01569f, 1.0f};

    // Leaves for the gameplay scene with the current session (refused, logged, while that
    // scene is not registered).
    static void StartGame();

    void OnEnterTransitionComplete(bool effect) override;
    void OnBackButtonPressed(MainMenuController& mm) override;
    void OnFbLoggedIn(bool animate) override;
    void OnFbLoggedOut(bool animate) override;

    void OnCampaign();
    void OnScenarios();
    void OnRate();

protected:
    void Awake() override;

private:
    void BuildTopRow();
    void BuildBigButtons();
    void BuildSocialButton();
    void BuildLock();
    KSpriteButton& TopButton(const char* name, const char* sprite, platform::Color color, platform::Vector3 at);
    KSkewedSimpleButton& BigButton(const char* name, platform::Vector3 at, platform::Color color,
                                   platform::Color text, const char* key);

    MainMenuLogo* _logo = nullptr;
    KSpriteButton* _btnAchievements = nullptr;
    KSpriteButton* _btnRate = nullptr;
    KSpriteButton* _btnStatistic = nullptr;
    KSpriteButton* _btnOptions = nullptr;
    KSkewedSimpleButton* _btnCampaign = nullptr;
    KSkewedSimpleButton* _btnScenarios = nullptr;
    KSpriteButton* _btnFb = nullptr;
};

}  // namespace Alpha
