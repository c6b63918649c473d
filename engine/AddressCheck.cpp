/*
 * Tests an address in stages and returns the first complaint as a readable sentence, or nothing
 * when it passes. Length comes first, then the scheme's form, its place in the caller's list, the
 * characters after the colon and, for http and https, the presence of a host. Later stages index
 * into the text on the strength of earlier ones, so their order matters.
 */
#include "engine/AddressCheck.hpp"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHex(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Unreserved and reserved characters; '%' is checked on its own.
bool allowedInAddress(char c) {
    // A string_view leaves out the literal's closing zero, so a zero byte in an address is
    // refused.
    static constexpr std::string_view others = "-._~:/?#[]@!$&'()*+,;=";
    return isLetter(c) || isDigit(c) || others.find(c) != std::string_view::npos;
}

std::string lower(std::string_view text) {
    std::string result(text);
    // The unsigned parameter matters: std::tolower is undefined for negative values other than
    // EOF.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

} // namespace

std::optional<std::string> AddressCheck::problem(std::string_view address,
                                                 const std::vector<std::string>& schemes) {
    if (address.empty()) {
        return "the address is empty";
    }
    if (address.size() > longest) {
        return "the address is longer than " + std::to_string(longest) + " characters";
    }
    std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0 || !isLetter(address[0])) {
        return "the address does not start with a scheme such as https:";
    }
    for (std::size_t i = 1; i < colon; ++i) {
        char c = address[i];
        if (!isLetter(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') {
            return "the address does not start with a scheme such as https:";
        }
    }
    std::string scheme = lower(address.substr(0, colon));
    bool allowed = std::any_of(schemes.begin(), schemes.end(),
                               [&](const std::string& wanted) { return lower(wanted) == scheme; });
    if (!allowed) {
        return "the scheme " + scheme + ": is not one the game opens";
    }
    std::string_view rest = address.substr(colon + 1);
    if (rest.empty()) {
        return "the address has nothing after its scheme";
    }
    for (std::size_t i = 0; i < rest.size(); ++i) {
        char c = rest[i];
        if (c == '%') {
            // Both digits must lie inside the text: in "//a%2" the % is at 3 and 3 + 2 reaches the
            // size 5, so it is refused, while "//a%41" passes.
            if (i + 2 >= rest.size() || !isHex(rest[i + 1]) || !isHex(rest[i + 2])) {
                return "the address has a % that is not followed by two hex digits";
            }
            i += 2;
        } else if (!allowedInAddress(c)) {
            return "the address holds a character that an address may not hold";
        }
    }
    if (scheme == "http" || scheme == "https") {
        if (rest.substr(0, 2) != "//" || rest.size() == 2 || rest[2] == '/' || rest[2] == '?' ||
            rest[2] == '#') {
            return "the address names no host";
        }
    }
    return std::nullopt;
}

} // namespace engine
