// The persistent store on a real file: the saves the game makes every physics step and
// every frame, and the full sync at each scene change.
#include "engine/Log.hpp"
#include "engine/Store.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

// The wallet and the thirteen unlock flags, stored every physics step.
const std::array<std::string, 14> walletKeys{"Crystals", "SNB",     "CVB",     "SVB",     "Lab1BI",
                                             "FirePBI",  "RockBI",  "HoodBI",  "Lab2BI",  "Snow1BI",
                                             "Snow2BI",  "Cave1BI", "Cave2BI", "RandomBI"};

// A store file in a fresh folder under the temporary folder (set TMPDIR to measure
// another disk), removed afterwards.
class BenchStore {
  public:
    BenchStore() {
        std::string pattern = (fs::temp_directory_path() / "store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        folder_ = pattern;
        log_.setEcho(false);
        store_.emplace((folder_ / "progress.db").string(), log_);
        setWallet(0);
        store_->save();
        store_->syncToDisk();
    }
    ~BenchStore() {
        store_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

    engine::Store& store() { return *store_; }
    std::string path() const { return (folder_ / "progress.db").string(); }
    void close() { store_.reset(); }
    void setWallet(int value) {
        for (const std::string& key : walletKeys) {
            store_->setInt(key, value);
        }
    }

  private:
    fs::path folder_;
    engine::Log log_;
    std::optional<engine::Store> store_;
};

void SaveWithNothingChanged(benchmark::State& state) {
    BenchStore bench;
    for (auto _ : state) {
        bench.store().save();
    }
    if (bench.store().writesMade() != 1) {
        state.SkipWithError("a save with nothing changed wrote");
    }
}
BENCHMARK(SaveWithNothingChanged);

// What the wallet does every physics step outside a payout: set the same fourteen values,
// then save.
void SetFourteenUnchangedAndSave(benchmark::State& state) {
    BenchStore bench;
    for (auto _ : state) {
        bench.setWallet(0);
        bench.store().save();
    }
    if (bench.store().writesMade() != 1) {
        state.SkipWithError("unchanged values were written");
    }
}
BENCHMARK(SetFourteenUnchangedAndSave);

// A payout step: fourteen changed integers, one transaction, WAL with synchronous NORMAL.
void SaveFourteenChangedIntegers(benchmark::State& state) {
    BenchStore bench;
    int value = 0;
    for (auto _ : state) {
        bench.setWallet(++value);
        bench.store().save();
    }
    state.counters["transactions"] = static_cast<double>(bench.store().writesMade() - 1);
}
BENCHMARK(SaveFourteenChangedIntegers)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A scene change after a payout step: checkpoint the journal into the file and sync both.
void SyncToDiskAfterAChangedSave(benchmark::State& state) {
    BenchStore bench;
    int value = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.setWallet(++value);
        bench.store().save();
        state.ResumeTiming();
        bench.store().syncToDisk();
    }
}
BENCHMARK(SyncToDiskAfterAChangedSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A scene change with nothing saved since the last sync.
void SyncToDiskWithNothingSaved(benchmark::State& state) {
    BenchStore bench;
    for (auto _ : state) {
        bench.store().syncToDisk();
    }
}
BENCHMARK(SyncToDiskWithNothingSaved);

// The start of the program: check the file's marks and integrity and read every key.
void OpenSavedStore(benchmark::State& state) {
    BenchStore bench;
    bench.close();
    engine::Log log;
    log.setEcho(false);
    for (auto _ : state) {
        engine::Store store(bench.path(), log);
        benchmark::DoNotOptimize(store.values().size());
    }
    if (!log.lines().empty()) {
        state.SkipWithError(log.lines().front().c_str());
    }
}
BENCHMARK(OpenSavedStore)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
