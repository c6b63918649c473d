#include "engine/Log.hpp"

#include "engine/BoundedRecords.hpp"

#include <iostream>

namespace engine {

Log::~Log() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

bool Log::openFile(const std::string& path) {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
    file_ = std::fopen(path.c_str(), "a");
    return file_ != nullptr;
}

void Log::write(std::string_view line) {
    appendBounded(lines_, std::string(line));
    if (echo_) {
        std::cerr << line << '\n';
    }
    if (file_ != nullptr) {
        std::fwrite(line.data(), 1, line.size(), file_);
        std::fputc('\n', file_);
        std::fflush(file_);
    }
}

} // namespace engine
