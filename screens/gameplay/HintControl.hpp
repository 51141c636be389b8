#pragma once

#include "ui/Palette.hpp"
#include "ui/controls/KGUI.hpp"

#include <functional>
#include <string>
#include <vector>

namespace platform {
class BoxCollider2D;
struct GestureStateChange;
class PanGesture;
}  // namespace platform

namespace Alpha {

class KButton;
class KSprite;
class KSpriteButton;
class KText;

// A pager of numbered hint texts, one page at a time with a dot per page: a swipe of 20
// turns one page (wrapping both ways), and, when it can be closed, its close button fades it
// out, runs OnClose and destroys it. The region management and the army rest show it while
// their profile flag is on and switch the flag off from OnClose.
class HintControl : public KGUI {
public:
    static constexpr float DOTS_MARGIN = 20.0f;
    static constexpr float PAN_DISTANCE = 20.0f;
    static constexpr float V_OFFSET = 30.0f;
    static constexpr float SLIDE_SECONDS = 0.2f;
    static constexpr float CLOSE_SECONDS = 0.3f;
    static constexpr platform::Color COLOR = Palette::SoftGray;

    // Run after the close button's fade, before the pager is destroyed.
    std::function<void()> OnClose;

    // Raises NotSupportedError: the pager needs its texts.
    void Load() override;
    // `hints` holds at least one text.
    void Load(bool canBeClosed, std::vector<std::string> hints);
    // The next page (true) or the previous one, wrapping round.
    void Switch(bool toTheRight);
    void AnimateIn(float delay);
    void AnimateOut(float delay, std::function<void()> callback);

    platform::Color Color() const override { return _color; }
    void SetColor(platform::Color color) override;
    platform::Vector2 Size() const override { return _size; }
    // Raises NotImplementedError: the size follows the page shown.
    void SetSize(platform::Vector2 size) override;
    void SetSortingOrder(int order) override;
    void SetLayer(int layer) override;

    int ActiveHint() const { return _activeHintId; }
    KText* Current() const { return _current; }
    const std::vector<KSprite*>& Dots() const { return _dots; }
    KSpriteButton* CloseButton() const { return _closeButton; }

private:
    KText& Slot(const char* name, platform::Vector3 local);
    void OnPan(const platform::GestureStateChange& change);
    void OnClosePressed(KButton&);
    void FitToText();
    std::vector<KGUI*> Parts() const;

    std::vector<std::string> _hints;
    std::vector<KSprite*> _dots;
    KText* _fstHint = nullptr;
    KText* _sndHint = nullptr;
    KText* _current = nullptr;
    KText* _hided = nullptr;
    platform::BoxCollider2D* _collider = nullptr;
    platform::PanGesture* _pan = nullptr;
    KSpriteButton* _closeButton = nullptr;
    int _activeHintId = 0;
    float _panStartedIn = 0.0f;
    bool _panExecuted = false;
    bool _inAction = false;
    platform::Color _color = COLOR;
    platform::Vector2 _size;
};

}  // namespace Alpha
