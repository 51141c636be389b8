// Parses and prints JSON with the framework's text format, with nlohmann-json's DOM and with
// RapidJSON's (at its default flags and with kParseFullPrecisionFlag) in the same run, reads and writes the same trees in the framework's binary format, measures
// the memory each tree holds, and prints the ratios at the end. Three corpora are generated
// here; the standard ones (canada, citm_catalog, twitter) are read from the folder given as
// the first argument:  json_bench [benchmark flags] ../shared/data/json
// (--benchmark_repetitions=5 --benchmark_enable_random_interleaving=true interleaves the
// peers' runs, which a loaded machine needs for fair ratios).

#include "framework/data/JsonArray.hpp"
#include "framework/data/JsonBinaryFormatter.hpp"
#include "framework/data/JsonNode.hpp"
#include "framework/data/JsonObject.hpp"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// While a tree's memory is measured, every allocation is counted by the bytes malloc really
// gives it, so the memory a tree holds is what stays allocated after its parse. The timed
// runs count nothing: counting would tax the library that allocates more.
namespace {
// Compares JSON libraries by speed and by memory over one shared list of corpora. main completes
// the list, registers each case with each corpus under the name case/corpus, and runs them;
// RatioReporter finds the times again by those names. PrintMemory then parses the corpora anew
// with counting switched on. The replaced operators new and delete and CountedRapidAllocator lead
// to one pair of functions, which change g_liveBytes only while g_counting is set.
std::atomic<std::int64_t> g_liveBytes{0};
// Set by TreeBytes alone. A block allocated before it is set but freed while it is set would be
// subtracted without having been added, so nothing older may be released during a measurement.
std::atomic<bool> g_counting{false};

// An alignment of 0 means plain malloc. A size of 0 is raised to 1 there, because malloc(0) may
// return null and would look like a failure. Aligned sizes are rounded up to a multiple of the
// alignment, as aligned_alloc expects: 100 bytes at alignment 64 become 128.
void* CountedAllocate(std::size_t size, std::size_t alignment = 0) {
    void* p = alignment == 0 ? std::malloc(size == 0 ? 1 : size)
                             : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    if (g_counting.load(std::memory_order_relaxed)) {
        g_liveBytes.fetch_add(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    }
    return p;
}

void CountedFree(void* p) noexcept {
    if (p != nullptr && g_counting.load(std::memory_order_relaxed)) {
        // The size has to be read before the block is freed. It is the same figure that was added
        // at allocation, so a freed block cancels out exactly.
        g_liveBytes.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    }
    std::free(p);
}

// RapidJSON takes its memory from malloc through its base allocator: this one counts it.
class CountedRapidAllocator {
public:
    // Tells RapidJSON that blocks from this allocator have to be given back through Free.
    static const bool kNeedFree = true;
    void* Malloc(std::size_t size) { return size == 0 ? nullptr : CountedAllocate(size); }
    // Built from the two counting functions instead of realloc, so the count follows the move to
    // the new block. Growing from 100 to 200 bytes copies 100, shrinking to 40 copies 40. The old
    // block is released after the copy, so it is still intact if the allocation throws.
    void* Realloc(void* old, std::size_t oldSize, std::size_t newSize) {
        if (newSize == 0) {
            CountedFree(old);
            return nullptr;
        }
        void* p = CountedAllocate(newSize);
        if (old != nullptr) {
            std::memcpy(p, old, std::min(oldSize, newSize));
            CountedFree(old);
        }
        return p;
    }
    static void Free(void* p) { CountedFree(p); }
};

using RapidDocument = rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<CountedRapidAllocator>,
                                                 CountedRapidAllocator>;

// A RapidJSON tree parsed at `Flags`, held on the heap as the other peers' trees are.
template <unsigned Flags>
std::unique_ptr<RapidDocument> ParseRapidDocument(const std::string& text) {
    // The document object itself comes from operator new, so the memory figures include it along
    // with its pool.
    auto document = std::make_unique<RapidDocument>();
    document->Parse<Flags>(text.c_str(), text.size());
    if (document->HasParseError()) {
        std::fprintf(stderr, "json_bench: RapidJSON cannot parse a corpus\n");
        // Ends the whole program, since timing a parse that stopped early would give a meaningless
        // ratio.
        std::exit(1);
    }
    return document;
}
}  // namespace

// Replaces the global operator for the whole program, so strings, vectors and the trees of the
// framework and nlohmann-json are counted without changes to those libraries.
void* operator new(std::size_t size) {
    return CountedAllocate(size);
}
void* operator new[](std::size_t size) {
    return CountedAllocate(size);
}
void operator delete(void* p) noexcept {
    CountedFree(p);
}
void operator delete[](void* p) noexcept {
    CountedFree(p);
}
// The size passed in is ignored: CountedFree asks malloc for the real size, which matches what was
// added.
void operator delete(void* p, std::size_t) noexcept {
    CountedFree(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    CountedFree(p);
}
// The aligned forms too: the framework's arena takes its blocks aligned to their size.
void* operator new(std::size_t size, std::align_val_t alignment) {
    return CountedAllocate(size, static_cast<std::size_t>(alignment));
}
// Memory from aligned_alloc is released by plain free, so the aligned forms need no function of
// their own.
void operator delete(void* p, std::align_val_t) noexcept {
    CountedFree(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    CountedFree(p);
}

namespace {

using Ostra::Json::JsonBinaryFormatter;
using Ostra::Json::JsonNode;
using Ostra::Json::JsonNodePtr;

// 3 MiB, or 3,145,728 bytes. The generators test the length before adding a record, so a corpus
// ends slightly above it.
constexpr std::size_t kCorpusBytes = 3 << 20;

// Records of the kind plug-in replies and storage files hold: mixed members, small nesting.
std::string ObjectsCorpus() {
    // The fixed seed repeats the same text on each run, which keeps results comparable.
    std::mt19937 random(1);
    std::string text = "[";
    for (int i = 0; text.size() < kCorpusBytes; ++i) {
        if (i > 0) {
            text += ",\n";
        }
        // The fractions .5 and 0.25 are exact in binary, so the numbers here are easy to convert.
        // NumbersCorpus holds the harder ones.
        text += "{\"id\": " + std::to_string(random() % 100000) + ", \"name\": \"Region " +
                std::to_string(i) + "\", \"active\": " + (random() % 2 ? "true" : "false") +
                ", \"owner\": null, \"score\": " + std::to_string(random() % 1000) + ".5" +
                ", \"tags\": [\"north\", \"coast\", \"oil\"], \"stats\": {\"money\": " +
                std::to_string(random() % 1000000) + ", \"turns\": " + std::to_string(random() % 300) +
                ", \"ratio\": 0.25, \"factions\": [1, 2, 3, 4, 5, 6]}}";
    }
    return text + "]";
}

// Rows of integers of every width, fractions and exponents.
std::string NumbersCorpus() {
    std::mt19937_64 random(2);
    std::string text = "[";
    for (int row = 0; text.size() < kCorpusBytes; ++row) {
        text += row > 0 ? ",[" : "[";
        for (int i = 0; i < 16; ++i) {
            if (i > 0) {
                text += ',';
            }
            // One draw feeds the whole number, and its place in the row picks the form, so a row
            // of 16 has four of each.
            const std::uint64_t r = random();
            switch (i % 4) {
                case 0:
                    // Gives -1000000 to 1000000, both ends included.
                    text += std::to_string(static_cast<std::int32_t>(r % 2000001) - 1000000);
                    break;
                case 1:
                    // Dropping one bit keeps the value within a signed 64-bit integer, while most
                    // values still have 18 or 19 digits.
                    text += std::to_string(r >> 1);
                    break;
                case 2:
                    // Both parts come from the same draw: 1234567 gives 34567.567.
                    text += std::to_string(r % 100000) + "." + std::to_string(r % 1000);
                    break;
                default:
                    // A draw of 100 gives -0.3e-10, from the remainders 0, 3 and 10.
                    text += "-" + std::to_string(r % 10) + "." + std::to_string(r % 97) + "e-" +
                            std::to_string(r % 30);
                    break;
            }
        }
        text += ']';
    }
    return text + "]";
}

// Texts full of escapes and non-ASCII characters.
std::string StringsCorpus() {
    std::string text = "[";
    for (int i = 0; text.size() < kCorpusBytes; ++i) {
        if (i > 0) {
            text += ",";
        }
        // The doubled backslashes leave real JSON escapes in the text for the parser to decode,
        // while the \x bytes put raw UTF-8 there. The same letter é thus arrives both ways.
        text +=
            "\"Line " + std::to_string(i) +
            "\\nwith \\\"quotes\\\", a back\\\\slash,\\ttabs, \\u00e9\\u20ac escapes and \xC3\xA9t\xC3\xA9 "
            "\xE2\x82\xAC raw text\"";
    }
    return text + "]";
}

// The name becomes part of the benchmark's name and is the key by which the ratios are found, so
// it must be unique.
struct Corpus {
    std::string name;
    std::string text;
};

// The generated corpora are built on the first call. Adding a corpus may move the vector's
// elements, so all additions have to come before references to them are taken.
std::vector<Corpus>& Corpora() {
    static std::vector<Corpus> corpora{
        {"objects", ObjectsCorpus()},
        {"numbers", NumbersCorpus()},
        {"strings", StringsCorpus()},
    };
    return corpora;
}

// Stops at the first file it cannot open. Corpora added before that stay in the list, but main
// then exits without running anything.
bool AddStandardCorpora(const std::string& folder) {
    for (const char* name : {"canada", "citm_catalog", "twitter"}) {
        std::ifstream file(folder + "/" + name + ".json", std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "json_bench: cannot read %s/%s.json\n", folder.c_str(), name);
            return false;
        }
        std::ostringstream text;
        text << file.rdbuf();
        Corpora().push_back({name, text.str()});
    }
    return true;
}

void ParseOstra(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        // The tree is a temporary that dies at the end of this statement, so each iteration times
        // the parse and the release of the tree. The other parse cases work the same way.
        benchmark::DoNotOptimize(JsonNode::ParseJsonString(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void ParseNlohmann(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The flags are a template argument, so each setting is a function of its own that fits the table
// in main.
template <unsigned Flags>
void ParseRapid(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseRapidDocument<Flags>(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void PrintOstra(benchmark::State& state, const std::string& text) {
    // Parsed once outside the loop, so that only printing is timed.
    const auto tree = JsonNode::ParseJsonString(text);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string printed = tree->ToJsonString(true);
        // The rate is based on the bytes written, since the printed text need not be as long as
        // the corpus.
        bytes += printed.size();
        benchmark::DoNotOptimize(printed.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void PrintNlohmann(benchmark::State& state, const std::string& text) {
    const auto tree = nlohmann::json::parse(text);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string printed = tree.dump();
        bytes += printed.size();
        benchmark::DoNotOptimize(printed.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void PrintRapid(benchmark::State& state, const std::string& text) {
    const auto tree = ParseRapidDocument<rapidjson::kParseFullPrecisionFlag>(text);
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A new buffer for each iteration makes its growth part of the time, as it is for the
        // strings the other printers return.
        rapidjson::StringBuffer printed;
        rapidjson::Writer<rapidjson::StringBuffer> writer(printed);
        tree->Accept(writer);
        bytes += printed.GetSize();
        benchmark::DoNotOptimize(printed.GetString());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void ReadBinary(benchmark::State& state, const std::string& text) {
    const std::vector<std::uint8_t> bytes = JsonBinaryFormatter().Serialize(JsonNode::ParseJsonString(text));
    for (auto _ : state) {
        benchmark::DoNotOptimize(JsonBinaryFormatter().Deserialize(bytes));
    }
    // Counts binary bytes, not those of the text, so this rate cannot be set beside the text
    // parser's. The printed ratios compare times and are not affected.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void WriteBinary(benchmark::State& state, const std::string& text) {
    const auto tree = JsonNode::ParseJsonString(text);
    std::size_t written = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes = JsonBinaryFormatter().Serialize(tree);
        written += bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(written));
}

// Nodes of a tree, nulls included, as nlohmann-json counts its values.
std::size_t CountNodes(const JsonNodePtr& node) {
    // The node counts itself first, so a null pointer, which stands for a JSON null, gives 1.
    // {"a": [1, null]} gives 4: the object, the array and its two elements. Member names are not
    // counted.
    std::size_t count = 1;
    if (node == nullptr) {
        return count;
    }
    if (const auto* array = node->AsArray()) {
        for (const JsonNodePtr& element : *array) {
            count += CountNodes(element);
        }
    } else if (const auto* object = node->AsObject()) {
        for (const auto member : *object) {
            count += CountNodes(member.value);
        }
    }
    return count;
}

// The bytes that stay allocated while the tree made by `parse` lives.
template <typename Parse>
std::int64_t TreeBytes(Parse parse) {
    // Zeroed before counting starts, so the total holds nothing but what parse allocates. The
    // counter is global, so measurements must not be nested or run side by side.
    g_liveBytes = 0;
    g_counting = true;
    std::int64_t held = 0;
    {
        const auto tree = parse();
        // Read while the tree is alive: scratch memory the parser has already released is
        // subtracted again by now. A root object held in the local variable itself is not on the
        // heap and is not counted.
        held = g_liveBytes.load();
        benchmark::DoNotOptimize(&tree);
    }
    // Switched off after the inner block has destroyed the tree, so the count is balanced again.
    // The result was taken before that.
    g_counting = false;
    return held;
}

void PrintMemory() {
    std::printf(
        "\nmemory held by the parsed tree (bytes per node: Ostra, nlohmann-json, RapidJSON; then Ostra / nlohmann-json,\n"
        "at most 1 the goal, and Ostra / RapidJSON, at most 1.3 the goal)\n");
    for (const Corpus& corpus : Corpora()) {
        // The tree used for counting nodes is gone at the end of this statement, before any
        // measurement starts. All three libraries are divided by this one count, so their bytes
        // per node can be compared.
        const auto nodes = static_cast<double>(CountNodes(JsonNode::ParseJsonString(corpus.text)));
        const auto ours =
            static_cast<double>(TreeBytes([&] { return JsonNode::ParseJsonString(corpus.text); }));
        const auto nlohmann =
            static_cast<double>(TreeBytes([&] { return nlohmann::json::parse(corpus.text); }));
        const auto rapid = static_cast<double>(
            TreeBytes([&] { return ParseRapidDocument<rapidjson::kParseFullPrecisionFlag>(corpus.text); }));
        std::printf("  %-12s %6.1f %6.1f %6.1f  %.2f %.2f\n", corpus.name.c_str(), ours / nodes, nlohmann / nodes,
                    rapid / nodes, ours / nlohmann, ours / rapid);
    }
}

// Keeps the best CPU time per iteration of every benchmark (over repetitions, the least
// disturbed by other load on the machine) so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Skips aggregates such as the mean, and runs that failed, so the minimum is taken
            // over real repetitions alone.
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                const auto [entry, added] =
                    _seconds.try_emplace(run.run_name.str(), run.GetAdjustedCPUTime());
                if (!added && run.GetAdjustedCPUTime() < entry->second) {
                    entry->second = run.GetAdjustedCPUTime();
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const {
        std::printf("\nCPU time ratios (above 1: the second named is faster)\n");
        // The time of the second name is divided by that of the third: 12 ms against 4 ms prints
        // 3.00. The field names state an expectation, and a result below 1 means the opposite.
        const struct {
            const char* title;
            const char* slower;
            const char* faster;
        } ratios[] = {
            {"parse, nlohmann / Ostra", "Parse/nlohmann", "Parse/Ostra"},
            {"parse, RapidJSON default flags / Ostra", "Parse/RapidJSON", "Parse/Ostra"},
            {"parse, RapidJSON full precision / Ostra", "Parse/RapidJSONFullPrecision", "Parse/Ostra"},
            {"print, nlohmann / Ostra", "Print/nlohmann", "Print/Ostra"},
            {"print, RapidJSON / Ostra", "Print/RapidJSON", "Print/Ostra"},
            {"read, text / binary", "Parse/Ostra", "ReadBinary/Ostra"},
            {"write, text / binary", "Print/Ostra", "WriteBinary/Ostra"},
        };
        for (const auto& ratio : ratios) {
            std::printf("  %s\n", ratio.title);
            for (const Corpus& corpus : Corpora()) {
                // Must build the name exactly as main registers it, for example
                // Parse/Ostra/objects.
                const auto slower = _seconds.find(std::string(ratio.slower) + "/" + corpus.name);
                const auto faster = _seconds.find(std::string(ratio.faster) + "/" + corpus.name);
                // A pair with a benchmark that was filtered out or failed is passed over, though
                // the ratio's title is still printed.
                if (slower != _seconds.end() && faster != _seconds.end()) {
                    std::printf("    %-12s %.2f\n", corpus.name.c_str(), slower->second / faster->second);
                }
            }
        }
    }

private:
    // The best time per iteration in the registered unit. main uses milliseconds for all cases, so
    // the unit cancels out in a ratio.
    std::map<std::string, double> _seconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has taken its own flags out of argv, so one argument may remain, the folder. The
    // files are read only when it is given, and more arguments or an unreadable file end in the
    // usage text and exit code 2.
    if (argc > 2 || (argc == 2 && !AddStandardCorpora(argv[1]))) {
        std::fprintf(
            stderr,
            "usage: json_bench [benchmark flags] [folder of canada.json, citm_catalog.json, twitter.json]\n");
        return 2;
    }
    using Function = void (*)(benchmark::State&, const std::string&);
    // These names are looked up again in PrintRatios, so renaming one here without changing it
    // there drops its ratio.
    const struct {
        const char* name;
        Function function;
    } cases[] = {
        {"Parse/Ostra", ParseOstra},
        {"Parse/nlohmann", ParseNlohmann},
        {"Parse/RapidJSON", ParseRapid<rapidjson::kParseDefaultFlags>},
        {"Parse/RapidJSONFullPrecision", ParseRapid<rapidjson::kParseFullPrecisionFlag>},
        {"Print/Ostra", PrintOstra},
        {"Print/nlohmann", PrintNlohmann},
        {"Print/RapidJSON", PrintRapid},
        {"ReadBinary/Ostra", ReadBinary},
        {"WriteBinary/Ostra", WriteBinary},
    };
    // Runs after the standard corpora are added, so they are registered too, and keeps the cases
    // of one corpus together.
    for (const Corpus& corpus : Corpora()) {
        for (const auto& c : cases) {
            benchmark::RegisterBenchmark((std::string(c.name) + "/" + corpus.name).c_str(), c.function,
                                         corpus.text)
                ->Unit(benchmark::kMillisecond);
        }
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    // Comes after the timed runs, so counting is never switched on while a benchmark is being
    // timed.
    PrintMemory();
    benchmark::Shutdown();
    return 0;
}
