/*
 * Decides whether a frame can be drawn by walking its commands from the topmost, which is last in
 * the list, down to the first. Each visible sprite is looked up in the sprite cache at its size in
 * pixels, and the walk can end early at something opaque that fills the view.
 */
#include "engine/desktop/SpriteReadiness.hpp"

#include "engine/desktop/SpriteCache.hpp"

#include <algorithm>
#include <cmath>

namespace engine::desktop {

std::uint8_t channelByte(double value) {
    // Clamped before scaling, so the result fits a byte; 0.5 gives 127.5, which rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

bool coversRect(const PixelRect& outer, const PixelRect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y &&
           outer.x + outer.width >= inner.x + inner.width &&
           outer.y + outer.height >= inner.y + inner.height;
}

// Rectangles that only touch do not meet: one from 0 to 10 and one starting at 10 share no pixel.
bool meetsRect(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool spritesReady(std::span<const DrawCommand> commands, const Letterbox& letterbox,
                  bool leaveOutHidden, SpriteCache& sprites, bool nearSizeWillDo) {
    const PixelRect& view = letterbox.viewport();
    bool ready = true;
    // Tests before it decrements, so the unsigned index stops at 0; an empty list counts as ready.
    for (std::size_t i = commands.size(); i-- > 0;) {
        const DrawCommand& command = commands[i];
        if (command.kind == DrawCommand::Kind::Text || command.color.a <= 0) {
            continue;
        }
        PixelRect rect = letterbox.rectOf(command.box);
        // Uses the alpha as drawn: 0.999 rounds to 255 and covers, 0.99 gives 252 and does not.
        const bool coversView = channelByte(command.color.a) == 255 && coversRect(rect, view);
        if (command.kind == DrawCommand::Kind::Fill) {
            if (coversView && leaveOutHidden) {
                break;
            }
            continue;
        }
        if (command.name.empty() || !meetsRect(rect, view)) {
            continue;
        }
        const bool drawable = nearSizeWillDo
                                  ? sprites.drawableNow(command.name, rect.width, rect.height)
                                  : sprites.ready(command.name, rect.width, rect.height);
        if (!drawable) {
            // The walk goes on after a miss, so the remaining sprites are asked for in the same
            // pass.
            ready = false;
            if (coversView && leaveOutHidden) {
                break; // what is under it may not be seen: known once it is ready
            }
            continue;
        }
        if (coversView && leaveOutHidden && sprites.opaque(command.name, rect.width, rect.height)) {
            break;
        }
    }
    return ready;
}

} // namespace engine::desktop
