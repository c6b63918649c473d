/*
 * Resolves a costume by exact, case-sensitive comparison and consults the arena for just two of
 * the names.
 */
#include "game/fight/OpponentLook.hpp"

namespace game {

std::optional<OpponentLook> opponentLook(std::string_view costume, std::string_view arena) {
    if (costume == "Fire") {
        return OpponentLook::Fire;
    }
    if (costume == "Cave1") {
        return OpponentLook::Cave1;
    }
    // "Hood" becomes Lumo in "Lab" or "Train" and Oreo in "Snow"; any other arena text, even an
    // empty one, leaves it as Hood.
    if (costume == "Hood") {
        if (arena == "Lab" || arena == "Train") {
            return OpponentLook::Lumo;
        }
        return arena == "Snow" ? OpponentLook::Oreo : OpponentLook::Hood;
    }
    if (costume == "Snow2") {
        return arena == "Cave" ? OpponentLook::Snow2 : OpponentLook::Spikes;
    }
    if (costume == "Rock") {
        return OpponentLook::Rock;
    }
    if (costume == "Cave2") {
        return OpponentLook::Cave2;
    }
    return std::nullopt;
}

} // namespace game
