#pragma once

// Byte-buffer plumbing shared by the XML reader, writer and document (pugixml underneath).

#include <pugixml.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// Parses `bytes` (encoding detected from a byte-order mark or the declaration, UTF-8 when
// neither says) into `document`; malformed input raises FormatError naming the parser's
// complaint and the byte offset.
void LoadXml(pugi::xml_document& document, std::span<const std::uint8_t> bytes);

// Appends `document` as indented UTF-8 text with an XML declaration, no byte-order mark.
void SaveXml(const pugi::xml_document& document, std::vector<std::uint8_t>& output);

}  // namespace platform
