#pragma once
// What a request's headers say about its body, checked before any of the body is read:
// a framing two readers could take two ways (a proxy and this server) is refused, since
// that is how one request smuggles another; so is a body over its route's limit, and
// a compressed one (we would have to inflate it to know its size).
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace boards {

struct FramingRefusal {
    int status = 400;
    std::string code;
    std::string why;
};

// `headers` as received, in order, names in any case.
std::optional<FramingRefusal>
checkRequestFraming(const std::vector<std::pair<std::string, std::string>>& headers,
                    std::size_t bodyLimit);

} // namespace boards
