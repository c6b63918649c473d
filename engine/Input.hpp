#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// The five keys the game polls.
enum class Key { Up, Down, Left, Right, P };
// Sizes that array, so it changes with the enumerators.
inline constexpr int keyCount = 5;
std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key key);

// Which keys are down, and which went down since the last update: a press let go again
// before the next update (a quick tap on a slow frame, two events in one poll) is still
// seen held by that one update, as a tap of one frame.
class KeyState {
  public:
    bool held(Key key) const { return held_[index(key)]; }
    // What an update sees: held now, or pressed since the last update ended.
    bool heldThisFrame(Key key) const { return held_[index(key)] || pressed_[index(key)]; }
    void set(Key key, bool held) {
        if (held && !held_[index(key)]) {
            pressed_[index(key)] = true;
        }
        held_[index(key)] = held;
    }
    void releaseAll() {
        held_.fill(false);
        pressed_.fill(false);
    }
    // The update has seen the presses so far.
    void endFrame() { pressed_.fill(false); }

  private:
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    std::array<bool, keyCount> held_{};
    std::array<bool, keyCount> pressed_{};
};

} // namespace engine
