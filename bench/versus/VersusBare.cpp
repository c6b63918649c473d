// The game against a bare SDL2 program with the same window and renderer flags, measured
// in one run, each figure in a process of its own (so that peak memory is the scene's):
// start-up to the first present, and per scene the worst frame of entering it, CPU per
// second, peak memory, against the bare program drawing as many textured sprites as the
// scene draws and against a bare window that only presents.
//
//     SDL_VIDEODRIVER=offscreen build/default/bench/hoverboard_versus_bare [--seconds S] [--runs N]
//
// Prints Markdown tables (see docs/performance.md). CPU figures are noisy on a busy
// machine; the ratios, measured minutes apart in the same run, are the figures to read.
#include "BareRun.hpp"
#include "Figures.hpp"
#include "GameRun.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Handed to each child as it stands, so a video driver chosen in the shell, and the audio driver
// main sets before the first spawn, hold in the children too.
extern char** environ;

namespace {

using versus::Figures;

// A scene travels to the child as its position in this table, and the child looks it up in the
// same table because it is the same program. Position 0 has to stay the splash: main measures
// every start-up of the game with it.
const versus::GameScene gameScenes[] = {
    {"splash, then the menu it opens", 0},
    {"menu, loaded again", 1},
    {"play (lab, level 1)", 2, "Lab1", "lab"},
    {"survival", 2, "Survival", "survive", false, true},
    {"survival, paused", 2, "Survival", "survive", true},
    {"win", 3},
    {"game over", 4},
};

// Runs `program` with `arguments`; its figures, empty when it failed.
Figures runProgram(const std::string& program, const std::vector<std::string>& arguments) {
    // A copy of its own, since argv needs writable characters. The pointers gathered below point
    // into these strings, so the vector must not change or go away before posix_spawn has
    // returned.
    std::vector<std::string> all{program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all) {
        argv.push_back(argument.data());
    }
    // The argument list ends at a null pointer; the program's own path fills the place of argv[0].
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe. Its standard error is left alone, so its
    // messages still reach the terminal and never mix with the figures.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t child = 0;
    int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its own writing end before it reads: read reports the end only
    // when no writing end is open, and the loop below would otherwise wait forever.
    close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    ssize_t count = 0;
    // Reads to the end before waiting for the child. The other way round, a child that prints more
    // than the pipe holds would block on its write while the parent blocks in waitpid. After a
    // failed spawn there is nothing to read and the loop is skipped.
    while (spawned == 0 && (count = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        output.append(buffer, static_cast<std::size_t>(count));
    }
    close(pipeEnds[0]);
    int status = 0;
    // After a failed spawn the first test ends the check, so no child is waited for. A child
    // killed by a signal or ending with any status but 0 gives empty figures, even if it had
    // already printed some.
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return {};
    }
    return versus::readFigures(output);
}

// Runs this program again with `arguments`.
Figures runChild(const std::vector<std::string>& arguments) {
    // The link names the running program whatever path it was started by. The new process enters
    // main again, where a first argument of "--child" sends it to childMain.
    return runProgram("/proc/self/exe", arguments);
}

// The start-up floors, beside this program.
std::string bareWindowProgram() {
    // The link is resolved first, because the parent folder of the unresolved path would be the
    // one in /proc and not the build folder.
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() /
            "hoverboard_bare_window")
        .string();
}

// The moment just before a spawn, as text for the command line. The child gets it as spawnedAt, so
// its start-up time also covers creating the process and loading its libraries, which it could not
// time by itself.
std::string now() {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", versus::sharedClock());
    return text;
}

// The order here is the one childMain reads by position: kind, spawn time, seconds, textures,
// bytes, pixels, mode. With the program name and "--child" that makes an argc of 9, which
// childMain insists on, so both must change together.
Figures bare(double seconds, const versus::BareLoad& load) {
    return runChild({"--child", "bare", now(), std::to_string(seconds),
                     std::to_string(load.textures), std::to_string(load.textureBytes),
                     std::to_string(load.drawnPixels), load.pollOnly ? "poll" : "draw"});
}

// Positions as for the bare child, with the scene's index and the cache folder last: an argc of 7.
Figures game(double seconds, std::size_t scene, const std::string& cache) {
    return runChild(
        {"--child", "game", now(), std::to_string(seconds), std::to_string(scene), cache});
}

// Takes a copy, because sorting the caller's list would break the pairing by index that ratios
// needs. Of three values it gives index 1, the middle; of four, index 2, the upper of the middle
// two; of none, 0.
double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A reference of zero gives 0 rather than infinity, so the table stays readable.
double ratio(double a, double b) {
    return b > 0 ? a / b : 0;
}

// "median× (lowest–highest)" of the ratios of pairs measured one after the other.
std::string ratios(const std::vector<double>& values, const std::vector<double>& references) {
    // Each ratio is taken inside one turn and only then is the median found, so a slow spell of
    // the machine touches both sides of a pair. Starts of 300, 330 and 360 ms against 100 ms each
    // give "3.30× (3.00–3.60)". A pair with a value that is not positive is left out, and with no
    // pair left the cell reads "-".
    std::vector<double> each;
    for (std::size_t i = 0; i < values.size() && i < references.size(); ++i) {
        if (values[i] > 0 && references[i] > 0) {
            each.push_back(values[i] / references[i]);
        }
    }
    if (each.empty()) {
        return "-";
    }
    std::sort(each.begin(), each.end());
    char text[64];
    std::snprintf(text, sizeof text, "%.2f× (%.2f–%.2f)", median(each), each.front(), each.back());
    return text;
}

// Runs one measurement and returns its status. Arguments that do not fit return 2, which
// runProgram in the parent turns into empty figures.
int childMain(int argc, char** argv) {
    if (argc < 5) {
        return 2;
    }
    std::string kind = argv[2];
    double spawnedAt = std::atof(argv[3]);
    double seconds = std::atof(argv[4]);
    if (kind == "bare" && argc == 9) {
        versus::BareLoad load{std::atoi(argv[5]), std::atoll(argv[6]), std::atoll(argv[7]),
                              std::strcmp(argv[8], "poll") == 0};
        return versus::runBare(load, seconds, spawnedAt);
    }
    if (kind == "game" && argc == 7) {
        std::size_t scene = static_cast<std::size_t>(std::atoi(argv[5]));
        // Keeps the index inside the table. A negative number is refused here as well, since it
        // becomes a huge one when made unsigned.
        if (scene >= std::size(gameScenes)) {
            return 2;
        }
        return versus::runGame(gameScenes[scene], seconds, spawnedAt, argv[6]);
    }
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Tested before anything else: a child must not go on to make a folder and start children of
    // its own.
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0) {
        return childMain(argc, argv);
    }
    double seconds = 3;
    int runs = 3;
    // Options are read as name and value pairs. An unknown name is passed over with its value, and
    // a last argument without a partner is ignored. Text that is no number reads as 0 and is
    // raised to the least allowed, half a second or one run.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0) {
            seconds = std::max(0.5, std::atof(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--runs") == 0) {
            runs = std::max(1, std::atoi(argv[i + 1]));
        }
    }
    // The last 0 leaves a driver that is already set in the environment as it is.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // An array and not a pointer to a literal, because mkdtemp writes the folder's real name over
    // the X's.
    char folderName[] = "/tmp/hoverboard-versus-XXXXXX";
    if (mkdtemp(folderName) == nullptr) {
        std::perror("hoverboard_versus_bare");
        return 1;
    }
    const std::string folder = folderName;
    // Shared by all the later starts and scenes, while every cold measurement below gets a folder
    // name that nothing has used before.
    const std::string warm = folder + "/warm";

    // The splash's uploads, for its floor: what its first picture holds.
    const Figures splash = game(0.5, 0, warm); // also fills the warm cache
    // Falls back to 0 when the splash run gave no such figure. The cast drops the decimals, so the
    // floor program is given "12" and not "12.000000".
    const std::string splashTextures = std::to_string(
        static_cast<long long>(splash.count("first_textures") ? splash.at("first_textures") : 0));
    const std::string splashBytes = std::to_string(static_cast<long long>(
        splash.count("first_texture_bytes") ? splash.at("first_texture_bytes") : 0));
    // In turns, so that the load of the machine falls alike on each.
    std::vector<double> windowStart, floorStart, bareStart, coldStart, warmStart;
    // One turn runs all five programs, and each list grows by one per turn, so equal indexes
    // belong to the same turn. The ratios rely on that.
    for (int run = 0; run < runs; ++run) {
        windowStart.push_back(runProgram(bareWindowProgram(), {now()})["startup_ms"]);
        coldStart.push_back(game(0.5, 0, folder + "/cold" + std::to_string(run))["startup_ms"]);
        floorStart.push_back(
            runProgram(bareWindowProgram(), {now(), splashTextures, splashBytes})["startup_ms"]);
        warmStart.push_back(game(0.5, 0, warm)["startup_ms"]);
        bareStart.push_back(bare(0.5, {})["startup_ms"]);
    }
    // Judged by the median, so one bad start among three does not end the run: 0, 80 and 90 have
    // the median 80. The folder goes on this way out too.
    if (median(bareStart) <= 0 || median(warmStart) <= 0) {
        std::fprintf(stderr,
                     "no display: run under xvfb-run -a or with SDL_VIDEODRIVER=offscreen\n");
        std::filesystem::remove_all(folder);
        return 1;
    }
    std::printf("## Start-up to the first present (median of %d, ratios of pairs in turn: "
                "median (lowest–highest))\n\n",
                runs);
    std::printf("Bare window: a program linking SDL2 alone that opens the window and renderer "
                "with the game's flags and presents once: %.1f ms. Splash floor: the same, "
                "uploading %s textures of %s bytes in all as the splash does: %.1f ms. Bare "
                "loop: this program's own bare loop (all the game's libraries loaded): "
                "%.1f ms.\n\n",
                median(windowStart), splashTextures.c_str(), splashBytes.c_str(),
                median(floorStart), median(bareStart));
    std::printf(
        "| | game | / bare window | / splash floor | / bare loop |\n|---|---|---|---|---|\n");
    std::printf("| first start (no pixel cache) | %.1f ms | %s | %s | %s |\n", median(coldStart),
                ratios(coldStart, windowStart).c_str(), ratios(coldStart, floorStart).c_str(),
                ratios(coldStart, bareStart).c_str());
    std::printf("| later starts | %.1f ms | %s | %s | %s |\n\n", median(warmStart),
                ratios(warmStart, windowStart).c_str(), ratios(warmStart, floorStart).c_str(),
                ratios(warmStart, bareStart).c_str());

    // Measured once, before the scenes; every row of the table is set against these same two.
    Figures window = bare(seconds, {});
    Figures polling = bare(seconds, {.pollOnly = true});
    std::printf("## Per scene, over %.0f s in the scene\n\n", seconds);
    std::printf("Bare: the bare program drawing as many textured sprites, of the same texture "
                "size and drawn area. Window: a bare window that only presents: %.1f MB, "
                "%.2f ms of CPU a second. Polling: a bare loop that only polls events at "
                "60 Hz: %.2f ms of CPU a second, the floor of a still screen.\n\n",
                window["peak_mb"], 1000 * window["cpu_per_s"], 1000 * polling["cpu_per_s"]);
    std::printf(
        "| scene | sprites + texts drawn | peak memory: game / bare (ratio) | CPU ms/s: game / "
        "bare / window / polling (game ÷ polling) | frames drawn per s | worst frame entering: "
        "game / bare | shown "
        "after (frames) | entering with no pixel cache: worst frame, shown after | worst "
        "frame in the scene |\n|---|---|---|---|---|---|---|---|---|\n");
    std::vector<std::pair<std::string, Figures>> worldChanges; // survival, warm and cold
    for (std::size_t i = 0; i < std::size(gameScenes); ++i) {
        // A folder for this scene alone, so that sprites cached by an earlier scene cannot shorten
        // its entry.
        Figures cold = game(seconds, i, folder + "/cold-scene" + std::to_string(i));
        Figures played = game(seconds, i, warm);
        if (played.empty()) {
            std::printf("| %s | the game did not run | | | | | | | |\n", gameScenes[i].name);
            continue;
        }
        // The load comes from what the game has just reported, so the game must run first. 40
        // sprites and 12 texts make the bare program draw 52 textures.
        versus::BareLoad load{static_cast<int>(played["sprites"] + played["texts"]),
                              static_cast<long long>(played["texture_bytes"]),
                              static_cast<long long>(played["drawn_pixels"])};
        Figures alike = bare(seconds, load);
        std::printf("| %s | %d | %.1f / %.1f MB (%.2f×) | %.2f / %.2f / %.2f / %.2f (%.2f×) | %.0f "
                    "| %.1f / %.1f ms "
                    "| %.0f | %.1f ms, %.0f | %.1f ms |\n",
                    gameScenes[i].name, load.textures, played["peak_mb"], alike["peak_mb"],
                    ratio(played["peak_mb"], alike["peak_mb"]), 1000 * played["cpu_per_s"],
                    1000 * alike["cpu_per_s"], 1000 * window["cpu_per_s"],
                    1000 * polling["cpu_per_s"], ratio(played["cpu_per_s"], polling["cpu_per_s"]),
                    played["painted_per_s"], played["entry_worst_ms"], alike["entry_worst_ms"],
                    played["shown_after_frames"], cold["entry_worst_ms"],
                    cold["shown_after_frames"], played["worst_ms"]);
        if (gameScenes[i].worldChanges) {
            std::printf("\nThe bare program drawing the same, over %.0f s: the picture stood at "
                        "most %.1f ms, %.0f presents more than 20 ms apart.\n\n",
                        seconds, alike["still_ms"], alike["gaps_over_20ms"]);
            worldChanges.emplace_back(gameScenes[i].name, played);
            worldChanges.emplace_back(std::string(gameScenes[i].name) + ", no pixel cache", cold);
        }
    }
    // Kept until the scene loop is over, since each entry prints a heading and a table of its own:
    // one for the warm cache and one for the cold.
    for (auto& [name, played] : worldChanges) {
        std::printf(
            "\n## World changes in %s: worst frame, and the presents\n\n| change | worst "
            "frame | longest the picture stood | presents more than 20 ms apart | frames held for "
            "sprites |\n|---|---|---|---|---|\n",
            name.c_str());
        for (const char* change : {"1", "2", "3"}) {
            // Builds names such as "world_change_2_worst_ms", which have to match what the game's
            // child prints.
            const std::string key = std::string("world_change_") + change;
            std::printf("| %s | %.1f ms | %.1f ms | %.0f | %.0f |\n", change,
                        played[key + "_worst_ms"], played[key + "_still_ms"],
                        played[key + "_gaps_over_20ms"], played[key + "_held_frames"]);
        }
    }
    // Every child has been waited for by now, so none is still using its cache.
    std::filesystem::remove_all(folder);
    return 0;
}
