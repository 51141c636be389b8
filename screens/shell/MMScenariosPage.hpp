#pragma once

#include "screens/shell/MMPage.hpp"

#include <cstdint>

namespace Alpha {

class IScenarioComic;
class KSpriteButton;
class Scenario;
class ScenarioView;

// The main menu's scenarios page: one scenario panel at a time, leafed through with two
// arrows that wrap around through the follow card (the campaign row). It opens on the first
// scenario not yet won. Starting plays the scenario's comic and then opens the gameplay
// scene with a new game of that scenario.
class MMScenariosPage : public MMPage {
public:
    // Which way the panels move: Left brings the next entry in from the right.
    enum class Animation : std::int32_t { Left = 0, Right = 1, None = 2 };
    static constexpr float ARROW_FADE_TIME = 0.3f;
    static constexpr float HEADER_FADE_TIME = 0.4f;

    // The comic played before a scenario starts; app/ installs it. Without one the game
    // starts at once, with one logged error.
    static void SetComic(IScenarioComic* comic) { s_comic = comic; }

    // The entry shown first: the first scenario the profile has not won, else the follow
    // card.
    static const Scenario& FirstEntry();
    // The entries after and before `scenario`, wrapping through the follow card.
    static const Scenario& NextEntry(const Scenario& scenario);
    static const Scenario& PreviousEntry(const Scenario& scenario);

    // Replaces the panel by one for the current entry, the old one leaving and the new one
    // arriving the animation's way with touch off meanwhile.
    void LoadScenarioDialog(Animation animation);
    void ShowNext();
    void ShowPrevious();
    // Ignored during a panel change and once a scenario is starting.
    void OnBackButtonPressed(MainMenuController& mm) override;

    const Scenario& Shown() const { return *_scenario; }
    // Null once a scenario is starting.
    ScenarioView* View() const { return _view; }
    KSpriteButton* NextArrow() const { return _rArrow; }
    KSpriteButton* PreviousArrow() const { return _lArrow; }
    bool Starting() const { return _starting; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    KSpriteButton& Arrow(const char* name, const char* sprite, float x);
    void StartScenario();
    static void BeginGame(const Scenario& scenario);

    static inline IScenarioComic* s_comic = nullptr;

    ScenarioView* _view = nullptr;
    const Scenario* _scenario = nullptr;
    KSpriteButton* _rArrow = nullptr;
    KSpriteButton* _lArrow = nullptr;
    bool _starting = false;
    // A panel change under way keeps touch off; a page that goes meanwhile gives it back.
    bool _switching = false;
};

}  // namespace Alpha
