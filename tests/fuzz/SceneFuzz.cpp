// The scene loader: any scene text, with the game's classes, sprites, sounds and include
// files at hand, is read or refused with a SceneError.
#include "FuzzInput.hpp"
#include "engine/SceneLoader.hpp"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::ContentCatalogue content =
        engine::ContentCatalogue::scan(HOVERBOARD_CONTENT_DIR);
    try {
        engine::SceneLibrary::parse(std::string(fuzzText(data, size)), "fuzz.json", 2,
                                    std::string(HOVERBOARD_CONTENT_DIR) + "/scenes", content);
    } catch (const engine::SceneError&) {
    }
    return 0;
}
