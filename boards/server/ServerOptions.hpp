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
    bool quiet = false;           // no line per request
    bool help = false;
};

// Returns the options, or an error text for a bad command line.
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
