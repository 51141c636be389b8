#include "platform/render/DrawList.hpp"

#include "platform/render/Texture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Items of one triangle each, every item with its own texture, so that the list holds as
// many batches as items; `shift` moves one item's corner, `swapped` turns one item's indices
// about (the same corners, another triangle order).
struct ListBuilder {
    ListBuilder() {
        for (auto& texture : owned) {
            texture = std::make_unique<Texture>(1, 1);
        }
        for (std::size_t i = 0; i < owned.size(); ++i) {
            textures[i] = owned[i].get();
        }
    }

    std::array<std::unique_ptr<Texture>, 12> owned;
    std::array<const Texture*, 12> textures{};

    DrawList Build(int items, int leading, int changed = -1, float shift = 0.0f, bool swapped = false,
                   int retextured = -1) {
        DrawList list;
        // Items ahead of the others move every later item's vertices along the list.
        for (int i = 0; i < leading; ++i) {
            Add(list, nullptr, 1000.0f + static_cast<float>(i), false);
        }
        for (int i = 0; i < items; ++i) {
            const Texture* texture = textures[static_cast<std::size_t>(i == retextured ? (i + 1) % items : i)];
            Add(list, texture, static_cast<float>(i) + (i == changed ? shift : 0.0f), i == changed && swapped);
        }
        return list;
    }

    static void Add(DrawList& list, const Texture* texture, float x, bool swapped) {
        const Color32 white{255, 255, 255, 255};
        const std::array<RenderVertex, 3> corners{
            RenderVertex{x, 0.0f, white, 0.0f, 0.0f}, RenderVertex{x + 1.0f, 0.0f, white, 1.0f, 0.0f},
            RenderVertex{x, 1.0f, white, 0.0f, 1.0f}};
        const int base = list.AddVertices(corners);
        const std::array<int, 3> order = swapped ? std::array{0, 2, 1} : std::array{0, 1, 2};
        list.AddTriangles(texture, base, order);
        list.EndItem();
    }
};

// An item is compared with another wherever each stands in its list: its vertices, its
// triangles counted from its first vertex, and its textures, however many batches come
// before it in either list.
TEST(DrawListTest, AnItemIsTheSameAsAnotherByItsOwnVerticesTrianglesAndTexturesWhereverItStands) {
    ListBuilder lists;
    const DrawList base = lists.Build(12, 0);
    struct Case {
        const char* what;
        int leading;
        int changed;
        float shift;
        bool swapped;
        int retextured;
        bool same;
    };
    const Case cases[] = {
        {"alike, where it stood", 0, -1, 0.0f, false, -1, true},
        {"alike, further down the other list", 3, -1, 0.0f, false, -1, true},
        {"a corner moved, where it stood", 0, 9, 0.25f, false, -1, false},
        {"a corner moved, further down", 3, 9, 0.25f, false, -1, false},
        {"its triangle's corners in another order, where it stood", 0, 9, 0.0f, true, -1, false},
        {"its triangle's corners in another order, further down", 3, 9, 0.0f, true, -1, false},
        {"another texture, where it stood", 0, -1, 0.0f, false, 9, false},
        {"another texture, further down", 3, -1, 0.0f, false, 9, false},
    };
    for (const Case& c : cases) {
        const DrawList other = lists.Build(12, c.leading, c.changed, c.shift, c.swapped, c.retextured);
        for (int item = 0; item < 12; ++item) {
            const bool touched = item == 9;
            EXPECT_EQ(base.SameItem(item, other, item + c.leading), touched ? c.same : true)
                << c.what << ", item " << item;
            EXPECT_EQ(other.SameItem(item + c.leading, base, item), touched ? c.same : true)
                << c.what << ", item " << item << ", asked the other way";
        }
    }
}

// A list built again item by item over what it holds (PutItem, then KeepItems) holds what a
// list built afresh holds, batch for batch, even where its items share a batch (the leading
// ones, untextured); it stays under its stamp only where it comes out the same. One copied
// after the items it holds alike where they stand (CopyAfter) holds the same under the fresh
// one's stamp. The list tells how many leading items it holds as under its stamp before,
// where items were dropped from the first one not alike (not where items were only added).
TEST(DrawListTest, AListBuiltAgainOverItselfHoldsWhatAFreshOneHoldsUnderItsStampWhereAlike) {
    ListBuilder lists;
    struct Shape {
        int items;
        int leading;
        int changed = -1;
        float shift = 0.0f;
        int retextured = -1;
    };
    struct Case {
        const char* what;
        Shape before;
        Shape after;
        bool kept;
        int keptItems;
    };
    const Case cases[] = {
        {"alike", {12, 3}, {12, 3}, true, 15},
        {"an item moved", {12, 3}, {12, 3, 9, 0.25f}, false, 12},
        {"the first item after the leading ones moved", {12, 3}, {12, 3, 0, 0.25f}, false, 3},
        {"an item with another texture", {12, 3}, {12, 3, -1, 0.0f, 9}, false, 12},
        {"items gone from the end", {12, 3}, {9, 3}, false, 12},
        {"items come at the end", {9, 3}, {12, 3}, false, 0},
        {"a leading item gone, within their batch", {12, 3}, {12, 2}, false, 2},
        {"a leading item come, into their batch", {12, 2}, {12, 3}, false, 2},
        {"all gone", {12, 3}, {0, 0}, false, 0},
    };
    const auto build = [&](const Shape& shape) {
        return lists.Build(shape.items, shape.leading, shape.changed, shape.shift, false, shape.retextured);
    };
    const auto expectHolds = [](const DrawList& list, const DrawList& fresh, const std::string& what) {
        ASSERT_EQ(list.ItemCount(), fresh.ItemCount()) << what;
        EXPECT_TRUE(list.SameWithin(fresh, 0.001f)) << what;
        ASSERT_EQ(list.Batches().size(), fresh.Batches().size()) << what;
        for (std::size_t b = 0; b < fresh.Batches().size(); ++b) {
            EXPECT_EQ(list.Batches()[b].texture, fresh.Batches()[b].texture) << what << ", batch " << b;
            EXPECT_EQ(list.Batches()[b].firstIndex, fresh.Batches()[b].firstIndex) << what << ", batch " << b;
            EXPECT_EQ(list.Batches()[b].indexCount, fresh.Batches()[b].indexCount) << what << ", batch " << b;
        }
        for (int item = 0; item < fresh.ItemCount(); ++item) {
            EXPECT_TRUE(list.SameItem(item, fresh, item)) << what << ", item " << item;
        }
    };
    for (const Case& c : cases) {
        DrawList list = build(c.before);
        DrawList copied = list;
        const std::uint64_t stamp = list.Stamp();
        const DrawList fresh = build(c.after);
        for (int item = 0; item < fresh.ItemCount(); ++item) {
            list.PutItem(item, fresh, item);
        }
        list.KeepItems(fresh.ItemCount());
        EXPECT_EQ(list.Stamp() == stamp, c.kept) << c.what;
        EXPECT_EQ(list.ItemsKeptSince(stamp), c.keptItems) << c.what;
        expectHolds(list, fresh, c.what);
        int alike = 0;
        while (alike < std::min(copied.ItemCount(), fresh.ItemCount()) && copied.SameItem(alike, fresh, alike)) {
            ++alike;
        }
        copied.CopyAfter(fresh, alike);
        EXPECT_EQ(copied.Stamp(), fresh.Stamp()) << c.what;
        expectHolds(copied, fresh, std::string(c.what) + ", copied after " + std::to_string(alike));
    }
}

TEST(DrawListTest, AnItemFarDownAListOfManyBatchesVisitsItsOwnTexturesInOrder) {
    ListBuilder lists;
    DrawList list = lists.Build(12, 2);
    // One item of two runs: the eleventh texture, then the twelfth.
    const Color32 white{255, 255, 255, 255};
    const std::array<RenderVertex, 3> corners{RenderVertex{0.0f, 0.0f, white, 0.0f, 0.0f},
                                              RenderVertex{1.0f, 0.0f, white, 1.0f, 0.0f},
                                              RenderVertex{0.0f, 1.0f, white, 0.0f, 1.0f}};
    const int base = list.AddVertices(corners);
    const std::array<int, 3> order{0, 1, 2};
    list.AddTriangles(lists.textures[10], base, order);
    list.AddTriangles(lists.textures[11], base, order);
    list.EndItem();
    const auto visited = [&](int item) {
        std::vector<const Texture*> textures;
        list.VisitItemTextures(item, [&](const Texture* texture) { textures.push_back(texture); });
        return textures;
    };
    EXPECT_EQ(visited(0), std::vector<const Texture*>{nullptr});
    for (int item = 2; item < 14; ++item) {
        EXPECT_EQ(visited(item), std::vector<const Texture*>{lists.textures[static_cast<std::size_t>(item - 2)]})
            << "item " << item;
    }
    EXPECT_EQ(visited(14), (std::vector<const Texture*>{lists.textures[10], lists.textures[11]}));
}

// Lists are the same within a shift where every vertex lies less than it off its place along
// each axis and all else is alike; a copy bit for bit is the same even where a vertex is not
// a number, which no shift holds.
TEST(DrawListTest, ListsAreTheSameWithinAShiftOrAsCopiesBitForBit) {
    ListBuilder lists;
    const DrawList base = lists.Build(4, 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto at = [](float x) {
        DrawList list;
        ListBuilder::Add(list, nullptr, x, false);
        return list;
    };
    struct Case {
        const char* what;
        DrawList other;
        DrawList list;
        bool same;
    };
    const Case cases[] = {
        {"a copy", base, base, true},
        {"a corner off by less than the shift", base, lists.Build(4, 0, 2, 0.25f), true},
        {"a corner off by the shift", base, lists.Build(4, 0, 2, 0.5f), false},
        {"a corner at -0 against one at 0", at(0.0f), at(-0.0f), true},
        {"its triangle's corners in another order", base, lists.Build(4, 0, 2, 0.0f, true), false},
        {"another texture", base, lists.Build(4, 0, -1, 0.0f, false, 2), false},
        {"one item fewer", base, lists.Build(3, 0), false},
        {"a corner not a number, copied", lists.Build(4, 0, 1, nan), lists.Build(4, 0, 1, nan), true},
        {"a corner not a number against a number", base, lists.Build(4, 0, 1, nan), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.list.SameWithin(c.other, 0.5f), c.same) << c.what;
    }
}

// A stamp stands for what the list holds: the list moved to takes the original's (it holds
// what that held), and the one moved from, left empty, a stamp of its own.
// Room made for what comes in runs holds it all where it was first put, over what the list
// held already: the list is not moved on as it fills.
TEST(DrawListTest, RoomReservedHoldsWhatIsAddedInRunsWithoutMovingTheList) {
    DrawList list;
    const RenderVertex corner{};
    const std::array<RenderVertex, 3> run{corner, corner, corner};
    const std::array<int, 3> indices{0, 1, 2};
    list.AddTriangles(nullptr, list.AddVertices(run), indices);
    list.Reserve(3 * 100, 3 * 100);
    const RenderVertex* vertices = list.Vertices().data();
    const int* firstIndex = list.Indices().data();
    for (int i = 0; i < 100; ++i) {
        list.AddTriangles(nullptr, list.AddVertices(run), indices);
    }
    EXPECT_EQ(list.Vertices().data(), vertices);
    EXPECT_EQ(list.Indices().data(), firstIndex);
    EXPECT_EQ(list.TriangleCount(), 101);
    EXPECT_EQ(list.Indices().back(), 3 * 100 + 2);
}

TEST(DrawListTest, AListMovedFromIsLeftEmptyUnderAStampOfItsOwn) {
    ListBuilder lists;
    const std::vector<std::pair<const char*, std::function<DrawList(DrawList&)>>> moves{
        {"constructed", [](DrawList& from) { return DrawList(std::move(from)); }},
        {"assigned", [&](DrawList& from) {
             DrawList to = lists.Build(1, 0);
             to = std::move(from);
             return to;
         }},
    };
    for (const auto& [way, move] : moves) {
        DrawList from = lists.Build(3, 1);
        const DrawList copy = from;
        const std::uint64_t held = from.Stamp();
        const DrawList to = move(from);
        EXPECT_EQ(to.Stamp(), held) << way;
        EXPECT_TRUE(to.SameWithin(copy, 0.5f)) << way;
        EXPECT_EQ(to.ItemCount(), copy.ItemCount()) << way;
        EXPECT_EQ(from.ItemCount(), 0) << way;
        EXPECT_TRUE(from.Vertices().empty() && from.Indices().empty() && from.Batches().empty()) << way;
        EXPECT_NE(from.Stamp(), held) << way;
    }
}

// The list, changed from what it held under `stamp`, holds what `fresh` (its items appended
// again) does: its vertices, triangles, batches and producers, and the items ending where they
// do; its leading `kept` items are told kept since that stamp.
void ExpectChangedAsAppendedAgain(const DrawList& list, const DrawList& fresh, std::uint64_t stamp, int kept) {
    EXPECT_NE(list.Stamp(), stamp);
    EXPECT_EQ(list.ItemsKeptSince(stamp), kept);
    EXPECT_TRUE(list.SameWithin(fresh, 0.001f));
    EXPECT_EQ(list.Producers(), fresh.Producers());
    ASSERT_EQ(list.ItemCount(), fresh.ItemCount());
    for (int item = 0; item < fresh.ItemCount(); ++item) {
        EXPECT_TRUE(std::ranges::equal(list.ItemIndices(item), fresh.ItemIndices(item))) << "item " << item;
    }
}

// An item dropped, wherever it stands (first, last, amid a batch of the items around it, or
// between two items that come to share a batch), leaves the list as the other items appended
// again would: their vertices, triangles, batches and producers; the items before it are
// told kept since the stamp before.
TEST(DrawListTest, AnItemDroppedLeavesWhatTheOthersAppendedAgainHold) {
    ListBuilder lists;
    const Texture* a = lists.textures[0];
    const Texture* b = lists.textures[1];
    // Untextured twice, a, b, a, a, untextured, a.
    const std::vector<const Texture*> textures{nullptr, nullptr, a, b, a, a, nullptr, a};
    DrawList whole;
    for (std::size_t i = 0; i < textures.size(); ++i) {
        const Color32 white{255, 255, 255, 255};
        const auto x = static_cast<float>(i);
        const std::array<RenderVertex, 4> corners{
            RenderVertex{x, 0.0f, white, 0.0f, 0.0f}, RenderVertex{x + 1.0f, 0.0f, white, 1.0f, 0.0f},
            RenderVertex{x + 1.0f, 1.0f, white, 1.0f, 1.0f}, RenderVertex{x, 1.0f, white, 0.0f, 1.0f}};
        const int base = whole.AddVertices(corners);
        whole.AddTriangles(textures[i], base, std::array{0, 1, 2, 0, 2, 3});
        whole.EndItem(100 + i);
    }
    for (int dropped = 0; dropped < whole.ItemCount(); ++dropped) {
        SCOPED_TRACE("item " + std::to_string(dropped) + " dropped");
        DrawList list = whole;
        const std::uint64_t stamp = list.Stamp();
        list.DropItem(dropped);
        DrawList fresh;
        fresh.AppendItems(whole, 0, dropped);
        fresh.AppendItems(whole, dropped + 1, whole.ItemCount());
        ExpectChangedAsAppendedAgain(list, fresh, stamp, dropped);
    }
}

// An item put over one of the same producer, as many vertices and indices and one texture
// is written over in place: the list holds what the items before it, the one put and the
// items after it appended again would, and the items after it keep their stamps; one of
// another size, texture or producer makes the items from it on give way to it. Either way the
// items before it are told kept since the stamp before.
TEST(DrawListTest, AnItemPutOverOneOfItsSizeIsWrittenOverInPlace) {
    ListBuilder lists;
    const Texture* a = lists.textures[0];
    const Texture* b = lists.textures[1];
    const Color32 white{255, 255, 255, 255};
    // A quad (or, with `more`, a quad and a triangle) at x, of the producer given.
    const auto add = [&](DrawList& list, const Texture* texture, float x, std::uint64_t producer, bool more) {
        const std::array<RenderVertex, 4> corners{
            RenderVertex{x, 0.0f, white, 0.0f, 0.0f}, RenderVertex{x + 1.0f, 0.0f, white, 1.0f, 0.0f},
            RenderVertex{x + 1.0f, 1.0f, white, 1.0f, 1.0f}, RenderVertex{x, 1.0f, white, 0.0f, 1.0f}};
        const int base = list.AddVertices(corners);
        list.AddTriangles(texture, base, std::array{0, 1, 2, 0, 2, 3});
        if (more) {
            list.AddTriangles(texture, list.AddVertices(corners), std::array{0, 1, 2});
        }
        list.EndItem(producer);
    };
    // Untextured, a, a, b, untextured, a.
    const std::vector<const Texture*> textures{nullptr, a, a, b, nullptr, a};
    DrawList whole;
    for (std::size_t i = 0; i < textures.size(); ++i) {
        add(whole, textures[i], static_cast<float>(i), 100 + i, false);
    }
    struct Case {
        const char* what;
        const Texture* texture;
        std::uint64_t producer;
        bool more;
        bool inPlace;
    };
    for (int at = 0; at < whole.ItemCount(); ++at) {
        const auto place = static_cast<std::size_t>(at);
        const Case cases[] = {
            {"moved", textures[place], 100 + place, false, true},
            {"of another texture", textures[place] == a ? b : a, 100 + place, false, false},
            {"larger", textures[place], 100 + place, true, false},
            {"of another producer", textures[place], 1, false, false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE("item " + std::to_string(at) + " " + c.what);
            DrawList put;
            add(put, c.texture, 50.0f, c.producer, c.more);
            DrawList list = whole;
            const std::uint64_t stamp = list.Stamp();
            list.PutItem(at, put, 0);
            DrawList fresh;
            fresh.AppendItems(whole, 0, at);
            fresh.AppendItems(put, 0, 1);
            if (c.inPlace) {
                fresh.AppendItems(whole, at + 1, whole.ItemCount());
            }
            ExpectChangedAsAppendedAgain(list, fresh, stamp, at);
            for (int item = 0; item < fresh.ItemCount(); ++item) {
                EXPECT_EQ(list.ItemStamp(item), item == at ? put.ItemStamp(0) : whole.ItemStamp(item))
                    << "item " << item;
            }
        }
    }
}

// Changes in a row with no stamp asked for between them are told as one: the list answers
// for the stamp asked before them however many there are, and for each stamp asked since.
TEST(DrawListTest, ChangesInARowAreToldKeptSinceTheStampAskedBeforeThem) {
    ListBuilder lists;
    DrawList list = lists.Build(10, 0);
    const auto moveItem = [&](int item) {
        DrawList moved;
        const Color32 white{255, 255, 255, 255};
        const auto x = static_cast<float>(item) + 0.5f;
        const std::array<RenderVertex, 3> corners{
            RenderVertex{x, 0.0f, white, 0.0f, 0.0f}, RenderVertex{x + 1.0f, 0.0f, white, 1.0f, 0.0f},
            RenderVertex{x, 1.0f, white, 0.0f, 1.0f}};
        moved.AddTriangles(lists.textures[static_cast<std::size_t>(item)], moved.AddVertices(corners),
                           std::array{0, 1, 2});
        moved.EndItem();
        list.PutItem(item, moved, 0);
    };
    const std::uint64_t first = list.Stamp();
    for (const int item : {8, 7, 6, 5, 4, 3}) {
        moveItem(item);
    }
    EXPECT_EQ(list.ItemsKeptSince(first), 3);
    const std::uint64_t second = list.Stamp();
    moveItem(9);
    list.KeepItems(9);
    moveItem(1);
    EXPECT_EQ(list.ItemsKeptSince(second), 1);
    EXPECT_EQ(list.ItemsKeptSince(first), 1);
    EXPECT_EQ(list.ItemCount(), 9);
}

}  // namespace
}  // namespace platform
