/*
 * Checks the XML writer, the forward-only reader and the tree document on byte vectors in memory.
 * The writer tests fix when output appears and which call orders are refused. The reader tests fix
 * the sequence of nodes, the helpers that consume whole elements, and the errors for bad input,
 * including a round trip through the writer. The document test saves a pugixml tree and loads it
 * back.
 */
#include "platform/io/XmlDocument.hpp"
#include "platform/io/XmlReader.hpp"
#include "platform/io/XmlWriter.hpp"
#include "platform/io/errors.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::FormatError;
using platform::XmlReader;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

}  // namespace

// Close ends the elements that are still open, here "empty" and "save", and only then fills the
// output. A second Close does no harm, but writing after it throws.
TEST(XmlWriterTest, WritesNothingUntilCloseThenTheWholeDocument) {
    Bytes out;
    platform::XmlWriter writer(out);
    writer.WriteStartElement("save");
    writer.WriteAttributeString("version", "2");
    writer.WriteElementString("name", "Mé & <you>");
    writer.WriteStartElement("empty");
    EXPECT_TRUE(out.empty());
    writer.Close();
    writer.Close();

    const std::string text(out.begin(), out.end());
    // Searching backwards from position 0 can match only at the very start, so this means "begins
    // with".
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_NE(text.find("Mé &amp; &lt;you&gt;"), std::string::npos);
    EXPECT_THROW(writer.WriteStartElement("more"), platform::InvalidOperationError);
}

TEST(XmlWriterTest, RefusesMisuse) {
    Bytes out;
    platform::XmlWriter writer(out);
    // An attribute needs an open start tag, and an end needs an open element; the writer has
    // neither yet.
    EXPECT_THROW(writer.WriteAttributeString("a", "b"), platform::InvalidOperationError);
    EXPECT_THROW(writer.WriteEndElement(), platform::InvalidOperationError);
    writer.WriteStartElement("root");
    writer.WriteEndElement();
    // The first root has been closed, and a document may have only one.
    EXPECT_THROW(writer.WriteStartElement("second"), platform::InvalidOperationError);
}

TEST(XmlReaderTest, StepsThroughElementsEndTagsAndText) {
    // The declaration, the comment and the whitespace between elements should give no nodes of
    // their own.
    const Bytes doc = BytesOf(
        "<?xml version=\"1.0\"?><!-- note --><root id=\"7\">\n  <a>one<b/>two</a>\n  <c/>\n</root>");
    XmlReader reader(doc);
    using T = XmlReader::NodeType;
    std::vector<std::pair<T, std::string>> seen;
    while (reader.Read()) {
        seen.emplace_back(reader.GetNodeType(),
                          reader.GetNodeType() == T::Text ? reader.Value() : reader.Name());
    }
    // The self-closing b and c appear as an Element without a matching EndElement, so code that
    // tracks depth cannot count on a pair.
    const std::vector<std::pair<T, std::string>> expected = {
        {T::Element, "root"}, {T::Element, "a"}, {T::Text, "one"}, {T::Element, "b"},
        {T::Text, "two"}, {T::EndElement, "a"}, {T::Element, "c"}, {T::EndElement, "root"},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(reader.EndOfFile());
    EXPECT_FALSE(reader.Read());
}

TEST(XmlReaderTest, RoundTripsWhatTheWriterWrote) {
    Bytes out;
    platform::XmlWriter writer(out);
    writer.WriteStartElement("player");
    writer.WriteAttributeString("level", "3");
    writer.WriteElementString("name", "Ana \"A\" <b>");
    writer.WriteElementString("empty", "");
    writer.WriteEndElement();
    writer.Close();

    XmlReader reader(out);
    // No Read is needed first: the check works on a new reader and finds the root.
    ASSERT_TRUE(reader.IsStartElement("player"));
    EXPECT_EQ(reader.GetAttribute("level"), "3");
    EXPECT_EQ(reader.GetAttribute("missing"), std::nullopt);
    // These calls consume the document, so they must follow its order. ReadStartElement enters
    // player, each ReadElementString takes a whole child with its end tag, and ReadEndElement then
    // leaves player.
    reader.ReadStartElement("player");
    EXPECT_EQ(reader.ReadElementString("name"), "Ana \"A\" <b>");
    EXPECT_EQ(reader.ReadElementString("empty"), "");
    reader.ReadEndElement();
    EXPECT_TRUE(reader.EndOfFile());
}

TEST(XmlReaderTest, BadInputAndUnexpectedShapesAreFormatErrors) {
    for (const char* text : {"", "<a>", "<a></b>", "not xml at all <"}) {
        SCOPED_TRACE(text);
        // Malformed input is already refused by the constructor, before any node is read.
        EXPECT_THROW(XmlReader reader(BytesOf(text)), FormatError);
    }
    XmlReader reader(BytesOf("<a><b>x<c/></b></a>"));
    // A wrong name throws without moving the reader, which is why asking for "a" still works on
    // the next line.
    EXPECT_THROW(reader.ReadStartElement("z"), FormatError);
    reader.ReadStartElement("a");
    // The element b holds a child besides its text, so it cannot be read as a plain string.
    EXPECT_THROW(reader.ReadElementString("b"), FormatError);
}

TEST(XmlDocumentTest, SavesAndLoadsATree) {
    platform::XmlDocument document;
    pugi::xml_node root = document.Nodes().append_child("settings");
    root.append_attribute("volume").set_value(0.5);
    root.append_child("language").text().set("fr");
    Bytes out;
    document.Save(out);

    platform::XmlDocument loaded;
    loaded.Load(out);
    const pugi::xml_node settings = loaded.Nodes().child("settings");
    EXPECT_DOUBLE_EQ(settings.attribute("volume").as_double(), 0.5);
    EXPECT_STREQ(settings.child("language").text().get(), "fr");

    // A failed load also discards the tree that was there before.
    EXPECT_THROW(loaded.Load(BytesOf("<broken")), FormatError);
    EXPECT_FALSE(loaded.Nodes().first_child());
}
