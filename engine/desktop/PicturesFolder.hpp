#pragma once
#include <string>

namespace engine::desktop {

// Where screenshots go: the user's pictures folder as xdg-user-dirs names it, else
// ~/Pictures.
class PicturesFolder {
  public:
    static std::string path();
    // A file name there for a screenshot taken now, e.g. hoverboard-20250101-120000.png.
    static std::string newScreenshot(const std::string& prefix);
    // The folder from the text of a user-dirs.dirs file; empty when it names none.
    static std::string fromUserDirs(const std::string& text, const std::string& home);
};

} // namespace engine::desktop
