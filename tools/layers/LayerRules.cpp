#include "LayerRules.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string_view>

namespace layers {

namespace fs = std::filesystem;

namespace {

// A folder of the source tree, or the SDL headers; the most specific folder of a path is
// its layer.
constexpr std::array<std::string_view, 7> folders{
    "engine/desktop/", "engine/", "game/", "boards/", "app/", "tests/", "bench/"};
constexpr std::string_view sdl = "SDL";

struct Rule {
    std::string_view layer;
    std::vector<std::string_view> mayNotInclude;
};

// The window, drawing and sound on SDL live in engine/desktop/; the engine's plain parts,
// the game and the board server stay free of it, so that they build and run without it.
const std::vector<Rule>& rules() {
    static const std::vector<Rule> table{
        {"engine/", {"game/", "app/", "boards/", "engine/desktop/", sdl, "tests/", "bench/"}},
        {"engine/desktop/", {"game/", "app/", "boards/", "tests/", "bench/"}},
        {"game/", {"app/", "boards/", "engine/desktop/", sdl, "tests/", "bench/"}},
        {"boards/", {"game/", "app/", "engine/desktop/", sdl, "tests/", "bench/"}},
        {"app/", {"tests/", "bench/"}},
    };
    return table;
}

std::optional<std::string_view> folderOf(std::string_view path) {
    for (std::string_view folder : folders) {
        if (path.starts_with(folder)) {
            return folder;
        }
    }
    return std::nullopt;
}

bool isSdlHeader(const fs::path& included) {
    const std::string first = included.begin()->string();
    return first.starts_with(sdl) || included.filename().string().starts_with(sdl);
}

// What an include line reaches: a folder of the tree, the SDL headers, or nothing this
// check cares about. Quoted names are looked up beside the including file first, then
// from the root, as the compiler looks them up.
std::optional<std::string_view> layerReached(const fs::path& root, const fs::path& fileFolder,
                                             const std::string& included, bool quoted) {
    fs::path name(included);
    if (name.empty() || name.is_absolute()) {
        return std::nullopt;
    }
    fs::path found = (root / name).lexically_normal();
    std::error_code error;
    if (quoted && fs::exists(fileFolder / name, error)) {
        found = (fileFolder / name).lexically_normal();
    }
    const std::string relative = found.lexically_relative(root).generic_string();
    if (!relative.empty() && !relative.starts_with("..")) {
        if (std::optional<std::string_view> folder = folderOf(relative)) {
            return folder;
        }
    }
    if (isSdlHeader(name)) {
        return sdl;
    }
    return std::nullopt;
}

bool isSource(const fs::path& path) {
    const std::string name = path.filename().string();
    for (std::string_view ending : {".cpp", ".hpp", ".h", ".hpp.in"}) {
        if (name.ends_with(ending)) {
            return true;
        }
    }
    return false;
}

std::string folderName(std::string_view layer) {
    return layer == sdl ? std::string("an SDL header") : std::string(layer);
}

void checkFile(const fs::path& root, const fs::path& file, const Rule& rule,
               std::vector<UpwardInclude>& found) {
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::ifstream in(file);
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        std::smatch match;
        if (!std::regex_search(text, match, includeLine)) {
            continue;
        }
        const std::string included = match[2];
        std::optional<std::string_view> reached =
            layerReached(root, file.parent_path(), included, match[1] == "\"");
        if (!reached || std::find(rule.mayNotInclude.begin(), rule.mayNotInclude.end(), *reached) ==
                            rule.mayNotInclude.end()) {
            continue;
        }
        std::string ruleBroken(rule.layer);
        ruleBroken += " may not include ";
        ruleBroken += folderName(*reached);
        found.push_back(UpwardInclude{file.lexically_relative(root).generic_string(), line,
                                      included, ruleBroken});
    }
}

} // namespace

std::vector<UpwardInclude> findUpwardIncludes(const fs::path& root) {
    std::vector<UpwardInclude> found;
    bool anyLayer = false;
    std::error_code error;
    for (const Rule& rule : rules()) {
        const fs::path folder = root / rule.layer;
        if (!fs::is_directory(folder, error)) {
            continue;
        }
        anyLayer = true;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file() || !isSource(entry.path())) {
                continue;
            }
            const std::string relative = entry.path().lexically_relative(root).generic_string();
            // engine/desktop/ files answer to their own rule, not engine/'s.
            if (folderOf(relative) == rule.layer) {
                checkFile(root, entry.path(), rule, found);
            }
        }
    }
    if (!anyLayer) {
        throw std::runtime_error(root.string() + ": no engine/, game/, boards/ or app/ folder");
    }
    std::sort(found.begin(), found.end(), [](const UpwardInclude& a, const UpwardInclude& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return found;
}

std::string describe(const UpwardInclude& upward) {
    std::string text = upward.file;
    text += ":";
    text += std::to_string(upward.line);
    text += ": ";
    text += upward.ruleBroken;
    text += " (\"";
    text += upward.included;
    text += "\")";
    return text;
}

} // namespace layers
