// Where the program finds its content: an explicit choice, the installed copy beside the
// program, the source tree only for a program inside its build folder.
#include "app/InstalledFiles.hpp"
#include "support/TempPath.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

// A folder tree: an installed prefix (bin/, share/game/content), a build folder with its
// program, a source tree with content, and a folder that is no content at all.
struct Tree {
    // Must stay the first member: the paths below are built from it, and members are initialised
    // in the order they are declared.
    fs::path root = support::tempPath("installed-files");
    fs::path installed = root / "prefix/share/game/content";
    fs::path installedProgram = root / "prefix/bin/hoverboard";
    fs::path build = root / "build";
    // Only the folder of this program is created, not the program itself; the search is given its
    // path.
    fs::path builtProgram = root / "build/app/hoverboard";
    fs::path source = root / "source/content";
    fs::path empty = root / "empty";

    Tree() {
        for (const fs::path& folder :
             {installed, build / "app", source, empty, root / "prefix/bin"}) {
            fs::create_directories(folder);
        }
        // settings.toml is what marks a folder as content. The folder named empty exists but goes
        // without one, so the tests can tell "no content" from "no folder".
        std::ofstream(installed / "settings.toml") << "\n";
        std::ofstream(source / "settings.toml") << "\n";
    }
    ~Tree() { fs::remove_all(root); }

    // Leaves the flag and the variable unset; a test adds them where it needs them. The relative
    // path starts at the program's folder, so prefix/bin leads to prefix/share/game/content.
    app::ContentSearch search(const fs::path& program) const {
        app::ContentSearch search;
        search.place = {program, build};
        search.besideProgram = "../share/game/content";
        search.sourceContent = source;
        return search;
    }
};

// In the cases that compare two places, both hold content, so the result shows which of them comes
// first.
TEST(InstalledFiles, TheFirstPlaceThatHoldsContentServes) {
    Tree tree;
    struct Case {
        const char* what;
        app::ContentSearch search;
        fs::path found;
    };
    app::ContentSearch chosen = tree.search(tree.builtProgram);
    chosen.chosen = tree.source.string();
    chosen.environment = tree.installed.string();
    app::ContentSearch fromVariable = tree.search(tree.installedProgram);
    fromVariable.environment = tree.source.string();
    app::ContentSearch builtAndInstalled = tree.search(tree.root / "prefix/bin/in-build");
    // Makes the prefix the build folder as well, so this program has an installed copy beside it
    // and is also entitled to the source tree. The installed copy has to win.
    builtAndInstalled.place.buildFolder = tree.root / "prefix";

    for (const Case& c : {
             Case{"the flag over the variable", chosen, tree.source},
             Case{"the variable over the installed copy", fromVariable, tree.source},
             Case{"the installed program", tree.search(tree.installedProgram), tree.installed},
             Case{"the program in its build folder", tree.search(tree.builtProgram), tree.source},
             Case{"the installed copy before the source tree", builtAndInstalled, tree.installed},
         }) {
        app::ContentFound found = app::findContent(c.search);
        // Compared in normal form because a path joined from the program's folder may still hold
        // "..": prefix/bin/../share and prefix/share are the same place but different text.
        EXPECT_EQ(fs::path(found.folder).lexically_normal(), c.found.lexically_normal()) << c.what;
        EXPECT_EQ(found.error, "") << c.what;
    }
}

// A place chosen by flag or variable is final. In those three cases the program has a good
// installed copy beside it, yet the search must end in an error that names the bad choice instead
// of quietly using the copy.
TEST(InstalledFiles, NothingFoundSaysWhereItLooked) {
    Tree tree;
    struct Case {
        const char* what;
        app::ContentSearch search;
        std::vector<std::string> named; // parts of the error
    };
    // A program outside its build folder never falls back to the source tree.
    fs::path stray = tree.root / "elsewhere/bin/hoverboard";
    app::ContentSearch badFlag = tree.search(tree.installedProgram);
    badFlag.chosen = tree.empty.string();
    app::ContentSearch missingFlag = tree.search(tree.installedProgram);
    missingFlag.chosen = (tree.root / "missing").string();
    app::ContentSearch badVariable = tree.search(tree.installedProgram);
    badVariable.environment = tree.empty.string();
    app::ContentSearch sourceGone = tree.search(tree.builtProgram);
    // The program lies in build/app, so both places are tried and both must be named:
    // build/share/game/content beside it and the source folder that is gone.
    sourceGone.sourceContent = tree.root / "gone";

    for (const Case& c : {
             Case{"a stray program",
                  tree.search(stray),
                  {(tree.root / "elsewhere/share/game/content").string(), "--content-dir"}},
             Case{"a flag naming no content",
                  badFlag,
                  {tree.empty.string(), "--content-dir", "holds no settings.toml"}},
             Case{"a flag naming no folder",
                  missingFlag,
                  {(tree.root / "missing").string(), "does not exist"}},
             Case{"a variable naming no content",
                  badVariable,
                  {tree.empty.string(), "HOVERBOARD_CONTENT_DIR"}},
             Case{"a build whose source tree is gone",
                  sourceGone,
                  {(tree.root / "build/share/game/content").string(),
                   (tree.root / "gone").string()}},
             Case{"an unknown program", tree.search({}), {"--content-dir"}},
         }) {
        app::ContentFound found = app::findContent(c.search);
        // An error and a folder exclude each other: no folder may come with the message. The last
        // case has an empty program path and still has to point to --content-dir.
        EXPECT_EQ(found.folder, "") << c.what;
        for (const std::string& part : c.named) {
            EXPECT_NE(found.error.find(part), std::string::npos) << c.what << ": " << found.error;
        }
    }
}

} // namespace
