#include "engine/Engine.hpp"

#include "engine/Component.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/Scene.hpp"
#include "engine/Store.hpp"

#include <cmath>

namespace engine {

namespace {
// Game time is summed frame by frame; a step is due once the debt is this close to whole.
constexpr double stepTolerance = 1e-9;
} // namespace

Engine::Engine(EngineParts parts) : parts_(parts), random_(parts.seed), sounds_(*parts.audio) {}

Engine::~Engine() {
    scene_.reset();
}

int Engine::sceneIndex() const {
    return scene_ ? scene_->index() : -1;
}

void Engine::start(int sceneIndex) {
    performLoad(sceneIndex);
}

void Engine::startAt(int sceneIndex, const ClockState& clock, std::uint64_t seed,
                     std::uint64_t wordsDrawn) {
    frame_ = clock.frame;
    gameTime_ = clock.gameTime;
    timeScale_ = clock.timeScale;
    physicsDebt_ = clock.physicsDebt;
    sounds_.setFrame(frame_);
    random_.resume(seed, wordsDrawn);
    performLoad(sceneIndex);
}

void Engine::requestLoadFromOutside(int index) {
    if (watcher_ != nullptr) {
        watcher_->loadRequested(*this, index);
    }
    requestLoad(index);
}

void Engine::requestLoad(int index) {
    pendingLoad_ = index;
}

void Engine::performLoad(int index) {
    pendingLoad_.reset();
    if (!parts_.scenes->has(index)) {
        log().write("No scene " + std::to_string(index) + " to load");
        return;
    }
    const SceneDescription& description = parts_.scenes->get(index);
    if (scene_) {
        // The scene's audio sources end with it, and so does what they play.
        sounds_.output().stopAll();
        scene_.reset(); // its objects, components, delayed calls and routines end here
        store().syncToDisk();
    }
    if (watcher_ != nullptr) {
        watcher_->sceneStarting(*this, index);
    }
    scene_ = std::make_unique<Scene>(*this, index, description.file);
    SceneLibrary::instantiate(description, *scene_);
    for (const auto& object : scene_->objects()) {
        if (object->audio) {
            object->audio->attach(&sounds_, nextSourceId_++, object->name());
        }
    }
    scene_->awakeAll();
}

void Engine::frame() {
    ++frame_;
    if (shakeFramesLeft_ > 0) {
        --shakeFramesLeft_;
    }
    sounds_.setFrame(frame_);
    sounds_.update();
    const double gameStep = frameSeconds * timeScale_;
    if (watcher_ != nullptr) {
        watcher_->frameStarting(*this);
    }

    // 1. Input was read by the caller (held keys, button presses); service answers arrive.
    serviceQueue().deliverDue();

    // Game time moves first, so that the calls of this frame see its time.
    gameTime_ += gameStep;
    physicsDebt_ += gameStep;
    scene_->scheduler().setNow(gameTime_);

    // 2. Delayed calls and routine steps that fell due, before the per-frame calls: a
    //    per-frame "show" must outlive a "hide" that falls due in the same frame.
    if (gameStep > 0) {
        scene_->scheduler().runDue(gameTime_);
    }
    // 3. Per-frame calls, also while paused.
    scene_->updateAll();
    // 4. Animations on game time.
    scene_->advanceAnimations(gameStep);
    // 5. Physics steps that are due: per-step calls, then trigger contacts.
    while (physicsDebt_ + stepTolerance >= physicsStep) {
        physicsDebt_ -= physicsStep;
        scene_->fixedUpdateAll();
        scene_->deliverTriggerContacts();
    }
    if (physicsDebt_ < 0) {
        physicsDebt_ = 0;
    }
    keys_.endFrame();
    // 6. A requested load takes effect after the frame's work.
    if (pendingLoad_) {
        performLoad(*pendingLoad_);
    }
    if (watcher_ != nullptr) {
        watcher_->frameEnded(*this);
    }
}

void Engine::shakeView(double seconds, double amplitude) {
    const int frames = static_cast<int>(std::lround(seconds / frameSeconds));
    const Vec2 now = viewShake();
    if (std::hypot(now.x, now.y) > amplitude || frames <= 0) {
        return;
    }
    shakeFrames_ = frames;
    shakeFramesLeft_ = frames;
    shakeAmplitude_ = amplitude;
}

Vec2 Engine::viewShake() const {
    if (shakeFramesLeft_ <= 0 || shakeFrames_ <= 0) {
        return {0, 0};
    }
    // A fixed jitter that dies away: the same on every run of a script.
    const double fade = static_cast<double>(shakeFramesLeft_) / shakeFrames_;
    const double step = static_cast<double>(shakeFrames_ - shakeFramesLeft_);
    return {shakeAmplitude_ * fade * std::sin(step * 2.3),
            shakeAmplitude_ * fade * std::cos(step * 3.1) * 0.7};
}

bool Engine::press(Object& button) {
    if (!button.button || !button.button->interactable || !button.activeInHierarchy()) {
        return false;
    }
    if (watcher_ != nullptr) {
        watcher_->buttonPressed(*this, button);
    }
    // Copy: a binding may change the button's own bindings or the scene.
    const std::vector<Binding> bindings = button.button->onClick;
    Scene* scene = scene_.get();
    for (const Binding& binding : bindings) {
        if (scene_.get() != scene) {
            break;
        }
        const ClassInfo* info = Registry::instance().find(binding.className);
        const OperationInfo* operation = info ? info->operation(binding.operation) : nullptr;
        if (operation == nullptr) {
            continue; // checked when the scene loaded
        }
        Component* target = nullptr;
        if (!binding.targetObject.empty()) {
            if (Object* holder = scene_->find(binding.targetObject)) {
                for (Component* component : holder->components()) {
                    if (&component->classInfo() == info) {
                        target = component;
                        break;
                    }
                }
            }
        } else {
            target = scene_->firstComponentOf(binding.className);
        }
        if (target == nullptr && operation->needsInstance) {
            log().write("Nothing in the scene for " + binding.className + "." + binding.operation);
            continue;
        }
        operation->call(*this, target);
    }
    return true;
}

Object* Engine::buttonAt(double x, double y) const {
    Object* best = nullptr;
    for (const auto& object : scene_->objects()) {
        if (!object->button || !object->activeInHierarchy()) {
            continue;
        }
        if (!object->worldBounds().contains({x, y})) {
            continue;
        }
        if (best == nullptr || object->drawOrder >= best->drawOrder) {
            best = object.get();
        }
    }
    return best;
}

bool Engine::call(std::string_view className, std::string_view operationName) {
    const ClassInfo* info = Registry::instance().find(className);
    const OperationInfo* operation = info ? info->operation(operationName) : nullptr;
    if (operation == nullptr) {
        return false;
    }
    Component* target = scene_->firstComponentOf(className);
    if (target == nullptr && operation->needsInstance) {
        return false;
    }
    if (watcher_ != nullptr) {
        watcher_->operationCalled(*this, className, operationName);
    }
    operation->call(*this, target);
    return true;
}

} // namespace engine
