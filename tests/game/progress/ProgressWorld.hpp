#pragma once
// Helpers for the progress and results tests: fixture scenes from
// tests/fixtures/progress and a world that moves between scenes as the game does.
#include "support/World.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace progress_test {

inline std::string fixture(const std::string& name) {
    std::ifstream in(std::string(TEST_FIXTURE_DIR) + "/progress/" + name);
    EXPECT_TRUE(in.good()) << "missing fixture " << name;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A world whose scenes are fixtures; scenes left out keep their real content.
struct FixtureWorld : support::World {
    using support::World::World;

    // Loads a scene as the game would: the request takes effect at the end of a frame.
    void load(int index) {
        engine->requestLoad(index);
        frames(1);
    }

    bool active(const std::string& name) const { return get(name).activeInHierarchy(); }

    long countRequests(const std::string& request) const {
        return std::count(services->requests.begin(), services->requests.end(), request);
    }

    long countSounds(const std::string& clip) const {
        auto played = soundsPlayed();
        return std::count(played.begin(), played.end(), clip);
    }

    long countLogged(const std::string& line) const {
        return std::count(log.lines().begin(), log.lines().end(), line);
    }
};

} // namespace progress_test
