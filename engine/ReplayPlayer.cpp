/*
 * Drives an engine through a recorded run and keeps the outcome it ends with. begin() sets the
 * start and makes the player the engine's watcher; each step() then applies the events due before
 * the frame, sets the keys and runs one frame. The end is found in two ways: sceneStarting() is
 * called from inside the engine when another scene begins, or the recorded frames run out. Either
 * fills outcome_, after which step() plays nothing more.
 */
#include "engine/ReplayPlayer.hpp"

#include "engine/Engine.hpp"
#include "engine/Input.hpp"
#include "engine/Scene.hpp"

namespace engine {

ReplayPlayer::ReplayPlayer(Engine& engine, const Replay& replay, OutcomeReader outcome)
    : engine_(engine), replay_(replay), reader_(std::move(outcome)) {}

ReplayPlayer::~ReplayPlayer() {
    // The engine holds a plain pointer to this player from begin() on, so the engine must outlive
    // the player and lose the pointer here.
    engine_.setWatcher(nullptr);
}

void ReplayPlayer::begin() {
    if (!engine_.scenes().has(replay_.start.scene)) {
        throw ReplayError("the replay starts in scene " + std::to_string(replay_.start.scene) +
                          ", which this game does not have");
    }
    // Statics the replay does not name must not keep values from earlier play, so all are reset
    // before the recorded ones are written.
    Registry::instance().resetAllStatics();
    std::map<std::string, const StaticInfo*> known;
    for (const auto& [name, info] : Registry::instance().classes()) {
        for (const StaticInfo& field : info->statics) {
            known[field.name] = &field;
        }
    }
    for (const auto& [name, value] : replay_.start.statics) {
        auto found = known.find(name);
        if (found == known.end()) {
            throw ReplayError("the replay sets " + name + ", which this game does not have");
        }
        if (!found->second->write(value)) {
            throw ReplayError("the replay gives " + name + " a value of another kind");
        }
    }
    for (const auto& [key, value] : replay_.start.store) {
        if (const std::int32_t* whole = std::get_if<std::int32_t>(&value)) {
            engine_.store().setInt(key, *whole);
        } else {
            engine_.store().setString(key, std::get<std::string>(value));
        }
    }
    engine_.setWatcher(this);
    engine_.startAt(replay_.start.scene, replay_.start.clock, replay_.start.seed,
                    replay_.start.wordsDrawn);
    // Set only after startAt(), so that sceneStarting() does not take the start of the run's own
    // scene for the run's end.
    begun_ = true;
    if (replay_.frames() == 0) {
        outcome_ = completeOutcome(engine_, unfinishedRun, 0, reader_);
    }
}

void ReplayPlayer::applyEventsBefore(long frame) {
    // Events must stand in frame order, as the loop stops at the first one for another frame.
    // nextEvent_ moves on before the event is applied, so none is applied twice.
    while (nextEvent_ < replay_.events.size() && replay_.events[nextEvent_].frame == frame) {
        const ReplayEvent& event = replay_.events[nextEvent_++];
        if (event.kind == ReplayEvent::Kind::load) {
            if (!engine_.scenes().has(event.objectIndex)) {
                throw ReplayError("the replay loads scene " + std::to_string(event.objectIndex) +
                                  ", which is not there");
            }
            engine_.requestLoad(event.objectIndex);
            continue;
        }
        if (event.kind == ReplayEvent::Kind::call) {
            std::size_t dot = event.name.find('.');
            if (dot == std::string::npos ||
                !engine_.call(event.name.substr(0, dot), event.name.substr(dot + 1))) {
                throw ReplayError("the replay calls " + event.name + ", which is not there");
            }
            continue;
        }
        const auto& objects = engine_.scene().objects();
        if (event.objectIndex < 0 ||
            static_cast<std::size_t>(event.objectIndex) >= objects.size() ||
            objects[static_cast<std::size_t>(event.objectIndex)]->name() != event.name) {
            throw ReplayError("the replay presses \"" + event.name + "\" (object " +
                              std::to_string(event.objectIndex) +
                              "), which the scene does not have there");
        }
        Object& button = *objects[static_cast<std::size_t>(event.objectIndex)];
        if (!button.button) {
            throw ReplayError("the replay presses \"" + event.name + "\", which is no button");
        }
        engine_.press(button); // a press the button does not take does nothing, as in play
        if (outcome_) {
            return; // the press ended the run at once
        }
    }
}

bool ReplayPlayer::step() {
    if (!begun_) {
        begin();
    }
    if (outcome_) {
        return false;
    }
    applyEventsBefore(played_);
    if (outcome_) {
        throw ReplayError("the replay's run ended before its recorded input did");
    }
    // The index is in range because outcome_ is filled as soon as played_ reaches frames(), also
    // for a run of no frames.
    KeyMask mask = replay_.keys[static_cast<std::size_t>(played_)];
    // Keys are released as well as pressed, so none stays held from the frame before: mask 9 holds
    // keys 0 and 3 and lets go of the others.
    for (int key = 0; key < keyCount; ++key) {
        engine_.keys().set(static_cast<Key>(key), (mask & (1 << key)) != 0);
    }
    engine_.frame();
    ++played_;
    if (outcome_ && played_ < replay_.frames()) {
        throw ReplayError("the replay's run ended at frame " + std::to_string(played_) +
                          " of its " + std::to_string(replay_.frames()));
    }
    if (!outcome_ && played_ == replay_.frames()) {
        // Finished early when recorded: judged where it stands after its last frame.
        outcome_ = completeOutcome(engine_, unfinishedRun, played_, reader_);
    }
    return !outcome_.has_value();
}

void ReplayPlayer::sceneStarting(Engine& engine, int index) {
    if (begun_ && !outcome_) {
        // During frame() played_ does not yet count the frame under way: a scene change in the
        // tenth frame finds 9 and reports 10. The recorder has the same count, as it stores a
        // frame's keys when the frame starts.
        outcome_ = completeOutcome(engine, index, played_ + 1, reader_);
    }
}

} // namespace engine
