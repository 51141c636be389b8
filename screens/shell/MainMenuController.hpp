#pragma once

#include "platform/engine/Vector2.hpp"
#include "screens/shell/IBackCatcher.hpp"
#include "screens/shell/MainMenuPages.hpp"
#include "ui/controls/KGUI.hpp"

#include <functional>
#include <optional>

namespace platform {
class SceneObject;
}

namespace Alpha {

class IMenuBackground;
class KText;
class MMPage;

// The root of the scene "MainMenu": one page at a time over the moving backdrop, the
// version label in the lower-left corner, the menu music, the quest button and the back
// key. A page switch slides the old page out and the new one in from a side over 0.5 s with
// touch off while the backdrop drifts 200 units the same way; the game page always comes
// back from the side the leaving page went to.
class MainMenuController : public KGUI, public IBackCatcher {
public:
    static constexpr float SWITCH_TIME = 0.5f;
    static constexpr float MAP_SHIFT = 200.0f;
    static constexpr const char* MUSIC = "Audio/BGM/menu_theme";

    // Builds the drifting map under the menu's object and returns it (owned by the scene).
    using BackgroundFactory = std::function<IMenuBackground*(platform::SceneObject& menu)>;
    static void SetBackgroundFactory(BackgroundFactory factory) { s_backgroundFactory = std::move(factory); }

    // The new page's start offset and the backdrop's target for a switch to `page` while the
    // backdrop stands at `offset`; none for a value outside the enumeration.
    struct Slide {
        platform::Vector3 start;
        platform::Vector2 mapTarget;
    };
    static std::optional<Slide> SlideFor(MainMenuPages page, platform::Vector2 offset, platform::Vector2 screen);

    void SwithToPage(MainMenuPages page);
    BackAction OnBackButtonPressed() override;

    MMPage* CurrentPage() const { return _currentPageObject; }
    bool InSwitch() const { return _inSwitchAction; }
    platform::Vector2 MapOffset() const;
    KText* Version() const { return _txtVersion; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The page's component on a new object "MenuPage"; null, logged, for a page not built.
    static MMPage* CreatePage(MainMenuPages page);
    void FadeVersion(MainMenuPages page);
    void MoveMap(platform::Vector2 target);
    void BuildBackground();

    static inline BackgroundFactory s_backgroundFactory;

    MMPage* _currentPageObject = nullptr;
    KText* _txtVersion = nullptr;
    bool _inSwitchAction = false;
    IMenuBackground* _background = nullptr;
    // The drift offset while no map is installed.
    platform::Vector2 _mapZeroPositionOffest{};
};

}  // namespace Alpha
