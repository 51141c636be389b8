#pragma once

#include "ui/controls/KGUI.hpp"

#include <string>

namespace Alpha {

class ContextButton;
class KButton;
class KText;
class MainMenuController;

// The frame of every main-menu page: the lines of the top buttons and of the header, the
// header and back button it makes on request, and the social-login state that all pages
// share, checked every frame so the first page to see a change shows it.
class MMPage : public KGUI {
public:
    KText* Header = nullptr;
    ContextButton* BackButton = nullptr;

    using KGUI::Load;
    // Keeps the controller.
    virtual void Load(MainMenuController& mm);
    // The page has arrived: `effect` is true for the first page of a visit. The frame turns
    // touch input back on.
    virtual void OnEnterTransitionComplete(bool effect);
    // Back to the game page.
    virtual void OnBackButtonPressed(MainMenuController& mm);
    virtual void OnFbLoggedIn(bool animate);
    virtual void OnFbLoggedOut(bool animate);

    KText& CreateHeader(const std::string& text);
    ContextButton& CreateBackButton();
    // Calls the login hooks when the network's state differs from the one last shown, or
    // always with `force`.
    void UpdateFbStatus(bool animate, bool force);
    // The social button's press: the logout question when logged in, else the login.
    void OnFbButtonPressed(KButton& sender);

    // Forgets the shared state, for tests and a new run.
    static void ResetFbState() { s_fbIsLoggedIn = false; }

protected:
    MMPage();
    void Update() override;

    MainMenuController* _mm = nullptr;
    float _guiTopLevel;
    float _guiHeaderLevel;

private:
    static inline bool s_fbIsLoggedIn = false;
};

}  // namespace Alpha
