#pragma once
// Whether an address may be handed to the system's opener: a scheme from an allowed
// list, then only the characters an address may hold (RFC 3986), nothing else.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AddressCheck {
  public:
    static constexpr std::size_t longest = 2048;

    // Why the address must not be opened; none when it is well formed. Schemes compare
    // without regard to case.
    static std::optional<std::string> problem(std::string_view address,
                                              const std::vector<std::string>& schemes);
};

} // namespace engine
