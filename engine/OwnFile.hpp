#pragma once
// Reading and writing the files the game keeps in its own folders (content, cache, data,
// state). Whatever was planted there, a read never follows a symbolic link, never waits
// on a pipe or a device and never takes more than a bound; a write never goes through a
// link or into a file someone else opened first: it makes a fresh file beside the target
// (created exclusively) and renames it into place, so the target is whole or absent.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace engine {

struct OwnFileRead {
    enum class Outcome {
        read,    // `text` holds the whole file
        absent,  // nothing at that name
        refused, // a link, a folder, a pipe, a device, too large, unreadable: `why` says
    };
    Outcome outcome = Outcome::absent;
    std::string text;
    std::string problem; // "a symbolic link", "not a regular file (a pipe)", "larger than 1 MB"
    std::string why;     // the same with the file: "PATH is a symbolic link"
};

OwnFileRead readOwnFile(const std::string& path, std::size_t mostBytes);

// What is wrong with `path` as a file to read (the same checks as readOwnFile, without
// reading it); none when it is a readable regular file of 1 to `mostBytes` bytes.
std::optional<std::string> ownFileProblem(const std::string& path, std::size_t mostBytes);

// Moves whatever is at `path` (the link itself, not its target) to a free name
// `PATH.set-aside-YYYYMMDD-HHMMSS[-N]`; returns that name, or nothing with `why`.
std::optional<std::string> setOwnFileAside(const std::string& path, std::string& why);

// Writes `bytes` as the whole of `path` with `permissions`, synced when `sync`; on
// failure returns why (naming the file) and leaves `path` as it was.
std::optional<std::string> writeOwnFile(const std::string& path, std::string_view bytes,
                                        mode_t permissions, bool sync = true);

} // namespace engine
