#pragma once
#include <stdexcept>
#include <string>

namespace engine::sound {

// A fault in a sound definition, with the file and line it was found at.
class SoundError : public std::runtime_error {
  public:
    SoundError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message), file(file),
          line(line) {}
    std::string file;
    int line;
};

} // namespace engine::sound
