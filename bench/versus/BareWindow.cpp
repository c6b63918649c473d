// The floors the game's start-up is measured against, a program of its own that links
// SDL2 alone (the game's other libraries would be loaded and bound before main):
//   hoverboard_bare_window SPAWNED_AT
//       creates the window and renderer with the game's flags and presents once;
//   hoverboard_bare_window SPAWNED_AT TEXTURES BYTES
//       the same, first uploading as many textures, of as many bytes in all, as the
//       splash's first picture (its sprites' pixels and its texts).
// Prints startup_ms, from SPAWNED_AT on the shared monotonic clock to the first present.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

double sharedClock() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: hoverboard_bare_window SPAWNED_AT [TEXTURES BYTES]\n");
        return 2;
    }
    const double spawnedAt = std::atof(argv[1]);
    const int textures = argc == 4 ? std::atoi(argv[2]) : 0;
    const long long bytes = argc == 4 ? std::atoll(argv[3]) : 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window == nullptr
            ? nullptr
            : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (renderer == nullptr) {
        std::fprintf(stderr, "no window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 18, 20, 34, 255);
    SDL_RenderClear(renderer);
    if (textures > 0) {
        const int side =
            std::max(1, static_cast<int>(std::sqrt(static_cast<double>(bytes / 4 / textures))));
        std::vector<Uint32> pixels(static_cast<std::size_t>(side) * side);
        for (int i = 0; i < textures; ++i) {
            for (std::size_t p = 0; p < pixels.size(); ++p) {
                pixels[p] = 0xff000000u | static_cast<Uint32>((p * 7 + i * 31) & 0xffffff);
            }
            SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                     SDL_TEXTUREACCESS_STATIC, side, side);
            SDL_UpdateTexture(texture, nullptr, pixels.data(), side * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_Rect rect{(i * 97) % 1100, (i * 53) % 600, side, side};
            SDL_RenderCopy(renderer, texture, nullptr, &rect);
        }
    }
    SDL_RenderPresent(renderer);
    std::printf("startup_ms=%.6g\n", (sharedClock() - spawnedAt) * 1000);
    std::fflush(stdout);
    SDL_Quit();
    return 0;
}
