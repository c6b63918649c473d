#pragma once
// A board of many players for the benches, written straight into a fresh database.
#include <cstdint>
#include <string>

namespace boards::testing {

// `players` bests on `board` (ids that no client uses, scores spread over 1 to 86,400 with
// many equal), then their rank counts; the schema is made first either way.
void seedBoard(const std::string& address, const std::string& board, std::int64_t players);

} // namespace boards::testing
