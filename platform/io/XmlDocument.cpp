/*
 * Passes loading and saving of the owned tree to the shared LoadXml and SaveXml.
 */
#include "platform/io/XmlDocument.hpp"

#include "platform/io/xml_buffer.hpp"

namespace platform {

void XmlDocument::Load(std::span<const std::uint8_t> bytes) { LoadXml(_document, bytes); }

void XmlDocument::Save(std::vector<std::uint8_t>& output) const { SaveXml(_document, output); }

}  // namespace platform
