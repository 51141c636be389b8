#pragma once

namespace Alpha::Shell {

// The quest panel as the menu and gameplay screens see it: its pin button and its texts.
// The panel lives for the whole run; while a scenario is played it ignores every request
// to show or hide the button. Installed by app/; screens reach it through their
// neighbours and skip it when none is installed.
//
// It lives in Alpha::Shell because the game root's Alpha::IQuestPanel (the application
// delegate's view of the same panel) already holds the plain name; the panel implements both.
class IQuestPanel {
public:
    virtual ~IQuestPanel() = default;
    virtual void ShowButton(bool animate) = 0;
    virtual void HideButton(bool animate) = 0;
    // Sets the caption, the help line and every row's texts again from the localisation
    // table (after a language change); `descriptionOnly` changes nothing.
    virtual void UpdateLocalization(bool descriptionOnly = false) = 0;
};

}  // namespace Alpha::Shell
