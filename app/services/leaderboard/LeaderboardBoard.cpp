/*
 * Supplies the boards the game uses and the name the player carries on them. The setting wins over
 * the login name, and both go through cleanPlayerName, so a name that leaves here has no ASCII
 * control bytes and is at most 24 bytes long.
 */
#include "app/services/leaderboard/LeaderboardBoard.hpp"

#include "engine/Settings.hpp"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace app {

namespace {

constexpr std::size_t longestName = 24;
constexpr const char* anonymous = "Rider";

std::string loginName() {
    if (const char* user = std::getenv("USER"); user != nullptr && user[0] != '\0') {
        return user;
    }
    // The entry points into storage that later calls may overwrite, so the name is copied out at
    // once.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_name != nullptr) {
        return entry->pw_name;
    }
    return anonymous;
}

} // namespace

std::vector<LeaderboardBoard> leaderboardBoards(const engine::Settings& settings) {
    return {
        {settings.get("leaderboard.survival", "board-survival-seconds"),
         "Survival record (seconds)"},
        {settings.get("leaderboard.lab_hard", "board-lab-hard-wins"), "Lab, level 3 wins"},
        {settings.get("leaderboard.snow_hard", "board-snow-hard-wins"), "Ice cave, level 3 wins"},
        {settings.get("leaderboard.cave_hard", "board-cave-hard-wins"), "Cave, level 3 wins"},
    };
}

std::string cleanPlayerName(const std::string& name) {
    std::string clean;
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Compared as unsigned, so UTF-8 bytes from 0x80 up are kept rather than taken for
        // negative values.
        if (byte >= 0x20 && byte != 0x7f) {
            clean += c;
        }
    }
    const auto first = clean.find_first_not_of(' ');
    if (first == std::string::npos) {
        return anonymous;
    }
    clean = clean.substr(first, clean.find_last_not_of(' ') - first + 1);
    if (clean.size() > longestName) {
        // Cut on a character boundary, not inside a UTF-8 sequence.
        std::size_t cut = longestName;
        // With 23 ASCII letters and then a two-byte letter, clean[24] is a continuation byte, so
        // cut falls to 23 and that letter goes whole.
        while (cut > 0 && (static_cast<unsigned char>(clean[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        clean.resize(cut);
    }
    return clean;
}

std::string leaderboardPlayerName(const engine::Settings& settings) {
    const std::string configured = settings.get("leaderboard.player_name");
    return cleanPlayerName(configured.empty() ? loginName() : configured);
}

} // namespace app
