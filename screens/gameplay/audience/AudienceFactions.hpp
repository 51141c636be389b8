#pragma once

#include "platform/engine/EngineObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "screens/gameplay/IGameState.hpp"
#include "screens/shell/IBackCatcher.hpp"
#include "ui/controls/KGUI.hpp"

#include <functional>
#include <vector>

namespace Alpha {

class FactionButton;
class KButton;
class KSprite;
class KText;
class ManageButton;
class Region;

// The first step of a political turn: the region's six factions as buttons in two rows of
// three, the title, the manage button and the reputation preview. The factions of the
// region's last three audiences and jailed ones are blocked. The screen announces the
// region's pending events, runs the first audience and construction lessons, and leads either
// to a faction's splash and petition or, in place, to the region management overlay. It
// keeps nothing in the saved game: a game saved here reopens by building it anew.
class AudienceFactions : public KGUI, public IGameState, public IBackCatcher {
public:
    static constexpr const char* ObjectName = "FractionsPanel";
    static constexpr float MARGIN = 2.0f;
    static constexpr int IN_ROW = 3;
    static constexpr const char* FoldSfx = "Audio/SFX/ui_icon_big_fold";
    static constexpr const char* PlotSfx = "Audio/SFX/event_plot";
    static constexpr const char* WindowSfx = "Audio/SFX/window_open";

    // The button centres of `count` buttons, in display order.
    static std::vector<platform::Vector3> Placement(int count);

    // Builds the screen for the session's active region, makes it the open screen and
    // animates it in. The creator names the object, parents it to the root and places it.
    void Load() override;
    // `firstShow` is false when the buttons come back after the management overlay.
    void AnimateIn(bool firstShow);
    void ShowEventsNotifications();
    void EnableAllButtons();
    // Folds every button away; with `destroy` the screen goes afterwards.
    void Hide(std::function<void()> callBack, bool destroy);
    void Close(std::function<void()> callBack) override;
    void SaveState(GameSession&) override {}
    void LoadState(GameSession&) override {}
    void CloseManageControl();
    BackAction OnBackButtonPressed() override;

    const std::vector<FactionButton*>& Items() const { return _items; }
    Alpha::ManageButton* Manage() const { return _manageButton; }
    KGUI* ManageControl() const { return _manageControl.Get(); }
    KSprite* RepHint() const { return _repHint; }

protected:
    void OnDestroy() override;

private:
    void BuildHeader();
    void BuildButtons();
    void BuildManageButton();
    void BuildRepHint();
    void AddTutorials();
    void OnFactionPressed(KButton& sender);
    void Destroy(FactionButton& target, bool isPlot, std::function<void()> callBack);
    void OpenSplash(FactionButton& target, bool isPlot);
    void OnManagePressed();
    void OpenManageControl();
    void ShowReputation(bool show);

    Region* _region = nullptr;
    KText* _header = nullptr;
    std::vector<FactionButton*> _items;
    Alpha::ManageButton* _manageButton = nullptr;
    platform::WeakHandle<KGUI> _manageControl;
    KSprite* _repHint = nullptr;
    bool _catching = false;
};

}  // namespace Alpha
