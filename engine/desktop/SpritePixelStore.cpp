/*
 * Each raster is stored as one file whose name comes from a hash and a size, with a header and
 * tightly packed rows inside. Loading works out the exact byte count first, then checks the header
 * before it builds a surface; saving writes the same layout from a surface. The file's
 * modification time is the only record of use: loading renews it, and trimming deletes in that
 * order. The object holds nothing but the folder path, and an empty path turns loading, saving and
 * trimming into no-ops.
 */
#include "engine/desktop/SpritePixelStore.hpp"

#include "engine/OwnFile.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace engine::desktop {
namespace {

constexpr std::array<char, 8> magic{'H', 'R', 'P', 'X', '0', '0', '0', '1'};
constexpr int largestSide = 8192;

// Written and read as raw memory, 16 bytes in the machine's own byte order, so a change to these
// fields needs a new magic or old entries would be misread.
struct Header {
    std::array<char, 8> magic;
    std::int32_t width;
    std::int32_t height;
};

} // namespace

SpritePixelStore::SpritePixelStore(std::string folder) : folder_(std::move(folder)) {}

std::uint64_t SpritePixelStore::hashOf(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    // Taken as unsigned, so that a byte above 127 is not sign-extended and hashes the same where
    // plain char is signed.
    for (unsigned char c : bytes) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

std::string SpritePixelStore::pathOf(std::uint64_t svgHash, int width, int height) const {
    // The longest name fits: 16 hex digits, two numbers of at most 11 characters, two separators,
    // the ending and the closing null make 48. Hash 0xab at 32 by 16 gives
    // "00000000000000ab-32x16.pixels".
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.pixels",
                  static_cast<unsigned long long>(svgHash), width, height);
    return folder_ + "/" + name;
}

SDL_Surface* SpritePixelStore::load(std::uint64_t svgHash, int width, int height) const {
    // Checked before any multiplication: at the limit an entry holds 8192 * 8192 * 4 = 268435456
    // bytes of pixels, which bounds both the read and the surface.
    if (folder_.empty() || width <= 0 || height <= 0 || width > largestSide ||
        height > largestSide) {
        return nullptr;
    }
    // An entry is exactly its header and its pixels; a link, a pipe or a file of another
    // size in its place counts as absent, and is never waited on.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // For 32 by 16 this is 16 + 128 * 16 = 2064 bytes.
    const std::size_t expected = sizeof(Header) + row * static_cast<std::size_t>(height);
    const OwnFileRead file = readOwnFile(pathOf(svgHash, width, height), expected);
    if (file.outcome != OwnFileRead::Outcome::read || file.text.size() != expected) {
        return nullptr;
    }
    Header header{};
    // Copied out rather than cast in place, since the text's bytes need not be aligned for a
    // Header.
    std::memcpy(&header, file.text.data(), sizeof header);
    // The byte count alone cannot tell 32 by 16 from 16 by 32, as both take 2064 bytes; the header
    // can.
    if (header.magic != magic || header.width != width || header.height != height) {
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return nullptr;
    }
    // Copied row by row because the surface's pitch may be wider than the row, while the file has
    // no padding.
    for (int y = 0; y < height; ++y) {
        char* line =
            static_cast<char*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch;
        std::memcpy(line, file.text.data() + sizeof header + static_cast<std::size_t>(y) * row,
                    row);
    }
    std::error_code ignored; // the entry was read; a stale time only makes it go sooner
    std::filesystem::last_write_time(pathOf(svgHash, width, height),
                                     std::filesystem::file_time_type::clock::now(), ignored);
    return surface;
}

bool SpritePixelStore::save(std::uint64_t svgHash, const SDL_Surface& surface) const {
    // The header records no pixel format, so another one must be refused here: load would take its
    // bytes for ARGB8888.
    if (folder_.empty() || surface.format->format != SDL_PIXELFORMAT_ARGB8888) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    // A folder that exists already is not an error.
    if (error) {
        return false;
    }
    // Written under a fresh name of its own and then renamed, so that another game
    // starting at the same time never reads half an entry. A cache needs no sync: an
    // entry cut by a crash reads as absent.
    const Header header{magic, surface.w, surface.h};
    const std::size_t row = static_cast<std::size_t>(surface.w) * 4;
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.reserve(sizeof header + row * static_cast<std::size_t>(surface.h));
    for (int y = 0; y < surface.h; ++y) {
        // Only the row's own bytes are taken, leaving out padding up to the pitch, to match the
        // size load expects.
        bytes.append(static_cast<const char*>(surface.pixels) +
                         static_cast<std::size_t>(y) * surface.pitch,
                     row);
    }
    return !writeOwnFile(pathOf(svgHash, surface.w, surface.h), bytes, 0644, false);
}

int SpritePixelStore::trimTo(std::uintmax_t bytes) const {
    if (folder_.empty()) {
        return 0;
    }
    struct Found {
        std::filesystem::file_time_type used;
        std::uintmax_t size;
        std::filesystem::path path;
    };
    std::vector<Found> entries;
    std::uintmax_t total = 0;
    std::error_code error;
    // If the folder cannot be opened, the iterator starts at its end and nothing is removed.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        std::error_code unreadable;
        if (!entry.is_regular_file(unreadable) || entry.path().extension() != ".pixels") {
            continue;
        }
        Found found{entry.last_write_time(unreadable), entry.file_size(unreadable), entry.path()};
        if (!unreadable) {
            total += found.size;
            entries.push_back(std::move(found));
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const Found& a, const Found& b) { return a.used < b.used; });
    int removed = 0;
    for (const Found& entry : entries) {
        // Tested before each removal: with entries of 30, 30 and 40 bytes, oldest first, and a
        // limit of 60, the total goes from 100 to 70 to 40, and two are removed.
        if (total <= bytes) {
            break;
        }
        // An entry that is not removed stays in the total, so the loop goes on to the next oldest.
        if (std::filesystem::remove(entry.path, error)) {
            total -= entry.size;
            ++removed;
        }
    }
    return removed;
}

} // namespace engine::desktop
