#pragma once
// Drawing. The engine describes what to draw in world units (the view is 10 units high,
// centred on 0, 16:9); a renderer turns that into pixels, or into nothing.
#include "Math.hpp"
#include "Object.hpp"

#include <set>
#include <string>
#include <vector>

namespace engine {

class Scene;

// How wide a text may be drawn, and whether it may be left out where it cannot fit.
struct TextRoom {
    double width = 0;
    bool spare = false;
    bool splitLine = false; // one line of a text already broken in two
    friend bool operator==(const TextRoom&, const TextRoom&) = default;
};

// What overlays and the scene drawer draw with, in world units.
class Canvas {
  public:
    virtual ~Canvas() = default;
    virtual void fillRect(const Box& box, Color color) = 0;
    virtual void drawSprite(const std::string& sprite, const Box& box, Color tint) = 0;
    virtual void drawText(const std::string& text, Vec2 at, double size, TextAlign align,
                          Color color) = 0;
    // A text with the room it has: `width` world units (0: any), and whether it may be
    // left out where it cannot fit readable. A canvas that cannot measure ignores both.
    virtual void drawTextWithin(const std::string& text, Vec2 at, double size, TextAlign align,
                                Color color, TextRoom room) {
        (void)room;
        drawText(text, at, size, align, color);
    }
    // A text the player or a server gave (a name, a board's line, an address): drawn as it
    // is, never through the catalogue, even where it spells a text the catalogue knows.
    virtual void drawTextAsIs(const std::string& text, Vec2 at, double size, TextAlign align,
                              Color color) {
        drawText(text, at, size, align, color);
    }
};

// The keys that work the focus, as an overlay sees them.
enum class OverlayKey { Press, Back, Next };

// Something drawn over the scene by a service (a banner, an advert, a leaderboard screen).
// It sees pointer presses and focus keys first and may take them; one that covers the
// scene takes them all, so that no key reaches a button under it.
enum class FocusDirection { Up, Down, Left, Right };

// A control an overlay draws over the scene that the focus ring visits with the scene's
// buttons, so that keys and a controller reach it as they reach a button.
struct FocusSpot {
    int key = 0; // the overlay's own name for it
    Box bounds;
};

class Overlay {
  public:
    virtual ~Overlay() = default;
    virtual bool visible() const = 0;
    virtual void draw(Canvas& canvas, double realTime) = 0;
    virtual bool pointerPressed(Vec2 /*world*/) { return false; }
    virtual bool keyPressed(OverlayKey /*key*/) { return false; }
    // A d-pad, stick or arrow press that would move the focus; true when it took it.
    virtual bool focusMoved(FocusDirection /*direction*/) { return false; }
    // Its controls for the focus ring to visit (see FocusRing::addSpotsOf), and a press.
    virtual std::vector<FocusSpot> focusSpots() const { return {}; }
    virtual void pressSpot(int /*key*/) {}
};

inline constexpr double viewHeight = 10.0;
inline constexpr double viewWidth = viewHeight * 16.0 / 9.0;

class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void draw(const Scene& scene, const std::vector<Overlay*>& overlays) = 0;
    virtual bool screenshot(const std::string& path) = 0; // false when there are no pixels
};

class NullRenderer : public Renderer {
  public:
    void draw(const Scene&, const std::vector<Overlay*>&) override {}
    bool screenshot(const std::string&) override { return false; }
};

// How the scene is drawn beyond its own data: with high contrast, the objects of the
// threat tags get a bright frame, so that what ends a run stands out from any background.
struct DrawStyle {
    std::set<std::string> outlinedTags;
    Color outline{1, 0.95, 0.25, 1};
    Color outlineShade{0.05, 0.05, 0.12, 1}; // just inside the bright frame
    double outlineWidth = 0.07;              // world units
};

// Draws a scene's visible objects in draw order (then creation order) onto a canvas.
void drawScene(const Scene& scene, Canvas& canvas, const DrawStyle* style = nullptr);

} // namespace engine
