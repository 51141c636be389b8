/*
 * Moves XML between pugixml documents and byte vectors: loading turns a failed parse into a
 * FormatError, and saving streams pugixml's output through a small writer that appends each chunk
 * to the caller's vector.
 */
#include "platform/io/xml_buffer.hpp"

#include "platform/io/errors.hpp"

#include <string>

namespace platform {

namespace {

class BufferWriter final : public pugi::xml_writer {
public:
    explicit BufferWriter(std::vector<std::uint8_t>& output) : _output(output) {}
    void write(const void* data, std::size_t size) override {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        _output.insert(_output.end(), bytes, bytes + size);
    }

private:
    std::vector<std::uint8_t>& _output;
};

}  // namespace

void LoadXml(pugi::xml_document& document, std::span<const std::uint8_t> bytes) {
    const pugi::xml_parse_result result = document.load_buffer(bytes.data(), bytes.size());
    if (!result) {
        // A failed parse can leave the nodes read so far in the document, so it is emptied before
        // the throw.
        document.reset();
        throw FormatError("Malformed XML: " + std::string(result.description()) + " at byte " +
                          std::to_string(result.offset));
    }
}

void SaveXml(const pugi::xml_document& document, std::vector<std::uint8_t>& output) {
    BufferWriter writer(output);
    document.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
}

}  // namespace platform
