/*
 * Turns the server's command-line words into a ServerOptions, or into an error text at the first
 * bad word. The words go through getopt_long; a later flag replaces an earlier one of the same
 * name, and number and address flags are checked as they are met. Once all the words are read, the
 * database path is worked out from what was given. When the error is not empty the options may be
 * half filled, so a caller has to look at the error first.
 */
#include "boards/server/ServerOptions.hpp"

#include <arpa/inet.h>
#include <charconv>
#include <getopt.h>

namespace boards {

namespace {

// The whole text must be one decimal number in range: "80x" stops before the end, "" and "+80" do
// not parse, and a number too large for int comes back as an error, so all of these give nothing.
std::optional<int> integer(const std::string& text, int least, int most) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < least || value > most) {
        return std::nullopt;
    }
    return value;
}

} // namespace

ParsedOptions parseServerOptions(const std::vector<std::string>& arguments,
                                 const std::string& defaultConfig, const std::string& defaultData) {
    ParsedOptions parsed;
    ServerOptions& options = parsed.options;
    options.config = defaultConfig;
    std::string data;

    // Starting at 1000 keeps these values clear of the characters getopt_long also returns: 'h',
    // ':' and '?'.
    enum Flag {
        config = 1000,
        dataFlag,
        database,
        listen,
        port,
        workers,
        ready,
        log,
        quiet,
        version,
        verifiers,
        verifyOnly,
        game
    };
    static const option flags[] = {
        {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, version},
        {"quiet", no_argument, nullptr, quiet},
        {"config", required_argument, nullptr, config},
        {"data", required_argument, nullptr, dataFlag},
        {"database", required_argument, nullptr, database},
        {"listen", required_argument, nullptr, listen},
        {"port", required_argument, nullptr, port},
        {"workers", required_argument, nullptr, workers},
        {"ready-file", required_argument, nullptr, ready},
        {"log", required_argument, nullptr, log},
        {"verifiers", required_argument, nullptr, verifiers},
        {"verify-only", no_argument, nullptr, verifyOnly},
        {"game", required_argument, nullptr, game},
        {nullptr, 0, nullptr, 0},
    };
    // getopt_long takes element 0 for the program's name and starts at 1, so a name has to stand
    // before the arguments.
    std::vector<std::string> words{"hoverboard-boards"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `words`, which must not grow or change from here on.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    // Our own messages, not getopt's: the caller prints them with the usage.
    opterr = 0;
    // The scan's place is kept in getopt's globals, so two threads must not parse at the same
    // time.
    optind = 0; // a fresh scan, however often this runs
    // Works because optind has already moved past the word in question; "--port=" is cut to
    // "--port".
    auto flagName = [&] {
        const std::string given = argv[optind - 1];
        return given.substr(0, given.find('='));
    };
    // The leading ':' in ":h" makes a missing value come back as ':' instead of '?', which gives
    // it a message of its own.
    for (int flag = 0; (flag = getopt_long(argc, argv.data(), ":h", flags, nullptr)) != -1;) {
        const std::string value = optarg != nullptr ? optarg : "";
        switch (flag) {
        case 'h':
            options.help = true;
            break;
        case version:
            options.version = true;
            break;
        case quiet:
            options.quiet = true;
            break;
        case config:
            options.config = value;
            break;
        case dataFlag:
            data = value;
            break;
        case database:
            options.database = value;
            break;
        case listen:
            if (!isNumericAddress(value)) {
                parsed.error = "--listen takes a numeric IPv4 or IPv6 address, not " + value;
                return parsed;
            }
            options.listen = value;
            break;
        case port:
            // 0 is a valid port, so a flag not given has to be told apart as an empty optional,
            // not as 0.
            options.port = integer(value, 0, 65535);
            if (!options.port) {
                parsed.error = "--port takes 0 to 65535";
                return parsed;
            }
            break;
        case workers:
            options.workers = integer(value, 1, 256);
            if (!options.workers) {
                parsed.error = "--workers takes 1 to 256";
                return parsed;
            }
            break;
        case ready:
            options.readyFile = value;
            break;
        case log:
            options.logFile = value;
            break;
        case verifiers:
            options.verifiers = integer(value, 0, 256);
            if (!options.verifiers) {
                parsed.error = "--verifiers takes 0 to 256";
                return parsed;
            }
            break;
        case verifyOnly:
            options.verifyOnly = true;
            break;
        case game:
            options.game = value;
            break;
        case ':':
            parsed.error = flagName() + " needs a value";
            return parsed;
        default:
            parsed.error = optopt != 0 && optopt != '?'
                               ? std::string("unknown option -") + static_cast<char>(optopt)
                               : "unknown option " + flagName();
            return parsed;
        }
    }
    // getopt_long moves words that are no flags to the end, so whatever is left from optind on,
    // words after "--" included, is refused.
    if (optind < argc) {
        parsed.error = "unexpected argument " + std::string(argv[optind]);
        return parsed;
    }
    // Leaves before the data folder is needed, so help and version also work where none can be
    // found; a bad flag is still an error beside them.
    if (options.help || options.version) {
        return parsed;
    }
    // --database wins over --data, which then goes unused; otherwise "--data /srv/b" gives
    // "/srv/b/boards.db".
    if (options.database.empty()) {
        if (data.empty()) {
            data = defaultData;
        }
        if (data.empty()) {
            parsed.error = "no data folder (neither $STATE_DIRECTORY, $XDG_DATA_HOME nor a home "
                           "folder is set): give --data DIR or --database URL";
            return parsed;
        }
        options.database = data + "/boards.db";
    }
    return parsed;
}

bool isNumericAddress(const std::string& address) {
    // 16 bytes hold an IPv6 address, the larger of the two forms.
    unsigned char buffer[16];
    return inet_pton(AF_INET, address.c_str(), buffer) == 1 ||
           inet_pton(AF_INET6, address.c_str(), buffer) == 1;
}

bool isLoopbackAddress(const std::string& address) {
    in_addr v4{};
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    return address == "::1";
}

} // namespace boards
