// Takes pictures of the play scene for scripts/measure/threat_contrast.py: survival in each
// of its colour phases and each duel arena, drawn for real under SDL's offscreen driver,
// every picture with the threats of the same frame beside it (SHOT.png and SHOT.json).
//
//     build/default/tests/threat_pictures FOLDER [SEEDS]
//
// The rider is kept shielded, so a run goes on to every phase; the survival clock is set
// a little inside each phase, as tests/drawn/WorldChangeTest.cpp sets it.
#include "game/play/PlayCourse.hpp"

#include "drawn/OffscreenDesktop.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/desktop/Desktop.hpp"
#include "engine/desktop/SdlRenderer.hpp"
#include "game/core/Labels.hpp"
#include "game/player/BackgroundScript.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Shooter {
    engine::desktop::Desktop& desktop;
    fs::path folder;

    void frame(support::World& world) {
        game::setLabel(world.find("ShieldText"), "invincible");
        world.frames(1);
        desktop.renderer().draw(world.engine->scene(), {});
        desktop.renderer().present();
    }

    // The picture, and what threat_contrast.py reads of the frame: each enemy and the
    // rival's shot, by its component class, where it stands in the view.
    void shoot(support::World& world, const std::string& name) {
        desktop.renderer().screenshot((folder / (name + ".png")).string());
        std::string json = "{\"objects\": [";
        bool first = true;
        for (const auto& object : world.engine->scene().objects()) {
            for (const auto& component : object->components()) {
                const std::string& kind = component->classInfo().name;
                if (kind != "Enemy1Script" && kind != "Enemy2Script" && kind != "Enemy3Script" &&
                    kind != "EnemyKillFireScript") {
                    continue;
                }
                const engine::Vec2 at = object->worldPosition();
                json += first ? "" : ", ";
                first = false;
                json +=
                    "{\"name\": \"" + object->name() + "\", \"sprite\": \"" + object->sprite +
                    "\", \"components\": [\"" + kind + "\"], \"worldX\": " + std::to_string(at.x) +
                    ", \"worldY\": " + std::to_string(at.y) +
                    ", \"activeInHierarchy\": " + (object->activeInHierarchy() ? "true" : "false") +
                    "}";
            }
        }
        json += "]}\n";
        std::ofstream(folder / (name + ".json")) << json;
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: threat_pictures FOLDER [SEEDS]\n");
        return 2;
    }
    const fs::path folder = argv[1];
    const int seeds = argc > 2 ? std::atoi(argv[2]) : 4;
    fs::create_directories(folder);
    engine::Log log;
    log.setEcho(false);
    const fs::path cache = folder / "pixel-cache";
    std::string error;
    // at the size threat_contrast.py reads
    engine::desktop::DesktopOptions options = support::offscreenDesktopOptions(cache.string());
    options.window.width = 1280;
    options.window.height = 720;
    auto desktop = engine::desktop::Desktop::open(std::move(options), log, error);
    if (!desktop) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return 1;
    }
    Shooter shooter{*desktop, folder};
    // The survival phases by the clock's value: the lab (green), the ice cave (teal), the
    // cave (dark grey) and the lab again (purple).
    const std::pair<const char*, int> phases[] = {
        {"lab", 12000}, {"icecave", 50000}, {"cave", 110000}, {"purple", 182000}};
    for (int seed = 1; seed <= seeds; ++seed) {
        for (const auto& [phase, clockValue] : phases) {
            support::World world;
            playcourse::startCourse(world, playcourse::course("Survival"), seed);
            auto* clock = dynamic_cast<game::BackgroundScript*>(
                world.engine->scene().firstComponentOf("BackgroundScript"));
            for (int shot = 0; shot < 4; ++shot) {
                clock->Seco = clockValue;
                for (int frame = 0; frame < 45; ++frame) {
                    shooter.frame(world);
                }
                shooter.shoot(world, "survival-" + std::string(phase) + "-" + std::to_string(seed) +
                                         "-" + std::to_string(shot));
            }
        }
        for (const char* arena : {"FightLab", "FightSnow", "FightCave", "FightTrain"}) {
            support::World world;
            playcourse::startCourse(world, playcourse::course(arena), seed);
            for (int shot = 0; shot < 8; ++shot) {
                for (int frame = 0; frame < 50; ++frame) {
                    shooter.frame(world);
                }
                shooter.shoot(world, std::string(arena) + "-" + std::to_string(seed) + "-" +
                                         std::to_string(shot));
            }
        }
    }
    fs::remove_all(cache);
    return 0;
}
