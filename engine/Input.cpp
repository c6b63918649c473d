/*
 * Turns key names into `Key` values and back through one table indexed by the enumerator's number.
 */
#include "engine/Input.hpp"

#include <array>

namespace engine {

namespace {
// Same order as the enumerators of `Key`.
constexpr std::array<std::string_view, keyCount> names{"Up", "Down", "Left", "Right", "P"};
}

std::optional<Key> keyFromName(std::string_view name) {
    for (int i = 0; i < keyCount; ++i) {
        if (names[static_cast<std::size_t>(i)] == name) {
            return static_cast<Key>(i);
        }
    }
    return std::nullopt;
}

std::string_view keyName(Key key) {
    return names[static_cast<std::size_t>(key)];
}

} // namespace engine
