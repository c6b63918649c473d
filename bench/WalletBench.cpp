// The cost of the wallet's every-step work in the menu, which holds the shop: seventeen
// label writes, fourteen store sets and a save with nothing changed.
#include "engine/AudioOutput.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneLoader.hpp"
#include "engine/ScriptedServices.hpp"
#include "engine/Settings.hpp"
#include "engine/Store.hpp"
#include "game/shop/CoinsScript.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

struct WalletWorld {
    engine::Log log;
    engine::ContentCatalogue content = engine::ContentCatalogue::scan(HOVERBOARD_CONTENT_DIR);
    engine::SceneLibrary scenes;
    engine::Settings settings;
    engine::Store store;
    engine::SilentAudio audio{{}};
    engine::ServiceQueue queue;
    engine::ScriptedServices services{queue};
    std::unique_ptr<engine::Engine> game;

    explicit WalletWorld(const char* sceneText, const std::string& storePath = ":memory:")
        : store(storePath, log) {
        log.setEcho(false);
        scenes.add(engine::SceneLibrary::parse(sceneText, "wallet bench", 1,
                                               std::string(HOVERBOARD_CONTENT_DIR) + "/scenes",
                                               content));
        game = std::make_unique<engine::Engine>(engine::EngineParts{
            &scenes, &content, &store, &log, &audio, services.all(), &queue, &settings, 1});
        game->start(1);
        game->frame();
    }
};

// One frame of a scene that holds only the menu's wallet and shop.
void BM_MenuFrameWithWalletAndShop(benchmark::State& state) {
    WalletWorld world(R"({ "objects": [ { "include": "menu/wallet.json" },
                                        { "include": "menu/shop.json" } ] })");
    for (auto _ : state) {
        world.game->frame();
    }
}
BENCHMARK(BM_MenuFrameWithWalletAndShop);

// The same during the win payout, when the wallet changes every step and the save writes.
void BM_WinFrameDuringThePayout(benchmark::State& state) {
    WalletWorld world(R"({ "objects": [ { "include": "results/wallet-win.json" },
                                        { "name": "WinCoinsText", "text": "1" } ] })");
    for (auto _ : state) {
        world.game->frame();
    }
    game::CoinsScript::Crystals = 0;
}
BENCHMARK(BM_WinFrameDuringThePayout);

// The payout with the store in a file, as the game keeps it: one small transaction a step.
void BM_WinFrameDuringThePayoutOnDisk(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("wallet-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        WalletWorld world(R"({ "objects": [ { "include": "results/wallet-win.json" },
                                            { "name": "WinCoinsText", "text": "1" } ] })",
                          (folder / "store.sqlite").string());
        for (auto _ : state) {
            world.game->frame();
        }
    }
    std::filesystem::remove_all(folder);
    game::CoinsScript::Crystals = 0;
}
BENCHMARK(BM_WinFrameDuringThePayoutOnDisk);

} // namespace
