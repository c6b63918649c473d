#pragma once
// A focus for working a scene's buttons without a pointer: the buttons a player can see
// and press (drawn, interactable, bound to something, not under another panel's cover),
// in reading order (top row first, left to right), one of them focused. When
// buttons appear (a scene starts, a panel opens) the first of them in the scene's order
// takes the focus; the focus never rests on a hidden or locked button. Overlays named to
// it (addSpotsOf) add their controls: visited in the same reading order, never the first
// to take the focus. Drawn as a two-tone ring,
// dark outside and bright inside, so that it stands out on light and dark backgrounds alike.
#include "engine/Math.hpp"
#include "engine/Renderer.hpp"

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class Engine;
class Object;
class Scene;

class FocusRing : public Overlay {
  public:
    // Brings the ring up to date after a frame. While not `enabled` nothing has the focus.
    void follow(const Engine& engine, bool enabled);

    void next(const Engine& engine);
    void previous(const Engine& engine);
    // To the nearest button that way; stays where it is when there is none.
    void move(const Engine& engine, FocusDirection direction);
    // Presses the focused button. Returns whether its bindings ran.
    bool press(Engine& engine);

    Object* focused(const Scene& scene) const; // null when an overlay's control has it
    // The overlay and key of the control that has the focus, if one has.
    std::optional<std::pair<const Overlay*, int>> focusedSpot() const;
    void addSpotsOf(Overlay& overlay) { spotOwners_.push_back(&overlay); }
    // The ring shows after keys or a controller moved or used it, and hides again when
    // the pointer is used.
    void show() { shown_ = true; }

    bool visible() const override { return shown_ && box_.has_value(); }
    void draw(Canvas& canvas, double realTime) override;
    bool pointerPressed(Vec2 world) override;

    // A focusable thing: a scene button, or an overlay's control (id below -1).
    struct Target {
        int id;
        Vec2 at; // where it stands, for rows and directions
        Box bounds;
        bool takesFocus;
        Object* object;
        Overlay* owner;
        int key;
    };

  private:
    std::vector<Target> targets(const Engine& engine) const;
    void focus(const Scene& scene, const Target* target);
    void step(const Engine& engine, int by);

    std::vector<Overlay*> spotOwners_;
    long scene_ = 0;           // the serial of the scene the ids below belong to
    int focused_ = -1;         // object id, or a spot's id
    std::map<int, Vec2> seen_; // the buttons that could take the focus, and where they stood
    std::optional<Box> box_;
    std::optional<std::pair<Overlay*, int>> spot_; // the focused overlay control
    bool shown_ = true;
};

// The ring's look around a box: for overlays that keep a focus of their own.
void drawFocusFrame(Canvas& canvas, const Box& box);

// Whether a pointer at the button's centre would reach it (no panel above covers it).
bool onTop(const Object& button, const Engine& engine);
// The buttons that can take the focus, in reading order.
std::vector<Object*> focusableButtons(const Engine& engine);

} // namespace engine
