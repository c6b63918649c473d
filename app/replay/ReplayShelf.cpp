/*
 * Stores finished runs as JSON files under the replays folder and finds them again. keep writes
 * the run into recent, prunes that folder, then writes a second copy as the board's best if the
 * run earns it. There is no index: the file names carry the order and the board, so the lookups
 * depend on the naming used in keep. File system failures are logged or skipped, not thrown, by
 * passing an error_code.
 */
#include "app/replay/ReplayShelf.hpp"

#include "app/replay/RunOutcome.hpp"

#include "engine/Log.hpp"
#include "engine/Settings.hpp"
#include "engine/WrittenFile.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace app {

namespace fs = std::filesystem;

namespace {

// A board id is the settings' own, but it becomes a file name: only plain characters.
std::string fileSafe(const std::string& text) {
    std::string out;
    for (char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '_';
        // Each other byte becomes an underscore, so "lab hard" gives "lab_hard". Ids that differ
        // only in such bytes share one file.
        out += plain ? c : '_';
    }
    return out.empty() ? "board" : out;
}

bool writeInPlace(const std::string& path, const std::string& bytes) {
    // The temporary file sits beside its target, so the rename stays within one file system and a
    // reader finds either the old file or the complete new one. The process id keeps two running
    // games from sharing a temporary name.
    std::string temporary = path + ".new-" + std::to_string(getpid());
    if (!engine::writeWholeFile(temporary, bytes, 0600)) {
        return false;
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

std::vector<fs::path> recentFiles(const std::string& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fs::path(folder) / "recent", error)) {
        if (entry.is_regular_file(error) && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end()); // names start with the time: oldest first
    return files;
}

} // namespace

ReplayShelf::ReplayShelf(std::string dataFolder, const engine::Settings& settings, engine::Log& log)
    : folder_(std::move(dataFolder) + "/replays"), settings_(settings), log_(log) {}

std::optional<std::string> ReplayShelf::keep(const engine::Replay& replay) {
    std::string bytes = replay.write();
    // Checked before any folder is made, so an oversized replay leaves the disk untouched.
    if (bytes.size() > engine::largestReplayBytes) {
        log_.write("The run's replay is " + std::to_string(bytes.size()) + " bytes: not kept");
        return std::nullopt;
    }
    std::error_code error;
    fs::create_directories(fs::path(folder_) / "recent", error);
    if (error) {
        log_.write("Replays cannot be kept: " + error.message());
        return std::nullopt;
    }
    std::time_t now = std::time(nullptr);
    char stamp[32];
    // UTC with fixed-width fields makes name order follow time order, and a change to summer time
    // cannot put a newer run before an older one.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
    char order[16];
    // Tells apart runs kept within the same second by one process. The remainder holds it to four
    // digits, so text order stays number order: the first run gets 0001.
    std::snprintf(order, sizeof order, "%04ld", ++written_ % 10000);
    std::string path =
        folder_ + "/recent/run-" + stamp + "-" + std::to_string(getpid()) + "-" + order + ".json";
    if (!writeInPlace(path, bytes)) {
        log_.write("The run's replay could not be written to " + path);
        return std::nullopt;
    }
    // Runs after the write, so the new file counts towards both limits.
    prune();
    // The best is a separate copy, so pruning recent cannot take it away. A run that scores on no
    // board stops at the recent file.
    if (std::optional<BoardScore> score = boardScoreOf(replay.outcome, settings_)) {
        std::string best = folder_ + "/best-" + fileSafe(score->board) + ".json";
        bool better = true;
        if (fs::exists(best, error)) {
            try {
                engine::Replay kept = engine::Replay::readFile(best);
                // The kept best is scored again with the current settings, and one that no longer
                // counts for a board gives way to the new run.
                std::optional<BoardScore> keptScore = boardScoreOf(kept.outcome, settings_);
                // A win counts one either way: the newest win is kept, the longer survival.
                better = !keptScore || keptScore->score <= score->score;
            } catch (const engine::ReplayError&) {
                better = true; // a damaged best is replaced
            }
        }
        if (better && !writeInPlace(best, bytes)) {
            // Only logged: the run itself is already stored, so its path is still returned.
            log_.write("The board's best replay could not be written to " + best);
        }
    }
    return path;
}

void ReplayShelf::prune() const {
    std::vector<fs::path> files = recentFiles(folder_);
    std::uintmax_t total = 0;
    std::error_code error;
    for (const auto& file : files) {
        total += fs::file_size(file, error);
    }
    std::size_t first = 0;
    // Drops the oldest first. With 12 files, two go for the count; then more go while the total
    // exceeds 8 MiB, but the newest stays even if it is larger than that alone.
    while (first < files.size() && (files.size() - first > static_cast<std::size_t>(recentKept) ||
                                    (total > recentBytesKept && files.size() - first > 1))) {
        total -= fs::file_size(files[first], error);
        fs::remove(files[first], error);
        ++first;
    }
}

std::optional<std::string> ReplayShelf::lastRun() const {
    std::vector<fs::path> files = recentFiles(folder_);
    if (files.empty()) {
        return std::nullopt;
    }
    // recentFiles sorts oldest first, so the last entry is the newest run.
    return files.back().string();
}

std::optional<std::string> ReplayShelf::bestOf(const std::string& board) const {
    // Must build the same name as keep, including fileSafe, or the best is not found.
    std::string best = folder_ + "/best-" + fileSafe(board) + ".json";
    std::error_code error;
    if (!fs::exists(best, error)) {
        return std::nullopt;
    }
    return best;
}

} // namespace app
