/*
 * Animates a dialog out of a card view and back into it by handing over at the moment both are
 * edge-on. Opening stores the card's place, scale and tilt, flips the card to zero width, hides it
 * and unfolds the dialog there; closing runs the steps in reverse and settles the card with the
 * stored values. The steps are chained action sequences whose callbacks reach the dialog and card
 * through weak handles, because either can be destroyed between two steps. Whenever the card is
 * missing, the dialog slides sideways instead.
 */
#include "cards/dialogs/CardFlippableDialog.hpp"

#include "battle/views/CardView.hpp"
#include "battle/views/action_steps.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/actions/ActionUnion.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/errors.hpp"
#include "ui/controls/CarrouselMenu.hpp"

namespace Alpha {
namespace {

using platform::Vector3;

// Sideways travel as a share of the target screen width: a width of 640 gives 384.
constexpr float SlideWidths = 0.6f;
// The card comes this far towards the viewer while the dialog stands for it.
constexpr float CardLift = 10.0f;

float SlideDistance() {
    return SlideWidths * Help::TargetScreenSize().x;
}

template <class Ease>
std::unique_ptr<ActionFiniteTime> Eased(std::unique_ptr<ActionInterval> action) {
    return std::make_unique<Ease>(std::move(action));
}

}  // namespace

// The card is kept weakly and may vanish at will, but the carousel is kept as a plain pointer and
// must live until the dialog has closed.
void CardFlippableDialog::Load(CardView* cardView, CarrouselMenu* menu) {
    KGUI::Load();
    _cardView = cardView;
    _menu = menu;
}

void CardFlippableDialog::Load() {
    throw platform::NotSupportedError("Loading CardFlippableDialog without parameters doesn't supported!");
}

// Passing another view just changes which card is held; the earlier one is not destroyed.
void CardFlippableDialog::SetCardView(CardView* view) {
    if (view == nullptr) {
        if (CardView* held = _cardView.Get()) {
            platform::Destroy(&held->Object());
        }
    }
    _cardView = view;
}

void CardFlippableDialog::Play(const std::string& clip) const {
    if (SoundManager* sounds = SoundManager::Instance()) {
        sounds->PlaySfx(clip, true);
    }
}

void CardFlippableDialog::OnClosing(DialogResult result) {
    // The list is moved out before the handlers run, so a handler that closes the dialog again or
    // adds a handler cannot disturb this loop or run one twice. The clear is needed because a
    // moved-from vector has no guaranteed content.
    std::vector<DialogHandler> handlers = std::move(OnBeforeClose);
    OnBeforeClose.clear();
    for (const DialogHandler& handler : handlers) {
        if (handler) {
            handler(result);
        }
    }
    Dialog::OnClosing(result);
}

void CardFlippableDialog::AnimateIn() {
    CardView* card = _cardView.Get();
    if (card == nullptr) {
        SlideIn(-1, false);
        return;
    }
    // Zero width keeps the dialog invisible until the card has flipped edge-on.
    transform().SetLocalScale({0, 0.5f, 1});
    platform::Transform& view = card->Object().transform();
    view.SetPosition(view.Position() + Vector3{0, 0, -CardLift});
    // Stored after the lift, so this z includes it. A card at z -5 is stored at -15, flies back to
    // -15 on closing, and SettleCard then adds 10 to reach -5 again.
    _cardPosition = view.Position();
    _cardScale = view.LocalScale();
    _cardRotation = view.EulerAngles();
    const Vector3 center = Help::ScreenCenter();
    const platform::WeakHandle<CardFlippableDialog> self(this);
    // The stored position and the screen centre are not relative to the card's parent, so the
    // card's actions must not run in local mode.
    card->SetActionsLocalMode(false);
    card->RunAction(Eased<ActionEaseExponentialOut>(std::make_unique<ActionRotateTo>(Vector3{}, 0.5f)));
    card->RunAction(Eased<ActionEaseExponentialOut>(
        std::make_unique<ActionPositionTo>(Vector3{center.x, center.y, _cardPosition.z}, 0.5f)));
    Play(OpenSfx);
    // The flip takes 0.3 s while the flight and the turn take 0.5 s, so the handover happens
    // before the card reaches the centre. The dialog starts from the point the card has reached
    // and covers the rest itself in 0.2 s.
    card->RunAction(std::make_shared<ActionSequence>(
        Eased<ActionEaseExponentialIn>(std::make_unique<ActionScaleTo>(0.0f, 2.0f, 0.3f)), CallStep([self] {
            CardFlippableDialog* dialog = self.Get();
            CardView* held = dialog != nullptr ? dialog->_cardView.Get() : nullptr;
            // If the card was destroyed during its flight, the dialog still has to appear, so it
            // falls back to the slide.
            if (held == nullptr) {
                if (dialog != nullptr) {
                    dialog->SlideIn(-1, false);
                }
                return;
            }
            // Kept for ReturnCard, which puts the card back at this point when the dialog closes.
            dialog->_cachedPosition = held->Object().transform().Position();
            held->Object().SetActive(false);
            dialog->transform().SetPosition(dialog->_cachedPosition);
            dialog->RunAction(std::make_shared<ActionSequence>(
                std::make_unique<ActionUnion>(
                    Eased<ActionEaseExponentialOut>(std::make_unique<ActionScaleTo>(1.0f, 0.2f)),
                    std::make_unique<ActionPositionTo>(Help::ScreenCenter(), 0.2f)),
                CallStep([self] {
                    if (CardFlippableDialog* shown = self.Get()) {
                        // The qualified name selects the base version; a plain AnimateIn() would
                        // be virtual and start this whole animation again.
                        shown->Dialog::AnimateIn();
                    }
                })));
        })));
}

void CardFlippableDialog::FastAnimateIn() {
    SlideIn(1, true);
}

// A side of -1 comes in from the left and 1 from the right. `fast` does not change the 0.5 s
// slide, it just selects which base opening finishes it.
void CardFlippableDialog::SlideIn(float side, bool fast) {
    Play(OpenSfx);
    transform().SetLocalScale({0, 1, 1});
    transform().SetLocalPosition({side * SlideDistance(), 0, 0});
    const platform::WeakHandle<CardFlippableDialog> self(this);
    RunAction(std::make_shared<ActionSequence>(
        Eased<ActionEaseExponentialInOut>(
            std::make_unique<ActionUnion>(std::make_unique<ActionScaleTo>(1.0f, 0.5f),
                                          std::make_unique<ActionPositionTo>(Help::ScreenCenter(), 0.5f))),
        CallStep([self, fast] {
            if (CardFlippableDialog* dialog = self.Get()) {
                if (fast) {
                    dialog->Dialog::FastAnimateIn();
                } else {
                    dialog->Dialog::AnimateIn();
                }
            }
        })));
}

// The move is relative, so the dialog leaves from wherever it stands, even if closing began before
// it reached the centre.
void CardFlippableDialog::SlideOut(float side, std::function<void()> done) {
    RunAction(std::make_shared<ActionSequence>(
        Eased<ActionEaseExponentialInOut>(std::make_unique<ActionUnion>(
            std::make_unique<ActionScaleTo>(0.0f, 1.0f, 0.5f),
            std::make_unique<ActionPositionBy>(Vector3{side * SlideDistance(), 0, 0}, 0.5f))),
        CallStep(std::move(done))));
}

// Answers null when the card is gone, which tells both closing animations to slide out instead.
CardView* CardFlippableDialog::ReturnCard() {
    CardView* card = _cardView.Get();
    if (card == nullptr) {
        return nullptr;
    }
    card->Object().SetActive(true);
    platform::Transform& view = card->Object().transform();
    view.SetEulerAngles({});
    view.SetPosition(_cachedPosition);
    // Zero width and double height is the shape in which the opening flip left the card, so it
    // reappears unseen and can unfold from there.
    view.SetLocalScale({0, 2, 0});
    float x = 0;
    // Only x is refreshed, as the carousel may have moved the card sideways: a card tapped at 120
    // whose slot is now at -80 returns to -80. If the carousel cannot place the card, the stored x
    // stays.
    if (_menu != nullptr && _menu->GetPositionOf(*card, x)) {
        _cardPosition.x = x;
    }
    return card;
}

// The move and the scale end after 0.2 s, the turn after 0.5 s. The z step and `done` follow the
// move, so the card stays lifted while it travels and may still be turning when `done` runs.
void CardFlippableDialog::SettleCard(CardView& card, float zBack, std::function<void()> done) {
    card.SetActionsLocalMode(false);
    card.RunAction(Eased<ActionEaseExponentialOut>(std::make_unique<ActionRotateTo>(_cardRotation, 0.5f)));
    card.RunAction(Eased<ActionEaseExponentialOut>(std::make_unique<ActionScaleTo>(_cardScale, 0.2f)));
    const platform::WeakHandle<CardView> handle(&card);
    card.RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionPositionTo>(_cardPosition, 0.2f), CallStep([handle, zBack, done = std::move(done)] {
            if (CardView* settled = handle.Get()) {
                platform::Transform& view = settled->Object().transform();
                view.SetPosition(view.Position() + Vector3{0, 0, zBack});
            }
            // Outside the card check on purpose: the dialog's closing hangs on `done` and must go
            // on even if the card has been destroyed.
            if (done) {
                done();
            }
        })));
}

void CardFlippableDialog::AnimateOut(CloseBehavior afterClose) {
    Play(CloseSfx);
    const platform::WeakHandle<CardFlippableDialog> self(this);
    // The card comes back just when the dialog is to be destroyed; with another behaviour it stays
    // hidden and the dialog slides off to the right.
    CardView* card = afterClose == CloseBehavior::Destroy ? ReturnCard() : nullptr;
    if (card == nullptr) {
        SlideOut(1, [self, afterClose] {
            if (CardFlippableDialog* dialog = self.Get()) {
                dialog->Dialog::AnimateOut(afterClose);
            }
        });
        return;
    }
    // The fold below lasts 0.2 s of this 0.5 s move, so the dialog is already edge-on when the
    // card takes over.
    RunAction(Eased<ActionEaseExponentialIn>(std::make_unique<ActionPositionTo>(_cardPosition, 0.5f)));
    RunAction(std::make_shared<ActionSequence>(
        Eased<ActionEaseExponentialIn>(std::make_unique<ActionScaleTo>(0.0f, 0.5f, 0.2f)), CallStep([self, afterClose] {
            CardFlippableDialog* dialog = self.Get();
            CardView* held = dialog != nullptr ? dialog->_cardView.Get() : nullptr;
            if (held == nullptr) {
                if (dialog != nullptr) {
                    dialog->Dialog::AnimateOut(afterClose);
                }
                return;
            }
            // The base closing waits until the card is back in place; the callback goes through
            // the weak handle because the dialog may be gone by then.
            dialog->SettleCard(*held, CardLift, [self, afterClose] {
                if (CardFlippableDialog* closed = self.Get()) {
                    closed->Dialog::AnimateOut(afterClose);
                }
            });
        })));
}

void CardFlippableDialog::FastAnimateOut(CloseBehavior afterClose) {
    // The base gets JustShowNext whatever the caller asked for, and both branches below destroy
    // the object themselves once their animation has ended.
    Dialog::FastAnimateOut(CloseBehavior::JustShowNext);
    transform().SetPosition(transform().Position() + Vector3{0, 0, -CardLift});
    const platform::WeakHandle<CardFlippableDialog> self(this);
    CardView* card = afterClose == CloseBehavior::Destroy ? ReturnCard() : nullptr;
    if (card == nullptr) {
        SlideOut(-1, [self] {
            if (CardFlippableDialog* dialog = self.Get()) {
                platform::Destroy(&dialog->Object());
            }
        });
        return;
    }
    // Times add up from the start: the delay of 0.2 s and the fold of 0.2 s end at 0.4 s. The
    // dialog is then destroyed, which cuts off the move that would have lasted until 0.7 s.
    RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionDelay>(0.2f),
        Eased<ActionEaseExponentialIn>(std::make_unique<ActionPositionTo>(_cardPosition, 0.5f))));
    RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionDelay>(0.2f),
        Eased<ActionEaseExponentialIn>(std::make_unique<ActionScaleTo>(0.0f, 0.5f, 0.2f)), CallStep([self] {
            CardFlippableDialog* dialog = self.Get();
            if (dialog == nullptr) {
                return;
            }
            if (CardView* held = dialog->_cardView.Get()) {
                // The same step back as the normal closing takes: the card was lifted by it
                // when the dialog opened, and a smaller one would leave it creeping forward.
                dialog->SettleCard(*held, CardLift, {});
            }
            // Destroying the dialog here does not stop the card, because SettleCard runs its
            // actions on the card itself.
            platform::Destroy(&dialog->Object());
        })));
}

}  // namespace Alpha
