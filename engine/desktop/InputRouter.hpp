#pragma once
// Turns SDL events into what the engine reads at the start of a frame: held keys (from
// the keyboard, controllers and sticks together) and presses of on-screen buttons. A
// button press is a pointer that goes down and comes up on the same button; the button
// shows pressed while the pointer holds it. Overlays see a pointer going down first and
// may take it. A touch is handled as a touch only, never again as the mouse event SDL
// makes of it. Keys and controllers also move a focus over the buttons and press it
// (see FocusOptions for where), and losing the window's focus pauses a running game.
#include "engine/FocusRing.hpp"
#include "engine/Letterbox.hpp"
#include "engine/Renderer.hpp"
#include "engine/desktop/InputBindings.hpp"

#include <SDL_events.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

typedef struct _SDL_GameController SDL_GameController;

namespace engine {
class Engine;
class Object;
class Scene;
} // namespace engine

namespace engine::desktop {

// What the program itself is asked to do by the events of one pump.
struct InputRequests {
    bool quit = false;
    bool toggleFullscreen = false;
    bool screenshot = false;
};

// Where the focus works, and what losing the window's focus does.
struct FocusOptions {
    // Scenes whose keys play the game: there keys and controllers move and press the
    // focus only while game time stands still (a pause panel), never during play.
    std::set<int> playScenes;
    // Scenes where the keyboard's arrow keys (and the other keys bound to them) also move
    // the focus; elsewhere they only hold their game keys. A controller's d-pad and
    // stick move the focus wherever it works.
    std::set<int> arrowScenes;
    bool pauseOnFocusLoss = true;
    // On focus loss while game time runs, the first button bound to one of these is
    // pressed, chosen as the back control chooses: the very pause control of the game.
    std::vector<std::string> pauseOperations;
};

class InputRouter {
  public:
    // `backOperations`: "Class.Operation" texts; the back control presses the first shown,
    // interactable button, not under another panel's cover, bound to one of them, tried in
    // order.
    InputRouter(InputBindings bindings, std::vector<std::string> backOperations,
                FocusOptions focus = {});
    ~InputRouter();
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    // `pointerSpace` maps window coordinates (mouse units) to the world.
    void handle(const SDL_Event& event, Engine& engine, const std::vector<Overlay*>& overlays,
                const Letterbox& pointerSpace, InputRequests& requests);
    // Lets go of everything held, as when the window loses focus.
    void releaseAll(Engine& engine);
    // Presses the scene's back button, if it shows one. Returns whether one was pressed.
    bool pressBack(Engine& engine);
    // What the window's focus going away does: everything held is let go, and a running
    // game is paused through its pause control (when the options ask for it).
    void focusLost(Engine& engine);

    // A press and release of the key of that name (as on a US layout), with "Shift+",
    // "Ctrl+" or "Alt+" before it for a modifier held: what a scenario's `key` does.
    // False when no key has that name.
    bool pressKeyNamed(const std::string& name, Engine& engine, InputRequests& requests);
    // Only the press, or only the release, of that key.
    bool changeKeyNamed(const std::string& name, bool down, Engine& engine,
                        InputRequests& requests);
    // The same for a button of a game controller (SDL's names: "a", "dpup", "start"), as
    // the first controller would send it.
    bool pressControllerButtonNamed(const std::string& name, Engine& engine,
                                    InputRequests& requests);

    // After every frame: the focus follows what the scene now shows.
    void afterFrame(Engine& engine);
    // Whether keys and controllers work the focus in the engine's scene just now.
    bool focusWorks(const Engine& engine) const;
    FocusRing& focusRing() { return ring_; }
    // The keys and buttons from now on (the player chose others); what is held is let go.
    void setBindings(InputBindings bindings, Engine& engine);

  private:
    struct HeldButton {
        long scene; // its serial: a new scene may stand where the old one stood
        int objectId;
        std::string objectName;
        bool taken; // by an overlay, or by nothing: the release presses nothing
    };
    using PointerId = std::int64_t;
    static constexpr PointerId mousePointer = -1;

    void pointerDown(PointerId pointer, double x, double y, Engine& engine,
                     const std::vector<Overlay*>& overlays, const Letterbox& space);
    void pointerMoved(PointerId pointer, double x, double y, Engine& engine,
                      const Letterbox& space);
    void pointerUp(PointerId pointer, double x, double y, Engine& engine, const Letterbox& space);
    Object* heldObject(const HeldButton& held, Engine& engine) const;
    Object* buttonUnder(double x, double y, Engine& engine, const Letterbox& space) const;

    void action(InputAction action, bool down, std::uint64_t source, bool shift, Engine& engine,
                const std::vector<Overlay*>& overlays, InputRequests& requests);
    void hold(Key key, std::uint64_t source, bool down, Engine& engine);
    bool pressFirstBoundTo(const std::vector<std::string>& operations, Engine& engine);
    void stick(SDL_JoystickID controller, int axis, int value, Engine& engine);
    void controllerAdded(int deviceIndex);
    void controllerRemoved(SDL_JoystickID controller, Engine& engine);

    InputBindings bindings_;
    std::vector<std::string> backOperations_;
    FocusOptions focus_;
    FocusRing ring_;
    // The overlays of the event being handled, which a focus move is offered first.
    const std::vector<Overlay*>* handling_ = nullptr;
    std::map<PointerId, HeldButton> pointers_;
    std::array<std::set<std::uint64_t>, keyCount> holders_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
};

} // namespace engine::desktop
