/*
 * Prepares the root of a scene for display and gives derived roots empty hooks for loading and the
 * back key. Start runs Reset, so the component handles are looked up before derived start code
 * uses them.
 */
#include "framework/core/scenes/RootObject.hpp"

#include "framework/core/scenes/SceneManager.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/render/CanvasScaler.hpp"

namespace Ostra {

void RootObject::Reset() {
    if (!Canvas) {
        Canvas = Object().GetComponent<platform::Canvas>();
    }
    // Applied to a canvas the asset set itself as well: only the lookup depends on the handle
    // being empty.
    if (platform::Canvas* canvas = Canvas.Get()) {
        canvas->SetRenderMode(platform::CanvasRenderMode::ScreenSpaceCamera);
    }
    if (!CanvasScaler) {
        CanvasScaler = Object().GetComponent<platform::CanvasScaler>();
    }
    if (platform::CanvasScaler* scaler = CanvasScaler.Get()) {
        scaler->ScaleMode = platform::CanvasScaleMode::ScaleWithScreenSize;
        scaler->ScreenMatchMode = platform::CanvasScreenMatchMode::Expand;
        scaler->ReferencePixelsPerUnit = 1.0f;
        scaler->ReferenceResolution = {1080.0f, 1920.0f};
    }
    if (!Animator) {
        Animator = Object().GetComponent<platform::Animator>();
    }
}

void RootObject::Start() {
    Reset();
}

void RootObject::OnLoaded(const std::any& data) {
    (void)data;
}

void RootObject::OnBackButtonPressed() {}

void RootObject::TryRiseOnDataLoaded() {
    OnDataLoaded.Raise(this);
}

void RootObject::ExitFromTheNextScene() {
    // Only sets a flag, which TryInvokeHistoryBackAction reads after the running back handler has
    // returned.
    if (SceneManager* manager = SceneManager::Instance()) {
        manager->InvokeBackActionThrough = true;
    }
}

}  // namespace Ostra
