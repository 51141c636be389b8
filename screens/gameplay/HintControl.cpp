/*
 * Shows hints one at a time in two text slots that trade places: the visible one slides out while
 * the other, already holding the next text, slides in. Load builds the dots, slots and gestures
 * and has to run before anything that touches the current page. Pan movement adds up in OnPan
 * until it calls Switch, which swaps the slots, moves the full dot and refits the touch area.
 * _inAction keeps pans out while a slide runs. The callbacks of the slide and the closing fade
 * hold weak handles, because the pager may be gone before they run.
 */
#include "screens/gameplay/HintControl.hpp"

#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/actions/ActionUnion.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/gestures/BoxCollider2D.hpp"
#include "platform/gestures/PanGesture.hpp"
#include "platform/io/errors.hpp"
#include "ui/Atlases.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

#include <memory>
#include <utility>

namespace Alpha {
namespace {

constexpr const char* FullDot = "HintDot";
constexpr const char* EmptyDot = "HintEmptyDot";
constexpr float TextWidthOfScreen = 0.9f;
constexpr platform::Vector3 TextPlace{0, HintControl::V_OFFSET, -2};

platform::Color WithAlpha(platform::Color color, float alpha) {
    return {color.r, color.g, color.b, alpha};
}

std::string Numbered(int index, const std::string& hint) {
    return std::to_string(index + 1) + ". " + hint;
}

// A move (or none) together with a fade, eased exponential-in, then `done`.
void SlideAndFade(KGUI& target, std::unique_ptr<ActionInterval> move, platform::Color color, float seconds,
                  std::function<void()> done) {
    std::unique_ptr<ActionInterval> fade = std::make_unique<ActionColorTo>(color, seconds);
    // Without a move the fade runs alone. The sequence calls done only after the eased part has
    // finished.
    std::unique_ptr<ActionInterval> both =
        move ? std::make_unique<ActionUnion>(std::move(move), std::move(fade)) : std::move(fade);
    target.RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialIn>(std::move(both)),
        std::make_unique<ActionCallFunc>([done = std::move(done)](IActionTarget*) {
            if (done) {
                done();
            }
        })));
}

}  // namespace

void HintControl::Load() {
    throw platform::NotSupportedError("Loading HintControl without parameters doesn't supported!");
}

// Needs _hints filled, since both slots start with the first hint; Switch replaces the incoming
// slot's text before showing it.
KText& HintControl::Slot(const char* name, platform::Vector3 local) {
    KText& slot = AddChildControl<KText>(Object(), name, local);
    slot.SetLayer(Layer());
    slot.SetSortingOrder(SortingOrder());
    slot.FontPath = "Fonts/MyriadPro";
    slot.SetFontSize(30);
    slot.SetVerticalAlignment(VerticalAlignment::Top);
    slot.SetMaxWidth(TextWidthOfScreen * Help::ScreenSize().x);
    slot.SetActionsLocalMode(true);
    slot.SetText(Numbered(0, _hints.front()));
    slot.Load();
    return slot;
}

void HintControl::Load(bool canBeClosed, std::vector<std::string> hints) {
    if (hints.empty()) {
        throw platform::ArgumentError("A hint pager needs at least one hint");
    }
    _hints = std::move(hints);
    const float screenWidth = Help::ScreenSize().x;
    const float n = static_cast<float>(_hints.size());
    for (std::size_t i = 0; i < _hints.size(); ++i) {
        // Centres the row on x = 0: three hints put the dots at -20, 0 and 20, four put them at
        // -30, -10, 10 and 30.
        KSprite& dot =
            AddChildControl<KSprite>(Object(), "dot", {(static_cast<float>(i) - (n - 1) / 2) * DOTS_MARGIN, 0, 0});
        dot.SetLayer(Layer());
        dot.SetSortingOrder(SortingOrder());
        dot.Load(Atlases::Gameplay, i == 0 ? FullDot : EmptyDot);
        _dots.push_back(&dot);
    }
    _fstHint = &Slot("First", TextPlace);
    _sndHint = &Slot("Second", {});
    _sndHint->Object().SetActive(false);
    if (canBeClosed) {
        _closeButton = &AddChildControl<KSpriteButton>(Object(), "CloseButton", {});
        _closeButton->CollectionPath = Atlases::Gameplay;
        _closeButton->NormalSpritePath = "HintClose";
        _closeButton->SetNormalColor(COLOR);
        _closeButton->Load();
        // Placed after Load, when the size is read. On a screen 1000 wide a button 40 wide gets x
        // = 430, so its right edge, 450, meets the edge of the 900 wide text column.
        _closeButton->transform().SetLocalPosition(
            {(TextWidthOfScreen * screenWidth - _closeButton->Size().x) / 2, 0, 0});
        _closeButton->OnPressed.Add([this](KButton& button) { OnClosePressed(button); });
    }
    SetColor(COLOR);
    _collider = &Object().AddComponent<platform::BoxCollider2D>();
    _pan = &Object().AddComponent<platform::PanGesture>();
    _pan->StateChanged.Add([this](const platform::GestureStateChange& change) { OnPan(change); });
    // FitToText below measures _current, so the roles of the slots are set first.
    _current = _fstHint;
    _hided = _sndHint;
    _activeHintId = 0;
    KGUI::Load();
    FitToText();
}

void HintControl::FitToText() {
    const platform::Vector2 text = _current->Size();
    // A text 100 high gives a box 140 high centred at 70, which reaches from the pager's origin up
    // to 140. It spans the screen's width, so a swipe beside the text counts too.
    _collider->SetSize({Help::ScreenSize().x, text.y + 40});
    _collider->SetOffset({0, text.y / 2 + 20});
    _size = {text.x, text.y + _dots.front()->Size().y + V_OFFSET};
}

void HintControl::OnPan(const platform::GestureStateChange& change) {
    if (change.State == platform::GestureState::Began) {
        _panStartedIn = 0;
        _panExecuted = false;
        return;
    }
    if (change.State != platform::GestureState::Changed || _panExecuted || _inAction) {
        return;
    }
    // Small moves add up: steps of 8, 9 and 5 make 22 and turn to the previous page, while a total
    // of exactly 20 does nothing yet. _panExecuted then holds until the next Began, so one swipe
    // turns one page however long it gets.
    _panStartedIn += _pan->LocalDeltaPosition().x;
    if (_panStartedIn > PAN_DISTANCE) {
        _panExecuted = true;
        Switch(false);
    } else if (_panStartedIn < -PAN_DISTANCE) {
        _panExecuted = true;
        Switch(true);
    }
}

// Does not check _inAction itself; that guard sits in OnPan, so direct callers are not held back
// by a running slide.
void HintControl::Switch(bool toTheRight) {
    _inAction = true;
    std::swap(_current, _hided);
    const int n = static_cast<int>(_hints.size());
    _dots[static_cast<std::size_t>(_activeHintId)]->SetSpriteName(EmptyDot);
    // The remainder of a negative number is negative, so n is added before the second one: going
    // back from page 0 of 3, -1 % 3 + 3 gives 2, the last page. With a single hint the result
    // stays 0 and its dot, emptied above, is filled again below.
    _activeHintId = ((_activeHintId + (toTheRight ? 1 : -1)) % n + n) % n;
    _dots[static_cast<std::size_t>(_activeHintId)]->SetSpriteName(FullDot);
    _current->SetText(Numbered(_activeHintId, _hints[static_cast<std::size_t>(_activeHintId)]));

    const float width = Help::ScreenSize().x;
    const platform::WeakHandle<HintControl> self(this);
    KText* old = _hided;
    _hided->StopAllActions();
    SlideAndFade(*_hided, std::make_unique<ActionPositionBy>(platform::Vector3{toTheRight ? -width : width, 0, 0},
                                                               SLIDE_SECONDS),
                 WithAlpha(_color, 0), SLIDE_SECONDS, [self, old] {
                     // The old slot belongs to the pager, so the raw pointer is used only while
                     // the pager lives. Clearing _inAction lets pans count again.
                     if (HintControl* pager = self.Get()) {
                         old->Object().SetActive(false);
                         pager->_inAction = false;
                     }
                 });
    _current->StopAllActions();
    // The incoming page starts one screen away, on the side opposite to where the old one leaves,
    // and is made transparent before it is activated.
    _current->transform().SetLocalPosition({toTheRight ? width : -width, V_OFFSET, 0});
    _current->SetColor(WithAlpha(_color, 0));
    _current->Object().SetActive(true);
    SlideAndFade(*_current, std::make_unique<ActionPositionTo>(TextPlace, SLIDE_SECONDS), WithAlpha(_color, 1),
                 SLIDE_SECONDS, {});
    FitToText();
}

void HintControl::OnClosePressed(KButton&) {
    const platform::WeakHandle<HintControl> self(this);
    const auto fadeDone = [self] {
        if (HintControl* pager = self.Get()) {
            if (pager->OnClose) {
                pager->OnClose();
            }
            platform::Destroy(&pager->Object());
        }
    };
    // One of the parts calls back; the pager's own colour follows for the getter.
    bool first = true;
    for (KGUI* part : Parts()) {
        // The callback goes to the first active part alone, so OnClose runs once. At rest one text
        // slot is inactive and is passed over.
        if (part->Object().ActiveSelf()) {
            SlideAndFade(*part, nullptr, WithAlpha(_color, 0), CLOSE_SECONDS, first ? fadeDone : std::function<void()>{});
            first = false;
        }
    }
    _color = WithAlpha(_color, 0);
}

void HintControl::AnimateIn(float delay) {
    float d = delay;
    for (KSprite* dot : _dots) {
        d += 0.1f;
        Animations::HorizontalFlipIn(*dot, d);
    }
    // With four dots and no delay the dots start at 0.1 to 0.4 and the text at 0.7.
    const float text = delay + 0.1f * static_cast<float>(_dots.size()) + 0.3f;
    _current->SetText(_current->Text());
    Animations::FastShow(*_current, _current->Size().y, text);
    if (_closeButton != nullptr) {
        Animations::VerticalFlipIn(*_closeButton, text);
    }
}

void HintControl::AnimateOut(float delay, std::function<void()> callback) {
    float d = delay;
    if (_closeButton != nullptr) {
        d += 0.1f;
        Animations::VerticalFlipOut(*_closeButton, d);
    }
    for (KSprite* dot : _dots) {
        d += 0.1f;
        Animations::HorizontalFlipOut(*dot, d);
    }
    // The text leaves last and carries the callback: with a close button, three dots and no delay,
    // the button goes at 0.1, the dots at 0.2 to 0.4 and the text at 0.6.
    Animations::FastHide(*_current, _current->Size().y, d + 0.2f, std::move(callback));
}

// Until Load has run both slots are null entries in this list, which is why the setters check each
// part.
std::vector<KGUI*> HintControl::Parts() const {
    std::vector<KGUI*> parts{_fstHint, _sndHint};
    if (_closeButton != nullptr) {
        parts.push_back(_closeButton);
    }
    parts.insert(parts.end(), _dots.begin(), _dots.end());
    return parts;
}

void HintControl::SetColor(platform::Color color) {
    _color = color;
    for (KGUI* part : Parts()) {
        if (part != nullptr) {
            part->SetColor(color);
        }
    }
}

void HintControl::SetSize(platform::Vector2 size) {
    (void)size;
    throw platform::NotImplementedError("You can not set the size of HintControl!");
}

void HintControl::SetSortingOrder(int order) {
    // Load reads the order back for the texts and dots it builds, so a value set before Load still
    // reaches them.
    KGUI::SetSortingOrder(order);
    for (KGUI* part : Parts()) {
        if (part != nullptr) {
            part->SetSortingOrder(order);
        }
    }
}

void HintControl::SetLayer(int layer) {
    KGUI::SetLayer(layer);
    for (KGUI* part : Parts()) {
        if (part != nullptr) {
            part->SetLayer(layer);
        }
    }
}

}  // namespace Alpha
