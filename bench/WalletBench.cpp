// The cost of the wallet's every-step work in the menu, which holds the shop: seventeen
// label writes, fourteen store sets and a save with nothing changed.
#include "engine/EngineAssembly.hpp"
#include "engine/Scene.hpp"
#include "game/shop/CoinsScript.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

struct WalletWorld {
    engine::AssembledEngine assembly;
    engine::Engine& game = assembly.engine();

    explicit WalletWorld(const char* sceneText, const std::string& storePath = ":memory:")
        : assembly(engine::ContentFolder::read(HOVERBOARD_CONTENT_DIR, engine::SceneFiles::none()),
                   {.storePath = storePath}) {
        assembly.scenes().add(engine::SceneLibrary::parse(
            sceneText, "wallet bench", 1, std::string(HOVERBOARD_CONTENT_DIR) + "/scenes",
            assembly.catalogue()));
        game.start(1);
        game.frame();
    }
};

// One frame of a scene that holds only the menu's wallet and shop.
void BM_MenuFrameWithWalletAndShop(benchmark::State& state) {
    WalletWorld world(R"({ "objects": [ { "include": "menu/wallet.json" },
                                        { "include": "menu/shop.json" } ] })");
    for (auto _ : state) {
        world.game.frame();
    }
}
BENCHMARK(BM_MenuFrameWithWalletAndShop);

// The same during the win payout, when the wallet changes every step and the save writes.
void BM_WinFrameDuringThePayout(benchmark::State& state) {
    WalletWorld world(R"({ "objects": [ { "include": "results/wallet-win.json" },
                                        { "name": "WinCoinsText", "text": "1" } ] })");
    for (auto _ : state) {
        world.game.frame();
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
            world.game.frame();
        }
    }
    std::filesystem::remove_all(folder);
    game::CoinsScript::Crystals = 0;
}
BENCHMARK(BM_WinFrameDuringThePayoutOnDisk);

} // namespace
