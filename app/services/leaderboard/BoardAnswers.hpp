#pragma once
// What the board server answers, read as nothing but what it should be: a registration
// with a player id of [A-Za-z0-9_-] and a secret of bounded length, a board whose every
// rank and score is a whole number in range. Anything else is refused whole, with why.
#include "app/services/leaderboard/BoardClient.hpp"

#include <optional>
#include <string>

namespace app {

std::optional<BoardIdentity> readRegistrationAnswer(const std::string& body,
                                                    const std::string& askedName, std::string& why);

std::optional<SharedBoardView> readBoardAnswer(const std::string& body, const std::string& board,
                                               const std::string& player, std::string& why);

} // namespace app
