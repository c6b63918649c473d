#include "support/World.hpp"

#include "engine/Registry.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace support {

std::string contentDir() {
    return HOVERBOARD_CONTENT_DIR;
}

World::World(const std::string& storePath) {
    engine::Registry::instance().resetAllStatics();
    log.setEcho(false);
    content = engine::ContentCatalogue::scan(contentDir());
    scenes = engine::SceneLibrary::load(contentDir(), content);
    settings.mergeFile(contentDir() + "/settings.toml");
    store = std::make_unique<engine::Store>(storePath, log);
    audio = std::make_unique<engine::SilentAudio>(
        std::vector<std::string>(content.clips.begin(), content.clips.end()));
    serviceQueue = std::make_unique<engine::ServiceQueue>();
    services = std::make_unique<engine::ScriptedServices>(*serviceQueue);
}

World::~World() {
    engine.reset(); // components end before the store and services they use
}

void World::useScene(int index, std::string_view json) {
    scenes.add(engine::SceneLibrary::parse(std::string(json),
                                           "fixture scene " + std::to_string(index), index,
                                           contentDir() + "/scenes", content));
}

void World::start(int sceneIndex) {
    engine::EngineParts parts{&scenes,         &content,           store.get(), &log, audio.get(),
                              services->all(), serviceQueue.get(), &settings,   1};
    engine = std::make_unique<engine::Engine>(parts);
    engine->start(sceneIndex);
}

void World::frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine->frame();
    }
}

void World::seconds(double seconds) {
    frames(static_cast<int>(std::lround(seconds * 60.0)));
}

bool World::click(std::string_view objectName) {
    engine::Object* button = find(objectName);
    return button != nullptr && engine->press(*button);
}

bool World::call(std::string_view className, std::string_view operation) {
    return engine->call(className, operation);
}

void World::rig(std::initializer_list<int> values) {
    for (int value : values) {
        engine->random().rig(value);
    }
}

engine::Object* World::find(std::string_view name) const {
    return engine->scene().find(name);
}

engine::Object& World::get(std::string_view name) const {
    engine::Object* object = find(name);
    if (object == nullptr) {
        ADD_FAILURE() << "no object \"" << name << "\" in scene " << engine->sceneIndex();
        throw std::runtime_error("missing object");
    }
    return *object;
}

std::string World::label(std::string_view name) const {
    engine::Object* object = find(name);
    return object == nullptr ? std::string("(no such object)") : object->textValue();
}

std::vector<std::string> World::soundsPlayed() const {
    std::vector<std::string> clips;
    for (const auto& record : engine->sounds().records()) {
        clips.push_back(record.clip);
    }
    return clips;
}

bool World::logged(std::string_view line) const {
    for (const auto& written : log.lines()) {
        if (written == line) {
            return true;
        }
    }
    return false;
}

} // namespace support
