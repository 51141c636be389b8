/*
 * Keeps one petition catalogue in memory and converts it to and from asset bytes. Instance() fills
 * the empty slot through Deserialize, which asks the installed loader for the bytes and passes
 * them to FromBytes. The slot and the loader are function-local statics shared by the whole
 * program, so a loader has to be installed before the first Instance().
 */
#include "core/petitions/DataBase.hpp"

#include "core/petitions/Serializer.hpp"
#include "platform/io/BinaryReader.hpp"
#include "platform/io/BinaryWriter.hpp"
#include "platform/io/errors.hpp"

#include <fstream>
#include <iterator>
#include <memory>

namespace Alpha {

namespace {

std::unique_ptr<DataBase>& Held() {
    static std::unique_ptr<DataBase> held;
    return held;
}

DataBase::AssetLoader& Loader() {
    static DataBase::AssetLoader loader;
    return loader;
}

std::string AssetError(std::string_view filename, std::string_view problem) {
    return "DataBase: the petition catalogue asset \"" + std::string(filename) + "\" " + std::string(problem);
}

}  // namespace

DataBase& DataBase::Instance() {
    if (!Held()) {
        Held() = std::make_unique<DataBase>(Deserialize(AssetName));
    }
    return *Held();
}

void DataBase::ResetInstance() {
    Held().reset();
}

DataBase DataBase::Deserialize(std::string_view filename) {
    // With no loader installed the result is empty too, so this case raises the same IOError as a
    // missing asset.
    const auto bytes = Loader() ? Loader()(filename) : std::nullopt;
    if (!bytes) {
        throw platform::IOError(AssetError(filename, "could not be loaded"));
    }
    // Keep the reader's error kind, so callers can tell short data from bad data.
    try {
        return FromBytes(*bytes);
    } catch (const platform::EndOfStreamError& error) {
        throw platform::EndOfStreamError(AssetError(filename, "is cut short: ") + error.what());
    } catch (const platform::FormatError& error) {
        throw platform::FormatError(AssetError(filename, "is malformed: ") + error.what());
    }
}

DataBase DataBase::FromBytes(std::span<const std::uint8_t> bytes) {
    platform::BinaryReader reader(bytes);
    // These reads only move the reader past the 8 header bytes; the questions start at offset 8.
    reader.ReadInt32();
    reader.ReadInt32();
    DataBase base;
    base.Questions = Serializer::DeserializeQuestions(reader);
    return base;
}

std::vector<std::uint8_t> DataBase::ToBytes(const std::vector<Question>& questions) {
    std::vector<std::uint8_t> bytes;
    platform::BinaryWriter writer(bytes);
    writer.WriteInt32(LayoutVersion);
    writer.WriteInt32(static_cast<std::int32_t>(Answer::FactionCount));
    Serializer::SerializeQuestions(writer, questions);
    return bytes;
}

DataBase::AssetLoader DataBase::SetAssetLoader(AssetLoader loader) {
    // Moving leaves the slot's function in an unspecified state, so it must be assigned anew right
    // after.
    auto previous = std::move(Loader());
    Loader() = std::move(loader);
    return previous;
}

void DataBase::SetAssetRoot(const std::filesystem::path& root) {
    // The root is captured by copy because the loader outlives this call.
    SetAssetLoader([root](std::string_view name) -> std::optional<std::vector<std::uint8_t>> {
        std::ifstream file(root / name, std::ios::binary);
        if (!file) {
            return std::nullopt;
        }
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        if (file.bad()) {
            return std::nullopt;
        }
        return bytes;
    });
    // The held catalogue came from the former loader. References obtained from Instance() dangle
    // after this.
    ResetInstance();
}

}  // namespace Alpha
