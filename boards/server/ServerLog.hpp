#pragma once
// The server's log: whole lines on stderr, or in a file named by --log that SIGHUP opens
// again (after a rotation moved the old one away).
#include <string>

namespace boards {

void writeLogLine(const std::string& line); // from any thread; one write per line

// Points stderr at `path` (appending, created user-only). Returns an error text, or
// empty; on an error stderr stays as it was.
std::string openLogFile(const std::string& path);

} // namespace boards
