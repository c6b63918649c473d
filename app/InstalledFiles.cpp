/*
 * Finds the content folder and the window icon by trying places in a fixed order and testing what
 * is on disk. A folder named by flag or environment ends the search, whether it passes or not;
 * otherwise the running executable's own path decides which places are tried. A content search
 * gives back either a folder or an error text, so callers test for an empty folder. Its inputs
 * travel as one value, which the overload with a single argument fills from the process and the
 * build.
 */
#include "app/InstalledFiles.hpp"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace app {

namespace fs = std::filesystem;

namespace {

// Every content folder has its default settings; nothing can start without them.
bool holdsContent(const fs::path& folder) {
    // The error_code overload reports an unreadable path as false instead of throwing, so the
    // search can go on or explain itself.
    std::error_code error;
    return fs::is_regular_file(folder / "settings.toml", error);
}

std::optional<std::string> variable(const char* name) {
    const char* set = std::getenv(name);
    // An empty variable counts as unset: HOVERBOARD_CONTENT_DIR= leads to the usual search, not to
    // a refusal.
    if (set == nullptr || set[0] == '\0') {
        return std::nullopt;
    }
    return std::string(set);
}

std::string notContent(const std::string& folder, const std::string& from) {
    std::error_code error;
    std::string what = fs::is_directory(folder, error) ? "holds no settings.toml, so it is not"
                                                       : "does not exist; it should hold";
    return "the content folder " + folder + " (" + from + ") " + what + " the game's content";
}

} // namespace

ProgramPlace ProgramPlace::here() {
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    // When the link cannot be read the path stays empty, and insideBuild() and beside() then rule
    // out both places.
    return {error ? fs::path() : program, HOVERBOARD_BUILD_FOLDER};
}

bool ProgramPlace::insideBuild() const {
    if (program.empty() || buildFolder.empty()) {
        return false;
    }
    // The path from the build folder to the program starts with ".." when the program lies
    // outside. With /b as the build folder, /b/app/x gives app/x, while /b2/x gives ../b2/x, where
    // a plain prefix test would say inside.
    fs::path relative =
        program.lexically_normal().lexically_relative(buildFolder.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

fs::path ProgramPlace::beside(const std::string& relative) const {
    if (program.empty()) {
        return {};
    }
    // With the program at /opt/h/bin/x, "../share/h" becomes /opt/h/share/h.
    return (program.parent_path() / relative).lexically_normal();
}

ContentFound findContent(const ContentSearch& search) {
    if (search.chosen) {
        if (holdsContent(*search.chosen)) {
            return {*search.chosen, ""};
        }
        return {"", notContent(*search.chosen, "--content-dir")};
    }
    if (search.environment) {
        if (holdsContent(*search.environment)) {
            return {*search.environment, ""};
        }
        return {"", notContent(*search.environment, "HOVERBOARD_CONTENT_DIR")};
    }
    std::vector<std::string> tried;
    fs::path installed = search.place.beside(search.besideProgram);
    if (!installed.empty()) {
        if (holdsContent(installed)) {
            return {installed.string(), ""};
        }
        tried.push_back(installed.string() + " (beside the program)");
    }
    if (search.place.insideBuild()) {
        if (holdsContent(search.sourceContent)) {
            return {search.sourceContent.string(), ""};
        }
        tried.push_back(search.sourceContent.string() + " (the source tree of this build)");
    }
    std::string error = "the game's content is not found; looked in";
    for (std::size_t at = 0; at < tried.size(); ++at) {
        error += (at == 0 ? " " : ", ") + tried[at];
    }
    if (tried.empty()) {
        error += " no folder: the program's own location is unknown";
    }
    return {"", error + ". Name the folder with --content-dir DIR or HOVERBOARD_CONTENT_DIR."};
}

ContentFound findContent(std::optional<std::string> chosen) {
    return findContent({std::move(chosen), variable("HOVERBOARD_CONTENT_DIR"), ProgramPlace::here(),
                        HOVERBOARD_CONTENT_BESIDE_PROGRAM, HOVERBOARD_SOURCE_CONTENT});
}

std::optional<std::string> findWindowIcon() {
    ProgramPlace place = ProgramPlace::here();
    std::error_code error;
    fs::path installed = place.beside(HOVERBOARD_ICON_BESIDE_PROGRAM);
    if (!installed.empty() && fs::is_regular_file(installed, error)) {
        return installed.string();
    }
    if (place.insideBuild() && fs::is_regular_file(HOVERBOARD_SOURCE_ICON, error)) {
        return std::string(HOVERBOARD_SOURCE_ICON);
    }
    return std::nullopt;
}

} // namespace app
