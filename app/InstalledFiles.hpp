#pragma once
// Where the program finds the files it ships with: its content (scenes, sprites, sounds,
// default settings) and its icon. An installed program finds them relative to its own
// folder, so an installed tree can be moved or unpacked anywhere; a program run from its
// build folder finds them in the source tree.
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct ProgramPlace {
    std::filesystem::path program;     // the running executable
    std::filesystem::path buildFolder; // the build the program was made in

    // This process, from /proc/self/exe, and the build folder compiled in.
    static ProgramPlace here();
    bool insideBuild() const;
    std::filesystem::path beside(const std::string& relative) const;
};

struct ContentSearch {
    std::optional<std::string> chosen;      // --content-dir
    std::optional<std::string> environment; // HOVERBOARD_CONTENT_DIR
    ProgramPlace place;
    std::string besideProgram;           // the installed content, relative to the program's folder
    std::filesystem::path sourceContent; // the source tree's content
};

struct ContentFound {
    std::string folder; // empty when nothing was found
    std::string error;  // then: which places were tried, for the player to read
};

// An explicit choice (the flag, then the variable) is used or refused, never replaced by
// another folder. Otherwise the installed copy beside the program comes first, then the
// source tree, but only for a program that runs from inside its build folder: an
// installed copy never reads a source tree that happens to be left on the machine.
ContentFound findContent(const ContentSearch& search);
ContentFound findContent(std::optional<std::string> chosen);

// The window's icon: the installed scalable one, else the source tree's.
std::optional<std::string> findWindowIcon();

} // namespace app
