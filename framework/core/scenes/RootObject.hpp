#pragma once

#include "framework/core/Event.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <any>

namespace platform {
class Animator;
class Canvas;
class CanvasScaler;
}  // namespace platform

namespace Ostra {

// The component at the top of a framework scene, which the framework's scene manager loads,
// shows, hides and unloads through transitions. Its animation clips report their end through
// SetHidedFalse (a clip that shows the root) and SetHidedTrue (one that hides it).
class RootObject : public platform::Component {
public:
    platform::WeakHandle<platform::Canvas> Canvas;
    platform::WeakHandle<platform::CanvasScaler> CanvasScaler;
    // May be none; transitions that animate need one.
    platform::WeakHandle<platform::Animator> Animator;
    // Switch the controller off once a transition on this root has finished.
    bool DisableAnimator = true;
    bool IsHided = false;
    Event<RootObject*> OnDataLoaded;

    // The authoring defaults: the canvas, scaler and controller of the same object where
    // none is set, the canvas drawn by a camera, the scaler scaling with a 1080 x 1920
    // screen by expanding at 1 reference pixel per unit. Roots run it when they start, so a
    // scene asset that leaves them unset gets them.
    virtual void Reset();
    virtual void OnLoaded(const std::any& data);
    virtual void OnBackButtonPressed();

    void TryRiseOnDataLoaded();
    void SetHidedTrue() { IsHided = true; }
    void SetHidedFalse() { IsHided = false; }
    // The back key goes on to the scene below this one.
    void ExitFromTheNextScene();

protected:
    void Start() override;
};

}  // namespace Ostra
