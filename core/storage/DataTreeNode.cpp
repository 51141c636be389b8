/*
 * Holds a tree of typed values addressed by paths, and turns it into bytes and back. A node keeps
 * its entries in a list in the order they were added, plus an index from key to list position; the
 * two must change together. The typed getters and setters split the path, walk the child nodes
 * with GetNodeInstance and touch the last key in the node reached. A type tag beside the value is
 * checked on reading and picks the byte form on saving. SaveToStream and LoadFromStream recurse
 * through child nodes and must agree on the layout of each type.
 */
#include "core/storage/DataTreeNode.hpp"

#include "platform/io/BinaryReader.hpp"
#include "platform/io/BinaryWriter.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "platform/io/utf8.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace Alpha {

namespace {

using DataTypes = DataTreeNode::DataTypes;

constexpr std::uint8_t kLastKnownType = static_cast<std::uint8_t>(DataTypes::Null);
constexpr char16_t kReplacementChar = 0xFFFD;

std::string CastMessage(DataTypes from, DataTypes to, std::string_view key) {
    return "Invalid cast form '" + DataTreeNode::TypeName(from) + "' to '" + DataTreeNode::TypeName(to) +
           "' for '" + std::string(key) + "'";
}

std::string NotSupportedMessage(DataTypes type) {
    return "Type '" + std::to_string(static_cast<unsigned>(type)) + "' is not supported";
}

// A Char holds one UTF-16 code unit; on its own a surrogate is always unpaired, so it has
// no UTF-8 form and is refused.
void WriteChar(platform::BinaryWriter& writer, char16_t unit) {
    const auto c = static_cast<std::uint32_t>(unit);
    if (c >= 0xD800 && c <= 0xDFFF) {
        throw platform::ArgumentError("The character is an unpaired surrogate and has no UTF-8 form.",
                                      "value");
    }
    std::string bytes;
    platform::AppendUtf8(bytes, c);
    for (const char byte : bytes) {
        writer.WriteByte(static_cast<std::uint8_t>(byte));
    }
}

// Reads one UTF-8 sequence as one code unit. An ill-formed sequence reads as U+FFFD and
// consumes its lead byte and the continuation bytes that fit it, never the byte that broke
// it (that byte begins what follows). A well-formed four-byte sequence is consumed whole but
// has no single code unit either. A stream that ends inside the sequence raises.
char16_t ReadChar(platform::BinaryReader& reader) {
    // At the end of the stream the probe raises: a char needs at least its lead byte.
    platform::BinaryReader probe = reader;
    // Four bytes is the longest UTF-8 sequence. They are read from a copy, so the reader itself
    // moves only by the length the decoder settles on; for the hex bytes 41 42 that is one byte,
    // and 42 is left for the next read.
    const std::size_t lookAhead = std::clamp<std::size_t>(reader.Remaining(), 1, 4);
    const std::vector<std::uint8_t> ahead = probe.ReadBytes(lookAhead);
    const platform::Utf8Step step = platform::DecodeUtf8Step(ahead);
    if (step.CutShort) {
        throw platform::EndOfStreamError();
    }
    reader.ReadBytes(step.Length);
    return step.WellFormed && step.CodePoint <= 0xFFFF ? static_cast<char16_t>(step.CodePoint)
                                                       : kReplacementChar;
}

// A null child pointer counts as no value just like an empty object; SaveToStream relies on this
// to write a Null tag and not follow the pointer.
bool HasValue(const DataTreeNode::DataObject& value) {
    if (std::holds_alternative<std::monostate>(value)) {
        return false;
    }
    const auto* node = std::get_if<std::unique_ptr<DataTreeNode>>(&value);
    return node == nullptr || *node != nullptr;
}

// The stored object as T. A raw SetValue may have paired a tag with another
// representation (or none); reading that is a cast the tag cannot satisfy.
template <typename T>
const T& As(const DataTreeNode::DataObject& value) {
    if (const auto* typed = std::get_if<T>(&value)) {
        return *typed;
    }
    if (std::holds_alternative<std::monostate>(value)) {
        throw platform::NullReferenceError();
    }
    throw platform::InvalidCastError();
}

}  // namespace

DataTreeNode::~DataTreeNode() = default;

std::string DataTreeNode::TypeName(DataTypes type) {
    // Indexed by the tag's number, so the order has to match the enum. A number past the table is
    // returned as digits, which lets error messages name an unknown tag.
    static constexpr std::array<std::string_view, kLastKnownType + 1> kNames = {
        "Node", "Boolean", "Char", "Byte", "Int32", "UInt32", "Int64", "UInt64", "Float", "String", "Null"};
    const auto number = static_cast<std::uint8_t>(type);
    return number <= kLastKnownType ? std::string(kNames[number]) : std::to_string(number);
}

// Both '.' and '/' separate, and empty segments are kept: "a.b/c" gives a, b, c, and "a." gives a
// and an empty key. The loop runs one step past the end to store the last segment, so the result
// has at least one element even for an empty path; the callers rely on this for keys.size() - 1
// and keys.back().
std::vector<std::string> DataTreeNode::SplitPath(std::string_view path) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '.' || path[i] == '/') {
            segments.emplace_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return segments;
}

// The pointer leads into the entry list, so it is good only until an entry is added or removed.
const DataTreeNode::DataEntry* DataTreeNode::FindEntry(std::string_view key) const {
    const auto found = _index.find(key);
    return found == _index.end() ? nullptr : &_entries[found->second].second;
}

DataTreeNode::DataEntry* DataTreeNode::MutableEntry(std::string_view key) {
    return const_cast<DataEntry*>(std::as_const(*this).FindEntry(key));
}

bool DataTreeNode::Remove(std::string_view key) {
    const auto found = _index.find(key);
    if (found == _index.end()) {
        return false;
    }
    const std::size_t position = found->second;
    _index.erase(found);
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(position));
    // The entries behind the gap have moved down by one, and their index has to follow. Removing b
    // from a, b, c, d leaves c at 1 and d at 2.
    for (std::size_t i = position; i < _entries.size(); ++i) {
        _index[_entries[i].first] = i;
    }
    return true;
}

void DataTreeNode::Clear() {
    _entries.clear();
    _index.clear();
}

// Finds the child node under one key. A missing key gives null, or a new node with create. With
// create, a value of another type is replaced by an empty node and lost; without it, the mismatch
// is either logged and answered with null or raised, as returnNullIfError says.
DataTreeNode* DataTreeNode::GetNodeInstance(const std::string& key, bool create, bool returnNullIfError) {
    DataEntry* entry = MutableEntry(key);
    if (entry == nullptr) {
        if (!create) {
            return nullptr;
        }
        auto child = std::make_unique<DataTreeNode>();
        DataTreeNode* result = child.get();
        // The index takes the list's size before the append, which is the new entry's position.
        // The returned pointer survives later growth of the list because the child lives on the
        // heap.
        _index.emplace(key, _entries.size());
        _entries.emplace_back(key, DataEntry{DataTypes::Node, std::move(child)});
        return result;
    }
    if (entry->DataType == DataTypes::Node) {
        const auto* child = std::get_if<std::unique_ptr<DataTreeNode>>(&entry->DataObject);
        return child == nullptr ? nullptr : child->get();
    }
    if (create) {
        auto child = std::make_unique<DataTreeNode>();
        DataTreeNode* result = child.get();
        entry->DataType = DataTypes::Node;
        entry->DataObject = std::move(child);
        return result;
    }
    const std::string message = CastMessage(entry->DataType, DataTypes::Node, key);
    if (returnNullIfError) {
        platform::Log::Info(message);
        return nullptr;
    }
    throw platform::InvalidCastError(message);
}

DataTreeNode* DataTreeNode::GetNodeInstance(const std::vector<std::string>& keys, std::size_t count,
                                            bool create, bool returnNullIfError) {
    DataTreeNode* node = this;
    for (std::size_t i = 0; i < count && node != nullptr; ++i) {
        node = node->GetNodeInstance(keys[i], create, returnNullIfError);
    }
    return node;
}

DataTreeNode* DataTreeNode::GetNode(std::string_view path, bool create) {
    const auto keys = SplitPath(path);
    return GetNodeInstance(keys, keys.size(), create, false);
}

bool DataTreeNode::SetNode(std::string_view key, std::unique_ptr<DataTreeNode> value, bool create) {
    return SetValueWithPath(key, std::move(value), DataTypes::Node, create);
}

// Overwriting keeps the entry's place in the order. Without create only an entry of the same type
// can be overwritten: a missing key returns false and another type raises. A replaced child node
// is destroyed with everything below it, so pointers from GetNode into it dangle.
bool DataTreeNode::SetValue(const std::string& key, DataObject value, DataTypes dtype, bool create) {
    DataEntry* entry = MutableEntry(key);
    if (entry != nullptr) {
        if (entry->DataType != dtype && !create) {
            throw platform::InvalidCastError(CastMessage(dtype, entry->DataType, key) +
                                             ". (Overwriting is disabled)");
        }
        entry->DataType = dtype;
        entry->DataObject = std::move(value);
        return true;
    }
    if (!create) {
        return false;
    }
    _index.emplace(key, _entries.size());
    _entries.emplace_back(key, DataEntry{dtype, std::move(value)});
    return true;
}

const DataTreeNode::DataObject* DataTreeNode::GetValue(const std::string& key, DataTypes dtype) const {
    const DataEntry* entry = FindEntry(key);
    if (entry == nullptr) {
        return nullptr;
    }
    if (entry->DataType != dtype) {
        throw platform::InvalidCastError(CastMessage(entry->DataType, dtype, key));
    }
    return &entry->DataObject;
}

bool DataTreeNode::SetValueWithPath(std::string_view path, DataObject value, DataTypes dtype, bool create) {
    const auto keys = SplitPath(path);
    // For "a.b.c" the walk covers a and b, and c is set in the node reached. With create, a
    // missing a or b is made on the way.
    DataTreeNode* node = GetNodeInstance(keys, keys.size() - 1, create, false);
    return node != nullptr && node->SetValue(keys.back(), std::move(value), dtype, create);
}

const DataTreeNode::DataObject* DataTreeNode::GetValueWithPath(std::string_view path, DataTypes dtype) const {
    const auto keys = SplitPath(path);
    // A walk without create changes nothing.
    auto* self = const_cast<DataTreeNode*>(this);
    // Unlike in a write, a non-node in the middle of the path is logged and treated as missing.
    // With an Int32 under a, reading "a.b" gives the default, while reading a itself as a String
    // raises in GetValue.
    const DataTreeNode* node = self->GetNodeInstance(keys, keys.size() - 1, false, true);
    return node == nullptr ? nullptr : node->GetValue(keys.back(), dtype);
}

// The default stands in only for a missing entry. One with another tag raises in GetValue, and one
// whose object does not fit its tag raises in As.
template <typename T>
T DataTreeNode::GetTyped(std::string_view key, DataTypes dtype, T defaultValue) const {
    const DataObject* value = GetValueWithPath(key, dtype);
    return value == nullptr ? defaultValue : As<T>(*value);
}

bool DataTreeNode::GetBoolean(std::string_view key, bool defaultValue) const {
    return GetTyped(key, DataTypes::Boolean, defaultValue);
}
char16_t DataTreeNode::GetChar(std::string_view key, char16_t defaultValue) const {
    return GetTyped(key, DataTypes::Char, defaultValue);
}
std::uint8_t DataTreeNode::GetByte(std::string_view key, std::uint8_t defaultValue) const {
    return GetTyped(key, DataTypes::Byte, defaultValue);
}
std::int32_t DataTreeNode::GetInt32(std::string_view key, std::int32_t defaultValue) const {
    return GetTyped(key, DataTypes::Int32, defaultValue);
}
std::uint32_t DataTreeNode::GetUInt32(std::string_view key, std::uint32_t defaultValue) const {
    return GetTyped(key, DataTypes::UInt32, defaultValue);
}
std::int64_t DataTreeNode::GetInt64(std::string_view key, std::int64_t defaultValue) const {
    return GetTyped(key, DataTypes::Int64, defaultValue);
}
std::uint64_t DataTreeNode::GetUInt64(std::string_view key, std::uint64_t defaultValue) const {
    return GetTyped(key, DataTypes::UInt64, defaultValue);
}
float DataTreeNode::GetFloat(std::string_view key, float defaultValue) const {
    return GetTyped(key, DataTypes::Float, defaultValue);
}

std::optional<std::string> DataTreeNode::GetString(std::string_view key,
                                                   std::optional<std::string> defaultValue) const {
    const DataObject* value = GetValueWithPath(key, DataTypes::String);
    if (value == nullptr) {
        return defaultValue;
    }
    // A string stored without a value is told apart from a missing one: it gives nullopt even when
    // the caller passed a default.
    if (std::holds_alternative<std::monostate>(*value)) {
        return std::nullopt;
    }
    return As<std::string>(*value);
}

// In each setter the C++ type of the value selects the alternative stored, and it has to be the
// one the getter reads for the tag passed beside it; changing one means changing both.
bool DataTreeNode::SetBoolean(std::string_view key, bool value, bool create) {
    return SetValueWithPath(key, value, DataTypes::Boolean, create);
}
bool DataTreeNode::SetChar(std::string_view key, char16_t value, bool create) {
    return SetValueWithPath(key, value, DataTypes::Char, create);
}
bool DataTreeNode::SetByte(std::string_view key, std::uint8_t value, bool create) {
    return SetValueWithPath(key, value, DataTypes::Byte, create);
}
bool DataTreeNode::SetInt32(std::string_view key, std::int32_t value, bool create) {
    return SetValueWithPath(key, value, DataTypes::Int32, create);
}
bool DataTreeNode::SetUInt32(std::string_view key, std::uint32_t value, bool create) {
    return SetValueWithPath(key, value, DataTypes::UInt32, create);
}
bool DataTreeNode::SetInt64(std::string_view key, std::int64_t value, bool create) {
    return SetValueWithPath(key, value, DataTypes::Int64, create);
}
bool DataTreeNode::SetUInt64(std::string_view key, std::uint64_t value, bool create) {
    return SetValueWithPath(key, value, DataTypes::UInt64, create);
}
bool DataTreeNode::SetFloat(std::string_view key, float value, bool create) {
    return SetValueWithPath(key, value, DataTypes::Float, create);
}
bool DataTreeNode::SetString(std::string_view key, std::optional<std::string> value, bool create) {
    DataObject stored;
    if (value) {
        stored = std::move(*value);
    }
    return SetValueWithPath(key, std::move(stored), DataTypes::String, create);
}

void DataTreeNode::SaveToStream(platform::BinaryWriter& writer) const {
    writer.WriteInt32(static_cast<std::int32_t>(_entries.size()));
    for (const auto& [key, entry] : _entries) {
        const bool hasValue = HasValue(entry.DataObject);
        // Entries without a value are still written, since the count above includes them, but
        // under a Null tag with no value bytes.
        writer.WriteByte(static_cast<std::uint8_t>(hasValue ? entry.DataType : DataTypes::Null));
        writer.WriteString(key);
        if (!hasValue) {
            continue;
        }
        const DataObject& value = entry.DataObject;
        switch (entry.DataType) {
            case DataTypes::Node:
                As<std::unique_ptr<DataTreeNode>>(value)->SaveToStream(writer);
                break;
            case DataTypes::Boolean:
                writer.WriteBoolean(As<bool>(value));
                break;
            case DataTypes::Char:
                WriteChar(writer, As<char16_t>(value));
                break;
            case DataTypes::Byte:
                writer.WriteByte(As<std::uint8_t>(value));
                break;
            case DataTypes::Int32:
                writer.WriteInt32(As<std::int32_t>(value));
                break;
            case DataTypes::UInt32:
                writer.WriteUInt32(As<std::uint32_t>(value));
                break;
            case DataTypes::Int64:
                writer.WriteInt64(As<std::int64_t>(value));
                break;
            case DataTypes::UInt64:
                writer.WriteUInt64(As<std::uint64_t>(value));
                break;
            case DataTypes::Float:
                writer.WriteSingle(As<float>(value));
                break;
            case DataTypes::String:
                writer.WriteString(As<std::string>(value));
                break;
            case DataTypes::Null:
                break;
            default:
                throw platform::NotSupportedError(NotSupportedMessage(entry.DataType));
        }
    }
}

bool DataTreeNode::LoadFromStream(platform::BinaryReader& reader) {
    return LoadFromStream(reader, 0);
}

// Adds to what the node already holds: nothing is cleared here, and keys absent from the stream
// keep their values.
bool DataTreeNode::LoadFromStream(platform::BinaryReader& reader, std::size_t depth) {
    const std::int32_t count = reader.ReadInt32();
    // No writer produces a negative count; read as "no entries" it would load a damaged
    // profile as an empty one.
    if (count < 0) {
        throw platform::FormatError("Data corrupted: a node counts " + std::to_string(count) + " entries");
    }
    for (std::int32_t i = 0; i < count; ++i) {
        // A count of 5 followed by three entries and the end of the stream returns false at i = 3
        // with the three read past and stored as usual. A stream that ends inside an entry raises
        // in the reader instead.
        if (reader.Remaining() == 0) {
            platform::Log::Error("Data corrupted");
            return false;
        }
        const auto type = static_cast<DataTypes>(reader.ReadByte());
        std::string key = reader.ReadString();
        DataObject value;
        switch (type) {
            case DataTypes::Node: {
                // The root is at depth 0, so children are accepted down to depth MaxDepth. The
                // limit keeps damaged input from recursing until the stack runs out.
                if (depth == MaxDepth) {
                    throw platform::FormatError("Data corrupted: nodes are nested deeper than " +
                                                std::to_string(MaxDepth) + " levels");
                }
                auto child = std::make_unique<DataTreeNode>();
                // An unfinished child is dropped with all it had read, while entries already
                // stored in this node stay.
                if (!child->LoadFromStream(reader, depth + 1)) {
                    return false;
                }
                value = std::move(child);
                break;
            }
            case DataTypes::Boolean:
                value = reader.ReadBoolean();
                break;
            case DataTypes::Char:
                value = ReadChar(reader);
                break;
            case DataTypes::Byte:
                value = reader.ReadByte();
                break;
            case DataTypes::Int32:
                value = reader.ReadInt32();
                break;
            case DataTypes::UInt32:
                value = reader.ReadUInt32();
                break;
            case DataTypes::Int64:
                value = reader.ReadInt64();
                break;
            case DataTypes::UInt64:
                value = reader.ReadUInt64();
                break;
            case DataTypes::Float:
                value = reader.ReadSingle();
                break;
            case DataTypes::String:
                value = reader.ReadString();
                break;
            case DataTypes::Null:
                break;
            // The length of an unknown type's value is not known, so the entry cannot be skipped
            // to reach the next one.
            default:
                throw platform::NotSupportedError(NotSupportedMessage(type));
        }
        // Null entries and empty keys are read past but not stored, so a string saved without a
        // value is missing after a load into an empty tree, and GetString then gives the caller's
        // default. With create set, a repeated key takes the later value, whatever its type.
        if (type != DataTypes::Null && !key.empty()) {
            SetValue(key, std::move(value), type, true);
        }
    }
    return true;
}

}  // namespace Alpha
