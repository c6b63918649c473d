/*
 * Opens files through a raw descriptor, because fopen has no portable way to refuse links or set
 * permissions, then wraps it as a stdio stream.
 */
#include "engine/WrittenFile.hpp"

#include <fcntl.h>
#include <unistd.h>

namespace engine {

std::FILE* openWrittenFile(const std::string& path, mode_t permissions) {
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, permissions);
    if (descriptor < 0) {
        return nullptr;
    }
    std::FILE* stream = ::fdopen(descriptor, "wb");
    if (stream == nullptr) {
        ::close(descriptor);
    }
    return stream;
}

bool writeWholeFile(const std::string& path, std::string_view bytes, mode_t permissions) {
    std::FILE* stream = openWrittenFile(path, permissions);
    if (stream == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    // Closing flushes the buffer, so a late write error shows only here; it comes first so that a
    // short write still closes the stream.
    return std::fclose(stream) == 0 && written;
}

} // namespace engine
