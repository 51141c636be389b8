/*
 * Checks the behaviour shared by the controls: placing by native coordinates, loading by the start
 * handler, and refusing a load or a size that a control cannot take. Controls are made without
 * Load, so a test either calls it and catches the error or runs a frame and lets the engine do it.
 * In the second case the error does not reach the test and is looked for in the log.
 */
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "platform/sprites/SpriteCamera.hpp"
#include "tests/ui/controls/ControlTestSupport.hpp"
#include "ui/controls/KGUI.hpp"
#include "ui/controls/KMesh.hpp"
#include "ui/controls/KSprite.hpp"

#include <gtest/gtest.h>

namespace Alpha::test {
namespace {

class ControlBaseTest : public ControlTest {};

TEST_F(ControlBaseTest, NativePositionIsAbsoluteFractionalOrFromTheFarEdge) {
    Help::Camera()->SetNativeResolution({1280, 720});
    KGUI& control = Make<KGUI>("Share");
    // 0.5 is a share of the width, 0.5 x 1280 = 640, and a negative value counts back from the far
    // edge, 720 - 100 = 620.
    control.NativePosition(0.5f, -100.0f, 3.0f);
    EXPECT_EQ(control.transform().Position(), platform::Vector3(640, 620, 3));
    // 1 still counts as a share, the whole side, and z falls back to 0. Above 1, as with 1.5
    // below, the value is taken as units.
    control.NativePosition(1.0f, 1.0f);
    EXPECT_EQ(control.transform().Position(), platform::Vector3(1280, 720, 0));
    control.NativePosition({1.5f, 0.0f, 0.0f});
    EXPECT_EQ(control.transform().Position(), platform::Vector3(1.5f, 0, 0));
}

TEST_F(ControlBaseTest, TheStartHandlerLoadsWhatTheOwnerDidNot) {
    KGUI& plain = Make<KGUI>("Plain");
    bool called = false;
    plain.Close([&] { called = true; });
    EXPECT_FALSE(plain.IsLoaded());
    Frames(1);
    EXPECT_TRUE(plain.IsLoaded());
    EXPECT_FALSE(called) << "the base never calls the callBack of Close";
}

TEST_F(ControlBaseTest, ControlsThatNeedParametersRefuseThePlainLoad) {
    KSprite& sprite = Make<KSprite>("Flag");
    // The inner catch checks the message and throws again, so that the outer macro can check the
    // type.
    EXPECT_THROW(
        {
            try {
                sprite.Load();
            } catch (const platform::NotSupportedError& error) {
                EXPECT_STREQ(error.what(), "Flag: Loading KSprite without parameters doesn't supported!");
                throw;
            }
        },
        platform::NotSupportedError);
    KMesh& mesh = Make<KMesh>("Back");
    try {
        mesh.Load();
        ADD_FAILURE() << "KMesh loaded without parameters";
    } catch (const platform::NotSupportedError& error) {
        EXPECT_STREQ(error.what(), "Loading KMesh without parameters doesn't supported!");
    }
    try {
        sprite.SetSize({10, 10});
        ADD_FAILURE() << "KSprite took a size";
    } catch (const platform::NotImplementedError& error) {
        EXPECT_STREQ(error.what(), "You can not set a KSprite size!");
    }

    // Left to the start handler, the failure reaches the log and the sprite stays unbuilt.
    platform::LogCapture log;
    KSprite& unloaded = Make<KSprite>("Icon");
    Frames(1);
    EXPECT_FALSE(unloaded.IsLoaded());
    ASSERT_FALSE(log.Entries().empty());
    bool named = false;
    for (const auto& entry : log.Entries()) {
        // Looks through the entries one by one, as the message need not be the first.
        named = named || entry.message.find("Icon: Loading KSprite without parameters") != std::string::npos;
    }
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace Alpha::test
