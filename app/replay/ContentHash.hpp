#pragma once
// A hash of the content that decides play (every scene file and sprite, by name and
// bytes): a replay is checked only against the content it was played on.
#include <string>

namespace app {

std::string playContentHash(const std::string& contentDir);

} // namespace app
