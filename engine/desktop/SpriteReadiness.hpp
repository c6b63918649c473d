#pragma once
// Which sprites a listed frame shows, and whether they are all ready to be drawn: those
// that are not are prepared on the worker threads from then on. What lies off the view,
// or under an opaque sprite or fill that covers the whole view, is not asked for.
#include "engine/DrawList.hpp"
#include "engine/Letterbox.hpp"

#include <cstdint>
#include <span>

namespace engine::desktop {

class SpriteCache;

// A colour channel from 0 to 1 as a byte, as it is drawn.
std::uint8_t channelByte(double value);
bool coversRect(const PixelRect& outer, const PixelRect& inner);
bool meetsRect(const PixelRect& a, const PixelRect& b);

// `leaveOutHidden` false asks for every sprite in view, covered or not. With
// `nearSizeWillDo`, a sprite made already at another size counts as ready (it is drawn
// stretched while its own size is prepared).
bool spritesReady(std::span<const DrawCommand> commands, const Letterbox& letterbox,
                  bool leaveOutHidden, SpriteCache& sprites, bool nearSizeWillDo = false);

} // namespace engine::desktop
