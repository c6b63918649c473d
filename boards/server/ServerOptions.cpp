#include "boards/server/ServerOptions.hpp"

#include <arpa/inet.h>
#include <charconv>

namespace boards {

namespace {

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
    std::string data = defaultData;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        if (flag == "--help" || flag == "-h") {
            options.help = true;
            continue;
        }
        if (flag == "--quiet") {
            options.quiet = true;
            continue;
        }
        if (flag == "--verify-only") {
            options.verifyOnly = true;
            continue;
        }
        if (i + 1 >= arguments.size()) {
            parsed.error = flag.rfind("--", 0) == 0 ? flag + " needs a value" : "unknown " + flag;
            return parsed;
        }
        const std::string& value = arguments[++i];
        if (flag == "--config") {
            options.config = value;
        } else if (flag == "--data") {
            data = value;
        } else if (flag == "--database") {
            options.database = value;
        } else if (flag == "--listen") {
            if (!isNumericAddress(value)) {
                parsed.error = "--listen takes a numeric IPv4 or IPv6 address, not " + value;
                return parsed;
            }
            options.listen = value;
        } else if (flag == "--port") {
            options.port = integer(value, 0, 65535);
            if (!options.port) {
                parsed.error = "--port takes 0 to 65535";
                return parsed;
            }
        } else if (flag == "--workers") {
            options.workers = integer(value, 1, 256);
            if (!options.workers) {
                parsed.error = "--workers takes 1 to 256";
                return parsed;
            }
        } else if (flag == "--verifiers") {
            options.verifiers = integer(value, 0, 256);
            if (!options.verifiers) {
                parsed.error = "--verifiers takes 0 to 256";
                return parsed;
            }
        } else if (flag == "--game") {
            options.game = value;
        } else if (flag == "--ready-file") {
            options.readyFile = value;
        } else {
            parsed.error = "unknown option " + flag;
            return parsed;
        }
    }
    if (options.database.empty()) {
        options.database = data + "/boards.db";
    }
    return parsed;
}

bool isNumericAddress(const std::string& address) {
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
