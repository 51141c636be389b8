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

// What making a copy costs a pixel: a plain stretch, and a tinted copy.
constexpr int Plain = 1;
constexpr int Tinted = 4;

PreparedCopies::Key KeyOf(std::uint64_t texture, int width, int height) {
    return {texture, 1, {0, 0, 8, 8}, width, height, {255, 255, 255, 255}, true, {}, {}};
}

// A copy is made on its showing in a second frame and handed back while it is drawn; one
// whose texture has gone is let go of; copies beyond the budget are not made, the copies
// drawn in the frame or the last stay, and one drawn in neither gives way to a new one.
TEST(PreparedCopiesTest, ACopyIsKeptFromItsShowingInASecondFrameWhileDrawnAndWithinTheBudget) {
    std::vector<SDL_Texture*> destroyed;
    std::uintptr_t made = 0;
    const auto make = [&] { return Fake(++made); };
    {
        PreparedCopies copies([&](SDL_Texture* t) { destroyed.push_back(t); });
        const auto sea = KeyOf(1, 100, 100);
        const auto panel = KeyOf(2, 50, 100);
        const auto veil = KeyOf(3, 100, 50);
        constexpr std::int64_t Budget = 15000;

        EXPECT_EQ(copies.Find(sea, Budget, Plain, make), nullptr);
        EXPECT_EQ(copies.Find(panel, Budget, Plain, make), nullptr);
        EXPECT_EQ(copies.Find(veil, Budget, Plain, make), nullptr);
        copies.EndFrame();
        EXPECT_EQ(copies.Find(sea, Budget, Plain, make), Fake(1));
        EXPECT_EQ(copies.Find(panel, Budget, Plain, make), Fake(2));
        // The veil would go beyond the budget: the sea and the panel stay, the veil is not made.
        EXPECT_EQ(copies.Find(veil, Budget, Plain, make), nullptr);
        EXPECT_EQ(copies.KeptPixels(), 15000);
        copies.EndFrame();
        // The panel, not drawn in this frame, was in the last: it stays, the veil is not made.
        EXPECT_EQ(copies.Find(sea, Budget, Plain, make), Fake(1));
        EXPECT_EQ(copies.Find(veil, Budget, Plain, make), nullptr);
        copies.EndFrame();
        // Nor in this one: the veil takes its room.
        EXPECT_EQ(copies.Find(sea, Budget, Plain, make), Fake(1));
        EXPECT_EQ(copies.Find(veil, Budget, Plain, make), Fake(3));
        EXPECT_EQ(destroyed, std::vector<SDL_Texture*>{Fake(2)});
        copies.EndFrame();
        EXPECT_EQ(copies.Find(sea, Budget, Plain, make), Fake(1));
        EXPECT_EQ(copies.Find(veil, Budget, Plain, make), Fake(3));
        copies.Forget([](std::uint64_t texture) { return texture == 1; });
        EXPECT_EQ(destroyed, (std::vector<SDL_Texture*>{Fake(2), Fake(1)}));
        // A copy that cannot be made is asked for again at its next showing.
        const auto lost = KeyOf(4, 10, 10);
        EXPECT_EQ(copies.Find(lost, Budget, Plain, [] { return nullptr; }), nullptr);
        copies.EndFrame();
        EXPECT_EQ(copies.Find(lost, Budget, Plain, [] { return nullptr; }), nullptr);
        copies.EndFrame();
        EXPECT_EQ(copies.Find(lost, Budget, Plain, make), Fake(4));
    }
    // The rest go with it.
    EXPECT_EQ(destroyed.size(), 4u);
}

// Frames drawn whole, alike, want more copies than the budget holds. A copy worth more (its
// cost a pixel times its showings in a frame) takes the room of those worth less, even of
// one drawn earlier in the frame; one worth no more than those kept is made for each drawing,
// so the kept set stays as it is and nothing is made again frame after frame.
TEST(PreparedCopiesTest, FramesDrawnWholeAgainKeepTheCopiesWorthMostAndMakeNoneAgain) {
    std::vector<SDL_Texture*> destroyed;
    std::uintptr_t made = 0;
    const auto make = [&] { return Fake(++made); };
    PreparedCopies copies([&](SDL_Texture* t) { destroyed.push_back(t); });
    const auto sky = KeyOf(1, 100, 100);
    const auto sea = KeyOf(2, 100, 100);
    const auto banner = KeyOf(3, 100, 100);
    const auto button = KeyOf(4, 50, 100);
    constexpr std::int64_t Budget = 20000;
    // One frame drawn whole: the button three times, the banner tinted; what each drawing got.
    const auto frame = [&] {
        std::vector<SDL_Texture*> got{copies.Find(sky, Budget, Plain, make), copies.Find(sea, Budget, Plain, make),
                                      copies.Find(banner, Budget, Tinted, make)};
        for (int i = 0; i < 3; ++i) {
            got.push_back(copies.Find(button, Budget, Plain, make));
        }
        copies.EndFrame();
        return got;
    };

    // The button is made at its second showing.
    EXPECT_EQ(frame(), (std::vector<SDL_Texture*>{nullptr, nullptr, nullptr, nullptr, Fake(1), Fake(1)}));
    // The sky fits; the sea would not, beside the sky and the button (worth three times
    // as much); the banner (worth four times) takes the sky's room.
    EXPECT_EQ(frame(), (std::vector<SDL_Texture*>{Fake(2), nullptr, Fake(3), Fake(1), Fake(1), Fake(1)}));
    EXPECT_EQ(destroyed, std::vector<SDL_Texture*>{Fake(2)});
    for (int again = 0; again < 5; ++again) {
        EXPECT_EQ(frame(), (std::vector<SDL_Texture*>{nullptr, nullptr, Fake(3), Fake(1), Fake(1), Fake(1)}))
            << again;
    }
    EXPECT_EQ(made, 3u);
    EXPECT_EQ(copies.KeptPixels(), 15000);
}

// Ten alike cards, new in every frame (turning), drawn over a backdrop: each frame's card is
// made at its second showing in the room of the last frame's, which came before where this
// frame has come to and so is not drawn again in it; the backdrop stays.
TEST(PreparedCopiesTest, ACopyOfTheLastFrameThatThisFrameHasPassedGivesWay) {
    std::vector<SDL_Texture*> destroyed;
    std::uintptr_t made = 0;
    const auto make = [&] { return Fake(++made); };
    PreparedCopies copies([&](SDL_Texture* t) { destroyed.push_back(t); });
    const auto backdrop = KeyOf(1, 100, 100);
    constexpr std::int64_t Budget = 15000;

    for (std::uint64_t frame = 0; frame < 5; ++frame) {
        const SDL_Texture* shown = copies.Find(backdrop, Budget, Plain, make);
        EXPECT_EQ(shown, frame == 0 ? nullptr : Fake(2)) << frame;
        const auto card = KeyOf(10 + frame, 50, 100);
        EXPECT_EQ(copies.Find(card, Budget, Plain, make), nullptr) << frame;
        const SDL_Texture* first = copies.Find(card, Budget, Plain, make);
        EXPECT_NE(first, nullptr) << frame;
        for (int i = 2; i < 10; ++i) {
            EXPECT_EQ(copies.Find(card, Budget, Plain, make), first) << frame;
        }
        copies.EndFrame();
    }
    // The backdrop made once, in the second frame; each card once, the last kept.
    EXPECT_EQ(made, 6u);
    EXPECT_EQ(destroyed, (std::vector<SDL_Texture*>{Fake(1), Fake(3), Fake(4), Fake(5)}));
    EXPECT_EQ(copies.KeptPixels(), 15000);
}

// A frame drawn again after the screen was read (a screenshot, then the screen without its
// text, read, then as the player sees it) shows a copy seen before the read no more, however
// often it draws it (once in each rectangle of a frame drawn in part): it is made when a
// later frame draws it again. A copy repeated within the drawing that first shows it is made
// then.
TEST(PreparedCopiesTest, AFrameDrawnAgainAfterTheScreenWasReadDoesNotShowItsCopiesAgain) {
    std::uintptr_t made = 0;
    const auto make = [&] { return Fake(++made); };
    PreparedCopies copies([](SDL_Texture*) {});
    const auto backdrop = KeyOf(1, 640, 1136);
    const auto card = KeyOf(2, 100, 150);
    constexpr std::int64_t Budget = 4 * 640 * 1136;

    for (int drawing = 0; drawing < 3; ++drawing) {
        EXPECT_EQ(copies.Find(backdrop, Budget, Plain, make), nullptr) << drawing;
        copies.NoteRead();
    }
    // Drawn in part after the last read, in two rectangles.
    EXPECT_EQ(copies.Find(backdrop, Budget, Plain, make), nullptr);
    EXPECT_EQ(copies.Find(backdrop, Budget, Plain, make), nullptr);
    EXPECT_EQ(made, 0u);
    EXPECT_EQ(copies.KeptPixels(), 0);
    // Ten alike cards in the drawing after the reads: the second is made.
    EXPECT_EQ(copies.Find(card, Budget, Plain, make), nullptr);
    EXPECT_EQ(copies.Find(card, Budget, Plain, make), Fake(1));
    copies.EndFrame();
    EXPECT_EQ(copies.Find(backdrop, Budget, Plain, make), Fake(2));
    copies.NoteRead();
    EXPECT_EQ(copies.Find(backdrop, Budget, Plain, make), Fake(2));
    EXPECT_EQ(copies.Find(card, Budget, Plain, make), Fake(1));
    EXPECT_EQ(made, 2u);
    // Drawn again with nothing read between (a still screen drawn over and over), a copy is
    // made at its second showing, in the same frame.
    const auto veil = KeyOf(3, 50, 50);
    EXPECT_EQ(copies.Find(veil, Budget, Plain, make), nullptr);
    EXPECT_EQ(copies.Find(veil, Budget, Plain, make), Fake(3));
}

// Frames drawn only where they changed leave out the copies elsewhere: a copy, and the note
// of one seen once, stay while drawn in one of the last KeepFrames frames.
TEST(PreparedCopiesTest, ACopyOutlivesFramesThatDoNotDrawItWhileDrawnWithinKeepFrames) {
    std::vector<SDL_Texture*> destroyed;
    std::uintptr_t made = 0;
    const auto make = [&] { return Fake(++made); };
    PreparedCopies copies([&](SDL_Texture* t) { destroyed.push_back(t); });
    const auto button = KeyOf(1, 100, 100);
    const auto logo = KeyOf(2, 100, 100);
    constexpr std::int64_t Budget = 100000;
    const auto frames = [&](std::uint64_t count) {
        for (std::uint64_t i = 0; i < count; ++i) {
            copies.EndFrame();
        }
    };
    constexpr std::uint64_t Keep = PreparedCopies::KeepFrames;

    EXPECT_EQ(copies.Find(button, Budget, Plain, make), nullptr);
    EXPECT_EQ(copies.Find(logo, Budget, Plain, make), nullptr);
    frames(Keep);
    // Both notes are within reach: the button is made at this showing; the logo's note goes
    // at the end of this frame.
    EXPECT_EQ(copies.Find(button, Budget, Plain, make), Fake(1));
    frames(1);
    EXPECT_EQ(copies.Find(logo, Budget, Plain, make), nullptr);
    frames(Keep - 2);
    EXPECT_EQ(copies.Find(button, Budget, Plain, make), Fake(1));
    // Kept through its own frame and Keep - 1 more without it; gone after one more.
    frames(Keep);
    EXPECT_EQ(destroyed, std::vector<SDL_Texture*>{});
    frames(1);
    EXPECT_EQ(destroyed, std::vector<SDL_Texture*>{Fake(1)});
    EXPECT_EQ(copies.Find(button, Budget, Plain, make), nullptr);
    EXPECT_EQ(made, 1u);
}

// Asking only whether a copy is kept neither notes it as seen nor makes it, and keeps a kept
// one as drawn in this frame.
TEST(PreparedCopiesTest, AskingWhetherACopyIsKeptLeavesTheRestAsItWas) {
    std::uintptr_t made = 0;
    const auto make = [&] { return Fake(++made); };
    PreparedCopies copies([](SDL_Texture*) {});
    const auto flames = KeyOf(1, 100, 50);
    constexpr std::int64_t Budget = 100000;

    EXPECT_EQ(copies.Kept(flames), nullptr);
    EXPECT_EQ(copies.Find(flames, Budget, Plain, make), nullptr);
    EXPECT_EQ(copies.Kept(flames), nullptr);
    copies.EndFrame();
    EXPECT_EQ(copies.Kept(flames), nullptr);
    EXPECT_EQ(copies.Find(flames, Budget, Plain, make), Fake(1));
    for (std::uint64_t frame = 0; frame < PreparedCopies::KeepFrames + 1; ++frame) {
        copies.EndFrame();
        EXPECT_EQ(copies.Kept(flames), Fake(1)) << frame;
    }
    EXPECT_EQ(made, 1u);
}

}  // namespace
}  // namespace platform
