/*
 * Tests the static Storage functions that save, load, copy, move and delete named files, using a
 * memory file system. A save writes the object's own serialised form to a temporary copy, which
 * then becomes the active file while the previous one becomes the _old backup; a load tries the
 * active copy first and turns to the backup if that is absent or unreadable. Three small records
 * supply binary, XML and XML document content, and JSON trees are saved with or without a text
 * formatter. Many checks look at the file system directly, because a load through Storage could
 * hide which copy answered.
 */
#include "framework/data/Storage.hpp"

#include "framework/data/JsonArray.hpp"
#include "framework/data/JsonObject.hpp"
#include "framework/data/JsonStringFormatter.hpp"
#include "framework/data/legacy_serializable.hpp"
#include "platform/io/errors.hpp"
#include "platform/io/BinaryReader.hpp"
#include "platform/io/BinaryWriter.hpp"
#include "platform/io/XmlDocument.hpp"
#include "platform/io/XmlReader.hpp"
#include "platform/io/XmlWriter.hpp"
#include "tests/framework/data/StorageTestEnvironment.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Ostra::IO::Storage;
using Ostra::IO::StorageScope;
using Ostra::Json::JsonObject;
using platform::FileOp;
using ::testing::ElementsAre;

namespace {

// A record of one number and one name, stored in the binary form with a magic word so that
// other bytes fail to read.
struct Record : Ostra::IO::IBinarySerializable {
    std::int32_t number = 0;
    std::string name;
    // Makes Serialize throw when the magic word and the number are already written, so the save
    // breaks off with half a record in the stream instead of an empty one.
    bool failOnWrite = false;

    void Serialize(platform::BinaryWriter& writer) override {
        writer.WriteInt32(0x5EC0);
        writer.WriteInt32(number);
        if (failOnWrite) {
            throw std::runtime_error("serialiser failed");
        }
        writer.WriteString(name);
    }
    void Deserialize(platform::BinaryReader& reader, int version) override {
        // Loads that are given no version must pass -1 on to the record; ReadRecord passes the
        // same value by hand.
        EXPECT_EQ(version, -1);
        // The magic word is checked before a field is assigned, so a refused file leaves number at
        // 0. The loading table counts on this: its 0 means untouched. The bytes of "garbage" fail
        // here, as their first four do not form 0x5EC0.
        if (reader.ReadInt32() != 0x5EC0) {
            throw platform::FormatError("not a record");
        }
        number = reader.ReadInt32();
        name = reader.ReadString();
    }
};

// The same record as XML elements.
struct XmlRecord : Ostra::IO::IXmlSerializable {
    std::string title;
    std::int32_t level = 0;

    void Serialize(platform::XmlWriter& writer) override {
        writer.WriteStartElement("record");
        // The attribute belongs to the start tag, so it has to be written before the title element
        // closes that tag.
        writer.WriteAttributeString("level", std::to_string(level));
        writer.WriteElementString("title", title);
        writer.WriteEndElement();
    }
    void Deserialize(platform::XmlReader& reader, int version) override {
        EXPECT_EQ(version, -1);
        if (!reader.IsStartElement("record")) {
            throw platform::FormatError("no record");
        }
        // The attribute must be read while the reader still stands on the start tag;
        // ReadStartElement moves past it. A missing level counts as 0, but text that is no number
        // makes std::stoi throw.
        level = std::stoi(reader.GetAttribute("level").value_or("0"));
        reader.ReadStartElement("record");
        title = reader.ReadElementString("title");
        reader.ReadEndElement();
    }
};

// And as an XML document.
struct DocumentRecord : Ostra::IO::IXmlDocumentSerializable {
    std::vector<std::string> items;

    void Serialize(platform::XmlDocument& document) override {
        pugi::xml_node list = document.Nodes().append_child("items");
        for (const auto& item : items) {
            list.append_child("item").text().set(item.c_str());
        }
    }
    void Deserialize(platform::XmlDocument& document) override {
        const pugi::xml_node list = document.Nodes().child("items");
        // pugixml returns a null node for a missing child, which tests as false. The check stands
        // before the clear, so a document without the list leaves the items as they were.
        if (!list) {
            throw platform::FormatError("no items");
        }
        // The object may already hold items from an earlier use, and the loop below only appends.
        items.clear();
        for (const pugi::xml_node item : list.children("item")) {
            items.emplace_back(item.text().get());
        }
    }
};

class LegacyStorageTest : public storage_test::StorageTest {
protected:
    // Derives the name from the number, so 7 gives "n7", and saves through Storage; a second save
    // under the same name therefore creates a backup.
    void SaveRecord(const std::string& name, std::int32_t number) {
        Record record;
        record.number = number;
        record.name = "n" + std::to_string(number);
        Storage::SaveBinary(name, &record);
    }
    // Takes a full path and reads the bytes without Storage, so there is no fallback: a missing or
    // damaged copy fails the test instead of being replaced by its backup.
    std::int32_t ReadRecord(const std::string& path) {
        Record record;
        const auto bytes = fs.ReadAll(path);
        platform::BinaryReader reader(bytes);
        record.Deserialize(reader, -1);
        return record.number;
    }
};

}  // namespace

TEST_F(LegacyStorageTest, ScopeNamesInsertTheSuffixBeforeTheLastExtension) {
    struct Case {
        const char* name;
        StorageScope scope;
        const char* expected;
    };
    // Only the last dot of the last path part starts the extension: "save.v2.bin" becomes
    // "save.v2_tmp.bin", while the dot in "v1.2/slot" belongs to the directory and the suffix goes
    // at the end. A name without an extension also takes the suffix at its end.
    const Case cases[] = {
        {"player.dat", StorageScope::Active, "player.dat"},
        {"player.dat", StorageScope::Backup, "player_old.dat"},
        {"player.dat", StorageScope::Temp, "player_tmp.dat"},
        {"settings", StorageScope::Backup, "settings_old"},
        {"save.v2.bin", StorageScope::Temp, "save.v2_tmp.bin"},
        {"slots/one.dat", StorageScope::Backup, "slots/one_old.dat"},
        {"v1.2/slot", StorageScope::Backup, "v1.2/slot_old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Storage::GetFileName(c.name, c.scope), c.expected);
        EXPECT_EQ(Storage::GetFilePath(c.name, c.scope), std::string("/data/") + c.expected);
    }
    try {
        // The cast makes a scope outside the enumerators in use. It must be refused with its
        // number in the message, not treated as one of the known scopes.
        Storage::GetFileName("player.dat", static_cast<StorageScope>(3));
        FAIL() << "scope 3 was accepted";
    } catch (const platform::NotSupportedError& error) {
        EXPECT_STREQ(error.what(), "StorageScope '3' is not supported.");
    }
}

TEST_F(LegacyStorageTest, PathsFollowTheFoundationsCurrentDirectory) {
    // The path changes after the foundation was installed, so GetFilePath has to ask for the
    // directory on each call; a value kept from the installation would still give /data.
    foundation.internalPath = "/moved";
    EXPECT_EQ(Storage::GetFilePath("a.dat", StorageScope::Active), "/moved/a.dat");
    // With no foundation there is no directory to build a path from, and the call throws instead
    // of returning a relative name.
    Ostra::IO::StorageEnvironment::InstallFoundation(nullptr);
    EXPECT_THROW(Storage::GetFilePath("a.dat", StorageScope::Active), platform::InvalidOperationError);
}

TEST_F(LegacyStorageTest, LoadingFallsBackToTheBackupAndNeverCallsAnUnreadableFileLoaded) {
    enum class Copy { Good, Missing, Corrupt };
    struct Case {
        Copy active;
        Copy backup;
        bool result;
        std::vector<std::string> callbacks;
        std::int32_t number;  // what the record holds afterwards; 0: untouched
    };
    // The result is false only when a copy was present but nothing could be read. Two missing
    // copies give true with the record untouched, so true does not prove that data was found. A
    // damaged backup behind a good active copy causes no callback, and a damaged active copy with
    // a good backup gives true after the "active" callback.
    const Case cases[] = {
        {Copy::Good, Copy::Corrupt, true, {}, 1},
        {Copy::Missing, Copy::Good, true, {}, 2},
        {Copy::Missing, Copy::Missing, true, {}, 0},
        {Copy::Missing, Copy::Corrupt, false, {"backup"}, 0},
        {Copy::Corrupt, Copy::Good, true, {"active"}, 2},
        {Copy::Corrupt, Copy::Missing, false, {"active"}, 0},
        {Copy::Corrupt, Copy::Corrupt, false, {"active", "backup"}, 0},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index++);
        // The file system lives through the whole loop, so both copies of the previous case must
        // go first. Copy::Missing relies on this, because place does nothing for it.
        fs.Delete("/data/r.dat");
        fs.Delete("/data/r_old.dat");
        const auto place = [&](Copy copy, const std::string& path, std::int32_t number) {
            if (copy == Copy::Corrupt) {
                fs.WriteAll(path, Bytes("garbage"));
            } else if (copy == Copy::Good) {
                // The record is saved under a scratch name and renamed to its place. The rename
                // also removes the scratch file, so the next save finds no previous content and
                // leaves no scratch_old behind.
                SaveRecord("scratch", number);
                fs.Rename("/data/scratch", path);
            }
        };
        place(c.active, "/data/r.dat", 1);
        place(c.backup, "/data/r_old.dat", 2);

        std::vector<std::string> callbacks;
        Record record;
        // Cleared for each case, so that the counts below cover this load alone.
        log.Clear();
        EXPECT_EQ(Storage::LoadBinary("r.dat", record,
                                      [&](const std::exception&) { callbacks.push_back("active"); },
                                      [&](const std::exception&) { callbacks.push_back("backup"); }),
                  c.result);
        EXPECT_EQ(callbacks, c.callbacks);
        EXPECT_EQ(record.number, c.number);
        if (!c.callbacks.empty()) {
            // The message names the active file even when only the backup is damaged, as in the
            // Missing and Corrupt case. One exception is logged for each failed copy, so two
            // damaged copies give two.
            EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                                     "File 'r.dat' is corrupted. Take a look to the next message for more information"));
            EXPECT_EQ(log.Count(platform::LogLevel::Exception), c.callbacks.size());
        }
    }
}

TEST_F(LegacyStorageTest, ASaveKeepsThePreviousContentAsTheBackup) {
    SaveRecord("r.dat", 1);
    // A first save has nothing to back up, and the exact list also shows that no r_tmp.dat
    // remains.
    EXPECT_THAT(fs.Files(), ElementsAre("/data/r.dat"));
    SaveRecord("r.dat", 2);
    EXPECT_THAT(fs.Files(), ElementsAre("/data/r.dat", "/data/r_old.dat"));
    EXPECT_EQ(ReadRecord("/data/r.dat"), 2);
    EXPECT_EQ(ReadRecord("/data/r_old.dat"), 1);
    // The new content is durable before it replaces the old, and the renames after.
    EXPECT_EQ(fs.Calls(FileOp::FlushFile), 2);
    EXPECT_EQ(fs.Calls(FileOp::FlushDirectory), 2);
}

TEST_F(LegacyStorageTest, AFailedSaveLeavesBothCopiesAsTheyWere) {
    SaveRecord("r.dat", 1);
    SaveRecord("r.dat", 2);
    Record failing;
    failing.number = 3;
    failing.failOnWrite = true;
    // The serialiser's own exception reaches the caller unchanged. The list that follows shows
    // that the half-written record leaves no temporary file and that the backup was not rotated.
    EXPECT_THROW(Storage::SaveBinary("r.dat", &failing), std::runtime_error);
    EXPECT_THAT(fs.Files(), ElementsAre("/data/r.dat", "/data/r_old.dat"));
    EXPECT_EQ(ReadRecord("/data/r.dat"), 2);
    EXPECT_EQ(ReadRecord("/data/r_old.dat"), 1);

    // A temporary copy that cannot be made durable is never activated either.
    fs.FailOn(FileOp::FlushFile);
    // The flush comes before the renames, so its failure stops the save while 2 and 1 are still in
    // place, and 4 appears in neither copy.
    EXPECT_THROW(SaveRecord("r.dat", 4), platform::IOError);
    EXPECT_EQ(ReadRecord("/data/r.dat"), 2);
    EXPECT_EQ(ReadRecord("/data/r_old.dat"), 1);
}

TEST_F(LegacyStorageTest, CopyMoveAndDeleteCarryTheBackupAlong) {
    SaveRecord("a.dat", 1);
    SaveRecord("a.dat", 2);
    Storage::Copy("a.dat", "b.dat", false);
    EXPECT_EQ(ReadRecord("/data/b.dat"), 2);
    EXPECT_EQ(ReadRecord("/data/b_old.dat"), 1);
    // The first copy created b.dat, so the same call without overwrite now throws.
    EXPECT_THROW(Storage::Copy("a.dat", "b.dat", false), platform::IOError);

    SaveRecord("c.dat", 7);
    Storage::Copy("c.dat", "b.dat", true);  // c has no backup: b's goes
    EXPECT_EQ(ReadRecord("/data/b.dat"), 7);
    EXPECT_FALSE(Storage::FileExists("b.dat", StorageScope::Backup));

    // The move takes both copies: d.dat holds 2 and d_old.dat holds 1, just as a.dat and its
    // backup did.
    Storage::Move("a.dat", "d.dat");
    EXPECT_FALSE(Storage::FileExists("a.dat"));
    EXPECT_EQ(ReadRecord("/data/d.dat"), 2);
    EXPECT_EQ(ReadRecord("/data/d_old.dat"), 1);
    EXPECT_THROW(Storage::Move("c.dat", "d.dat"), platform::IOError);

    // The form with scopes reports by its result where the short form throws: false for a missing
    // source, even with overwrite, and false for an existing target without overwrite. The refused
    // move leaves c.dat in place, which the next call needs.
    EXPECT_FALSE(Storage::Move("missing", StorageScope::Active, "x", StorageScope::Active, true));
    EXPECT_FALSE(Storage::Move("c.dat", StorageScope::Active, "d.dat", StorageScope::Active, false));
    EXPECT_TRUE(Storage::Move("c.dat", StorageScope::Active, "d.dat", StorageScope::Active, true));
    EXPECT_EQ(ReadRecord("/data/d.dat"), 7);

    // Delete does not touch a temporary copy, so the one placed here is still found afterwards.
    fs.WriteAll("/data/d_tmp.dat", Bytes("left"));
    Storage::Delete("d.dat");
    EXPECT_FALSE(Storage::FileExists("d.dat"));
    EXPECT_TRUE(Storage::FileExists("d.dat", StorageScope::Temp));
}

TEST_F(LegacyStorageTest, JsonTreesSaveLoadMergeAndDelete) {
    auto first = std::make_shared<JsonObject>();
    first->SetInt32ToPath("Player.Level", 3);
    Storage::SaveJson("tree.bin", first);
    auto second = std::make_shared<JsonObject>();
    second->SetInt32ToPath("Player.Level", 4);
    Storage::SaveJson("tree.bin", second);

    // The second save replaced level 3 with 4 in the active copy; the tree with 3 is now the
    // backup.
    const auto loaded = Storage::LoadJson("tree.bin");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->AsObject()->OptInt32FromPath("Player.Level"), 4);

    // Merged into an existing object, whose other members stay.
    auto into = std::make_shared<JsonObject>();
    into->SetToPath("kept", true);
    Storage::LoadJson("tree.bin", into);
    EXPECT_TRUE(into->OptBooleanFromPath("kept"));
    EXPECT_EQ(into->OptInt32FromPath("Player.Level"), 4);

    // A text formatter stores text.
    Ostra::Json::JsonStringFormatter text;
    Storage::SaveJson("tree.json", second, &text);
    EXPECT_EQ(Text("/data/tree.json"), R"({"Player":{"Level":4}})");

    // Saving null deletes the file. The two saves above had left a backup with level 3, and the
    // null result of the next load shows that this copy is not served either.
    Storage::SaveJson("tree.bin", nullptr);
    EXPECT_FALSE(Storage::FileExists("tree.bin"));
    EXPECT_EQ(Storage::LoadJson("tree.bin"), nullptr);
}

TEST_F(LegacyStorageTest, ACorruptActiveJsonCopyGivesTheBackupsTree) {
    auto old = std::make_shared<JsonObject>();
    old->SetToPath("version", 1);
    Storage::SaveJson("tree.bin", old);
    // The second save of the same tree turns the first into the backup. Writing the damage
    // straight to the file system then leaves that backup alone, where a save would have replaced
    // it.
    Storage::SaveJson("tree.bin", old);
    fs.WriteAll("/data/tree.bin", Bytes("\x07garbage"));

    const auto loaded = Storage::LoadJson("tree.bin");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->AsObject()->OptInt32FromPath("version"), 1);

    // A tree the node cannot take fails its copy like a corrupt file.
    Storage::SaveJson("list.bin", std::make_shared<Ostra::Json::JsonArray>());
    bool failed = false;
    auto into = std::make_shared<JsonObject>();
    // list.bin was saved once and has no backup, so after the array is refused there is nothing to
    // fall back on and the object stays empty.
    Storage::LoadJson("list.bin", into, nullptr, [&](const std::exception&) { failed = true; });
    EXPECT_TRUE(failed);
    EXPECT_EQ(into->Count(), 0);
}

TEST_F(LegacyStorageTest, ABlankActiveTextCopyIsDamageAndTheBackupIsRead) {
    Ostra::Json::JsonStringFormatter text;
    auto old = std::make_shared<JsonObject>();
    old->SetToPath("version", 1);
    Storage::SaveJson("tree.json", old, &text);
    Storage::SaveJson("tree.json", old, &text);
    // Each pass overwrites only the active file; the backup from the second save above serves both
    // passes.
    for (const std::string blank : {"", " \n\t\r\n"}) {
        SCOPED_TRACE("'" + blank + "'");
        fs.WriteAll("/data/tree.json", Bytes(blank));

        const auto loaded = Storage::LoadJson("tree.json", &text);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->AsObject()->OptInt32FromPath("version"), 1);

        // The load above already answered from the backup, yet the active copy fails again here,
        // so a load does not repair the damaged file.
        bool activeFailed = false;
        auto into = std::make_shared<JsonObject>();
        Storage::LoadJson("tree.json", into, &text, [&](const std::exception&) { activeFailed = true; });
        EXPECT_TRUE(activeFailed);
        EXPECT_EQ(into->OptInt32FromPath("version"), 1);
    }
}

TEST_F(LegacyStorageTest, XmlTestObjectsRoundTrip) {
    XmlRecord record;
    // The ampersand and angle brackets are markup in XML, so the title comes back intact only if
    // it is escaped on writing and unescaped on reading.
    record.title = "Minister & <co>";
    record.level = 5;
    Storage::SaveXml("record.xml", &record);
    XmlRecord read;
    EXPECT_TRUE(Storage::LoadXml("record.xml", read));
    EXPECT_EQ(read.title, record.title);
    EXPECT_EQ(read.level, 5);

    DocumentRecord document;
    document.items = {"oil", "bank", ""};
    Storage::SaveXmlDocument("doc.xml", &document);
    DocumentRecord readDocument;
    EXPECT_TRUE(Storage::LoadXmlDocument("doc.xml", readDocument));
    EXPECT_EQ(readDocument.items, document.items);

    // The document was saved once and has no backup, so unclosed markup makes the load return
    // false.
    fs.WriteAll("/data/doc.xml", Bytes("<items><item>"));
    EXPECT_FALSE(Storage::LoadXmlDocument("doc.xml", readDocument));
    // As with JSON, saving null removes the file.
    Storage::SaveXmlDocument("doc.xml", nullptr);
    EXPECT_FALSE(Storage::FileExists("doc.xml"));
}
