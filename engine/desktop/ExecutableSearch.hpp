#pragma once
#include <optional>
#include <string>

namespace engine::desktop {

class ExecutableSearch {
  public:
    // The first executable file of that name in the folders of `searchPath` (PATH's form).
    static std::optional<std::string> find(const std::string& name, const std::string& searchPath);
    // The same in the process's own PATH.
    static std::optional<std::string> find(const std::string& name);
};

} // namespace engine::desktop
