#pragma once
// The board server's command line.
#include <optional>
#include <string>
#include <vector>

namespace boards {

struct ServerOptions {
    std::string config;   // the TOML file of settings and boards
    std::string database; // an SQLite path or a postgresql:// address
    std::optional<std::string> listen;
    std::optional<int> port;
    std::optional<int> workers;
    std::optional<int> verifiers; // run-checking threads ([runs] verifiers)
    bool verifyOnly = false;      // no HTTP: only check runs, against --database
    std::string game;             // the game program that checks runs; empty: the default
    std::string readyFile;        // where to write the port once listening
    std::string logFile;          // the log instead of stderr; SIGHUP opens it again
    bool quiet = false;           // no line per request
    bool help = false;
    bool version = false;
};

// Returns the options, or an error text for a bad command line. Flags are read the
// getopt_long way (`--port 8088` or `--port=8088`, in any order). `defaultData` may be
// empty when no data folder can be found: then --data or --database must be given.
struct ParsedOptions {
    ServerOptions options;
    std::string error;
};
ParsedOptions parseServerOptions(const std::vector<std::string>& arguments,
                                 const std::string& defaultConfig, const std::string& defaultData);

// Only numeric addresses: a name could resolve to anything.
bool isNumericAddress(const std::string& address);
bool isLoopbackAddress(const std::string& address);

} // namespace boards
