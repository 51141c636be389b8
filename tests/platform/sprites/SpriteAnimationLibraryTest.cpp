/*
 * Parses clip lists from JSON text and looks the clips up by name. Good text must yield every
 * field or its default, and bad text must yield no library and a filled-in error.
 */
#include "platform/sprites/SpriteAnimationLibrary.hpp"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(SpriteAnimationLibraryTest, ClipsAreReadWithTheirDefaults) {
    std::string error;
    const auto library = SpriteAnimationLibrary::Parse(
        R"({"clips": [{"name": "Reflect", "fps": 24, "wrap": "Once", "frames": ["A", "B"]},
                      {"name": "Idle", "frames": ["C"]}]})",
        error);
    ASSERT_TRUE(library) << error;
    const SpriteAnimationClip* reflect = library->FindClip("Reflect");
    ASSERT_NE(reflect, nullptr);
    EXPECT_EQ(reflect->frames, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(reflect->fps, 24.0f);
    EXPECT_EQ(reflect->wrapMode, SpriteAnimationClip::WrapMode::Once);
    const SpriteAnimationClip* idle = library->FindClip("Idle");
    ASSERT_NE(idle, nullptr);
    // "Idle" gives neither fps nor wrap, so it gets 30 and Loop.
    EXPECT_EQ(idle->fps, 30.0f);
    EXPECT_EQ(idle->wrapMode, SpriteAnimationClip::WrapMode::Loop);
    EXPECT_EQ(library->FindClip("Other"), nullptr);
}

TEST(SpriteAnimationLibraryTest, BadTextIsRefusedWithAReason) {
    // After the first text come an array at the top level, a clip without a name, a frame that is
    // not a string, a zero fps and an unknown wrap mode.
    for (const char* text : {"", "[]", R"({"clips": [{"frames": []}]})", R"({"clips": [{"name": "X", "frames": [1]}]})",
                             R"({"clips": [{"name": "X", "frames": [], "fps": 0}]})",
                             R"({"clips": [{"name": "X", "frames": [], "wrap": "Twice"}]})"}) {
        std::string error;
        EXPECT_FALSE(SpriteAnimationLibrary::Parse(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
}  // namespace platform
