// Parses and prints a few megabytes of JSON with the framework's text format and with
// nlohmann-json's DOM in the same run, and reports how many times faster ours is.
// The corpora are generated here, so no data file is needed.

#include "framework/data/JsonNode.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using Ostra::Json::JsonNode;

constexpr std::size_t kCorpusBytes = 3 << 20;

// Records of the kind plug-in replies and storage files hold: mixed members, small nesting.
std::string ObjectsCorpus() {
    std::mt19937 random(1);
    std::string text = "[";
    for (int i = 0; text.size() < kCorpusBytes; ++i) {
        if (i > 0) {
            text += ",\n";
        }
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
            const std::uint64_t r = random();
            switch (i % 4) {
                case 0:
                    text += std::to_string(static_cast<std::int32_t>(r % 2000001) - 1000000);
                    break;
                case 1:
                    text += std::to_string(r >> 1);
                    break;
                case 2:
                    text += std::to_string(r % 100000) + "." + std::to_string(r % 1000);
                    break;
                default:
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
        text +=
            "\"Line " + std::to_string(i) +
            "\\nwith \\\"quotes\\\", a back\\\\slash,\\ttabs, \\u00e9\\u20ac escapes and \xC3\xA9t\xC3\xA9 "
            "\xE2\x82\xAC raw text\"";
    }
    return text + "]";
}

struct Corpus {
    const char* name;
    std::string text;
};

const std::vector<Corpus>& Corpora() {
    static const std::vector<Corpus> corpora{
        {"objects", ObjectsCorpus()},
        {"numbers", NumbersCorpus()},
        {"strings", StringsCorpus()},
    };
    return corpora;
}

void ParseOstra(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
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

void PrintOstra(benchmark::State& state, const std::string& text) {
    const auto tree = JsonNode::ParseJsonString(text);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string printed = tree->ToJsonString(true);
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

// Keeps the best CPU time per iteration of every benchmark (over repetitions, the least
// disturbed by other load on the machine) so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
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
        std::printf("\nnlohmann-json CPU time / Ostra CPU time (above 1: Ostra is faster)\n");
        for (const char* operation : {"Parse", "Print"}) {
            for (const Corpus& corpus : Corpora()) {
                const auto ours = _seconds.find(Name(operation, "Ostra", corpus.name));
                const auto theirs = _seconds.find(Name(operation, "nlohmann", corpus.name));
                if (ours != _seconds.end() && theirs != _seconds.end()) {
                    std::printf("  %s %-8s %.2f\n", operation, corpus.name, theirs->second / ours->second);
                }
            }
        }
    }

    static std::string Name(const char* operation, const char* library, const char* corpus) {
        return std::string(operation) + "/" + library + "/" + corpus;
    }

private:
    std::map<std::string, double> _seconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    using Function = void (*)(benchmark::State&, const std::string&);
    const struct {
        const char* operation;
        const char* library;
        Function function;
    } cases[] = {
        {"Parse", "Ostra", ParseOstra},
        {"Parse", "nlohmann", ParseNlohmann},
        {"Print", "Ostra", PrintOstra},
        {"Print", "nlohmann", PrintNlohmann},
    };
    for (const Corpus& corpus : Corpora()) {
        for (const auto& c : cases) {
            benchmark::RegisterBenchmark(RatioReporter::Name(c.operation, c.library, corpus.name).c_str(),
                                         c.function, corpus.text)
                ->Unit(benchmark::kMillisecond);
        }
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
