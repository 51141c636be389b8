/*
 * Feeds hand-filled SDL events to the translator, checks which of them it takes, and reads the
 * outcome from the touch manager, the keyboard or a wheel listener. Touches and wheel turns are
 * looked at after an engine step, which hands the translated input on. The expected positions rest
 * on a screen of 640 x 1136 pixels with y pointing up, while SDL's y points down.
 */
#include "platform/backend/sdl/input/SdlInputTranslator.hpp"

#include "platform/gestures/BoxCollider2D.hpp"
#include "platform/gestures/Keyboard.hpp"
#include "platform/gestures/WheelTarget.hpp"
#include "tests/platform/gestures/GestureTestSupport.hpp"

#include <SDL.h>

#include <gtest/gtest.h>

namespace platform::test {
namespace {

// Without a window, window points map one to one onto the screen (y turned over).
class SdlInputTranslatorTest : public TouchTest {
protected:
    // `which` names the mouse the event comes from; a test passes SDL_TOUCH_MOUSEID to pose as a
    // mouse event SDL makes out of a touch.
    static SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.which = which;
        event.button.x = x;
        event.button.y = y;
        return event;
    }

    // Finger positions are fractions of the window from 0 to 1, unlike the mouse's whole points.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = device;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }

    static SDL_Event Wheel(int x, int y, int notches, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.y = notches;
        event.wheel.direction = direction;
        event.wheel.mouseX = x;
        event.wheel.mouseY = y;
        return event;
    }

    std::vector<Vector2> Positions() const {
        std::vector<Vector2> positions;
        for (const Touch* touch : manager.ActiveTouches()) {
            positions.push_back(touch->Position);
        }
        return positions;
    }

    SdlInputTranslator translator;
};

TEST_F(SdlInputTranslatorTest, MouseAndFingersBecomeTouchesInScreenPixels) {
    manager.SetMultiTouchEnabled(true);
    EXPECT_TRUE(translator.Handle(Button(SDL_MOUSEBUTTONDOWN, 100, 36)));
    EXPECT_TRUE(translator.Handle(Finger(SDL_FINGERDOWN, 5, 0.25f, 0.75f)));
    engine.Step();
    // A mouse point lands on its pixel's centre: 100 + 0.5 and 1136 - 36 - 0.5 = 1099.5. A
    // finger's fractions are scaled: 0.25 * 640 = 160 and (1 - 0.75) * 1136 = 284.
    EXPECT_EQ(Positions(), (std::vector<Vector2>{{100.5f, 1099.5f}, {160.0f, 284.0f}}));

    // The motion's button state stays zero, yet the touch begun by the press must follow it.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 200;
    motion.motion.y = 36;
    EXPECT_TRUE(translator.Handle(motion));
    EXPECT_TRUE(translator.Handle(Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f)));
    engine.Step();
    EXPECT_EQ(Positions(), (std::vector<Vector2>{{200.5f, 1099.5f}, {320.0f, 568.0f}}));

    EXPECT_TRUE(translator.Handle(Button(SDL_MOUSEBUTTONUP, 200, 36)));
    EXPECT_TRUE(translator.Handle(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f)));
    engine.Step();
    EXPECT_TRUE(Positions().empty());
}

TEST_F(SdlInputTranslatorTest, MadeUpAndOtherEventsAreDropped) {
    manager.SetMultiTouchEnabled(true);
    // SDL can report one press twice, as a touch and as a mouse event made from it, or the other
    // way round. Taking the made-up one as well would give two touches for one press.
    EXPECT_FALSE(translator.Handle(Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(translator.Handle(Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)));
    EXPECT_FALSE(translator.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(translator.Handle(quit));
    engine.Step();
    EXPECT_TRUE(Positions().empty());
}

TEST_F(SdlInputTranslatorTest, EscapeIsTheBackKeyAndRepeatsAreIgnored) {
    Keyboard& keyboard = Keyboard::Instance();
    // The keyboard is a single shared instance, so it is reset here and at the end to keep keys
    // from leaking between tests.
    keyboard.Reset();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_TRUE(translator.Handle(key));
    engine.Step();
    EXPECT_TRUE(keyboard.GetKeyDown(KeyCode::Escape));
    key.key.repeat = 1;
    translator.Handle(key);
    engine.Step();
    EXPECT_FALSE(keyboard.GetKeyDown(KeyCode::Escape)) << "a held key goes down once";
    key.type = SDL_KEYUP;
    translator.Handle(key);
    // No step lies between the release and this check: the key reads as up at once.
    EXPECT_FALSE(keyboard.GetKey(KeyCode::Escape));
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    EXPECT_FALSE(translator.Handle(key));
    keyboard.Reset();
}

TEST_F(SdlInputTranslatorTest, TheWheelPinchesAtThePointer) {
    manager.SetMultiTouchEnabled(true);
    EXPECT_TRUE(translator.Handle(Wheel(319, 567, 1)));
    engine.Step();
    // The pointer's pixel centre is (319 + 0.5, 1136 - 567 - 0.5) = (319.5, 568.5); the two
    // touches stand a pinch radius to its left and right.
    EXPECT_EQ(Positions(), (std::vector<Vector2>{{319.5f - MouseInput::PinchRadius, 568.5f},
                                                 {319.5f + MouseInput::PinchRadius, 568.5f}}));
}

TEST_F(SdlInputTranslatorTest, WithoutMultiTouchTheWheelScrollsWhatLiesUnderThePointer) {
    // A small list in the upper left of the window (window y 100 is screen y 1036).
    SceneObject& list = SceneObject::Create("List");
    list.transform().SetPosition({100, 1036, 0});
    list.AddComponent<BoxCollider2D>().SetSize({20, 20});
    std::vector<float> turns;
    list.AddComponent<WheelTarget>().Turned.Add([&](float notches) { turns.push_back(notches); });

    const auto wheel = [&](int x, int y, int notches, Uint32 direction) {
        EXPECT_TRUE(translator.Handle(Wheel(x, y, notches, direction)));
        engine.Step();
    };
    // Window point (100, 100) is screen point (100.5, 1035.5), on the list; (100, 1036) is (100.5,
    // 99.5), far below it. The flipped direction negates the notches, so 3 arrives as -3.
    wheel(100, 100, -1, SDL_MOUSEWHEEL_NORMAL);
    wheel(100, 100, 3, SDL_MOUSEWHEEL_FLIPPED);
    wheel(100, 1036, 1, SDL_MOUSEWHEEL_NORMAL);
    EXPECT_EQ(turns, (std::vector<float>{-1, -3})) << "flipped notches turned back; a turn elsewhere reaches nothing";
    EXPECT_TRUE(manager.ActiveTouches().empty());
}

}  // namespace
}  // namespace platform::test
