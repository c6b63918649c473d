/*
 * Turns the state of a running engine into one JSON document and writes it to a file, or looks up
 * a single static field as text. The dump is gathered in one pass: the scene's objects with their
 * labels, then registered statics, stored values, sounds, log lines, pending work and service
 * requests. It only reads from the engine, which is passed as const. Statics are the exception in
 * origin: they come from the global Registry, not from the engine given.
 */
#include "engine/StateDump.hpp"

#include "engine/Component.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/Scene.hpp"
#include "engine/Store.hpp"
#include "engine/WrittenFile.hpp"

#include <cmath>
#include <fstream>

namespace engine {

namespace {

// The case numbers follow the order of the alternatives in StaticValue, and staticText uses the
// same ones. If that order changes, std::get throws here. Index 0 becomes null.
Json staticJson(const StaticValue& value) {
    switch (value.index()) {
    case 1:
        return Json(std::get<int>(value));
    case 2:
        return Json(std::get<double>(value));
    case 3:
        return Json(std::get<std::string>(value));
    default:
        return Json(nullptr);
    }
}

Json pair(double a, double b) {
    return Json(Json::Array{Json(a), Json(b)});
}

// Keeps six decimals, so that 0.1 + 0.2, held as 0.30000000000000004, is written as 0.3 and tiny
// arithmetic noise does not show in the dump.
double rounded(double value) {
    return std::round(value * 1e6) / 1e6;
}

} // namespace

Json stateDump(const Engine& engine) {
    const Scene& scene = engine.scene();
    Json dump;
    dump.set("scene", engine.sceneIndex());
    dump.set("frame", static_cast<std::int64_t>(engine.frameCount()));
    dump.set("time", rounded(engine.gameTime()));
    dump.set("timeScale", engine.timeScale());

    // Made an object outright, so that a scene without texts still gives an empty object.
    Json labels = Json(Json::Object{});
    Json objects = Json(Json::Array{});
    for (const auto& object : scene.objects()) {
        // Objects may share a name. The first one with a text provides the label, and later ones
        // show up only in the objects list.
        if (object->text && !labels.has(object->name())) {
            labels.set(object->name(), object->text->value);
        }
        Json entry;
        entry.set("name", object->name());
        entry.set("tag", object->tag);
        Json components = Json(Json::Array{});
        for (const Component* component : object->components()) {
            components.push(component->classInfo().name);
        }
        entry.set("components", components);
        entry.set("active", object->activeSelf());
        entry.set("activeInHierarchy", object->activeInHierarchy());
        // Null means that the object has no button, false that it has one which is switched off.
        entry.set("interactable",
                  object->button ? Json(object->button->interactable) : Json(nullptr));
        entry.set("x", rounded(object->position.x));
        entry.set("y", rounded(object->position.y));
        entry.set("scale", pair(rounded(object->scale.x), rounded(object->scale.y)));
        entry.set("parent", object->parent() ? Json(object->parent()->name()) : Json(nullptr));
        const Vec2 world = object->worldPosition();
        entry.set("worldX", rounded(world.x));
        entry.set("worldY", rounded(world.y));
        entry.set("sprite", object->sprite);
        const Color& c = object->color;
        entry.set("color", Json(Json::Array{Json(rounded(c.r)), Json(rounded(c.g)),
                                            Json(rounded(c.b)), Json(rounded(c.a))}));
        if (object->animator) {
            entry.set("anim", object->animator->currentState());
            entry.set("animSpeed", object->animator->speed);
        } else {
            // Both keys are written without an animator too, so every entry has the same set of
            // keys.
            entry.set("anim", nullptr);
            entry.set("animSpeed", nullptr);
        }
        objects.push(std::move(entry));
    }
    dump.set("labels", std::move(labels));
    dump.set("objects", std::move(objects));

    Json statics = Json(Json::Object{});
    for (const auto& [name, info] : Registry::instance().classes()) {
        for (const StaticInfo& field : info->statics) {
            // The key is the field name alone, without its class, which is also the name
            // staticText searches for.
            statics.set(field.name, staticJson(field.read()));
        }
    }
    dump.set("statics", std::move(statics));

    Json store = Json(Json::Object{});
    for (const auto& [key, value] : engine.store().values()) {
        // Anything that is not a 32-bit integer is taken as a string, and std::get would throw for
        // a further kind of value.
        if (std::holds_alternative<std::int32_t>(value)) {
            store.set(key, Json(std::get<std::int32_t>(value)));
        } else {
            store.set(key, Json(std::get<std::string>(value)));
        }
    }
    dump.set("store", std::move(store));

    Json sounds = Json(Json::Array{});
    for (const SoundRecord& record : engine.sounds().records()) {
        Json entry;
        entry.set("frame", static_cast<std::int64_t>(record.frame));
        entry.set("source", record.source);
        entry.set("clip", record.clip);
        sounds.push(std::move(entry));
    }
    dump.set("sounds", std::move(sounds));

    Json log = Json(Json::Array{});
    for (const std::string& line : engine.log().lines()) {
        log.push(line);
    }
    dump.set("log", std::move(log));

    Json pending;
    // Only the counts of waiting calls and live routines are given, not what they will do.
    pending.set("delayedCalls", static_cast<std::int64_t>(scene.scheduler().pendingCalls()));
    pending.set("routines", static_cast<std::int64_t>(scene.scheduler().liveRoutines()));
    dump.set("pending", std::move(pending));

    Json requests = Json(Json::Array{});
    for (const ServiceRequest& request : engine.serviceRequests().all()) {
        Json entry;
        entry.set("frame", static_cast<std::int64_t>(request.frame));
        entry.set("service", request.service);
        entry.set("call", request.call);
        entry.set("args", Json(request.args));
        requests.push(std::move(entry));
    }
    dump.set("requests", std::move(requests));
    return dump;
}

// Returns the first field of that name in registry order. `found` tells an unknown name from a
// field whose text is empty, as both return an empty string. A field without a value gives "null"
// and counts as found.
std::string staticText(const Engine&, const std::string& name, bool& found) {
    found = false;
    for (const auto& [className, info] : Registry::instance().classes()) {
        for (const StaticInfo& field : info->statics) {
            if (field.name != name) {
                continue;
            }
            found = true;
            StaticValue value = field.read();
            switch (value.index()) {
            case 1:
                return std::to_string(std::get<int>(value));
            case 2:
                // Json does the formatting so that a number reads as in the dump. std::to_string
                // would turn 0.5 into 0.500000.
                return Json(std::get<double>(value)).dump();
            case 3:
                return std::get<std::string>(value);
            default:
                return "null";
            }
        }
    }
    return {};
}

bool writeStateDump(const Engine& engine, const std::string& path) {
    // The whole text is built in memory before the file is touched, and the result of the write is
    // handed on to the caller.
    return writeWholeFile(path, stateDump(engine).dump(2) + '\n');
}

} // namespace engine
