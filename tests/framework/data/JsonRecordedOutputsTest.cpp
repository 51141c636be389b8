// The readers and writers of both JSON forms against outputs recorded from them earlier:
// every input of the fuzz corpora, of json_edges/ and (when their folder is configured) the
// standard corpora is read, and its minified, pretty and binary outputs and the trees read
// back from each are compared with tests/framework/data/recorded_outputs.txt. Optimising
// the readers or writers must leave every byte as it was.
// REGIME_UPDATE_GOLDEN=1 rewrites the file (then review its diff).

#include "framework/data/JsonBinaryFormatter.hpp"
#include "framework/data/JsonNode.hpp"
#include "framework/data/JsonStringFormatter.hpp"
#include "platform/io/errors.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace Ostra::Json {
namespace {

namespace fs = std::filesystem;

// Outputs up to this size are recorded whole, longer ones by their size and hash.
constexpr std::size_t kWholeLimit = 2048;

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    }
    return hash;
}

// One output as a line: the text escaped, or its size and hash.
std::string Describe(std::string_view bytes) {
    char buffer[64];
    if (bytes.size() > kWholeLimit) {
        std::snprintf(buffer, sizeof buffer, "#%zu:%016llx", bytes.size(),
                      static_cast<unsigned long long>(Fnv1a(bytes)));
        return buffer;
    }
    std::string line = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\' || byte == '"') {
            line += '\\';
            line += c;
        } else if (byte >= 0x20 && byte < 0x7F) {
            line += c;
        } else {
            std::snprintf(buffer, sizeof buffer, "\\x%02x", byte);
            line += buffer;
        }
    }
    return line + "\"";
}

// What a step gives: its bytes, or the kind of error it raised.
std::string Attempt(const std::function<std::string()>& step) {
    try {
        return Describe(step());
    } catch (const platform::FormatError&) {
        return "<format error>";
    } catch (const platform::ArgumentError&) {
        return "<argument error>";
    } catch (const platform::EndOfStreamError&) {
        return "<end of stream>";
    }
}

// A null tree is written as the word that reads back as one.
std::string Text(const JsonNodePtr& node, bool minify) {
    return node ? node->ToJsonString(minify) : "null";
}

std::string Minified(const JsonNodePtr& node) {
    return Text(node, true);
}

std::string Binary(const JsonNodePtr& node) {
    const std::vector<std::uint8_t> bytes = JsonBinaryFormatter().Serialize(node);
    return {bytes.begin(), bytes.end()};
}

JsonNodePtr ReadText(std::string_view text) {
    return JsonStringFormatter().Deserialize(text);
}

JsonNodePtr ReadBinary(std::string_view bytes) {
    return JsonBinaryFormatter().Deserialize(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// The record lines of one input: its tree's three outputs and the trees read back from them.
void Record(const std::string& name, const std::string& input, bool binaryInput,
            std::map<std::string, std::string>& lines) {
    const auto read = [&] { return binaryInput ? ReadBinary(input) : ReadText(input); };
    lines[name + " minified"] = Attempt([&] { return Minified(read()); });
    lines[name + " pretty"] = Attempt([&] { return Text(read(), false); });
    lines[name + " binary"] = Attempt([&] { return Binary(read()); });
    lines[name + " minified read back"] = Attempt([&] { return Minified(ReadText(Minified(read()))); });
    lines[name + " pretty read back"] = Attempt([&] { return Minified(ReadText(Text(read(), false))); });
    lines[name + " binary read back"] = Attempt([&] { return Binary(ReadBinary(Binary(read()))); });
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    if (fs::is_directory(folder)) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::map<std::string, std::string> RecordAll(bool& haveStandardCorpora) {
    std::map<std::string, std::string> lines;
    const fs::path source = REGIME_SOURCE_DIR;
    for (const auto& file : FilesIn(source / "tests/fuzz/corpus/text")) {
        Record("fuzz/" + file.filename().string(), ReadFile(file), false, lines);
    }
    for (const auto& file : FilesIn(source / "tests/fuzz/corpus/binary")) {
        Record("fuzz/" + file.filename().string(), ReadFile(file), true, lines);
    }
    for (const auto& file : FilesIn(source / "tests/framework/data/json_edges")) {
        const std::string name = "edges/" + file.filename().string();
        if (file.extension() != ".lines") {
            Record(name, ReadFile(file), false, lines);
            continue;
        }
        // One document a line, for inputs that each fail on their own.
        std::istringstream documents(ReadFile(file));
        std::string document;
        while (std::getline(documents, document)) {
            Record(name + ":" + document, document, false, lines);
        }
    }
    const fs::path standard = REGIME_JSON_CORPORA;
    haveStandardCorpora = fs::exists(standard / "canada.json");
    for (const char* corpus : {"canada", "citm_catalog", "twitter"}) {
        const fs::path file = standard / (std::string(corpus) + ".json");
        if (fs::exists(file)) {
            Record(std::string("corpora/") + corpus + ".json", ReadFile(file), false, lines);
        }
    }
    return lines;
}

TEST(JsonRecordedOutputsTest, OutputsAndRoundTripsMatchTheRecording) {
    const fs::path recording = fs::path(REGIME_SOURCE_DIR) / "tests/framework/data/recorded_outputs.txt";
    bool haveStandardCorpora = false;
    const std::map<std::string, std::string> actual = RecordAll(haveStandardCorpora);

    std::map<std::string, std::string> recorded;
    std::istringstream text(ReadFile(recording));
    for (std::string line; std::getline(text, line);) {
        const std::size_t split = line.find(" = ");
        ASSERT_NE(split, std::string::npos) << line;
        recorded[line.substr(0, split)] = line.substr(split + 3);
    }

    const char* update = std::getenv("REGIME_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        ASSERT_TRUE(haveStandardCorpora) << "the standard corpora are needed to record: configure REGIME_JSON_CORPORA";
        std::ofstream out(recording, std::ios::binary);
        for (const auto& [key, value] : actual) {
            out << key << " = " << value << "\n";
        }
        return;
    }

    for (const auto& [key, value] : recorded) {
        const auto found = actual.find(key);
        if (found == actual.end()) {
            // Only the standard corpora may be missing: their folder is outside the sources.
            EXPECT_TRUE(!haveStandardCorpora && key.starts_with("corpora/")) << "no input for " << key;
            continue;
        }
        EXPECT_EQ(found->second, value) << key;
    }
    for (const auto& [key, value] : actual) {
        EXPECT_TRUE(recorded.contains(key)) << "not recorded: " << key;
    }
}

}  // namespace
}  // namespace Ostra::Json
