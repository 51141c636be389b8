/*
 * Exercises DataTree, a tree of typed values reached by paths, both in memory and through its file
 * form. Save and Load pass a tree through a byte vector, while FileBuilder assembles files by
 * hand, including ones that a tree would not write. The first tests settle how paths, types and
 * the create flag behave; the later ones feed in damaged or unusual bytes. Those separate three
 * outcomes: a complete read, a read that stops early and reports it through LastReadComplete, and
 * an exception.
 */
#include "core/storage/DataTree.hpp"

#include "platform/io/BinaryReader.hpp"
#include "platform/io/BinaryWriter.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace Alpha {
namespace {

using Types = DataTreeNode::DataTypes;
using Bytes = std::vector<std::uint8_t>;

Bytes Save(DataTree& tree) {
    Bytes bytes;
    platform::BinaryWriter writer(bytes);
    tree.Serialize(writer);
    return bytes;
}

// Reads into the tree as it stands, without clearing it first. If the read raises, the entries
// already taken in remain, and the truncation test depends on that.
void Load(DataTree& tree, const Bytes& bytes) {
    platform::BinaryReader reader(bytes);
    tree.Deserialize(reader);
}

// Catches just InvalidCastError; another kind of exception escapes and fails the test. "no error"
// is returned when nothing was raised, so a comparison with a message fails readably.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const platform::InvalidCastError& error) {
        return error.what();
    }
    return "no error";
}

// Hand-built file bytes: a version, then node records.
struct FileBuilder {
    // Must be declared before the writer, which is constructed on it; members are initialised in
    // declaration order.
    Bytes bytes;
    platform::BinaryWriter writer{bytes};

    // Used for the version, for entry counts and for Int32 values, as the file stores them all in
    // the same form.
    FileBuilder& Int32(std::int32_t value) {
        writer.WriteInt32(value);
        return *this;
    }
    // Writes just the type byte and the key. The caller adds the value: a count and child entries
    // for a Node, nothing at all for Null.
    FileBuilder& Entry(Types type, std::string_view key) {
        writer.WriteByte(static_cast<std::uint8_t>(type));
        writer.WriteString(key);
        return *this;
    }
    // Goes around the writer and appends to the vector directly. This keeps the order only because
    // the writer also puts its bytes straight into the same vector.
    FileBuilder& Raw(std::initializer_list<std::uint8_t> raw) {
        bytes.insert(bytes.end(), raw);
        return *this;
    }
};

TEST(DataTreeTest, RoundTripsEveryTypeThreeDeepWithNonAsciiText) {
    DataTree tree;
    // The text mixes both separators and ends with one, so each name added below becomes a fourth
    // key under three nested nodes.
    const std::string deep = "Страна.Région/Ω.";
    tree.SetBoolean(deep + "bool", true, true);
    // These three characters take one, two and three bytes in UTF-8, which covers each length a
    // single UTF-16 unit can need.
    tree.SetChar(deep + "char1", u'z', true);
    tree.SetChar(deep + "char2", u'é', true);
    tree.SetChar(deep + "char3", u'€', true);
    tree.SetByte(deep + "byte", 200, true);
    tree.SetInt32(deep + "i32", -123456789, true);
    // Larger than a signed 32-bit value can hold, so reading it through the signed type would
    // show. The UInt64 value below does the same for 64 bits.
    tree.SetUInt32(deep + "u32", 4000000000u, true);
    tree.SetInt64(deep + "i64", -9000000000000000000LL, true);
    tree.SetUInt64(deep + "u64", 18000000000000000000ULL, true);
    // The smallest positive float, which survives only if its bits are stored unchanged; a detour
    // through rounded text or flushing to zero would lose it.
    tree.SetFloat(deep + "float", 1.401298E-45f, true);
    tree.SetString(deep + "текст", std::string("Привет, 世界"), true);
    tree.SetInt32("top", 7, true);
    // Passing true creates both nodes and leaves the last one empty. After loading, the lookup
    // passes false, so it cannot create what it is meant to find.
    tree.GetNode("empty.node", true);

    DataTree loaded;
    Load(loaded, Save(tree));

    EXPECT_TRUE(loaded.LastReadComplete());
    EXPECT_TRUE(loaded.GetBoolean(deep + "bool", false));
    EXPECT_EQ(loaded.GetChar(deep + "char1", 0), u'z');
    EXPECT_EQ(loaded.GetChar(deep + "char2", 0), u'é');
    EXPECT_EQ(loaded.GetChar(deep + "char3", 0), u'€');
    EXPECT_EQ(loaded.GetByte(deep + "byte", 0), 200);
    EXPECT_EQ(loaded.GetInt32(deep + "i32", 0), -123456789);
    EXPECT_EQ(loaded.GetUInt32(deep + "u32", 0), 4000000000u);
    EXPECT_EQ(loaded.GetInt64(deep + "i64", 0), -9000000000000000000LL);
    EXPECT_EQ(loaded.GetUInt64(deep + "u64", 0), 18000000000000000000ULL);
    EXPECT_EQ(loaded.GetFloat(deep + "float", 0), 1.401298E-45f);
    EXPECT_EQ(loaded.GetString(deep + "текст", std::nullopt), "Привет, 世界");
    EXPECT_EQ(loaded.GetInt32("top", 0), 7);
    ASSERT_NE(loaded.GetNode("empty.node", false), nullptr);
    EXPECT_TRUE(loaded.GetNode("empty.node", false)->Entries().empty());
    // The same content writes the same bytes: order is kept.
    EXPECT_EQ(Save(loaded), Save(tree));
}

TEST(DataTreeTest, DotsAndSlashesBothSeparateAndEmptySegmentsAreKeys) {
    DataTree tree;
    tree.SetInt32("A/B.C", 5, true);
    EXPECT_EQ(tree.GetInt32("A.B/C", 0), 5);

    tree.SetInt32("..x", 1, true);  // keys "", "", "x"
    // FindEntry looks up one key in this node, here the empty one, without splitting it into a
    // path.
    const auto* empty = tree.FindEntry("");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->DataType, Types::Node);
    EXPECT_EQ(tree.GetInt32("/.x", 0), 1);
    tree.SetInt32("B.", 2, true);
    // The trailing dot in "B." gives the keys "B" and "", so the value lies under the empty key
    // inside node B.
    EXPECT_EQ(tree.GetNode("B", false)->GetInt32("", 0), 2);

    // Empty keys are written but dropped when read back.
    DataTree loaded;
    Load(loaded, Save(tree));
    EXPECT_EQ(loaded.FindEntry(""), nullptr);
    EXPECT_EQ(loaded.GetInt32("B.", -1), -1);
    EXPECT_EQ(loaded.GetInt32("A.B.C", 0), 5);
}

TEST(DataTreeTest, WritesFollowTheCreateRule) {
    DataTree tree;
    // Without the create flag a missing entry is not added, and neither are the nodes on the way
    // to it. The call returns false and the tree stays empty.
    EXPECT_FALSE(tree.SetInt32("A", 1, false));
    EXPECT_FALSE(tree.SetInt32("A.B", 1, false));
    EXPECT_TRUE(tree.Entries().empty());

    tree.SetBoolean("A", true, true);
    // A holds a value where the path needs a node. With the flag off this raises and keeps the
    // Boolean; with it on, the next call replaces A by a node.
    EXPECT_EQ(ErrorOf([&] { tree.SetInt32("A.B", 3, false); }),
              "Invalid cast form 'Boolean' to 'Node' for 'A'");
    EXPECT_TRUE(tree.GetBoolean("A", false));
    EXPECT_TRUE(tree.SetInt32("A.B", 3, true));
    EXPECT_EQ(tree.GetInt32("A.B", 0), 3);

    tree.SetInt32("N", 1, true);
    // The flag guards new entries and changes of type, not plain updates: an Int32 may replace an
    // Int32 with it off.
    EXPECT_TRUE(tree.SetInt32("N", 2, false));
    EXPECT_EQ(ErrorOf([&] { tree.SetBoolean("N", true, false); }),
              "Invalid cast form 'Boolean' to 'Int32' for 'N'. (Overwriting is disabled)");
    EXPECT_EQ(tree.GetInt32("N", 0), 2);
    EXPECT_TRUE(tree.SetBoolean("N", true, true));
    EXPECT_EQ(tree.FindEntry("N")->DataType, Types::Boolean);
}

TEST(DataTreeTest, ReadsReturnDefaultsLogOrRaiseByWhereTheTypeClashes) {
    DataTree tree;
    platform::LogCapture log;
    // A path that does not exist gives the default silently. This check has to come before the
    // clash below, which writes to the same log.
    EXPECT_EQ(tree.GetInt32("A.B.C", 9), 9);
    EXPECT_TRUE(log.Entries().empty());

    tree.SetInt32("A", 4, true);
    // Here the clash is on the way to the value, since A is an Int32 and not a node. The read
    // still gives the default and just logs at Info level.
    EXPECT_EQ(tree.GetInt32("A.B.C", 9), 9);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Invalid cast form 'Int32' to 'Node' for 'A'"));

    tree.SetInt32("X.Y.Z", 4, true);
    // Here the path leads to an entry, but of another type, and that raises. The message names the
    // last key, 'Z', and not the whole path.
    EXPECT_EQ(ErrorOf([&] { tree.GetBoolean("X.Y.Z", false); }),
              "Invalid cast form 'Int32' to 'Boolean' for 'Z'");
    EXPECT_EQ(ErrorOf([&] { tree.GetNode("X.Y.Z", false); }), "Invalid cast form 'Int32' to 'Node' for 'Z'");
}

TEST(DataTreeTest, StringWithoutTextIsNoTextUntilReloaded) {
    DataTree tree;
    tree.SetString("S", std::nullopt, true);
    // The entry exists and holds no text, so the stored nullopt wins over the default. Once saved
    // and loaded again, the same call gives the default.
    EXPECT_EQ(tree.GetString("S", "default"), std::nullopt);
    DataTree loaded;
    Load(loaded, Save(tree));
    EXPECT_EQ(loaded.GetString("S", "default"), "default");
}

TEST(DataTreeTest, RemoveTakesTheWholeTextAsOneKey) {
    DataTree tree;
    tree.SetInt32("A.B", 1, true);
    // Remove does not split its argument: there is no entry whose key is literally "A.B", so it
    // returns false and leaves the value alone. Removing "A" takes the node with its contents and
    // spares its sibling "C".
    EXPECT_FALSE(tree.Remove("A.B"));
    EXPECT_EQ(tree.GetInt32("A.B", 0), 1);
    tree.SetInt32("C", 2, true);
    EXPECT_TRUE(tree.Remove("A"));
    EXPECT_EQ(tree.GetInt32("C", 0), 2);
    EXPECT_EQ(tree.GetInt32("A.B", 0), 0);
}

TEST(DataTreeTest, VersionBelowOneLeavesTheTreeAndHigherReadsAsOne) {
    for (const std::int32_t version : {0, -3, 1, 7}) {
        FileBuilder file;
        // The body is the same for each version: one root entry, K = 42. With 0 or -3 none of it
        // is read, while 7 is read just like 1.
        file.Int32(version).Int32(1).Entry(Types::Int32, "K").Int32(42);
        DataTree tree;
        tree.SetInt32("Old", 1, true);
        Load(tree, file.bytes);
        const bool read = version >= 1;
        EXPECT_EQ(tree.GetInt32("K", 0), read ? 42 : 0) << version;
        EXPECT_EQ(tree.GetInt32("Old", 0), 1) << "reading never clears";
        EXPECT_EQ(tree.LastReadComplete(), read) << version;
    }
}

TEST(DataTreeTest, ReaderDropsNullEntriesAndAcceptsEmptyNodes) {
    FileBuilder file;
    // The count of 3 includes the Null entry although it is dropped. Null has no value bytes, so
    // reading even one for it would shift the two entries that follow.
    file.Int32(1).Int32(3).Entry(Types::Null, "gone").Entry(Types::Node, "empty").Int32(0);
    file.Entry(Types::Byte, "b").Raw({9});
    DataTree tree;
    Load(tree, file.bytes);
    EXPECT_EQ(tree.FindEntry("gone"), nullptr);
    ASSERT_NE(tree.GetNode("empty", false), nullptr);
    EXPECT_EQ(tree.GetByte("b", 0), 9);
    EXPECT_TRUE(tree.LastReadComplete());

    // A node entry without a node is written as Null, so it is dropped too.
    DataTree saved;
    saved.SetNode("hollow", nullptr, true);
    DataTree reloaded;
    Load(reloaded, Save(saved));
    EXPECT_EQ(reloaded.FindEntry("hollow"), nullptr);
}

// Counts no writer produces: negative ones raise, and one smaller than the entries written
// leaves bytes after the root, so the read is incomplete. A count of 0 is an empty tree.
TEST(DataTreeTest, DamagedCountsFailTheReadButZeroIsEmpty) {
    // One file has the negative count at the root and the other in a child node, so the check has
    // to apply at both levels.
    FileBuilder negativeRoot;
    negativeRoot.Int32(1).Int32(-1).Entry(Types::Int32, "K").Int32(42);
    FileBuilder negativeChild;
    negativeChild.Int32(1).Int32(1).Entry(Types::Node, "N").Int32(-5);
    for (const Bytes& bytes : {negativeRoot.bytes, negativeChild.bytes}) {
        DataTree tree;
        EXPECT_THROW(Load(tree, bytes), platform::FormatError);
    }

    FileBuilder shortCount;
    // The root claims one entry but two follow. A is read, B is left over as unread bytes, and the
    // read counts as incomplete without raising.
    shortCount.Int32(1).Int32(1).Entry(Types::Int32, "A").Int32(1).Entry(Types::Int32, "B").Int32(2);
    DataTree partial;
    Load(partial, shortCount.bytes);
    EXPECT_FALSE(partial.LastReadComplete());
    EXPECT_EQ(partial.GetInt32("A", 0), 1);
    EXPECT_EQ(partial.GetInt32("B", 0), 0);

    FileBuilder empty;
    empty.Int32(1).Int32(0);
    DataTree tree;
    Load(tree, empty.bytes);
    EXPECT_TRUE(tree.LastReadComplete());
}

TEST(DataTreeTest, TruncatedFileKeepsWhatWasReadOrRaisesInsideAValue) {
    DataTree tree;
    tree.SetInt32("A", 1, true);
    tree.SetInt32("B.C", 2, true);
    tree.SetInt32("D", 3, true);
    const Bytes full = Save(tree);

    // Cut between "A" and "B": the root counted three entries.
    const Bytes betweenEntries(full.begin(), full.begin() + 4 + 4 + 1 + 2 + 4);
    platform::LogCapture log;
    DataTree cut;
    // The data ends exactly where the next entry should begin. That is logged as an error and
    // marks the read incomplete, but it does not raise, and A is kept.
    Load(cut, betweenEntries);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Data corrupted"));
    EXPECT_FALSE(cut.LastReadComplete());
    EXPECT_EQ(cut.GetInt32("A", 0), 1);

    // Entries keep the order in which they were set, so the last two bytes belong to D's four-byte
    // value. Running out inside a value raises, yet B.C was already stored by then.
    const Bytes insideValue(full.begin(), full.end() - 2);
    DataTree partial;
    EXPECT_THROW(Load(partial, insideValue), platform::EndOfStreamError);
    EXPECT_EQ(partial.GetInt32("B.C", 0), 2);
}

// A damaged or forged file could nest nodes until reading them overflows the stack; it must
// fail like any other unreadable file, so the safe-save layer can fall back to the old copy.
TEST(DataTreeTest, NodesNestedBeyondTheLimitAreAFormatError) {
    // Builds a file with the given number of nodes nested in one another. Each holds one child,
    // except the innermost, whose count is 0 so that the file ends properly.
    const auto chain = [](std::size_t depth) {
        FileBuilder file;
        file.Int32(1).Int32(1);
        for (std::size_t level = 1; level <= depth; ++level) {
            file.Entry(Types::Node, "n").Int32(level < depth ? 1 : 0);
        }
        return file.bytes;
    };
    DataTree deepest;
    Load(deepest, chain(DataTreeNode::MaxDepth));
    EXPECT_TRUE(deepest.LastReadComplete());
    std::string path = "n";
    // Starts at 1 because the path already holds one key; the finished path has MaxDepth keys and
    // reaches the innermost node.
    for (std::size_t level = 1; level < DataTreeNode::MaxDepth; ++level) {
        path += ".n";
    }
    EXPECT_NE(deepest.GetNode(path, false), nullptr);

    // One level beyond the limit fixes the exact boundary. The depth of 200000 shows that the
    // reader gives up on the way down, not after taking in the whole chain.
    for (const std::size_t depth : {DataTreeNode::MaxDepth + 1, std::size_t{200000}}) {
        DataTree tree;
        EXPECT_THROW(Load(tree, chain(depth)), platform::FormatError) << depth;
    }
}

TEST(DataTreeTest, UnknownTypeTagsAreNotSupported) {
    FileBuilder file;
    file.Int32(1).Int32(1).Entry(static_cast<Types>(11), "K");
    DataTree tree;
    try {
        Load(tree, file.bytes);
        FAIL() << "no error";
    } catch (const platform::NotSupportedError& error) {
        EXPECT_STREQ(error.what(), "Type '11' is not supported");
    }

    DataTree odd;
    // Setting a value does not check the type tag; the unknown 12 is refused when the tree is
    // saved. TypeName falls back to the number as text.
    odd.SetValue("K", std::int32_t{1}, static_cast<Types>(12), true);
    EXPECT_THROW(Save(odd), platform::NotSupportedError);
    EXPECT_EQ(DataTreeNode::TypeName(static_cast<Types>(12)), "12");
}

TEST(DataTreeTest, CharIsOneUtf16UnitInUtf8) {
    DataTree tree;
    // 0xD800 is half of a surrogate pair and has no UTF-8 form of its own. The tree accepts it in
    // memory, and the error comes on saving.
    tree.SetChar("c", static_cast<char16_t>(0xD800), true);
    EXPECT_THROW(Save(tree), platform::ArgumentError);

    // Each char is followed by a whole Byte entry, which reads back only when the char took
    // exactly its own bytes.
    struct Case {
        std::initializer_list<std::uint8_t> bytes;
        char16_t expected;
    };
    // A bad sequence reads as U+FFFD and uses up just its own bytes. After the lone 0xC3 comes the
    // next entry's type byte, which must not be swallowed. The four-byte character would need two
    // UTF-16 units, so it is replaced too, but its four bytes are consumed together.
    const Case cases[] = {
        {{0x41}, u'A'},
        {{0xC3, 0xA9}, u'é'},
        {{0xE2, 0x82, 0xAC}, u'€'},
        {{0xFF}, 0xFFFD},                    // never a lead byte
        {{0xC3}, 0xFFFD},                    // the next byte is no continuation
        {{0xE2, 0x82}, 0xFFFD},              // cut short
        {{0xF0, 0x9F, 0x98, 0x80}, 0xFFFD},  // beyond one code unit
    };
    for (const auto& c : cases) {
        FileBuilder file;
        file.Int32(1).Int32(2).Entry(Types::Char, "c").Raw(c.bytes).Entry(Types::Byte, "n").Raw({7});
        DataTree read;
        Load(read, file.bytes);
        EXPECT_EQ(read.GetChar("c", 0), c.expected);
        EXPECT_EQ(read.GetByte("n", 0), 7);
    }
}

}  // namespace
}  // namespace Alpha
