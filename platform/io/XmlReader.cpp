/*
 * Walks a parsed pugixml tree in document order and presents it as start tags, end tags and text.
 * The position is _current together with _atEnd, which tells whether an element stands for its
 * start or its end. Read alone moves it; the helpers check the current node and then step with
 * Read, so after consuming something they rest on the node that follows.
 */
#include "platform/io/XmlReader.hpp"

#include "platform/io/errors.hpp"
#include "platform/io/xml_buffer.hpp"

namespace platform {

XmlReader::XmlReader(std::span<const std::uint8_t> bytes) { LoadXml(_document, bytes); }

bool XmlReader::IsContent(const pugi::xml_node& node) {
    const pugi::xml_node_type type = node.type();
    return type == pugi::node_element || type == pugi::node_pcdata || type == pugi::node_cdata;
}

pugi::xml_node XmlReader::NextContent(pugi::xml_node node) {
    while (node && !IsContent(node)) {
        node = node.next_sibling();
    }
    return node;
}

pugi::xml_node XmlReader::FirstContent(const pugi::xml_node& parent) { return NextContent(parent.first_child()); }

bool XmlReader::Read() {
    // _current is null both before the first node and after the last; _started tells the two
    // apart.
    if (!_started) {
        _started = true;
        _current = FirstContent(_document);
        return bool(_current);
    }
    if (!_current) {
        return false;
    }
    // Goes down only from a start tag; at an end tag the children have already been visited.
    if (_current.type() == pugi::node_element && !_atEnd) {
        if (const pugi::xml_node child = FirstContent(_current)) {
            _current = child;
            return true;
        }
    }
    // An element without content comes straight here, which is why it gets no end tag of its own.
    if (const pugi::xml_node sibling = NextContent(_current.next_sibling())) {
        _current = sibling;
        _atEnd = false;
        return true;
    }
    const pugi::xml_node parent = _current.parent();
    if (!parent || parent.type() == pugi::node_document) {
        _current = pugi::xml_node();
        _atEnd = false;
        return false;
    }
    // With no sibling left, the parent comes up again as its end tag. <a><b/>x</a> gives start a,
    // start b, text x, end a, and then false.
    _current = parent;
    _atEnd = true;
    return true;
}

XmlReader::NodeType XmlReader::GetNodeType() const {
    if (!_current) {
        return NodeType::None;
    }
    if (_current.type() != pugi::node_element) {
        return NodeType::Text;
    }
    return _atEnd ? NodeType::EndElement : NodeType::Element;
}

std::string XmlReader::Name() const {
    return _current.type() == pugi::node_element ? _current.name() : std::string();
}

std::string XmlReader::Value() const {
    return GetNodeType() == NodeType::Text ? _current.value() : std::string();
}

bool XmlReader::IsEmptyElement() const {
    return GetNodeType() == NodeType::Element && !FirstContent(_current);
}

std::optional<std::string> XmlReader::GetAttribute(std::string_view name) const {
    if (GetNodeType() != NodeType::Element) {
        return std::nullopt;
    }
    // pugixml wants a null-terminated name, which a string_view does not promise, hence the
    // temporary string.
    const pugi::xml_attribute attribute = _current.attribute(std::string(name).c_str());
    if (!attribute) {
        return std::nullopt;
    }
    return std::string(attribute.value());
}

// Lets the helpers be called on a fresh reader; a reader already under way, or at the end, is not
// moved.
void XmlReader::Begin() {
    if (!_started) {
        Read();
    }
}

void XmlReader::Unexpected(std::string_view expected) const {
    std::string found;
    switch (GetNodeType()) {
        case NodeType::None: found = "the end of the document"; break;
        case NodeType::Element: found = "element '" + Name() + "'"; break;
        case NodeType::EndElement: found = "the end of element '" + Name() + "'"; break;
        case NodeType::Text: found = "text"; break;
    }
    throw FormatError("XML: expected " + std::string(expected) + ", found " + found);
}

bool XmlReader::IsStartElement(std::string_view name) {
    Begin();
    return GetNodeType() == NodeType::Element && Name() == name;
}

void XmlReader::ReadStartElement(std::string_view name) {
    if (!IsStartElement(name)) {
        Unexpected("element '" + std::string(name) + "'");
    }
    // After an empty element this lands on whatever follows it, and no end tag will come. Callers
    // must test IsEmptyElement first to know whether ReadEndElement is due.
    Read();
}

void XmlReader::ReadEndElement() {
    Begin();
    if (GetNodeType() != NodeType::EndElement) {
        Unexpected("an end tag");
    }
    Read();
}

std::string XmlReader::ReadElementString(std::string_view name) {
    if (!IsStartElement(name)) {
        Unexpected("element '" + std::string(name) + "'");
    }
    // Without this case ReadEndElement would fail or take the parent's end tag.
    if (IsEmptyElement()) {
        Read();
        return {};
    }
    Read();
    std::string text;
    // Text can come in several nodes, such as plain text followed by a CDATA section, and is
    // joined.
    while (GetNodeType() == NodeType::Text) {
        text += Value();
        Read();
    }
    // A child element ends the loop above and is refused here.
    ReadEndElement();
    return text;
}

}  // namespace platform
