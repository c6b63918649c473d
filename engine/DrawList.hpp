#pragma once
// A frame's drawing kept as a list of commands instead of drawn at once: a renderer can
// then see that a frame is the same as the one on screen, and leave out what the
// commands after it cover, before it draws anything.
#include "Renderer.hpp"

#include <span>
#include <string>
#include <vector>

namespace engine {

struct DrawCommand {
    enum class Kind { Fill, Sprite, Text };
    Kind kind = Kind::Fill;
    std::string name; // the sprite, or the text
    Box box; // a text's anchor is the centre, its line height the height, its room the width
    bool spare = false; // a text that may be left out where it cannot fit
    bool asIs = false;  // a text never translated (a name, an address)
    Color color;
    TextAlign align = TextAlign::Center;
    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

class DrawList : public Canvas {
  public:
    void fillRect(const Box& box, Color color) override;
    void drawSprite(const std::string& sprite, const Box& box, Color tint) override;
    void drawText(const std::string& text, Vec2 at, double size, TextAlign align,
                  Color color) override;
    void drawTextWithin(const std::string& text, Vec2 at, double size, TextAlign align, Color color,
                        TextRoom room) override;
    void drawTextAsIs(const std::string& text, Vec2 at, double size, TextAlign align,
                      Color color) override;

    // Empties the list; the commands' storage is kept for the next frame.
    void clear() { count_ = 0; }
    std::span<const DrawCommand> commands() const { return {commands_.data(), count_}; }
    std::span<DrawCommand> commands() { return {commands_.data(), count_}; }
    // Draws the commands from `first` on, in order.
    void replay(Canvas& canvas, std::size_t first = 0) const;

    friend bool operator==(const DrawList& a, const DrawList& b);

  private:
    DrawCommand& next();

    std::vector<DrawCommand> commands_;
    std::size_t count_ = 0;
};

} // namespace engine
