#pragma once
// What a recording sees of the engine: each scene as it starts, the input as it enters
// each frame (the held keys, each button pressed, each operation called) and each frame's
// end. The engine calls it; it changes nothing.
#include <string_view>

namespace engine {

class Engine;
class Object;

class FrameWatcher {
  public:
    virtual ~FrameWatcher() = default;
    // The old scene has ended; scene `index` is about to be built.
    virtual void sceneStarting(Engine& engine, int index) = 0;
    // A frame begins, with the keys held as they are now.
    virtual void frameStarting(Engine& engine) = 0;
    // The frame's work is done (a requested load included).
    virtual void frameEnded(Engine& engine) = 0;
    // A button ran its bindings (input that enters before the next frame).
    virtual void buttonPressed(Engine& engine, const Object& button) = 0;
    virtual void operationCalled(Engine& engine, std::string_view className,
                                 std::string_view operation) = 0;
    // A scene load asked from outside the game (a script), not by its own code.
    virtual void loadRequested(Engine& engine, int index) = 0;
};

// Where a run stands when its scene starts: enough to start it again elsewhere.
struct ClockState {
    long frame = 0;
    double gameTime = 0;
    double timeScale = 1;
    double physicsDebt = 0;
};

} // namespace engine
