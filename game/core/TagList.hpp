#pragma once
#include <sstream>
#include <string>
#include <string_view>

namespace game {

// The tags of the trigger areas that contacts are told apart by.
namespace tag {
inline constexpr char Player[] = "Player";   // the rider's body
inline constexpr char Head[] = "Head";       // the rider's head
inline constexpr char PowerU[] = "PowerU";   // the blast of the ultimate power
inline constexpr char Respawn[] = "Respawn"; // the rider's first and third shots
inline constexpr char Finish[] = "Finish";   // the rider's second and fourth shots
inline constexpr char Cryst[] = "Cryst";     // a crystal
inline constexpr char P1WinT[] = "P1WinT";   // the goal of the rider's duel marker
inline constexpr char P2WinT[] = "P2WinT";   // the goal of the opponent's duel marker

// Every tag above, for the content test.
inline constexpr std::string_view all[]{Player, Head,  PowerU, Respawn,
                                        Finish, Cryst, P1WinT, P2WinT};
} // namespace tag

// Whether `tag` is one of the space-separated tags of a scene-data list ("Respawn Finish").
inline bool tagListed(const std::string& tags, const std::string& tag) {
    std::istringstream words(tags);
    std::string word;
    while (words >> word) {
        if (word == tag) {
            return true;
        }
    }
    return false;
}

} // namespace game
