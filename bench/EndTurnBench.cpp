// One end of turn of a late campaign, with the full state save it ends in (the profile's
// key tree and the session, each through the safe-save layer, in one save set), kept cheap
// enough for a phone. The files go to a file system in memory, so the numbers are the
// rules' and the writers' own, with the flushes the save asks for counted per end of turn;
// a last benchmark times the same save on the real disk, flushes included.

#include "core/events/Events.hpp"
#include "core/profile/IQuestProgress.hpp"
#include "core/profile/Player.hpp"
#include "core/random.hpp"
#include "core/session/GameSession.hpp"
#include "core/storage/StorageOld.hpp"
#include "core/turn/TurnRules.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "platform/io/RealFileSystem.hpp"
#include "tests/support/NullTurnNeighbours.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace Alpha {
namespace {

// The turn rules' neighbours with nothing behind them but the save, which writes the
// profile and the session as the application does.
class SavingNeighbours final : public ::Testing::NullTurnNeighbours, public IQuestProgress {
public:
    void SaveProgress() override {}
    void SaveStates() override {
        StorageOld::SaveSet set;
        const bool profileSaved = Player::RealPlayer().SaveToFile(true);
        const bool sessionSaved = GameSession::Current()->Save();
        const bool flushed = set.Close();
        Failed = Failed || !profileSaved || !sessionSaved || !flushed;
    }

    bool Failed = false;
};

// The profile's load logs every read; a benchmark's output keeps to its table.
class QuietLog {
public:
    QuietLog() : _previous(platform::Log::SetSink([](const platform::LogEntry&) {})) {}
    ~QuietLog() { platform::Log::SetSink(_previous); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    platform::Log::Sink _previous;
};

void ReportFailedSaves(benchmark::State& state, const SavingNeighbours& neighbours) {
    if (neighbours.Failed) {
        state.SkipWithError("the state save failed");
    }
}

int Flushes(const platform::MemoryFileSystem& files) {
    return files.Calls(platform::FileOp::FlushFile) + files.Calls(platform::FileOp::FlushDirectory);
}

// File and folder flushes per iteration, counted from `before`.
void ReportFlushes(benchmark::State& state, const platform::MemoryFileSystem& files, int before) {
    const int flushes = Flushes(files);
    state.counters["flushes"] = state.iterations() > 0 ? static_cast<double>(flushes - before) /
                                                             static_cast<double>(state.iterations())
                                                       : 0.0;
}

// Turn 400 of a campaign: eleven regions held with built-up towns, loyal and restless
// factions, prisoners, a war, a plot, a plague and missiles in flight; a profile with its
// statistics filled; a session that has taken a few hundred petitions.
void MakeLateGame() {
    Events::ResetInstance();
    Player::SetRealPlayer(std::make_unique<Player>());
    Player& profile = Player::RealPlayer();
    profile.LoadFromFile();
    profile.SetTotalTurns(2'000);
    profile.SetTotalMoneyIncome(1'900'000'000);
    profile.SetRegionsInvaded(40);
    profile.SetYesAnswers(900);
    profile.SetNoAnswers(700);
    profile.SetAudienceCount("Police", 300);
    profile.SetAudienceCount("Mafia", 250);

    GameSession::SetCurrent(std::make_unique<GameSession>());
    GameSession& session = *GameSession::Current();
    session.SetTurns(400);
    session.SetMoney(25'000'000);
    for (int id = 1'000; id < 1'300; ++id) {
        session.RemovedQuestions.push_back(id);
    }
    World& world = session.World();
    for (std::size_t i = 0; i + 2 < world.Regions.size(); ++i) {
        Region& region = world.Regions[i];
        region.State = Region::States::Owned;
        const int level = 3 + static_cast<int>(i % 6);
        for (const std::shared_ptr<Building>& building : region.Buildings()) {
            building->SetLevel(level);
        }
        for (std::size_t f = 0; f < region.Factions.size(); ++f) {
            region.Factions[f]->SetReputation(8 + static_cast<int>((i + 2 * f) % 11));
            region.Factions[f]->PopularPassion = static_cast<int>((i * 3 + f) % 19);
        }
        region.Jail->JailFaction(*region.Factions[i % 6]);
        region.Jail->JailFaction(*region.Factions[(i + 3) % 6]);
        region.MayorLeft = static_cast<int>(i % 4);
    }
    world.Regions[2].Factions[1]->StartWar();
    world.Regions[5].Factions[4]->ActiveTrouble = FactionTrouble(FactionTrouble::Types::Plot);
    world.Regions[7].SetActiveTrouble(RegionTrouble(RegionTrouble::Types::Plague));
    world.RecalculateRegionsStates();
    for (Region& region : world.Regions) {
        if (region.State == Region::States::Available) {
            region.Missile = Missile(region.Id, 0);
        }
    }
    Help::SetRandom(std::make_unique<RandomGenerator>(400));
}

void BM_EndTurnWithStateSave(benchmark::State& state) {
    const QuietLog quiet;
    platform::MemoryFileSystem files;
    StorageOld::Configure(files, "data");
    SavingNeighbours neighbours;
    Player::SetQuestManager([&neighbours]() -> IQuestProgress& { return neighbours; });
    TurnRules rules(neighbours.Neighbours());
    // Making the game reads the profile and writes nothing.
    const int before = Flushes(files);
    for (auto _ : state) {
        state.PauseTiming();
        MakeLateGame();
        state.ResumeTiming();
        rules.EndTurn(0);
    }
    ReportFailedSaves(state, neighbours);
    ReportFlushes(state, files, before);
    Player::SetQuestManager({});
}
BENCHMARK(BM_EndTurnWithStateSave)->Unit(benchmark::kMicrosecond);

void BM_StateSaveOnly(benchmark::State& state) {
    const QuietLog quiet;
    platform::MemoryFileSystem files;
    StorageOld::Configure(files, "data");
    SavingNeighbours neighbours;
    Player::SetQuestManager([&neighbours]() -> IQuestProgress& { return neighbours; });
    MakeLateGame();
    const int before = Flushes(files);
    for (auto _ : state) {
        neighbours.SaveStates();
    }
    ReportFailedSaves(state, neighbours);
    ReportFlushes(state, files, before);
    Player::SetQuestManager({});
}
BENCHMARK(BM_StateSaveOnly)->Unit(benchmark::kMicrosecond);

// The same save on the disk, in a folder of the working directory: the time the player
// waits at the end of a turn is mostly the flushes'.
void BM_StateSaveOnDisk(benchmark::State& state) {
    const QuietLog quiet;
    const std::filesystem::path folder = std::filesystem::absolute("end_turn_bench_saves");
    std::filesystem::create_directories(folder);
    platform::RealFileSystem disk;
    StorageOld::Configure(disk, folder.string());
    SavingNeighbours neighbours;
    Player::SetQuestManager([&neighbours]() -> IQuestProgress& { return neighbours; });
    MakeLateGame();
    for (auto _ : state) {
        neighbours.SaveStates();
    }
    ReportFailedSaves(state, neighbours);
    Player::SetQuestManager({});
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StateSaveOnDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace Alpha

BENCHMARK_MAIN();
