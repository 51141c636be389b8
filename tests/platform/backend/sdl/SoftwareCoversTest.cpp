#include "platform/backend/sdl/SdlRenderDevice.hpp"
#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Texture.hpp"
#include "tests/platform/backend/sdl/SoftwareDrawingTestSupport.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace platform::test {
namespace {

// A change made to what the covers are asked of, named for the failure's message.
struct Step {
    const char* what;
    std::function<void()> change;
};

// The covers as items and areas, to compare two devices' answers.
std::vector<std::pair<int, RectInt>> CoverItems(const std::vector<RenderDevice::ItemCover>& covers) {
    std::vector<std::pair<int, RectInt>> found;
    for (const RenderDevice::ItemCover& cover : covers) {
        found.emplace_back(cover.item, cover.area);
    }
    return found;
}

// The list names its large opaque quads as drawing it leaves them: one wholly under a later
// one is not named; a small one, a see-through one and one off the screen are not either.
TEST(SoftwareCoversTest, TheListNamesTheLargeOpaqueQuadsNoLaterOneHides) {
    SdlSession sdl;
    const Color32 green{0, 120, 0, 255};
    DrawList list;
    AddQuad(list, nullptr, Corners(0.0f, 0.0f, 64.0f, 32.0f, 0.0f, 0.0f, 1.0f, 1.0f, green));
    AddQuad(list, nullptr, Corners(8.0f, 40.0f, 24.0f, 56.0f, 0.0f, 0.0f, 1.0f, 1.0f, green));
    AddQuad(list, nullptr, Corners(40.0f, 40.0f, 42.0f, 42.0f, 0.0f, 0.0f, 1.0f, 1.0f, green));
    AddQuad(list, nullptr, Corners(32.0f, 36.0f, 64.0f, 64.0f, 0.0f, 0.0f, 1.0f, 1.0f, {0, 0, 0, 200}));
    AddQuad(list, nullptr, Corners(70.0f, 0.0f, 90.0f, 20.0f, 0.0f, 0.0f, 1.0f, 1.0f, green));
    AddQuad(list, nullptr, Corners(4.0f, 36.0f, 28.0f, 60.0f, 0.0f, 0.0f, 1.0f, 1.0f, green));
    SdlSurfaceTarget target(64, 64);
    EXPECT_EQ(target.Device().Occluders(list), (std::vector<RectInt>{{4, 36, 24, 24}, {0, 0, 64, 32}}));
}

// A list's covers are asked for more than once a frame (as the cameras are laid out, then
// as the frame is compared with the last), and again in the frames after: after a change to
// the list, to the clip or to a texture's texels, in the same frame or in a later one, they
// are those a device that never saw the list finds, and a copy of the list has the same.
TEST(SoftwareCoversTest, TheCoversAskedForAgainAreThoseOfTheListAsItStandsThen) {
    SdlSession sdl;
    const Color32 green{0, 120, 0, 255};
    Texture card(2, 2);
    card.Fill({1.0f, 1.0f, 1.0f, 1.0f});
    DrawList list;
    AddQuad(list, &card, Corners(0.0f, 0.0f, 64.0f, 32.0f));
    SdlSurfaceTarget asked(64, 64);
    std::optional<RectInt> clip;
    const Step steps[] = {
        {"as built", [] {}},
        {"a quad added", [&] { AddQuad(list, nullptr, Corners(8.0f, 40.0f, 40.0f, 60.0f, 0.0f, 0.0f, 1.0f, 1.0f, green)); }},
        {"built again otherwise",
         [&] {
             list.Clear();
             AddQuad(list, nullptr, Corners(0.0f, 8.0f, 48.0f, 40.0f, 0.0f, 0.0f, 1.0f, 1.0f, green));
             AddQuad(list, &card, Corners(40.0f, 0.0f, 64.0f, 64.0f));
         }},
        {"the clip cut", [&] { clip = RectInt{0, 0, 56, 64}; }},
        {"the card's texels see-through",
         [&] {
             card.Fill({1.0f, 1.0f, 1.0f, 0.5f});
             card.Apply();
         }},
        {"shown, and the card's texels opaque again",
         [&] {
             asked.Device().Present();
             card.Fill({1.0f, 1.0f, 1.0f, 1.0f});
             card.Apply();
         }},
    };
    std::vector<RectInt> before;
    for (const Step& step : steps) {
        step.change();
        asked.Device().SetClip(clip);
        SdlSurfaceTarget fresh(64, 64);
        fresh.Device().SetClip(clip);
        const std::vector<RectInt> covers = asked.Device().Occluders(list);
        EXPECT_EQ(covers, fresh.Device().Occluders(list)) << step.what;
        EXPECT_EQ(CoverItems(asked.Device().ItemOccluders(list)), CoverItems(fresh.Device().ItemOccluders(list))) << step.what;
        EXPECT_NE(covers, before) << step.what << ": the step shows nothing";
        before = covers;
    }
    const DrawList copy = list;
    EXPECT_EQ(asked.Device().Occluders(copy), before);
}

// A list built again item by item over itself keeps its leading items, and the items after
// one that moved in place; the covers asked for then, where the first item not alike stands
// first, amid a batch, last, before and after batches that stay, or where items come or go
// (and where a texture of an item kept changes), are those a device that never saw the list
// finds.
TEST(SoftwareCoversTest, TheCoversOfAListBuiltAgainOverItselfAreThoseOfTheListAsItStands) {
    SdlSession sdl;
    Texture card(2, 2);
    card.Fill({1.0f, 1.0f, 1.0f, 1.0f});
    struct Piece {
        const Texture* texture;
        float x0, y0, x1, y1;
    };
    // Untextured, two cards in one batch, untextured, a card.
    std::vector<Piece> pieces{{nullptr, 0.0f, 0.0f, 64.0f, 16.0f},
                              {&card, 0.0f, 16.0f, 32.0f, 32.0f},
                              {&card, 32.0f, 16.0f, 64.0f, 32.0f},
                              {nullptr, 0.0f, 32.0f, 64.0f, 48.0f},
                              {&card, 0.0f, 48.0f, 64.0f, 64.0f}};
    const Step steps[] = {
        {"as built", [] {}},
        {"the first item changed", [&] { pieces[0].x1 = 48.0f; }},
        {"an item amid a batch changed", [&] { pieces[2].x1 = 56.0f; }},
        {"the last item changed", [&] { pieces[4].x1 = 40.0f; }},
        {"the first and the last item changed, those between as they were",
         [&] {
             pieces[0].x1 = 56.0f;
             pieces[4].x0 = 8.0f;
         }},
        {"an item between batches that stay changed", [&] { pieces[3].x1 = 40.0f; }},
        {"an item added", [&] { pieces.push_back({nullptr, 40.0f, 0.0f, 64.0f, 64.0f}); }},
        {"items removed", [&] { pieces.resize(3); }},
        {"an untextured item in a card's place, and one more",
         [&] {
             pieces[2].texture = nullptr;
             pieces.push_back({nullptr, 0.0f, 32.0f, 64.0f, 48.0f});
         }},
        {"a kept item's texels see-through, and the last item changed",
         [&] {
             card.Fill({1.0f, 1.0f, 1.0f, 0.5f});
             card.Apply();
             pieces[3].x1 = 48.0f;
         }},
    };
    const Color32 green{0, 120, 0, 255};
    SdlSurfaceTarget asked(64, 64);
    DrawList list;
    std::vector<std::pair<int, RectInt>> before;
    for (const Step& step : steps) {
        step.change();
        DrawList built;
        for (const Piece& piece : pieces) {
            AddQuad(built, piece.texture,
                    Corners(piece.x0, piece.y0, piece.x1, piece.y1, 0.0f, 0.0f, 1.0f, 1.0f,
                            piece.texture != nullptr ? White : green));
            built.EndItem();
        }
        for (int item = 0; item < built.ItemCount(); ++item) {
            list.PutItem(item, built, item);
        }
        list.KeepItems(built.ItemCount());
        SdlSurfaceTarget fresh(64, 64);
        const auto covers = CoverItems(asked.Device().ItemOccluders(list));
        EXPECT_EQ(covers, CoverItems(fresh.Device().ItemOccluders(list))) << step.what;
        EXPECT_EQ(asked.Device().Occluders(list), fresh.Device().Occluders(list)) << step.what;
        EXPECT_NE(covers, before) << step.what << ": the step shows nothing";
        before = covers;
        asked.Device().Present();
    }
}

// Of a card whose rim is see-through, the opaque middle its copies paint over is worked out
// once for each picture, part of it and size and kept: a device asked again and again, as the
// copies move, take other parts or sizes of it, and as its texels change (and come back as
// they were), names the covers a device that never saw the list finds.
TEST(SoftwareCoversTest, TheOpaqueMiddlesOfCopiesAskedForAgainAreThoseOfTheListAsItStands) {
    SdlSession sdl;
    Texture card(64, 64);
    const auto rimmed = [&card](int rim) {
        card.Fill({1.0f, 1.0f, 1.0f, 1.0f});
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                if (x < rim || y < rim || x >= 64 - rim || y >= 64 - rim) {
                    card.SetPixel(x, y, {1.0f, 1.0f, 1.0f, 0.5f});
                }
            }
        }
        card.Apply();
    };
    rimmed(3);
    struct Quad {
        float x0, y0, x1, y1, u0, v0, u1, v1;
    };
    std::vector<Quad> quads{{0.0f, 0.0f, 48.0f, 48.0f, 0.0f, 0.0f, 1.0f, 1.0f}};
    std::optional<RectInt> clip;
    const Step steps[] = {
        {"as built", [] {}},
        {"moved", [&] { quads[0] = {8.0f, 12.0f, 56.0f, 60.0f, 0.0f, 0.0f, 1.0f, 1.0f}; }},
        {"moved back", [&] { quads[0] = {0.0f, 0.0f, 48.0f, 48.0f, 0.0f, 0.0f, 1.0f, 1.0f}; }},
        {"a wider rim", [&] { rimmed(9); }},
        {"the rim as it was", [&] { rimmed(3); }},
        {"its left half", [&] { quads[0] = {0.0f, 0.0f, 32.0f, 64.0f, 0.0f, 0.0f, 0.5f, 1.0f}; }},
        {"a second copy, smaller", [&] { quads.push_back({32.0f, 16.0f, 64.0f, 48.0f, 0.0f, 0.0f, 1.0f, 1.0f}); }},
        {"the clip cut through them", [&] { clip = RectInt{0, 0, 48, 56}; }},
        {"the clip gone", [&] { clip.reset(); }},
    };
    SdlSurfaceTarget asked(64, 64);
    std::vector<std::pair<int, RectInt>> before;
    for (const Step& step : steps) {
        step.change();
        DrawList list;
        for (const Quad& q : quads) {
            AddQuad(list, &card, Corners(q.x0, q.y0, q.x1, q.y1, q.u0, q.v0, q.u1, q.v1));
            list.EndItem();
        }
        asked.Device().SetClip(clip);
        SdlSurfaceTarget fresh(64, 64);
        fresh.Device().SetClip(clip);
        const auto covers = CoverItems(asked.Device().ItemOccluders(list));
        EXPECT_EQ(covers, CoverItems(fresh.Device().ItemOccluders(list))) << step.what;
        EXPECT_EQ(asked.Device().Occluders(list), fresh.Device().Occluders(list)) << step.what;
        EXPECT_FALSE(covers.empty()) << step.what << ": no opaque middle found";
        EXPECT_NE(covers, before) << step.what << ": the step shows nothing";
        before = covers;
        asked.Device().Present();
    }
}

}  // namespace
}  // namespace platform::test
