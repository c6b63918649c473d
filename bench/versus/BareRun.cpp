/*
 * Opens a window, times its first present, then makes synthetic textures and runs one frame
 * function through `paced` twice: 60 frames to settle in, then the measured seconds. The frame
 * function and the code around it share the present probe through captured references, so it can
 * be reset between the two runs. The figures leave through `printFigures` just before SDL is shut
 * down.
 */
#include "BareRun.hpp"

#include "Figures.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace versus {

int runBare(const BareLoad& load, double seconds, double spawnedAt) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        return 1;
    }
    // As DesktopWindow opens the game's window, without vsync (both loops pace themselves).
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (window == nullptr || renderer == nullptr) {
        std::fprintf(stderr, "no window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 18, 20, 34, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    // Taken before the textures are made, so their upload is not part of start-up.
    const double startup = (sharedClock() - spawnedAt) * 1000;

    // Square textures with soft edges, as rasterised sprites have.
    std::vector<SDL_Texture*> textures;
    // Four bytes a pixel: 4,000,000 bytes over 10 textures is 100,000 pixels each, a side of 316.
    // The test for 0 also avoids a division by zero.
    const int side = load.textures > 0 ? std::max(8, static_cast<int>(std::sqrt(static_cast<double>(
                                                         load.textureBytes / 4 / load.textures))))
                                       : 0;
    // Worked out apart from `side`, so the copies are scaled when the drawn area differs from the
    // texture's.
    const int drawnSide =
        load.textures > 0 ? std::max(1, static_cast<int>(std::sqrt(
                                            static_cast<double>(load.drawnPixels / load.textures))))
                          : 0;
    for (int i = 0; i < load.textures; ++i) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < side; ++y) {
            // Rows are stepped by `pitch`, which is in bytes and may be wider than the pixels.
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                  y * surface->pitch);
            for (int x = 0; x < side; ++x) {
                // A border two pixels wide is half transparent, the rest opaque.
                Uint32 alpha = (x < 2 || y < 2 || x >= side - 2 || y >= side - 2) ? 0x80 : 0xff;
                row[x] = alpha << 24 | static_cast<Uint32>((x * 7 + i * 31) & 0xff) << 16 |
                         static_cast<Uint32>((y * 5) & 0xff) << 8 | 0x40;
            }
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        textures.push_back(texture);
    }

    // The same probe on the presents as the game's.
    double lastPresent = sharedClock();
    double longestStill = 0;
    int stillOver20 = 0;
    int stillOver33 = 0;
    auto frame = [&](int index) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        // Returns before the present, so the still time and gap counts stay 0 in this mode.
        if (load.pollOnly) {
            return;
        }
        SDL_SetRenderDrawColor(renderer, 18, 20, 34, 255);
        SDL_RenderClear(renderer);
        for (std::size_t i = 0; i < textures.size(); ++i) {
            // Each sprite moves one pixel right per frame and wraps at 1100, so successive
            // pictures differ.
            SDL_Rect rect{static_cast<int>((i * 97 + index) % 1100),
                          static_cast<int>((i * 53) % 600), drawnSide, drawnSide};
            SDL_RenderCopy(renderer, textures[i], nullptr, &rect);
        }
        SDL_RenderPresent(renderer);
        const double now = sharedClock();
        longestStill = std::max(longestStill, (now - lastPresent) * 1000);
        // At 60 Hz a gap is about 16.7 ms; one of 40 ms counts in both this and the next counter.
        stillOver20 += now - lastPresent > 0.020 ? 1 : 0;
        stillOver33 += now - lastPresent > 0.033 ? 1 : 0;
        lastPresent = now;
    };
    double entryWorst = paced(60, frame);
    double cpuBefore = cpuSeconds();
    double wallBefore = sharedClock();
    // Starts the probe afresh, so that gaps from the first 60 frames are not reported.
    lastPresent = sharedClock();
    longestStill = 0;
    stillOver20 = 0;
    stillOver33 = 0;
    double worst = paced(static_cast<int>(seconds * 60), frame);
    // CPU time over wall time: 0.5 s used in 10 s gives 0.05. All threads count, so it can pass 1.
    double cpu = (cpuSeconds() - cpuBefore) / (sharedClock() - wallBefore);
    printFigures({{"startup_ms", startup},
                  {"entry_worst_ms", entryWorst},
                  {"worst_ms", worst},
                  {"cpu_per_s", cpu},
                  {"still_ms", longestStill},
                  {"gaps_over_20ms", static_cast<double>(stillOver20)},
                  {"gaps_over_33ms", static_cast<double>(stillOver33)},
                  {"peak_mb", peakMegabytes()}});
    // Textures belong to the renderer and have to go before it.
    for (SDL_Texture* texture : textures) {
        SDL_DestroyTexture(texture);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

} // namespace versus
