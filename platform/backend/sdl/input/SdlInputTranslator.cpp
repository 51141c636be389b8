/*
 * Turns one SDL event at a time into calls on the scene's mouse source, its finger source or the
 * keyboard. Handle sorts events by type and the three handlers do the rest, keeping nothing
 * between events. Mouse and wheel points go through ToScreen, which scales them and flips y;
 * fingers arrive as fractions and are scaled on the spot. A false result means the event was not
 * taken. True means it counted as input, even when the scene held no source to hear it.
 */
#include "platform/backend/sdl/input/SdlInputTranslator.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/gestures/Keyboard.hpp"
#include "platform/gestures/MobileInput.hpp"
#include "platform/gestures/MouseInput.hpp"

#include <SDL.h>

namespace platform {

namespace {

// The logical screen of the window's renderer (the shape the window opened with), if it has
// one: SDL then maps the pointer's button and motion events onto it itself.
SDL_Renderer* LogicalRenderer(Uint32 windowId) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    SDL_Renderer* renderer = window != nullptr ? SDL_GetRenderer(window) : nullptr;
    // The sizes stay zero without a renderer, and SDL also answers zero for a renderer with no
    // logical size, so the one test below covers both.
    int width = 0;
    int height = 0;
    if (renderer != nullptr) {
        SDL_RenderGetLogicalSize(renderer, &width, &height);
    }
    return width > 0 && height > 0 ? renderer : nullptr;
}

// Screen pixels per window point on each axis; one to one without a window, and for the
// points SDL already put on a window's logical screen.
Vector2 WindowScale(Uint32 windowId, const Screen& screen) {
    int width = 0;
    int height = 0;
    if (LogicalRenderer(windowId) != nullptr) {
        return {1.0f, 1.0f};
    }
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        SDL_GetWindowSize(window, &width, &height);
    }
    // Also reached when the id names no window; without this the division below would be by zero.
    if (width <= 0 || height <= 0) {
        return {1.0f, 1.0f};
    }
    return {static_cast<float>(screen.Width()) / static_cast<float>(width),
            static_cast<float>(screen.Height()) / static_cast<float>(height)};
}

// The middle of the window point (x, y) on the screen.
Vector2 ToScreen(Uint32 windowId, int x, int y) {
    // The half is added before scaling, so the result is the middle of the point at any scale.
    // With a 400 x 300 window on an 800 x 600 screen, (10, 20) becomes (10.5 * 2, 600 - 20.5 * 2)
    // = (21, 559).
    const Screen& screen = Engine::Get().Screen();
    const Vector2 scale = WindowScale(windowId, screen);
    return {(static_cast<float>(x) + 0.5f) * scale.x,
            static_cast<float>(screen.Height()) - (static_cast<float>(y) + 0.5f) * scale.y};
}

template <class T>
T* Find() {
    // Null both without a running engine and when the scene has no such object, so callers must
    // test the result.
    Engine* engine = Engine::Current();
    return engine ? engine->Scenes().FindObjectOfType<T>() : nullptr;
}

bool HandleMouse(const SDL_Event& event) {
    MouseInput* mouse = Find<MouseInput>();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Press and release go through the same test, so a button that is ignored going down
            // is ignored coming up as well.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            if (mouse != nullptr) {
                const Vector2 at = ToScreen(event.button.windowID, event.button.x, event.button.y);
                event.type == SDL_MOUSEBUTTONDOWN ? mouse->ButtonDown(at) : mouse->ButtonUp(at);
            }
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return false;
            }
            if (mouse != nullptr) {
                mouse->Moved(ToScreen(event.motion.windowID, event.motion.x, event.motion.y));
            }
            return true;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) {
                return false;
            }
#if SDL_VERSION_ATLEAST(2, 26, 0)
            int x = event.wheel.mouseX;
            int y = event.wheel.mouseY;
#else
            int x = 0;
            int y = 0;
            // Before 2.26 the event carries no position, so the pointer's present place stands in
            // for it.
            SDL_GetMouseState(&x, &y);
#endif
            // On a logical screen the pointer is read as a window point (whatever SDL made of
            // the event's own) and put on that screen.
            if (SDL_Renderer* logical = LogicalRenderer(event.wheel.windowID)) {
                SDL_GetMouseState(&x, &y);
                float lx = 0.0f;
                float ly = 0.0f;
                SDL_RenderWindowToLogical(logical, x, y, &lx, &ly);
                // The fraction is cut off because ToScreen takes whole points and adds the half
                // back; for this window its scale is one to one.
                x = static_cast<int>(lx);
                y = static_cast<int>(ly);
            }
            // SDL marks a reversed wheel as flipped; negating gives the same sign for the same
            // turn on either setting. The horizontal wheel is not read.
            const int notches =
                event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            if (mouse != nullptr) {
                mouse->Wheel(ToScreen(event.wheel.windowID, x, y), static_cast<float>(notches));
            }
            return true;
        }
        default:
            return false;
    }
}

bool HandleFinger(const SDL_Event& event) {
    if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
        return false;
    }
    if (MobileInput* mobile = Find<MobileInput>()) {
        const Screen& screen = Engine::Get().Screen();
        // Finger positions are fractions of the window, from its upper left.
        const Vector2 at{event.tfinger.x * static_cast<float>(screen.Width()),
                         (1.0f - event.tfinger.y) * static_cast<float>(screen.Height())};
        const auto finger = static_cast<std::int64_t>(event.tfinger.fingerId);
        switch (event.type) {
            case SDL_FINGERDOWN:
                mobile->FingerDown(finger, at);
                break;
            case SDL_FINGERMOTION:
                mobile->FingerMoved(finger, at);
                break;
            // Handle sends only the three finger types here, so this is the finger going up.
            default:
                mobile->FingerUp(finger, at);
                break;
        }
    }
    return true;
}

bool HandleKey(const SDL_Event& event) {
    const SDL_Keycode key = event.key.keysym.sym;
    // Both keys become KeyCode::Escape, so the keyboard cannot tell which was used.
    if (key != SDLK_ESCAPE && key != SDLK_AC_BACK) {
        return false;
    }
    // Repeats of a held key fall through both branches: they press nothing but still count as
    // taken, so one hold is one press.
    if (event.type == SDL_KEYUP) {
        Keyboard::Instance().ReleaseKey(KeyCode::Escape);
    } else if (event.key.repeat == 0) {
        Keyboard::Instance().PressKey(KeyCode::Escape);
    }
    return true;
}

}  // namespace

bool SdlInputTranslator::Handle(const SDL_Event& event) {
    // This has to come first: the handlers go on to Engine::Get for the screen size.
    if (Engine::Current() == nullptr) {
        return false;
    }
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            return HandleMouse(event);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return HandleFinger(event);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return HandleKey(event);
        default:
            return false;
    }
}

}  // namespace platform
