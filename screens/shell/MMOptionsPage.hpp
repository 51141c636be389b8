#pragma once

#include "screens/shell/MMPage.hpp"

#include <functional>

namespace Alpha {

class AudioControl;
class KSlicedButton;
namespace Shell {
class IQuestPanel;
}  // namespace Shell

// The main menu's options page: the sound toggles, the privacy-policy and terms-of-use
// links (English captions in every language), social login and logout, the reset of all
// hints and tutorials that starts a new campaign, and the simple-graphics toggle. Every
// setting is written to the profile at the press.
class MMOptionsPage : public MMPage {
public:
    static constexpr const char* PrivacyPolicyCaption = "Privacy Policy";
    static constexpr const char* TermsOfUseCaption = "Terms of Use";

    // Closes the accounts of the game before the reset's new campaign (the end-of-game
    // reset without a new game); app/ installs it. Without one that step is skipped, logged.
    static void SetGameReset(std::function<void()> reset) { s_gameReset = std::move(reset); }
    // The quest panel whose texts UpdateText refreshes; app/ installs it.
    static void SetQuestPanel(std::function<Shell::IQuestPanel&()> panel) { s_questPanel = std::move(panel); }

    void UpdateQualityButton(bool animate);
    void UpdateText();
    void OnFbLoggedIn(bool animate) override;
    void OnFbLoggedOut(bool animate) override;
    // The reset button's press: asks first whenever a saved campaign or scenario would be
    // lost.
    void OnReset();

protected:
    void Awake() override;

private:
    void BuildButtons();
    void ShowFbText(const char* key, bool animate);
    static void Reset();

    static inline std::function<void()> s_gameReset;
    static inline std::function<Shell::IQuestPanel&()> s_questPanel;

    AudioControl* _audioControl = nullptr;
    KSlicedButton* _btnPoliticy = nullptr;
    KSlicedButton* _btnTerms = nullptr;
    KSlicedButton* _btnFb = nullptr;
    KSlicedButton* _btnResetHints = nullptr;
    KSlicedButton* _btnQuality = nullptr;
};

}  // namespace Alpha
