#pragma once
// A test world for the wallet, shop and adverts: fixture scenes from tests/fixtures/shop,
// an audio output that knows every clip the game plays, and short ways to reach the
// wallet's statics and the services' requests.
#include "support/TextFile.hpp"
#include "support/World.hpp"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace shop_test {

inline std::string fixture(const std::string& name) {
    return support::readTextFile(std::string(TEST_FIXTURE_DIR) + "/shop/" + name);
}

// A store file of its own for a test, removed when the test ends.
class StoreFile {
  public:
    explicit StoreFile(const std::string& name)
        : folder_(std::filesystem::temp_directory_path() /
                  ("shop-test-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    ~StoreFile() { std::filesystem::remove_all(folder_); }
    std::string path() const { return (folder_ / "store.sqlite").string(); }

  private:
    std::filesystem::path folder_;
};

class ShopWorld : public support::World {
  public:
    explicit ShopWorld(const std::string& storePath = ":memory:") : support::World(storePath) {
        audio = std::make_unique<engine::SilentAudio>(std::vector<std::string>{
            "Cheers", "Coins", "Explosion", "Fail", "Jump", "Lazer", "Power", "RockSound", "Rocket",
            "Shoot", "SoundTrackJ", "Spike", "Tada", "Thunder", "Wind", "Zap", "ZapC1"});
    }

    // Puts the fixture `name` in place of scene `index`.
    void useFixture(int index, const std::string& name) { useScene(index, fixture(name)); }

    void load(int index) {
        engine->requestLoad(index);
        frames(1);
    }

    int stored(const std::string& key) const { return store->getInt(key); }

    bool requested(const std::string& request) const {
        for (const std::string& made : services->requests) {
            if (made == request) {
                return true;
            }
        }
        return false;
    }

    int countRequests(const std::string& request) const {
        int count = 0;
        for (const std::string& made : services->requests) {
            count += made == request ? 1 : 0;
        }
        return count;
    }
};

} // namespace shop_test
