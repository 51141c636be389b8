#pragma once

#include "screens/shell/Dialog.hpp"

#include <memory>

namespace platform {
class AudioClip;
}  // namespace platform

namespace Alpha {

// The standard motion of a dialog, half a second each under an exponential ease in and out:
// it unfolds while sliding in from the left and folds while sliding out to the right. Closed
// to uncover the dialog it was opened over, it leaves to the left while the uncovered one
// comes back from the right; that departure plays no sound.
class BaseAnimationDialog : public Dialog {
public:
    static constexpr float DURATION = 0.5f;
    static constexpr const char* OpenSfx = "Audio/SFX/window_open";
    static constexpr const char* CloseSfx = "Audio/SFX/window_close";

    // Loaded from OpenSfx and CloseSfx on first use when unset.
    std::shared_ptr<const platform::AudioClip> openSfx;
    std::shared_ptr<const platform::AudioClip> closeSfx;

    void AnimateIn() override;
    void FastAnimateIn() override;
    void AnimateOut(CloseBehavior afterClose) override;
    // Brings the stacked dialog back at once, then slides away and destroys itself,
    // whatever `afterClose` says.
    void FastAnimateOut(CloseBehavior afterClose) override;

private:
    // Unfolds from a side: -1 the left, +1 the right.
    void SlideIn(float side, bool fast);
    // Folds while moving by `side` × 0.6 screen widths, then `done`.
    void SlideOut(float side, std::function<void()> done);
    static void Play(std::shared_ptr<const platform::AudioClip>& clip, const char* path);
};

}  // namespace Alpha
