/*
 * Judges a request's body framing from its headers alone, and returns the first refusal found or
 * nothing when the request may go on. One pass over the headers refuses malformed names and
 * encoded bodies at once, and counts the framing headers; the checks after it need those totals.
 */
#include "boards/server/RequestFraming.hpp"

namespace boards {

namespace {

// Changes ASCII letters only, so the result does not depend on the locale.
std::string lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

FramingRefusal ambiguous(const std::string& why) {
    return {400, "malformed", why};
}

} // namespace

std::optional<FramingRefusal>
checkRequestFraming(const std::vector<std::pair<std::string, std::string>>& headers,
                    std::size_t bodyLimit) {
    int lengths = 0;
    int transferEncodings = 0;
    std::string length;
    std::string transferEncoding;
    for (const auto& [givenName, givenValue] : headers) {
        const std::string name = lower(givenName);
        const std::string value = trimmed(givenValue);
        // A folded header line reaches us as a name or value holding the line break or
        // starting with the space that began the continuation.
        if (name.empty() || name.find_first_of(" \t\r\n") != std::string::npos ||
            givenValue.find_first_of("\r\n") != std::string::npos) {
            return ambiguous("a header line is folded or malformed");
        }
        // libmicrohttpd 0.9.75 glues a folded continuation onto the header's name
        // ("Transfer-Encoding:\r\n chunked" arrives as "Transfer-Encodingchunked"): a
        // framing header's name with anything after it is such a fold.
        for (const char* framing : {"content-length", "transfer-encoding", "content-encoding"}) {
            // Matches on the prefix, so "content-lengthx" is refused too, while the exact name
            // goes on to the branches below.
            if (name != framing && name.rfind(framing, 0) == 0) {
                return ambiguous("a framing header is folded or malformed");
            }
        }
        if (name == "content-length") {
            ++lengths;
            length = value;
        } else if (name == "transfer-encoding") {
            ++transferEncodings;
            transferEncoding = lower(value);
        } else if (name == "content-encoding" && lower(value) != "identity") {
            // An empty value is refused here as well, as it is not "identity".
            return FramingRefusal{415, "unsupported-encoding",
                                  "compressed bodies are not accepted; send it as it is"};
        }
    }
    // Two lengths are refused even when they are equal.
    if (lengths > 1) {
        return ambiguous("more than one Content-Length");
    }
    // The whole value must be "chunked" in any case of letters; a list such as "gzip, chunked" is
    // refused.
    if (transferEncodings > 1 || (transferEncodings == 1 && transferEncoding != "chunked")) {
        return ambiguous("a Transfer-Encoding other than one chunked");
    }
    if (lengths == 1 && transferEncodings == 1) {
        return ambiguous("both Content-Length and Transfer-Encoding");
    }
    if (lengths == 1) {
        // Eighteen digits stay below 10^18, which fits in 64 bits, so std::stoull cannot throw
        // below. The digits-only test also keeps out signs and inner spaces, and leading zeros
        // count towards the eighteen.
        if (length.empty() || length.size() > 18 ||
            length.find_first_not_of("0123456789") != std::string::npos) {
            return ambiguous("a Content-Length that is not a number");
        }
        // A body of exactly bodyLimit bytes passes. A chunked request declares no length, so there
        // is nothing to compare here.
        if (std::stoull(length) > bodyLimit) {
            return FramingRefusal{413, "too-large",
                                  "the body is over " + std::to_string(bodyLimit) + " bytes"};
        }
    }
    return std::nullopt;
}

} // namespace boards
