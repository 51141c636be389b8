#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// An XML document held whole in memory, for objects that store themselves as a tree of
// elements (the legacy storage's document form). A thin owner of a pugixml document: the
// objects build and read the tree through Nodes() with pugixml's node API.
class XmlDocument {
public:
    // Replaces the content by the document in `bytes`; malformed input raises FormatError
    // and leaves the document empty.
    void Load(std::span<const std::uint8_t> bytes);
    // Appends the document to `output` as indented UTF-8 text with a declaration.
    void Save(std::vector<std::uint8_t>& output) const;

    pugi::xml_document& Nodes() { return _document; }
    const pugi::xml_document& Nodes() const { return _document; }

private:
    pugi::xml_document _document;
};

}  // namespace platform
