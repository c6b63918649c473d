#pragma once
// Turns SDL events into what the engine reads at the start of a frame: held keys (from
// the keyboard, controllers and sticks together) and presses of on-screen buttons. A
// button press is a pointer that goes down and comes up on the same button; the button
// shows pressed while the pointer holds it. Overlays see a pointer going down first and
// may take it. A touch is handled as a touch only, never again as the mouse event SDL
// makes of it.
#include "engine/Renderer.hpp"
#include "engine/desktop/InputBindings.hpp"
#include "engine/desktop/Letterbox.hpp"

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

class InputRouter {
  public:
    // `backOperations`: "Class.Operation" texts; the back control presses the first shown,
    // interactable button bound to one of them, tried in order.
    InputRouter(InputBindings bindings, std::vector<std::string> backOperations);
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

    std::size_t controllersOpen() const { return controllers_.size(); }

  private:
    struct HeldButton {
        const Scene* scene;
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

    void action(InputAction action, bool down, std::uint64_t source, Engine& engine,
                InputRequests& requests);
    void hold(Key key, std::uint64_t source, bool down, Engine& engine);
    void stick(SDL_JoystickID controller, int axis, int value, Engine& engine);
    void controllerAdded(int deviceIndex);
    void controllerRemoved(SDL_JoystickID controller, Engine& engine);

    InputBindings bindings_;
    std::vector<std::string> backOperations_;
    std::map<PointerId, HeldButton> pointers_;
    std::array<std::set<std::uint64_t>, keyCount> holders_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
};

} // namespace engine::desktop
