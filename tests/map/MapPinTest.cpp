/*
 * Drives one map pin through its changes of kind and checks scale, sprite and button state along
 * the way. A change is either applied at once or played as a flip: out to scale x 0, sprite
 * swapped, then back in. The pin is disabled from the moment a flip is asked for until the new
 * kind is fully shown, and without a kind it stays disabled.
 */
#include "map/MapPin.hpp"

#include "platform/engine/SceneObject.hpp"
#include "tests/map/MapSceneTest.hpp"

#include <gtest/gtest.h>

namespace Alpha::test {
namespace {

using States = KButton::States;

class MapPinTest : public MapSceneTest {
protected:
    // The base constructor runs before this initialiser, so the scene, the root camera and the
    // atlas with the pin sprites already exist.
    MapPin& pin = platform::SceneObject::Create("Pin").AddComponent<MapPin>();

    void Shown(MapRegionPins kind) {
        // The arguments after the kind are whether to flip, how long to wait first, and whether to
        // act even if the kind is unchanged.
        pin.SetPin(kind, false, 0.0f, false);
        ASSERT_EQ(pin.State(), States::Normal());
    }
};

TEST_F(MapPinTest, APinStartsHiddenAndDisabledAndShowsAtOnceWithoutAFlip) {
    EXPECT_EQ(pin.Pin(), MapRegionPins::None);
    EXPECT_EQ(pin.Scale(), platform::Vector3(0, 1, 1));
    EXPECT_EQ(pin.State(), States::Disabled());

    struct Case {
        MapRegionPins kind;
        const char* sprite;
    };
    for (const Case& c : {Case{MapRegionPins::Danger, "pinDanger"}, Case{MapRegionPins::Info, "pinInfo"},
                          Case{MapRegionPins::Notification, "pinNotification"}}) {
        // The cases follow each other without a reset, so the later ones also cover a direct
        // change from one visible kind to another.
        pin.SetPin(c.kind, false, 0.0f, false);
        EXPECT_EQ(pin.Pin(), c.kind);
        EXPECT_EQ(pin.NormalSpritePath, c.sprite);
        EXPECT_EQ(pin.Scale(), platform::Vector3(1, 1, 1));
        EXPECT_EQ(pin.State(), States::Normal());
    }
    pin.SetPin(MapRegionPins::None, false, 0.0f, false);
    EXPECT_EQ(pin.Scale(), platform::Vector3(0, 1, 1));
    EXPECT_EQ(pin.State(), States::Disabled());
}

TEST_F(MapPinTest, AFlipChangesTheSpriteEdgeOnAndEnablesThePinOnlyAtItsEnd) {
    Shown(MapRegionPins::Info);
    pin.SetPin(MapRegionPins::Danger);
    EXPECT_EQ(pin.State(), States::Disabled());
    // The old sprite has to stay during the flip-out; swapping it at the call would show the new
    // kind before the pin is edge on.
    EXPECT_EQ(pin.NormalSpritePath, "pinInfo");
    Frames(3);  // the 0.3 s flip-out is over
    EXPECT_EQ(pin.NormalSpritePath, "pinDanger");
    EXPECT_EQ(pin.State(), States::Disabled());
    Frames(3);
    EXPECT_EQ(pin.State(), States::Normal());
    EXPECT_EQ(pin.Scale(), platform::Vector3(1, 1, 1));
}

TEST_F(MapPinTest, TheSameKindChangesNothingUnlessForcedAndAForcedFlipReplaysIt) {
    Shown(MapRegionPins::Notification);
    // Had a flip begun, the pin would be disabled straight away, so the state check below reveals
    // one even before the scale moves.
    pin.SetPin(MapRegionPins::Notification);
    Frames(1);
    EXPECT_EQ(pin.State(), States::Normal());
    EXPECT_EQ(pin.Scale(), platform::Vector3(1, 1, 1));

    pin.SetPin(MapRegionPins::Notification, true, 0.0f, true);
    EXPECT_EQ(pin.State(), States::Disabled());
    Frames(2);
    // The sprite is the same before and after, so only the scale in mid-flip shows that the forced
    // flip really plays.
    EXPECT_LT(pin.Scale().x, 1.0f) << "flipping";
    Frames(5);
    EXPECT_EQ(pin.State(), States::Normal());
    EXPECT_EQ(pin.NormalSpritePath, "pinNotification");
}

TEST_F(MapPinTest, NoPinFlipsOutWithinHalfASecondAndStaysDisabledUntilANewKindFlipsIn) {
    Shown(MapRegionPins::Info);
    pin.SetPin(MapRegionPins::None);
    Frames(5);  // at most 0.5 s of wait and the 0.3 s flip
    EXPECT_FLOAT_EQ(pin.Scale().x, 0.0f);
    EXPECT_EQ(pin.State(), States::Disabled());

    // The negative wait asks for a random one. The checks come after its longest case, so they do
    // not depend on the number drawn.
    pin.SetPin(MapRegionPins::Danger, true, -1.0f, false);
    Frames(8);  // a random wait of up to 0.5 s, then the flip out and in
    EXPECT_EQ(pin.NormalSpritePath, "pinDanger");
    EXPECT_EQ(pin.State(), States::Normal());
    EXPECT_EQ(pin.Scale(), platform::Vector3(1, 1, 1));
}

TEST_F(MapPinTest, OpacityKeepsTheColourAndOutlastsAChangeOfState) {
    Shown(MapRegionPins::Info);
    pin.SetOpacity(0.4f);
    EXPECT_FLOAT_EQ(pin.Opacity(), 0.4f);
    EXPECT_FLOAT_EQ(pin.Color().r, 1.0f);
    // Hiding and showing again takes the button through Disabled and back to Normal, and neither
    // step may reset the alpha.
    pin.SetPin(MapRegionPins::None, false, 0.0f, false);
    EXPECT_FLOAT_EQ(pin.Opacity(), 0.4f);
    pin.SetPin(MapRegionPins::Danger, false, 0.0f, false);
    EXPECT_FLOAT_EQ(pin.Opacity(), 0.4f);
}

}  // namespace
}  // namespace Alpha::test
