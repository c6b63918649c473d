#include "GameRun.hpp"

#include "Figures.hpp"

#include "engine/DrawList.hpp"
#include "engine/EngineAssembly.hpp"
#include "engine/Registry.hpp"
#include "engine/Scene.hpp"
#include "engine/desktop/Desktop.hpp"
#include "engine/desktop/SdlRenderer.hpp"
#include "game/player/BackgroundScript.hpp"
#include "game/progress/ControlLevelsScript.hpp"
#include "game/progress/LevelAssignScript.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace versus {

int runGame(const GameScene& wanted, double seconds, double spawnedAt,
            const std::string& cacheFolder) {
    const std::string contentDir = HOVERBOARD_CONTENT_DIR;
    engine::Log log;
    log.setEcho(false);
    engine::Settings settings;
    settings.mergeFile(contentDir + "/settings.toml");
    // Without the win and game-over scenes a level's end changes nothing, so the run
    // stays in play as a player's who never loses.
    engine::ContentFolder content = engine::ContentFolder::read(
        contentDir, wanted.scene == 2
                        ? engine::SceneFiles::only({"0-splash.json", "1-menu.json", "2-play.json"})
                        : engine::SceneFiles::all());
    std::vector<std::string> problems;
    auto options =
        engine::desktop::DesktopOptions::fromSettings(settings, contentDir, "", problems);
    options.window.vsync = false; // both loops pace themselves
    options.pixelCacheFolder = cacheFolder;
    options.waitForSprites = false;          // as the windowed game draws
    options.soundAndControllersLater = true; // as the windowed game starts them
    // As the windowed game starts: the splash is listed before the window opens, its
    // sounds going nowhere until the mixer is there.
    engine::AssembledEngine assembly(std::move(content), {.log = &log, .settings = &settings});
    engine::Engine& game = assembly.engine();
    options.listFirstPicture = [&game] {
        game.start(0);
        engine::DrawList splash;
        engine::drawScene(game.scene(), splash);
        return splash;
    };
    std::string error;
    auto desktop = engine::desktop::Desktop::open(std::move(options), log, error);
    if (!desktop) {
        std::fprintf(stderr, "the game cannot start: %s\n", error.c_str());
        return 1;
    }
    engine::desktop::SdlRenderer& renderer = desktop->renderer();
    game.frame();
    renderer.draw(game.scene(), {});
    while (!renderer.present()) { // the first picture waits for its sprites, as a window does
        SDL_Delay(1);
        renderer.draw(game.scene(), {});
    }
    const double startup = (sharedClock() - spawnedAt) * 1000;
    desktop->afterFirstPicture();
    game.sounds().setOutput(desktop->audio());
    // What the first picture uploaded: the splash floor does as much.
    const double firstTextures = renderer.lastFrame().sprites + renderer.lastFrame().texts;
    const double firstTextureBytes = static_cast<double>(renderer.lastFrame().textureBytes);

    // A probe on the presents: the longest time the picture stood still, and how often
    // it stood more than 20 ms, whatever the loop's own timing says.
    double lastPresent = sharedClock();
    double longestStill = 0;
    int stillOver20 = 0;
    int stillOver33 = 0;
    auto resetProbe = [&] {
        lastPresent = sharedClock();
        longestStill = 0;
        stillOver20 = 0;
        stillOver33 = 0;
    };
    auto frame = [&](int) {
        desktop->drainEvents();
        game.frame();
        game.sounds().clearRecords();
        renderer.draw(game.scene(), {});
        if (renderer.present()) {
            const double now = sharedClock();
            longestStill = std::max(longestStill, (now - lastPresent) * 1000);
            stillOver20 += now - lastPresent > 0.020 ? 1 : 0;
            stillOver33 += now - lastPresent > 0.033 ? 1 : 0;
            lastPresent = now;
        }
    };
    // The splash as a player sees it, then the scene, as the menu's buttons choose it.
    paced(30, frame);
    const double beforeEntry = peakMegabytes();
    if (wanted.scene != 0) {
        if (wanted.level != nullptr) {
            game::ControlLevelsScript::LevelWhich = wanted.level;
            game::LevelAssignScript::LevelString = wanted.world;
        }
        game.requestLoad(wanted.scene);
    }
    // How many frames the scene's first picture came after the load: its sprites are
    // prepared on worker threads while the picture before it stays.
    int shownAfter = -1;
    double entryWorst = paced(60, [&](int index) {
        frame(index);
        if (shownAfter < 0 && renderer.sceneOnScreen() == wanted.scene) {
            shownAfter = index + 1;
        }
    });
    if (wanted.paused) {
        if (engine::Object* pause = game.scene().find("PauseButton")) {
            game.press(*pause);
        }
        paced(30, frame);
    }
    const std::size_t paintedBefore = renderer.framesPainted();
    const double cpuBefore = cpuSeconds();
    const double wallBefore = sharedClock();
    resetProbe();
    double worst = paced(static_cast<int>(seconds * 60), frame);
    const double wall = sharedClock() - wallBefore;
    // Over the seconds in the scene; a still screen presents nothing, so only a moving
    // one says anything here.
    const double sceneStill = longestStill;
    const double sceneGaps20 = stillOver20;
    const double sceneGaps33 = stillOver33;
    Figures figures{
        {"startup_ms", startup},
        {"first_textures", firstTextures},
        {"first_texture_bytes", firstTextureBytes},
        {"entry_worst_ms", entryWorst},
        {"shown_after_frames", static_cast<double>(shownAfter)},
        {"worst_ms", worst},
        {"cpu_per_s", (cpuSeconds() - cpuBefore) / wall},
        {"painted_per_s", static_cast<double>(renderer.framesPainted() - paintedBefore) / wall},
        {"peak_mb", peakMegabytes()},
        {"peak_before_entry_mb", beforeEntry},
        {"sprites", renderer.lastFrame().sprites},
        {"texts", renderer.lastFrame().texts},
        {"drawn_pixels", static_cast<double>(renderer.lastFrame().pixels)},
        {"texture_bytes", static_cast<double>(renderer.lastFrame().textureBytes)},
        {"rasterised", static_cast<double>(renderer.spritesRasterised())},
        {"still_ms", sceneStill},
        {"gaps_over_20ms", sceneGaps20},
        {"gaps_over_33ms", sceneGaps33},
        {"held_frames", static_cast<double>(renderer.framesHeldForSprites())}};
    if (wanted.worldChanges) {
        // Just short of each world boundary of the mode clock; it passes it in a frame.
        const int boundaries[] = {30001, 90001, 180001};
        int change = 0;
        for (int boundary : boundaries) {
            auto* clock = dynamic_cast<game::BackgroundScript*>(
                game.scene().firstComponentOf("BackgroundScript"));
            if (clock == nullptr) {
                break;
            }
            // From a few seconds before it, as a run comes to it: the next world's art
            // is asked for ahead of the change.
            clock->Seco = std::max(clock->Seco, boundary - 4000);
            paced(1, frame);
            resetProbe();
            const std::size_t heldBefore = renderer.framesHeldForSprites();
            const std::string name = "world_change_" + std::to_string(++change);
            double worstFrame = 0;
            for (int frames = 0; frames < 900 && clock->Seco < boundary; ++frames) {
                worstFrame = std::max(worstFrame, paced(1, frame));
            }
            figures[name + "_worst_ms"] = std::max(worstFrame, paced(60, frame));
            figures[name + "_still_ms"] = longestStill;
            figures[name + "_held_frames"] =
                static_cast<double>(renderer.framesHeldForSprites() - heldBefore);
            figures[name + "_gaps_over_20ms"] = stillOver20;
        }
    }
    printFigures(figures);
    return 0;
}

} // namespace versus
