/*
 * Records canvas calls into slots that outlive clear(), and plays them back in order onto another
 * canvas. The recording methods take a slot from next() and overwrite all of its fields, since it
 * may still hold a command from an earlier frame. The text variants go through drawText first and
 * then amend the command it appended.
 */
#include "engine/DrawList.hpp"

#include <algorithm>

namespace engine {

// The vector grows only when all its slots are in use: with 5 slots and count_ at 3, the fourth is
// handed out with its old contents. Growing may move the commands, so the reference holds only
// until the next call.
DrawCommand& DrawList::next() {
    if (count_ == commands_.size()) {
        commands_.emplace_back();
    }
    return commands_[count_++];
}

void DrawList::fillRect(const Box& box, Color color) {
    DrawCommand& command = next();
    command.kind = DrawCommand::Kind::Fill;
    command.name.clear();
    command.box = box;
    command.color = color;
    // Fills have no use for alignment, but equality compares it, so a stale value would make equal
    // frames differ.
    command.align = TextAlign::Center;
    command.spare = false;
    command.asIs = false;
}

void DrawList::drawSprite(const std::string& sprite, const Box& box, Color tint) {
    DrawCommand& command = next();
    command.kind = DrawCommand::Kind::Sprite;
    command.name = sprite;
    command.box = box;
    command.color = tint;
    command.align = TextAlign::Center;
    command.spare = false;
    command.asIs = false;
}

void DrawList::drawText(const std::string& text, Vec2 at, double size, TextAlign align,
                        Color color) {
    DrawCommand& command = next();
    command.kind = DrawCommand::Kind::Text;
    command.name = text;
    // The width stays 0 here, and replay passes it on as the room's width.
    command.box = Box{at, {0, size}};
    command.color = color;
    command.align = align;
    command.spare = false;
    command.asIs = false;
}

void DrawList::drawTextAsIs(const std::string& text, Vec2 at, double size, TextAlign align,
                            Color color) {
    drawText(text, at, size, align, color);
    commands_[count_ - 1].asIs = true;
}

void DrawList::drawTextWithin(const std::string& text, Vec2 at, double size, TextAlign align,
                              Color color, TextRoom room) {
    drawText(text, at, size, align, color);
    DrawCommand& command = commands_[count_ - 1];
    command.box.size.x = room.width;
    command.spare = room.spare;
}

void DrawList::replay(Canvas& canvas, std::size_t first) const {
    for (std::size_t i = first; i < count_; ++i) {
        const DrawCommand& command = commands_[i];
        switch (command.kind) {
        case DrawCommand::Kind::Fill:
            canvas.fillRect(command.box, command.color);
            break;
        case DrawCommand::Kind::Sprite:
            canvas.drawSprite(command.name, command.box, command.color);
            break;
        case DrawCommand::Kind::Text:
            // Tested first because this call carries neither room nor spare.
            if (command.asIs) {
                canvas.drawTextAsIs(command.name, command.box.center, command.box.size.y,
                                    command.align, command.color);
                break;
            }
            canvas.drawTextWithin(command.name, command.box.center, command.box.size.y,
                                  command.align, command.color,
                                  TextRoom{command.box.size.x, command.spare});
            break;
        }
    }
}

// Compares only the slots in use; leftovers past count_ don't count.
bool operator==(const DrawList& a, const DrawList& b) {
    auto left = a.commands();
    auto right = b.commands();
    return std::equal(left.begin(), left.end(), right.begin(), right.end());
}

} // namespace engine
