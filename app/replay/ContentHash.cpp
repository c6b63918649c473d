/*
 * Folds the names and bytes of the files directly inside scenes and sprites into one 64-bit FNV-1a
 * hash, returned as 16 hex digits. Subfolders are not entered, and a folder that cannot be listed
 * adds nothing instead of failing.
 */
#include "app/replay/ContentHash.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace app {

std::string playContentHash(const std::string& contentDir) {
    std::uint64_t hash = 14695981039346656037ULL;
    auto add = [&](std::string_view bytes) {
        for (char byte : bytes) {
            hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ULL;
        }
        // One extra step ends each string, so "ab" then "c" hashes differently from "a" then "bc".
        hash = (hash ^ 0xFF) * 1099511628211ULL;
    };
    for (const char* folder : {"scenes", "sprites"}) {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(contentDir) / folder, error)) {
            if (entry.is_regular_file(error)) {
                files.push_back(entry.path());
            }
        }
        // Directory order is unspecified, so without the sort equal content could hash differently
        // on two machines.
        std::sort(files.begin(), files.end());
        for (const auto& path : files) {
            add(std::string(folder) + "/" + path.filename().string());
            std::ifstream file(path, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
            add(bytes);
        }
    }
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace app
