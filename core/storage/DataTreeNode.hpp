#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace platform {
class BinaryReader;
class BinaryWriter;
}  // namespace platform

namespace Alpha {

// One node of the typed key tree that holds the player profile: named entries, each a
// tagged value or a child node, addressed by paths whose segments are split at every '.'
// and every '/' ("Player.Tutorial.Map"). Empty segments are kept: they name the key "".
// Entries keep their insertion order, which is the order they are written in.
class DataTreeNode {
public:
    // The type tags of the binary form; a tag is one byte there.
    enum class DataTypes : std::uint8_t {
        Node = 0,
        Boolean = 1,
        Char = 2,  // one UTF-16 code unit
        Byte = 3,
        Int32 = 4,
        UInt32 = 5,
        Int64 = 6,
        UInt64 = 7,
        Float = 8,
        String = 9,  // UTF-8 text, or no value
        Null = 10,
    };

    // The value of an entry; std::monostate is "no value". The entry's tag is kept apart
    // from it, so a raw SetValue may pair a value with any tag, even an unknown one.
    using DataObject =
        std::variant<std::monostate, bool, char16_t, std::uint8_t, std::int32_t, std::uint32_t, std::int64_t,
                     std::uint64_t, float, std::string, std::unique_ptr<DataTreeNode>>;

    struct DataEntry {
        DataTypes DataType = DataTypes::Null;
        DataTreeNode::DataObject DataObject;
    };

    DataTreeNode() = default;
    DataTreeNode(DataTreeNode&&) noexcept = default;
    DataTreeNode& operator=(DataTreeNode&&) noexcept = default;
    DataTreeNode(const DataTreeNode&) = delete;
    DataTreeNode& operator=(const DataTreeNode&) = delete;
    ~DataTreeNode();

    // Typed reads return the stored value, or defaultValue when a node on the way or the
    // entry is missing (and, with an information log, when a node on the way is not a
    // node). An entry of another type raises InvalidCastError.
    bool GetBoolean(std::string_view key, bool defaultValue) const;
    char16_t GetChar(std::string_view key, char16_t defaultValue) const;
    std::uint8_t GetByte(std::string_view key, std::uint8_t defaultValue) const;
    std::int32_t GetInt32(std::string_view key, std::int32_t defaultValue) const;
    std::uint32_t GetUInt32(std::string_view key, std::uint32_t defaultValue) const;
    std::int64_t GetInt64(std::string_view key, std::int64_t defaultValue) const;
    std::uint64_t GetUInt64(std::string_view key, std::uint64_t defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    // A String entry that holds no text reads as no text, not as the default.
    std::optional<std::string> GetString(std::string_view key, std::optional<std::string> defaultValue) const;

    // Typed writes return whether the value was stored. With create true a write always
    // succeeds, turning entries of other types on its way into nodes; with create false it
    // adds nothing and raises InvalidCastError rather than overwrite another type.
    bool SetBoolean(std::string_view key, bool value, bool create);
    bool SetChar(std::string_view key, char16_t value, bool create);
    bool SetByte(std::string_view key, std::uint8_t value, bool create);
    bool SetInt32(std::string_view key, std::int32_t value, bool create);
    bool SetUInt32(std::string_view key, std::uint32_t value, bool create);
    bool SetInt64(std::string_view key, std::int64_t value, bool create);
    bool SetUInt64(std::string_view key, std::uint64_t value, bool create);
    bool SetFloat(std::string_view key, float value, bool create);
    bool SetString(std::string_view key, std::optional<std::string> value, bool create);

    // The node at the end of the path, walking every segment; no node when one is missing
    // and create is false.
    DataTreeNode* GetNode(std::string_view path, bool create);
    // Stores the node itself (not a copy) under the path.
    bool SetNode(std::string_view key, std::unique_ptr<DataTreeNode> value, bool create);

    // Removes the direct child with exactly this key (no path splitting).
    bool Remove(std::string_view key);
    void Clear();

    // Single-level set: key is one segment.
    bool SetValue(const std::string& key, DataObject value, DataTypes dtype, bool create);
    // Single-level read of the value stored under key with the tag dtype; nullptr when the
    // entry is missing. Raises InvalidCastError when the entry has another tag.
    const DataObject* GetValue(const std::string& key, DataTypes dtype) const;

    // One walk step (see the class comment): a missing entry gives no node unless create;
    // an entry of another type becomes a new node when create, else it is an invalid cast,
    // logged at information level (returnNullIfError) or raised.
    DataTreeNode* GetNodeInstance(const std::string& key, bool create, bool returnNullIfError);
    // Walks the first count segments from this node; this node itself when count is 0.
    DataTreeNode* GetNodeInstance(const std::vector<std::string>& keys, std::size_t count, bool create,
                                  bool returnNullIfError);

    bool SetValueWithPath(std::string_view path, DataObject value, DataTypes dtype, bool create);
    const DataObject* GetValueWithPath(std::string_view path, DataTypes dtype) const;

    // Writes this node in the binary form. An entry without a value is written as Null.
    void SaveToStream(platform::BinaryWriter& writer) const;
    // Reads one node into this node without clearing it first; Null entries and empty keys
    // are read and dropped. Returns false, keeping what was read, when the stream ends where
    // an entry should begin ("Data corrupted"); a stream that ends inside an entry raises,
    // and so do (FormatError) a negative entry count and a node nested more than MaxDepth
    // levels below this one. A count of 0 is an empty node.
    bool LoadFromStream(platform::BinaryReader& reader);

    // Far deeper than any tree the game writes; it bounds the recursion of reading a file.
    static constexpr std::size_t MaxDepth = 256;

    // Entries in their order, for inspection.
    const std::vector<std::pair<std::string, DataEntry>>& Entries() const { return _entries; }
    const DataEntry* FindEntry(std::string_view key) const;

    static std::vector<std::string> SplitPath(std::string_view path);
    // The tag's name from the table of tags; a number outside it in decimal.
    static std::string TypeName(DataTypes type);

private:
    // `depth`: how many levels this node lies below the one the public overload was called on.
    bool LoadFromStream(platform::BinaryReader& reader, std::size_t depth);

    template <typename T>
    T GetTyped(std::string_view key, DataTypes dtype, T defaultValue) const;

    DataEntry* MutableEntry(std::string_view key);

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };

    std::vector<std::pair<std::string, DataEntry>> _entries;
    // Key to position in _entries.
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> _index;
};

}  // namespace Alpha
