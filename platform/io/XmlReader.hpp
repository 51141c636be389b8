#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// A forward-only XML reader over a whole document in memory: Read steps through the
// elements, their end tags and their text in document order, as a pull parser does.
// Comments, processing instructions and the declaration are skipped, and so is text made
// only of white space. An element without content is one Element node with
// IsEmptyElement() true and no EndElement after it. The reading helpers raise FormatError
// when the document is not shaped as the caller expects, so an object reading a damaged
// file fails cleanly.
class XmlReader {
public:
    enum class NodeType { None, Element, EndElement, Text };

    // Malformed input raises FormatError.
    explicit XmlReader(std::span<const std::uint8_t> bytes);

    // Moves to the next node; false, with NodeType None, past the end of the document.
    bool Read();
    NodeType GetNodeType() const;
    bool EndOfFile() const { return _started && !_current; }
    // The element's name (Element, EndElement); empty for text.
    std::string Name() const;
    // The text of a Text node; empty otherwise.
    std::string Value() const;
    bool IsEmptyElement() const;
    // The attribute of the current element, or nothing.
    std::optional<std::string> GetAttribute(std::string_view name) const;

    // Reads to the first node when reading has not begun; true when the current node is
    // the start of an element named `name`.
    bool IsStartElement(std::string_view name);
    // Checks for the start of `name` and moves into it.
    void ReadStartElement(std::string_view name);
    // Checks for an end tag and moves past it.
    void ReadEndElement();
    // The text of <name>text</name> (empty for <name/>), moving past the element; an element
    // inside it is a FormatError.
    std::string ReadElementString(std::string_view name);

private:
    static bool IsContent(const pugi::xml_node& node);
    static pugi::xml_node NextContent(pugi::xml_node node);
    static pugi::xml_node FirstContent(const pugi::xml_node& parent);
    void Begin();
    [[noreturn]] void Unexpected(std::string_view expected) const;

    pugi::xml_document _document;
    pugi::xml_node _current;
    bool _atEnd = false;
    bool _started = false;
};

}  // namespace platform
