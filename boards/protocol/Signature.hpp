#pragma once
// How a score post is signed: HMAC-SHA256 with the player's secret over the time stamp,
// the method, the path and the body, so that neither the body nor the time can be
// changed without the secret. Shared by the board server and the game.
#include <cstdint>
#include <string>
#include <string_view>

namespace boards {

inline constexpr const char* playerHeader = "X-Board-Player";
inline constexpr const char* timeHeader = "X-Board-Time"; // milliseconds since the epoch
inline constexpr const char* signatureHeader = "X-Board-Signature";

std::string signedMessage(std::int64_t timeMs, std::string_view method, std::string_view path,
                          std::string_view body);
// Lower-case hex of the HMAC; empty when the secret is empty.
std::string signature(std::string_view secret, std::string_view message);
// Compares in constant time, so that a forger learns nothing from the answer's timing.
bool signaturesMatch(std::string_view expected, std::string_view given);
// Hex of `bytes` random bytes from the system's generator; throws when it has none.
std::string randomHex(std::size_t bytes);

} // namespace boards
