// The names the game shares with its content: every object it looks up and every tag it
// compares must be in the real scenes, and every store key must be a documented one. A
// renamed scene object or key then fails here instead of leaving a lookup silently empty.
#include "engine/SceneLoader.hpp"
#include "game/core/LabelNames.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/core/TagList.hpp"
#include "support/World.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <string_view>

namespace {

// The object names and tags of every real scene, includes expanded by the scene loader.
struct SceneContent {
    std::set<std::string, std::less<>> names;
    std::set<std::string, std::less<>> tags;

    void collect(const engine::ObjectDescription& object) {
        names.insert(object.name);
        if (object.tag) {
            tags.insert(*object.tag);
        }
        for (const engine::ObjectDescription& child : object.children) {
            collect(child);
        }
    }

    static const SceneContent& real() {
        static const SceneContent content = [] {
            SceneContent result;
            const std::string folder = support::contentDir();
            const engine::SceneLibrary library =
                engine::SceneLibrary::load(folder, engine::ContentCatalogue::scan(folder));
            for (int index : library.indices()) {
                for (const engine::ObjectDescription& object : library.get(index).objects) {
                    result.collect(object);
                }
            }
            return result;
        }();
        return content;
    }
};

// The keys in the first column of the store's table in docs/data-files.md.
std::set<std::string, std::less<>> documentedStoreKeys() {
    std::ifstream in(std::string(HOVERBOARD_DOCS_DIR) + "/data-files.md");
    EXPECT_TRUE(in.good()) << "docs/data-files.md is missing";
    std::set<std::string, std::less<>> keys;
    bool inTable = false;
    std::string line;
    const std::regex quoted("`([^`]+)`");
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) {
            inTable = line == "## The keys of the store";
            continue;
        }
        if (!inTable || line.rfind("| `", 0) != 0) {
            continue;
        }
        const std::string firstColumn = line.substr(1, line.find('|', 1) - 1);
        for (auto match = std::sregex_iterator(firstColumn.begin(), firstColumn.end(), quoted);
             match != std::sregex_iterator(); ++match) {
            keys.insert((*match)[1].str());
        }
    }
    return keys;
}

template <class Names> std::set<std::string_view> distinct(const Names& names) {
    return std::set<std::string_view>(std::begin(names), std::end(names));
}

TEST(SceneNames, EveryObjectTheGameLooksUpIsInTheRealScenes) {
    const SceneContent& scenes = SceneContent::real();
    for (std::string_view name : game::label::all) {
        EXPECT_TRUE(scenes.names.count(name) == 1) << "no scene holds an object \"" << name << '"';
    }
    for (const game::label::Numbered& numbered : game::label::allNumbered) {
        for (std::size_t index = 0; index < numbered.count; ++index) {
            EXPECT_TRUE(scenes.names.count(numbered.name(index)) == 1)
                << "no scene holds an object \"" << numbered.name(index) << '"';
        }
    }
}

TEST(SceneNames, EveryTagTheGameComparesIsCarriedInTheRealScenes) {
    const SceneContent& scenes = SceneContent::real();
    for (std::string_view tag : game::tag::all) {
        EXPECT_TRUE(scenes.tags.count(tag) == 1) << "no scene object is tagged \"" << tag << '"';
    }
}

TEST(SceneNames, TheStoreKeysAreExactlyTheDocumentedOnes) {
    const std::set<std::string, std::less<>> documented = documentedStoreKeys();
    for (std::string_view key : game::storeKey::all) {
        EXPECT_TRUE(documented.count(key) == 1)
            << "store key \"" << key << "\" is not in docs/data-files.md";
    }
    const std::set<std::string_view> used = distinct(game::storeKey::all);
    for (const std::string& key : documented) {
        EXPECT_TRUE(used.count(key) == 1)
            << "docs/data-files.md lists \"" << key << "\", which the game never uses";
    }
}

TEST(SceneNames, NoListNamesTheSameThingTwice) {
    // A name pasted twice into a list stands where a forgotten one should be.
    EXPECT_EQ(distinct(game::label::all).size(), std::size(game::label::all));
    EXPECT_EQ(distinct(game::tag::all).size(), std::size(game::tag::all));
    EXPECT_EQ(distinct(game::storeKey::all).size(), std::size(game::storeKey::all));
}

} // namespace
