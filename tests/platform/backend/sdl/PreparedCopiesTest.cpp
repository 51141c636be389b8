#include "platform/backend/sdl/PreparedCopies.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace platform {
namespace {

// Stand-ins for SDL textures: only their addresses are handled.
SDL_Texture* Fake(std::uintptr_t n) {
    return reinterpret_cast<SDL_Texture*>(n * 16);
}

PreparedCopies::Key KeyOf(std::uint64_t texture, int width, int height) {
    return {texture, 1, {0, 0, 8, 8}, width, height, {255, 255, 255, 255}, true, {}};
}

// A copy is made on its second showing and handed back while it is drawn frame after frame;
// one not drawn for a whole frame, or whose texture has gone, is let go of; copies beyond
// the budget are not made, and the copies kept first stay.
TEST(PreparedCopiesTest, ACopyIsKeptFromItsSecondShowingWhileDrawnAndWithinTheBudget) {
    std::vector<SDL_Texture*> destroyed;
    std::uintptr_t made = 0;
    const auto make = [&] { return Fake(++made); };
    {
        PreparedCopies copies([&](SDL_Texture* t) { destroyed.push_back(t); });
        const auto sea = KeyOf(1, 100, 100);
        const auto panel = KeyOf(2, 50, 100);
        const auto veil = KeyOf(3, 100, 50);
        constexpr std::int64_t Budget = 15000;

        EXPECT_EQ(copies.Find(sea, Budget, make), nullptr);
        copies.EndFrame();
        EXPECT_EQ(copies.Find(sea, Budget, make), Fake(1));
        EXPECT_EQ(copies.Find(panel, Budget, make), nullptr);
        EXPECT_EQ(copies.Find(panel, Budget, make), Fake(2));
        // The veil would go beyond the budget: the sea and the panel stay, the veil is not made.
        EXPECT_EQ(copies.Find(veil, Budget, make), nullptr);
        EXPECT_EQ(copies.Find(veil, Budget, make), nullptr);
        EXPECT_EQ(copies.KeptPixels(), 15000);
        copies.EndFrame();
        // The panel is not drawn in this frame: it goes at its end, and then the veil fits.
        EXPECT_EQ(copies.Find(sea, Budget, make), Fake(1));
        EXPECT_EQ(copies.Find(veil, Budget, make), nullptr);
        copies.EndFrame();
        EXPECT_EQ(destroyed, std::vector<SDL_Texture*>{Fake(2)});
        EXPECT_EQ(copies.Find(sea, Budget, make), Fake(1));
        EXPECT_EQ(copies.Find(veil, Budget, make), Fake(3));
        copies.Forget([](std::uint64_t texture) { return texture == 1; });
        EXPECT_EQ(destroyed, (std::vector<SDL_Texture*>{Fake(2), Fake(1)}));
        // A copy that cannot be made is asked for again at its next showing.
        const auto lost = KeyOf(4, 10, 10);
        EXPECT_EQ(copies.Find(lost, Budget, [] { return nullptr; }), nullptr);
        EXPECT_EQ(copies.Find(lost, Budget, [] { return nullptr; }), nullptr);
        EXPECT_EQ(copies.Find(lost, Budget, make), Fake(4));
    }
    // The rest go with it.
    EXPECT_EQ(destroyed.size(), 4u);
}

}  // namespace
}  // namespace platform
