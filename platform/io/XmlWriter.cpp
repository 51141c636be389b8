/*
 * Builds the document as a pugixml tree, with _open as the stack of started elements whose top
 * receives attributes, text and children. Only Close writes to the caller's buffer, which is held
 * by reference and must still exist then.
 */
#include "platform/io/XmlWriter.hpp"

#include "platform/io/errors.hpp"
#include "platform/io/xml_buffer.hpp"

#include <string>

namespace platform {

XmlWriter::XmlWriter(std::vector<std::uint8_t>& output) : _output(output) {}

// The reference points into _open, so it must not be used after the stack changes.
pugi::xml_node& XmlWriter::Open(const char* action) {
    if (_closed || _open.empty()) {
        throw InvalidOperationError(std::string("XmlWriter: cannot ") + action + " outside an element");
    }
    return _open.back();
}

void XmlWriter::WriteStartElement(std::string_view name) {
    if (_closed) {
        throw InvalidOperationError("XmlWriter: the writer is closed");
    }
    // After the root has ended the stack is empty again, but the tree still holds the root.
    if (_open.empty() && _document.document_element()) {
        throw InvalidOperationError("XmlWriter: a document has one root element");
    }
    pugi::xml_node parent = _open.empty() ? _document : _open.back();
    _open.push_back(parent.append_child(std::string(name).c_str()));
}

void XmlWriter::WriteAttributeString(std::string_view name, std::string_view value) {
    pugi::xml_node& element = Open("write an attribute");
    element.append_attribute(std::string(name).c_str()).set_value(std::string(value).c_str());
}

void XmlWriter::WriteString(std::string_view text) {
    Open("write text").append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
}

void XmlWriter::WriteEndElement() {
    Open("end an element");
    _open.pop_back();
}

void XmlWriter::WriteElementString(std::string_view name, std::string_view value) {
    // Checked here because WriteStartElement alone would accept an empty stack and make this
    // element the root.
    Open("write an element");
    WriteStartElement(name);
    WriteString(value);
    WriteEndElement();
}

void XmlWriter::Close() {
    if (_closed) {
        return;
    }
    // Set before saving, so a save that throws is not repeated by another call.
    _closed = true;
    _open.clear();
    SaveXml(_document, _output);
}

}  // namespace platform
