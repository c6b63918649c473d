/*
 * Turns what the engine reports to its watcher into replays, and computes the outcome that
 * ReplayPlayer asks for too. A run opens in sceneStarting(), which copies the starting state into
 * current_; keys and events are then appended to it, and the next scene start or finishNow()
 * closes it through finish(). While current_ is empty the other callbacks do nothing. The outcome
 * is the caller's own judgement plus the frame count and a fingerprint of the draws, statics and
 * store.
 */
#include "engine/RunRecorder.hpp"

#include "engine/Engine.hpp"
#include "engine/Input.hpp"
#include "engine/Scene.hpp"

#include <cstdio>

namespace engine {

namespace {

// 64-bit FNV-1a: each byte is mixed in before the multiplication, which wraps modulo 2^64. The
// order of the add() calls changes the result.
class Fnv {
  public:
    void add(std::string_view bytes) {
        for (char byte : bytes) {
            // Without the cast a negative char would widen with all its upper bits set, and the
            // hash would differ between platforms with signed and unsigned char.
            hash_ = (hash_ ^ static_cast<unsigned char>(byte)) * 1099511628211ULL;
        }
        hash_ = (hash_ ^ 0xFF) * 1099511628211ULL; // ends each part, so "ab","c" != "a","bc"
    }
    std::string hex() const {
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash_));
        return buffer;
    }

  private:
    std::uint64_t hash_ = 14695981039346656037ULL;
};

// The leading letter keeps the kinds apart: the whole number 5 gives "i5", the text "5" gives
// "s5". Reals are printed with %a, which is exact, so values that differ only in their last bit
// still give different texts.
std::string valueText(const StaticValue& value) {
    if (const int* whole = std::get_if<int>(&value)) {
        return std::string("i").append(std::to_string(*whole));
    }
    if (const double* real = std::get_if<double>(&value)) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "d%a", *real);
        return buffer;
    }
    if (const std::string* text = std::get_if<std::string>(&value)) {
        return std::string("s").append(*text);
    }
    return "n";
}

KeyMask heldMask(const KeyState& keys) {
    KeyMask mask = 0;
    // Bit n stands for key n, the layout ReplayPlayer::step() unpacks: keys 0 and 3 held give 1 |
    // 8 = 9.
    for (int key = 0; key < keyCount; ++key) {
        if (keys.held(static_cast<Key>(key))) {
            mask = static_cast<KeyMask>(mask | (1 << key));
        }
    }
    return mask;
}

} // namespace

std::map<std::string, StaticValue> readAllStatics() {
    std::map<std::string, StaticValue> statics;
    for (const auto& [name, info] : Registry::instance().classes()) {
        for (const StaticInfo& field : info->statics) {
            statics[field.name] = field.read();
        }
    }
    return statics;
}

std::string stateFingerprint(const Engine& engine) {
    Fnv hash;
    // Where the draws stand too: a run told another seed than its own does not end here.
    hash.add(std::to_string(engine.random().seedValue()));
    hash.add(std::to_string(engine.random().wordsDrawn()));
    // The map is sorted by name, so the order in which classes were registered does not affect the
    // hash.
    for (const auto& [name, value] : readAllStatics()) {
        hash.add(name);
        hash.add(valueText(value));
    }
    for (const auto& [key, value] : engine.store().values()) {
        hash.add(key);
        if (const std::int32_t* whole = std::get_if<std::int32_t>(&value)) {
            hash.add(std::string("i").append(std::to_string(*whole)));
        } else {
            hash.add(std::string("s").append(std::get<std::string>(value)));
        }
    }
    return hash.hex();
}

Json completeOutcome(Engine& engine, int reached, long frames, const OutcomeReader& reader) {
    // The reader runs before the fingerprint is taken, so anything it changes in the engine shows
    // in "state". With no reader, or an answer that is not an object, the outcome holds just the
    // two fields set below.
    Json outcome = reader ? reader(engine, reached) : Json(Json::Object{});
    if (!outcome.isObject()) {
        outcome = Json(Json::Object{});
    }
    outcome.set("frames", Json(static_cast<std::int64_t>(frames)));
    outcome.set("state", Json(stateFingerprint(engine)));
    return outcome;
}

void RunRecorder::sceneStarting(Engine& engine, int index) {
    // The old run is closed before a new one opens, so a run scene that starts again gives two
    // replays.
    if (current_) {
        finish(engine, index);
    }
    if (options_.runScenes.count(index) == 0) {
        return;
    }
    Replay replay;
    replay.gameVersion = options_.gameVersion;
    replay.contentHash = options_.contentHash;
    replay.start.scene = index;
    replay.start.clock = engine.clock();
    replay.start.seed = engine.random().seedValue();
    replay.start.wordsDrawn = engine.random().wordsDrawn();
    replay.start.statics = readAllStatics();
    replay.start.store = engine.store().values();
    // Rigged draws still waiting at the start mark the run too; finish() notices later ones by the
    // change in riggedEver().
    replay.rigged = engine.random().riggedLeft() > 0;
    riggedAtStart_ = engine.random().riggedEver();
    current_ = std::move(replay);
}

void RunRecorder::frameStarting(Engine& engine) {
    if (!current_) {
        return;
    }
    // Tested before the frame is added: a run of exactly mostFrames is kept, and the start of one
    // more frame drops it.
    if (current_->frames() >= options_.mostFrames) {
        current_.reset(); // too long to keep: nothing of it is written
        return;
    }
    current_->keys.push_back(heldMask(engine.keys()));
}

void RunRecorder::buttonPressed(Engine& engine, const Object& button) {
    if (!current_) {
        return;
    }
    int index = 0;
    for (const auto& object : engine.scene().objects()) {
        // Matched by address, since objects may share a name. The event's frame is the number of
        // frames stored so far: after 3 frames it is 3, and playback applies it before the fourth.
        if (object.get() == &button) {
            current_->events.push_back(
                {current_->frames(), ReplayEvent::Kind::press, index, button.name()});
            return;
        }
        ++index;
    }
}

void RunRecorder::operationCalled(Engine&, std::string_view className, std::string_view operation) {
    if (!current_) {
        return;
    }
    current_->events.push_back({current_->frames(), ReplayEvent::Kind::call, -1,
                                std::string(className) + "." + std::string(operation)});
}

void RunRecorder::loadRequested(Engine&, int index) {
    if (current_) {
        current_->events.push_back({current_->frames(), ReplayEvent::Kind::load, index, ""});
    }
}

void RunRecorder::finishNow(Engine& engine) {
    if (current_) {
        finish(engine, unfinishedRun);
    }
}

void RunRecorder::finish(Engine& engine, int reached) {
    // Moved out and cleared before the callbacks below, so recording() is already false when they
    // run.
    Replay replay = std::move(*current_);
    current_.reset();
    if (engine.random().riggedEver() != riggedAtStart_) {
        replay.rigged = true;
    }
    // Input after the last frame never entered one.
    while (!replay.events.empty() && replay.events.back().frame >= replay.frames()) {
        // In a run of 10 frames an event marked 10 is dropped, because playback last asks for the
        // events before frame 9.
        replay.events.pop_back();
    }
    replay.outcome = completeOutcome(engine, reached, replay.frames(), options_.outcome);
    if (options_.finished) {
        options_.finished(std::move(replay));
    }
}

} // namespace engine
