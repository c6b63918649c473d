/*
 * Turns the TOML settings of the board server into one checked BoardRules value, and answers
 * lookups on it. Reading a file hands its text to the parser, which starts from the defaults in
 * the structs and replaces only what the text gives. A value that fails its check throws
 * std::runtime_error with the source's name, so a caller gets complete rules or none. The lookups
 * walk short lists in order and take the first match; the parser uses the same route matching to
 * see whether the run route already has a limit.
 */
#include "boards/server/BoardRules.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <toml++/toml.h>

namespace boards {

namespace {

// A missing key gives the fallback, which is not checked against the range. A value that is
// present but no number, or out of range, is an error and is not clamped: port 70000 is refused,
// not cut to 65535.
template <typename T>
T number(const toml::table& table, const char* key, T fallback, T least, T most,
         const std::string& where) {
    const toml::node* node = table.get(key);
    if (node == nullptr) {
        return fallback;
    }
    // Read as a double whatever T is, so whole numbers and fractions are both accepted. For an
    // integer setting the cast at the end drops the fraction: 2.9 becomes 2.
    std::optional<double> value = node->value<double>();
    if (!value || *value < static_cast<double>(least) || *value > static_cast<double>(most)) {
        throw std::runtime_error(where + ": " + key + " must be a number from " +
                                 std::to_string(least) + " to " + std::to_string(most));
    }
    return static_cast<T>(*value);
}

BoardRule boardRule(const toml::table& table, const std::string& where) {
    BoardRule rule;
    rule.id = table["id"].value_or(std::string());
    // A board without a title shows its id.
    rule.title = table["title"].value_or(rule.id);
    // The id is one segment of the request path. As neither '/' nor '*' is allowed, it cannot
    // spread over two segments or be taken for the wildcard of a route.
    if (rule.id.empty() || rule.id.size() > 64 ||
        rule.id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-_") != std::string::npos) {
        throw std::runtime_error(where + ": a board needs an id of lower-case letters, digits, "
                                         "'-' and '_' (at most 64)");
    }
    const std::optional<std::int64_t> min = table["min"].value<std::int64_t>();
    const std::optional<std::int64_t> max = table["max"].value<std::int64_t>();
    // Both limits must be there and be integers. Equal ones are allowed and leave a single valid
    // score.
    if (!min || !max || *min > *max) {
        throw std::runtime_error(where + ": board " + rule.id + " needs integers min <= max");
    }
    // Scores travel as JSON numbers: keep them exact.
    constexpr std::int64_t exactInJson = std::int64_t{1} << 53;
    // A double holds every integer up to 2^53, which is 9007199254740992; beyond that,
    // neighbouring scores could become the same number.
    if (*min < -exactInJson || *max > exactInJson) {
        throw std::runtime_error(where + ": board " + rule.id + " has a limit beyond 2^53");
    }
    rule.min = *min;
    rule.max = *max;
    // A board that does not say how it counts is a "best" board, and only such boards matter to
    // mostRunFrames.
    rule.counts = table["counts"].value_or(std::string("best"));
    if (rule.counts != "best" && rule.counts != "wins") {
        throw std::runtime_error(where + ": board " + rule.id +
                                 " counts \"best\" or \"wins\", not \"" + rule.counts + "\"");
    }
    return rule;
}

// Empty segments are kept: "/v1/boards" gives "", "v1" and "boards", and an empty path gives one
// empty segment.
std::vector<std::string> pathSegments(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    // The test is <= so that a slash at the end yields a last empty segment. "/v1/" has three
    // segments and "/v1" two, so a route for one does not match the other.
    while (at <= path.size()) {
        const std::size_t slash = path.find('/', at);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        parts.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

bool routeMatches(const RouteBodyLimit& route, const std::string& method, const std::string& path) {
    if (route.method != method) {
        return false;
    }
    const std::vector<std::string> pattern = pathSegments(route.path);
    const std::vector<std::string> given = pathSegments(path);
    if (pattern.size() != given.size()) {
        return false;
    }
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != "*" && pattern[i] != given[i]) {
            return false;
        }
    }
    return true;
}

// "POST /v1/boards/*/scores" = 65536
std::vector<RouteBodyLimit> bodyLimits(const toml::table& table, const std::string& where) {
    std::vector<RouteBodyLimit> limits;
    // toml++ keeps the keys of a table sorted, so the limits follow the order of their text and
    // not that of the file.
    for (const auto& [key, node] : table) {
        const std::string route(key.str());
        const auto space = route.find(' ');
        const std::optional<std::int64_t> bytes = node.value<std::int64_t>();
        // The first character that is not a capital letter must be the space, which refuses "post
        // /v1". The length is tested before the character after the space is looked at. A limit of
        // 0 bytes is allowed, and the most is 64 × 2^20 = 67108864.
        if (space == std::string::npos ||
            route.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != space ||
            route.size() <= space + 1 || route[space + 1] != '/' || !bytes || *bytes < 0 ||
            *bytes > (std::int64_t{64} << 20)) {
            throw std::runtime_error(where +
                                     ": body_limits takes \"METHOD /path\" = bytes (at "
                                     "most 64 MiB), not " +
                                     route);
        }
        limits.push_back(
            {route.substr(0, space), route.substr(space + 1), static_cast<std::size_t>(*bytes)});
    }
    return limits;
}

} // namespace

// The first matching route decides, even if a later one matches too; without a match the general
// limit of the server holds.
std::size_t BoardRules::bodyLimit(const std::string& method, const std::string& path) const {
    for (const RouteBodyLimit& route : bodyLimits) {
        if (routeMatches(route, method, path)) {
            return route.bytes;
        }
    }
    return maxBodyBytes;
}

// The pointer leads into the list of boards, so it holds only as long as these rules live and the
// list does not change. It is null for an unknown id. If two boards share an id, the first is
// found.
const BoardRule* BoardRules::board(const std::string& id) const {
    for (const BoardRule& rule : boards) {
        if (rule.id == id) {
            return &rule;
        }
    }
    return nullptr;
}

// The longest run a check has to play, in frames. The highest max among the "best" boards is read
// as seconds.
long BoardRules::mostRunFrames() const {
    std::int64_t seconds = 0;
    for (const BoardRule& rule : boards) {
        if (rule.counts == "best") {
            seconds = std::max(seconds, rule.max);
        }
    }
    // With no such board, or none with a max above 0, an hour is assumed; more than a week is cut
    // to a week.
    if (seconds == 0 || seconds > 86400 * 7) {
        seconds = seconds == 0 ? 3600 : 86400 * 7;
    }
    // Sixty frames a second and a quarter more as headroom: a max of 600 seconds gives 36000
    // frames and so 45000. Multiplying before dividing keeps the integer arithmetic exact.
    return static_cast<long>(seconds * 60 * 5 / 4);
}

BoardRules parseBoardRules(const std::string& text, const std::string& sourceName) {
    toml::table root;
    try {
        root = toml::parse(text, sourceName);
    } catch (const toml::parse_error& error) {
        // Rebuilds the parser's error with the source's name and line in front, as in
        // "boards.toml:12: ...".
        std::ostringstream message;
        message << sourceName << ":" << error.source().begin.line << ": " << error.description();
        throw std::runtime_error(message.str());
    }
    BoardRules rules;
    // The result is null when the section is missing or is not a table, and then all its defaults
    // stay. The sections below work alike. Inside a section, each value's own default is passed as
    // the fallback.
    if (const toml::table* server = root["server"].as_table()) {
        rules.listen = (*server)["listen"].value_or(rules.listen);
        rules.port = number(*server, "port", rules.port, 0, 65535, sourceName);
        rules.workers = number(*server, "workers", rules.workers, 1, 256, sourceName);
        rules.maxBodyBytes = number<std::size_t>(*server, "max_body_bytes", rules.maxBodyBytes, 256,
                                                 1 << 20, sourceName);
        // The file gives seconds and the rules hold milliseconds, so the default is divided on its
        // way in and the result multiplied: 300 in the file becomes 300000.
        rules.clockSkewMs =
            1000 * number<std::int64_t>(*server, "clock_skew_seconds", rules.clockSkewMs / 1000, 1,
                                        86400, sourceName);
        if (const toml::array* proxies = (*server)["trusted_proxies"].as_array()) {
            for (const toml::node& proxy : *proxies) {
                const std::optional<std::string> address = proxy.value<std::string>();
                if (!address || address->empty()) {
                    throw std::runtime_error(sourceName +
                                             ": trusted_proxies holds numeric addresses");
                }
                rules.trustedProxies.push_back(*address);
            }
        }
        if (const toml::table* routes = (*server)["body_limits"].as_table()) {
            rules.bodyLimits = bodyLimits(*routes, sourceName);
        }
    }
    if (const toml::table* connections = root["connections"].as_table()) {
        // A reference, so that the values land in the rules themselves.
        ConnectionLimits& limits = rules.connections;
        limits.total = number(*connections, "total", limits.total, 1, 1'000'000, sourceName);
        limits.perAddress =
            number(*connections, "per_address", limits.perAddress, 1, 1'000'000, sourceName);
        limits.idleSeconds =
            number(*connections, "idle_seconds", limits.idleSeconds, 1, 3600, sourceName);
        limits.headerSeconds =
            number(*connections, "header_seconds", limits.headerSeconds, 1, 3600, sourceName);
        limits.bodySeconds =
            number(*connections, "body_seconds", limits.bodySeconds, 1, 3600, sourceName);
        limits.memoryBytes =
            number(*connections, "memory_bytes", limits.memoryBytes, 4096, 1 << 24, sourceName);
        // The only limit of this section that may be 0.
        limits.shutdownSeconds =
            number(*connections, "shutdown_seconds", limits.shutdownSeconds, 0, 600, sourceName);
    }
    if (const toml::table* limits = root["limits"].as_table()) {
        // The bounds here are doubles, so a rate such as 90.5 a minute keeps its fraction.
        rules.postsPerMinute =
            number(*limits, "posts_per_minute", rules.postsPerMinute, 1.0, 1e9, sourceName);
        rules.postBurst = number(*limits, "post_burst", rules.postBurst, 1.0, 1e9, sourceName);
        rules.registrationsPerMinute = number(*limits, "registrations_per_minute",
                                              rules.registrationsPerMinute, 1.0, 1e9, sourceName);
        rules.readsPerMinute =
            number(*limits, "reads_per_minute", rules.readsPerMinute, 1.0, 1e9, sourceName);
        rules.readBurst = number(*limits, "read_burst", rules.readBurst, 1.0, 1e9, sourceName);
        rules.maxRowsPerRead =
            number(*limits, "max_rows_per_read", rules.maxRowsPerRead, 1, 1000, sourceName);
    }
    if (const toml::table* runs = root["runs"].as_table()) {
        RunRules& run = rules.runs;
        run.plainScores = (*runs)["plain_scores"].value_or(run.plainScores);
        // 0 is allowed and leaves the checks to another process, such as a server started only to
        // verify.
        run.verifiers = number(*runs, "verifiers", run.verifiers, 0, 256, sourceName);
        run.checkSeconds = number(*runs, "check_seconds", run.checkSeconds, 1, 86400, sourceName);
        // The file gives mebibytes and the rules hold bytes, so 64 becomes 67108864. The fallback
        // of 1024 is written here, unlike the others: it applies when the section is there without
        // this key, while without the section the struct's own default stays.
        run.checkMemoryBytes = number<std::size_t>(*runs, "check_memory_mb", std::size_t{1024}, 64,
                                                   std::size_t{1} << 20, sourceName) *
                               (std::size_t{1} << 20);
        run.leaseSeconds =
            number(*runs, "lease_seconds", run.leaseSeconds, 1, 86400 * 7, sourceName);
        run.mostAttempts = number(*runs, "most_attempts", run.mostAttempts, 1, 100, sourceName);
    }
    // A run carries its replay: its route takes the largest the game writes (4 MiB) and
    // the post around it, unless the file says otherwise.
    const bool runLimitGiven = std::any_of(
        rules.bodyLimits.begin(), rules.bodyLimits.end(),
        [](const RouteBodyLimit& route) { return routeMatches(route, "POST", runRoute); });
    if (!runLimitGiven) {
        rules.bodyLimits.push_back({"POST", "/v1/boards/*/runs", defaultRunBodyBytes});
    }
    // Entries that are not tables are passed over, and the boards keep the order of the file.
    if (const toml::array* boards = root["board"].as_array()) {
        for (const toml::node& node : *boards) {
            if (const toml::table* table = node.as_table()) {
                rules.boards.push_back(boardRule(*table, sourceName));
            }
        }
    }
    // A file without boards is refused at start-up, since the server would have nothing to serve.
    if (rules.boards.empty()) {
        throw std::runtime_error(sourceName + ": no [[board]] is defined");
    }
    return rules;
}

BoardRules loadBoardRules(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream text;
    // The whole file is read before parsing. An empty file passes this step and is then refused
    // for having no board. The path goes along as the source's name, so each message says which
    // file is meant.
    text << file.rdbuf();
    return parseBoardRules(text.str(), path);
}

} // namespace boards
