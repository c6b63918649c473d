/*
 * Names the keys and keeps, per key, whether it is held, in an array indexed by the enumerator's
 * value.
 */
#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace engine {

// The five keys the game polls.
enum class Key { Up, Down, Left, Right, P };
// Sizes that array, so it changes with the enumerators.
inline constexpr int keyCount = 5;
std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key key);

class KeyState {
  public:
    bool held(Key key) const { return held_[static_cast<int>(key)]; }
    void set(Key key, bool held) { held_[static_cast<int>(key)] = held; }
    void releaseAll() { held_.fill(false); }

  private:
    std::array<bool, keyCount> held_{};
};

} // namespace engine
