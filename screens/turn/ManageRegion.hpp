#pragma once

#include "ui/controls/KGUI.hpp"

#include <functional>

namespace Alpha {

class BuildingsStatus;
class ContextButton;
class HintControl;
class HireButton;
class ILeaveRegionRoute;
class KSpriteButton;
class Region;

// The overlay in which the player manages an owned region: the four building buttons, the
// hire button (security once a game at home, a mayor for 10 turns elsewhere), the leave
// button away from home, the hint pager while the profile's hints are on, and the back
// button. The audience screen opens it under its manage button and closes it with Close.
// It never pays: the standard dialogs' buttons do.
class ManageRegion : public KGUI {
public:
    static constexpr const char* ObjectName = "ManageRegion";
    static constexpr const char* SecuritySfx = "Audio/SFX/hiring_bodyguard";
    static constexpr float HOME_Y = -655.0f;

    // Vertical position of the hire row.
    float HIRE_Y = -495.0f;

    // Not owned; null uninstalls. Without one, leaving a region logs an error after the
    // region is lost.
    static void SetLeaveRoute(ILeaveRegionRoute* route) { s_leaveRoute = route; }

    // Raises NotSupportedError: the overlay needs its region.
    void Load() override;
    // Builds the overlay and animates it in; `onClose` runs on the back button.
    void Load(Region& region, std::function<void()> onClose);
    void Close(std::function<void()> callBack) override { AnimateOut(std::move(callBack)); }
    void AnimateIn();
    // Destroys the overlay when done, after `callback`.
    void AnimateOut(std::function<void()> callback = {});

    void SetSecurityBought();
    void LoadMayorLeft();

    BuildingsStatus* Buildings() const { return _buildings; }
    HintControl* Hints() const { return _hints; }
    HireButton* Hire() const { return _hire; }
    KSpriteButton* Leave() const { return _leave; }
    ContextButton* Home() const { return _home; }

private:
    void LoadHints(float buildingsHeight);
    void OnHirePressed();
    void OnSecurityBought();
    void OnMayorHired();
    void OnLeave();
    void FlipHire(void (ManageRegion::*bought)());
    void AddTutorials();

    static inline ILeaveRegionRoute* s_leaveRoute = nullptr;

    Region* _region = nullptr;
    BuildingsStatus* _buildings = nullptr;
    HintControl* _hints = nullptr;
    HireButton* _hire = nullptr;
    KSpriteButton* _leave = nullptr;
    ContextButton* _home = nullptr;
};

}  // namespace Alpha
