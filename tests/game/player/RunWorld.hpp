#pragma once
// A world for the rider's tests: the real play-scene fragments of the rider, the board,
// the background and the controls, under label objects whose values each test chooses
// (the labels other parts of the game write in the full scene).
#include "support/World.hpp"

#include <map>
#include <string>
#include <vector>

namespace playertest {

using Labels = std::map<std::string, std::string>;

// Every label the rider's classes read, at its value on a first launch in a lab level
// with sound and music on and nothing bought.
Labels defaultLabels();

// The text of a fixture scene of tests/fixtures/player.
std::string fixtureText(const std::string& name);

// A play scene of the rider's fragments, with `labels` over the defaults.
std::string playScene(const Labels& labels = {});

// A menu scene with the rider's menu fragment and the shop flags of `labels`.
std::string menuScene(const Labels& labels = {});

// A test case's name from a case's text: letters and digits only, "None" for empty.
std::string caseName(const std::string& text);

class RunWorld : public support::World {
  public:
    using support::World::World;

    // Starts in the play scene with these labels (the menu gets the same shop flags).
    void startRun(const Labels& labels = {});

    engine::Object& player() const { return get("Player"); }
    engine::Object& board() const { return get("HoverBoard"); }
    engine::Object& background() const { return get("Background"); }
    template <class T> T& component(std::string_view objectName) const {
        T* found = get(objectName).getComponent<T>();
        if (found == nullptr) {
            throw std::runtime_error("no such component on " + std::string(objectName));
        }
        return *found;
    }

    // A key held for one frame.
    void tap(engine::Key key);
    // How often a clip was played since the start.
    int played(std::string_view clip) const;
    // The clips played from now on: call mark(), act, then playedSinceMark().
    void mark() { marked_ = soundsPlayed().size(); }
    std::vector<std::string> playedSinceMark() const;
    double textAlpha(std::string_view name) const;
    std::string animationState() const;

  private:
    std::size_t marked_ = 0;
};

} // namespace playertest
