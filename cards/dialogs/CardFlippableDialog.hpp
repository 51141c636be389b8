#pragma once

#include "platform/engine/Vector3.hpp"
#include "platform/engine/EngineObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "screens/shell/Dialog.hpp"

#include <string>
#include <vector>

namespace Alpha {

class CardView;
class CarrouselMenu;

// The base of the card dialogs: it opens out of the card the player tapped (the card turns
// upright, flies to the centre and flips edge-on, and the dialog grows out of it) and on
// closing collapses back into the card, which returns to its place, tilt and size. Without
// a card it slides in and out like a plain dialog. Touch is off while it moves.
class CardFlippableDialog : public Dialog {
public:
    // Either may be null. Subclasses call it first from their own Load.
    void Load(CardView* cardView, CarrouselMenu* menu);
    // Refused: a card dialog needs its card.
    void Load() override;

    CardView* HeldCardView() const { return _cardView.Get(); }
    // Null destroys the held card view: the dialog then leaves with the plain slide.
    void SetCardView(CardView* view);

    std::string OpenSfx = "Audio/SFX/window_open";
    std::string CloseSfx = "Audio/SFX/window_close";
    // Run once with the answer, before the closing animation starts.
    std::vector<DialogHandler> OnBeforeClose;

    void OnClosing(DialogResult result) override;
    void AnimateIn() override;
    void FastAnimateIn() override;
    void AnimateOut(CloseBehavior afterClose) override;
    void FastAnimateOut(CloseBehavior afterClose) override;

private:
    void SlideIn(float side, bool fast);
    // Folds while moving by `side` × 0.6 screen widths, then `done`.
    void SlideOut(float side, std::function<void()> done);
    // Shows the card again edge-on where the dialog stands, its x corrected from the
    // carousel that may have scrolled.
    CardView* ReturnCard();
    // The card turns, scales and moves back, then steps `zBack` towards its place in z.
    void SettleCard(CardView& card, float zBack, std::function<void()> done);
    void Play(const std::string& clip) const;

    CarrouselMenu* _menu = nullptr;
    platform::Vector3 _cardPosition;
    platform::Vector3 _cachedPosition;
    platform::Vector3 _cardScale{1, 1, 1};
    platform::Vector3 _cardRotation;
    platform::WeakHandle<CardView> _cardView;
};

}  // namespace Alpha
