#include "engine/desktop/SdlRenderer.hpp"

#include "engine/Translation.hpp"

#include "engine/Log.hpp"
#include "engine/Scene.hpp"
#include "engine/WrittenFile.hpp"
#include "engine/desktop/DesktopWindow.hpp"
#include "engine/desktop/SpriteReadiness.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine::desktop {
namespace {

// The colour around the view and behind a scene that leaves parts of it uncovered.
constexpr SDL_Color barColour{0, 0, 0, 255};
constexpr SDL_Color viewColour{18, 20, 34, 255};

SDL_Rect sdlRect(const PixelRect& rect) {
    return SDL_Rect{rect.x, rect.y, rect.width, rect.height};
}

// Lists what can reach the view and nothing else, so that a change beyond its edges (an
// enemy waiting off screen, cycling its look) leaves the frame as it was. Texts are all
// listed: their size is known only once they are rendered. Texts stay English in the game
// and are translated here, as they are listed, for the scene and the screens over it
// alike; a change of language changes the list.
class InViewLister : public TranslatingCanvas {
  public:
    InViewLister(DrawList& list, const Letterbox& letterbox, bool everything)
        : TranslatingCanvas(list), list_(list), letterbox_(letterbox), everything_(everything) {}
    void fillRect(const Box& box, Color color) override {
        if (reachesView(box)) {
            list_.fillRect(box, color);
        }
    }
    void drawSprite(const std::string& sprite, const Box& box, Color tint) override {
        if (reachesView(box)) {
            list_.drawSprite(sprite, box, tint);
        }
    }

  private:
    bool reachesView(const Box& box) const {
        return everything_ || meetsRect(letterbox_.rectOf(box), letterbox_.viewport());
    }
    DrawList& list_;
    const Letterbox& letterbox_;
    bool everything_;
};

// The space nearest the middle of a text, where a line too long for its room breaks.
std::size_t middleSpace(const std::string& text) {
    std::size_t best = std::string::npos;
    for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
        auto off = [&](std::size_t from) {
            return from > text.size() / 2 ? from - text.size() / 2 : text.size() / 2 - from;
        };
        if (best == std::string::npos || off(at) < off(best)) {
            best = at;
        }
    }
    return best;
}

// Hands the heap's free pages back after a scene's textures and pictures are let go;
// without it the process keeps the peak of the scene before.
void returnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// HOVERBOARD_PREPARE_AHEAD=0 leaves sprites until shown, to measure what asking ahead saves.
bool prepareAheadAllowed() {
    static const bool allowed = [] {
        const char* setting = std::getenv("HOVERBOARD_PREPARE_AHEAD");
        return setting == nullptr || std::string(setting) != "0";
    }();
    return allowed;
}

} // namespace

SdlRenderer::SdlRenderer(DesktopWindow& window, const RendererOptions& options, Log& log,
                         std::unique_ptr<SpriteCache> sprites)
    : window_(window), log_(log), leaveOutHidden_(options.leaveOutHidden),
      waitForSprites_(options.waitForSprites),
      sprites_(sprites ? std::move(sprites) : spriteCacheFor(options, log)),
      texts_(window.renderer(), options.fontPath, log) {
    sprites_->attach(window.renderer());
    const char* nearSize = std::getenv("HOVERBOARD_NEAR_SIZE");
    nearSizeAllowed_ = nearSize == nullptr || std::string(nearSize) != "0";
}

std::unique_ptr<SpriteCache> SdlRenderer::spriteCacheFor(const RendererOptions& options, Log& log) {
    return std::make_unique<SpriteCache>(nullptr, options.contentDir + "/sprites",
                                         options.pixelCacheFolder, log);
}

// Textures belong to the window's SDL renderer and must be destroyed before it is, so the window,
// held only by reference, has to outlive this object.
SdlRenderer::~SdlRenderer() {
    sprites_->clear();
    texts_.clear();
}

// Returns false for a window without area, and `draw` then leaves all its state alone. A new size
// marks the frame stale, because an unchanged list now lands on different pixels.
bool SdlRenderer::prepareFrame() {
    PixelSize size = window_.pixelSize();
    if (size.width <= 0 || size.height <= 0) {
        return false;
    }
    if (size != frameSize_) {
        frameSize_ = size;
        letterbox_ = Letterbox(size.width, size.height);
        stale_ = true;
    }
    return true;
}

void SdlRenderer::draw(const Scene& scene, const std::vector<Overlay*>& overlays) {
    if (!prepareFrame()) {
        return;
    }
    listing_.clear();
    InViewLister lister(listing_, letterbox_, !leaveOutHidden_);
    drawScene(scene, lister, &style_);
    if (reducedFlashing_) {
        softener_.soften(listing_, realTime_); // the scene's flashes, not the screens over it
    }
    if (prepareAheadAllowed() && !scene.spritesSoon().empty()) {
        // Asking is enough: what is not ready is prepared on the workers from now on.
        soon_.clear();
        for (const auto& [sprite, box] : scene.spritesSoon()) {
            soon_.drawSprite(sprite, box, Color{1, 1, 1, 1});
        }
        desktop::spritesReady(soon_.commands(), letterbox_, false, *sprites_);
    }
    for (Overlay* overlay : overlays) {
        if (overlay != nullptr && overlay->visible()) {
            overlay->draw(lister, realTime_);
        }
    }
    if (drawn_ && !stale_ && listing_ == onScreen_) {
        // The picture on screen is this one: a still screen costs nothing, unless it
        // shows a sprite stretched from another size whose own size is ready now.
        if (!standIns_ ||
            !desktop::spritesReady(listing_.commands(), letterbox_, leaveOutHidden_, *sprites_)) {
            return;
        }
    }
    if (!waitForSprites_ && !spritesReady()) {
        ++held_;
        return; // the picture on screen stays until the new one can be drawn whole
    }
    std::swap(listing_, onScreen_);
    paint();
    if (&scene != paintedScene_ || scene.index() != paintedSceneIndex_) {
        paintedScene_ = &scene;
        paintedSceneIndex_ = scene.index();
        sprites_->dropUnusedThisFrame();
        sprites_->dropPrepared();
        texts_.dropUnusedThisFrame();
        returnFreedMemory();
        reserveAsked_ = 0;
    }
    prepareWhatItMayShow(scene);
    sprites_->endFrame();
    texts_.endFrame();
    drawn_ = true;
    stale_ = false;
    unshown_ = true;
}

void SdlRenderer::prepareWhatItMayShow(const Scene& scene) {
    // A few at a time, one a worker, so that a sprite a frame waits for never queues
    // far behind them.
    constexpr std::size_t aheadAtOnce = 2;
    // HOVERBOARD_PREPARE_RESERVE=0 leaves them until shown, to measure what it saves.
    static const bool reserveAllowed = [] {
        const char* setting = std::getenv("HOVERBOARD_PREPARE_RESERVE");
        return setting == nullptr || std::string(setting) != "0";
    }();
    if (waitForSprites_ || !prepareAheadAllowed() || !reserveAllowed) {
        return;
    }
    const auto& reserve = scene.spritesItMayShow();
    const PixelRect& view = letterbox_.viewport();
    const long long viewArea = static_cast<long long>(view.width) * view.height;
    while (reserveAsked_ < reserve.size() && sprites_->preparing() < aheadAtOnce) {
        const auto& [sprite, object] = reserve[reserveAsked_++];
        PixelRect rect = letterbox_.rectOf(object->worldBounds());
        // Far larger than the view: a scrolling background, which its script asks for
        // ahead itself, a little before it is shown.
        if (rect.width <= 0 || rect.height <= 0 ||
            static_cast<long long>(rect.width) * rect.height > viewArea * 3 / 2) {
            continue;
        }
        sprites_->ready(sprite, rect.width, rect.height); // on its way unless it is ready
    }
}

std::size_t SdlRenderer::firstSeenCommand() {
    const PixelRect& view = letterbox_.viewport();
    auto commands = onScreen_.commands();
    for (std::size_t i = commands.size(); i-- > 0;) {
        const DrawCommand& command = commands[i];
        if (command.kind == DrawCommand::Kind::Text || channelByte(command.color.a) != 255) {
            continue;
        }
        PixelRect rect = letterbox_.rectOf(command.box);
        if (!coversRect(rect, view)) {
            continue;
        }
        if (command.kind == DrawCommand::Kind::Fill ||
            (nearSizeWillDo() ? sprites_->imageNow(command.name, rect.width, rect.height)
                              : sprites_->image(command.name, rect.width, rect.height))
                .opaque) {
            return i;
        }
    }
    return 0;
}

bool SdlRenderer::spritesReady() {
    return desktop::spritesReady(listing_.commands(), letterbox_, leaveOutHidden_, *sprites_,
                                 nearSizeWillDo());
}

void SdlRenderer::paint() {
    SDL_Renderer* renderer = window_.renderer();
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, barColour.r, barColour.g, barColour.b, barColour.a);
    SDL_RenderClear(renderer);
    SDL_Rect view = sdlRect(letterbox_.viewport());
    SDL_RenderSetClipRect(renderer, &view);
    stats_ = DrawStats{};
    standIns_ = false;
    std::size_t first = leaveOutHidden_ ? firstSeenCommand() : 0;
    if (first == 0) {
        SDL_SetRenderDrawColor(renderer, viewColour.r, viewColour.g, viewColour.b, viewColour.a);
        SDL_RenderFillRect(renderer, &view);
    }
    onScreen_.replay(*this, first);
    SDL_RenderSetClipRect(renderer, nullptr);
    stats_.textureBytes = sprites_->textureBytes() + texts_.textureBytes();
    backBuffer_ = true;
    ++painted_;
}

bool SdlRenderer::present() {
    if (!unshown_) {
        return false;
    }
    SDL_RenderPresent(window_.renderer());
    unshown_ = false;
    backBuffer_ = false; // what a back buffer holds after a present is undefined
    return true;
}

bool SdlRenderer::screenshot(const std::string& path) {
    if (!drawn_) {
        return false;
    }
    if (!backBuffer_) {
        paint();
    }
    const PixelRect& view = letterbox_.viewport();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, view.width, view.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return false;
    }
    // Only the viewport is read back, which keeps the bars out of the picture.
    SDL_Rect area = sdlRect(view);
    bool read = SDL_RenderReadPixels(window_.renderer(), &area, SDL_PIXELFORMAT_ARGB8888,
                                     surface->pixels, surface->pitch) == 0;
    bool saved = false;
    if (read) {
        std::error_code ignored;
        std::filesystem::path parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) {
            // An error can be ignored here: if the folder is still missing, opening the file fails
            // and that is logged.
            std::filesystem::create_directories(parent, ignored);
        }
        if (std::FILE* file = openWrittenFile(path)) {
            // SDL_TRUE makes the stream own the file and the final 1 makes the PNG writer close
            // the stream, so neither is closed here.
            saved = IMG_SavePNG_RW(surface, SDL_RWFromFP(file, SDL_TRUE), 1) == 0;
        } else {
            // Puts the reason where the log line below looks, so that opening, reading and
            // encoding failures share one message.
            SDL_SetError("%s", std::strerror(errno));
        }
    }
    if (!saved) {
        log_.write("Screenshot " + path + " cannot be written: " + SDL_GetError());
    }
    SDL_FreeSurface(surface);
    return saved;
}

void SdlRenderer::fillRect(const Box& box, Color color) {
    if (color.a <= 0) {
        return;
    }
    SDL_Rect rect = sdlRect(letterbox_.rectOf(box));
    SDL_Renderer* renderer = window_.renderer();
    SDL_SetRenderDrawColor(renderer, channelByte(color.r), channelByte(color.g),
                           channelByte(color.b), channelByte(color.a));
    SDL_RenderFillRect(renderer, &rect);
}

void SdlRenderer::drawSprite(const std::string& sprite, const Box& box, Color tint) {
    if (sprite.empty() || tint.a <= 0) {
        return;
    }
    PixelRect pixels = letterbox_.rectOf(box);
    if (pixels.width <= 0 || pixels.height <= 0) {
        return;
    }
    if (leaveOutHidden_ && !meetsRect(pixels, letterbox_.viewport())) {
        return; // off the view: neither rasterised nor drawn
    }
    SpriteImage image = nearSizeWillDo() ? sprites_->imageNow(sprite, pixels.width, pixels.height)
                                         : sprites_->image(sprite, pixels.width, pixels.height);
    standIns_ = standIns_ || image.standIn;
    SDL_Texture* texture = image.texture;
    if (texture == nullptr) {
        return;
    }
    // A negative size is a mirrored sprite: a character facing the other way.
    int flip = SDL_FLIP_NONE;
    if (box.size.x < 0) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (box.size.y < 0) {
        flip |= SDL_FLIP_VERTICAL;
    }
    SDL_Rect rect = sdlRect(pixels);
    SDL_SetTextureColorMod(texture, channelByte(tint.r), channelByte(tint.g), channelByte(tint.b));
    SDL_SetTextureAlphaMod(texture, channelByte(tint.a));
    SDL_RenderCopyEx(window_.renderer(), texture, nullptr, &rect, 0, nullptr,
                     static_cast<SDL_RendererFlip>(flip));
    ++stats_.sprites;
    stats_.pixels += static_cast<long long>(rect.w) * rect.h;
}

void SdlRenderer::drawText(const std::string& text, Vec2 at, double size, TextAlign align,
                           Color color) {
    drawTextWithin(text, at, size, align, color, TextRoom{});
}

void SdlRenderer::drawTextWithin(const std::string& text, Vec2 at, double size, TextAlign align,
                                 Color color, TextRoom room) {
    if (text.empty() || color.a <= 0) {
        return;
    }
    // Never smaller than a line can be read at, in the smallest window too: there a small
    // caption would be a few pixels high.
    constexpr double smallestReadablePixels = 10;
    // Letters narrowed by more than this no longer read as the font's.
    constexpr double narrowestLetters = 0.7;
    double pixels = std::max(size * letterbox_.pixelsPerUnit(), smallestReadablePixels);
    TextImage image = texts_.image(text, pixels, align);
    if (image.texture == nullptr) {
        return;
    }
    int width = image.width;
    const double roomPixels = room.width * letterbox_.pixelsPerUnit();
    if (roomPixels > 0 && image.width > roomPixels) {
        // Smaller first, down to the readable floor; then narrower letters of that height.
        const double fitting = std::max(smallestReadablePixels, pixels * roomPixels / image.width);
        if (fitting < pixels) {
            if (TextImage smaller = texts_.image(text, fitting, align); smaller.texture) {
                image = smaller;
            }
        }
        width = image.width;
        if (image.width > roomPixels) {
            const std::size_t space = middleSpace(text);
            // A spare caption is left out rather than broken: two lines of it would take
            // the room of what lies below.
            if (image.width * narrowestLetters > roomPixels && space != std::string::npos &&
                !room.splitLine && !room.spare) {
                // Two lines, the break at the space nearest the middle, each in the room.
                const double step = image.height * 0.45;
                const TextRoom half{room.width, room.spare, true};
                drawTextWithin(text.substr(0, space),
                               {at.x, at.y + step / letterbox_.pixelsPerUnit()},
                               pixels / letterbox_.pixelsPerUnit(), align, color, half);
                drawTextWithin(text.substr(space + 1),
                               {at.x, at.y - step / letterbox_.pixelsPerUnit()},
                               pixels / letterbox_.pixelsPerUnit(), align, color, half);
                return;
            }
            if (image.width * narrowestLetters <= roomPixels) {
                width = static_cast<int>(std::floor(roomPixels));
            } else if (room.spare) {
                ++stats_.textsLeftOut;
                return;
            } else {
                stats_.textsPastTheirRoom.push_back(text);
            }
        }
    }
    Vec2 anchor = letterbox_.pixelOf(at);
    double left = align == TextAlign::Left    ? anchor.x
                  : align == TextAlign::Right ? anchor.x - width
                                              : anchor.x - width / 2.0;
    SDL_Rect rect{static_cast<int>(std::lround(left)),
                  static_cast<int>(std::lround(anchor.y - image.height / 2.0)), width,
                  image.height};
    SDL_SetTextureColorMod(image.texture, channelByte(color.r), channelByte(color.g),
                           channelByte(color.b));
    SDL_SetTextureAlphaMod(image.texture, channelByte(color.a));
    SDL_RenderCopy(window_.renderer(), image.texture, nullptr, &rect);
    ++stats_.texts;
    stats_.pixels += static_cast<long long>(rect.w) * rect.h;
}

} // namespace engine::desktop
