#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// A forward-only XML writer over a byte buffer: elements are opened, given attributes and
// text, and closed in document order; Close appends the whole document to the buffer as
// indented UTF-8 text with a declaration. Nothing reaches the buffer before Close, so a
// writer dropped half-way (an object that failed to serialise) writes nothing at all.
// Misuse (an attribute or text outside an element, a second root, an end without a start)
// raises InvalidOperationError.
class XmlWriter {
public:
    explicit XmlWriter(std::vector<std::uint8_t>& output);

    void WriteStartElement(std::string_view name);
    // On the element opened last, before its content.
    void WriteAttributeString(std::string_view name, std::string_view value);
    void WriteString(std::string_view text);
    void WriteEndElement();
    // <name>value</name> inside the open element.
    void WriteElementString(std::string_view name, std::string_view value);
    // Ends the elements still open and writes the document; later calls do nothing.
    void Close();

private:
    pugi::xml_node& Open(const char* action);

    std::vector<std::uint8_t>& _output;
    pugi::xml_document _document;
    std::vector<pugi::xml_node> _open;
    bool _closed = false;
};

}  // namespace platform
