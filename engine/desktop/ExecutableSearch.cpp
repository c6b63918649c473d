/*
 * Looks for a program by walking a colon-separated list of folders in order and stopping at the
 * first match.
 */
#include "engine/desktop/ExecutableSearch.hpp"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace engine::desktop {

std::optional<std::string> ExecutableSearch::find(const std::string& name,
                                                  const std::string& searchPath) {
    // A name with a slash is already a path, so it is not searched for.
    if (name.empty() || name.find('/') != std::string::npos) {
        return std::nullopt;
    }
    std::size_t start = 0;
    // `<=` lets an empty list or a trailing colon give one last empty folder, which is skipped
    // below.
    while (start <= searchPath.size()) {
        std::size_t colon = searchPath.find(':', start);
        std::string folder = searchPath.substr(start, colon == std::string::npos ? std::string::npos
                                                                                 : colon - start);
        if (!folder.empty()) {
            std::string candidate = folder + "/" + name;
            std::error_code error;
            // Folders can carry execute permission too, hence the test for a regular file.
            if (std::filesystem::is_regular_file(candidate, error) &&
                access(candidate.c_str(), X_OK) == 0) {
                return candidate;
            }
        }
        if (colon == std::string::npos) {
            break;
        }
        start = colon + 1;
    }
    return std::nullopt;
}

std::optional<std::string> ExecutableSearch::find(const std::string& name) {
    const char* path = std::getenv("PATH");
    return find(name, path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin");
}

} // namespace engine::desktop
