#pragma once

#include "framework/core/scenes/RootObject.hpp"

#include <memory>
#include <string>

namespace Ostra {

class DialogIntention;

// The root of a framework dialog's scene (not the game's Dialog): the dialog manager gives it
// the intention it was requested with when its scene loads, and closing it hands the
// intention's out-transition to the manager with the result to report.
class Dialog : public RootObject {
public:
    static constexpr const char* RES_POSITIVE = "POSITIVE";
    static constexpr const char* RES_NEGATIVE = "NEGATIVE";
    static constexpr const char* RES_CANCELED = "CANCELED";

    Dialog() { DisableAnimator = true; }

    std::shared_ptr<DialogIntention> Intention;

    // Points the out-transition at this dialog's scene.
    void OnLoaded(const std::any& data) override;
    void OnBackButtonPressed() override { Close(); }
    // Hooks for subclasses: after the in-transition completes (each time the dialog is shown),
    // and after the out-transition completes, before the result is reported.
    virtual void OnShown() {}
    virtual void OnBeforeDestroy() {}

    // Once only: closes with the intention's result.
    void Close();
    // Stores the result and closes through the manager: with the out-transition, else with an
    // immediate transition over this scene. InvalidOperationError without an intention;
    // NullReferenceError when the intention has neither transition.
    virtual void Close(const std::string& result);

protected:
    void Start() override;

    bool _isClosing = false;
};

}  // namespace Ostra
