#pragma once
// Rasterised sprites kept on disk, so that a second start draws its sprites without
// rasterising them again. An entry is named by the hash of the SVG file's bytes and the
// size it was rasterised at: an edited file, or a new size, is simply a new entry.
// Entries are raw ARGB8888 pixels behind a short header; anything that does not read
// back exactly (a cut file, another format) counts as absent.
#include <cstdint>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace engine::desktop {

class SpritePixelStore {
  public:
    // An empty folder keeps nothing. The folder is made when the first entry is saved.
    explicit SpritePixelStore(std::string folder);

    // A new ARGB8888 surface (the caller frees it), or null when there is no entry.
    SDL_Surface* load(std::uint64_t svgHash, int width, int height) const;
    // Saves an ARGB8888 surface; false when it cannot be written (the game goes on).
    bool save(std::uint64_t svgHash, const SDL_Surface& surface) const;

    // Removes the entries used longest ago until the folder holds at most `bytes`: a
    // window size no longer used, or an edited file, leaves entries nobody reads again.
    // Reading an entry counts as using it. Returns how many were removed.
    int trimTo(std::uintmax_t bytes) const;

    const std::string& folder() const { return folder_; }
    static std::uint64_t hashOf(std::string_view bytes);

  private:
    std::string pathOf(std::uint64_t svgHash, int width, int height) const;
    std::string folder_;
};

} // namespace engine::desktop
