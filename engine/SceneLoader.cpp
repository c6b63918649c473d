#include "engine/SceneLoader.hpp"

#include "engine/Animation.hpp"
#include "engine/Component.hpp"
#include "engine/Engine.hpp"
#include "engine/IncludeParameters.hpp"
#include "engine/Object.hpp"
#include "engine/Registry.hpp"
#include "engine/Scene.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

SceneError::SceneError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message), file(file),
      line(line) {}

namespace {

std::set<std::string, std::less<>> stemsOf(const fs::path& folder, const std::string& extension) {
    std::set<std::string, std::less<>> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            names.insert(entry.path().stem().string());
        }
    }
    return names;
}

std::string readFile(const fs::path& path) {
    std::error_code error;
    if (fs::exists(path, error) && !fs::is_regular_file(path, error)) {
        throw SceneError(path.string(), 0, "not a regular file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw SceneError(path.string(), 0, "cannot read the file");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads scene files and their includes into descriptions, checking every name.
class Reader {
  public:
    Reader(fs::path scenesDir, const ContentCatalogue& content)
        : scenesDir_(std::move(scenesDir)), content_(content) {}

    SceneDescription read(const fs::path& path, int index) {
        return read(readFile(path), path.string(), index);
    }

    SceneDescription read(const std::string& text, const std::string& file, int index) {
        SceneDescription scene;
        scene.index = index;
        scene.file = file;
        readDocument(text, file, scene.objects);
        // Object references and button targets may name any object of the scene.
        for (const auto& object : scene.objects) {
            collectNames(object);
        }
        for (const auto& object : scene.objects) {
            checkReferences(object);
        }
        return scene;
    }

  private:
    [[noreturn]] void fail(const std::string& file, int line, const std::string& message) const {
        throw SceneError(file, line, message);
    }

    void readDocument(const std::string& text, const std::string& file,
                      std::vector<ObjectDescription>& out,
                      const IncludeParameters& parameters = {}) {
        if (includeDepth_ > 8) {
            fail(file, 0, "includes nest too deeply (is a file including itself?)");
        }
        Json document;
        try {
            document = Json::parse(text);
        } catch (const JsonError& error) {
            fail(file, error.line, error.what());
        }
        parameters.substitute(document, file);
        if (!document.isObject()) {
            fail(file, document.line(), "a scene file holds an object with \"objects\"");
        }
        for (const auto& [key, value] : document.asObject()) {
            if (key != "objects" && key != "animations") {
                fail(file, value.line(),
                     "unknown member \"" + key + "\" (expected objects, animations)");
            }
        }
        if (const Json* animations = document.find("animations")) {
            if (!animations->isObject()) {
                fail(file, animations->line(), "\"animations\" must be an object of named states");
            }
            for (const auto& [name, state] : animations->asObject()) {
                if (library_.count(name) != 0) {
                    fail(file, state.line(), "animation \"" + name + "\" is defined twice");
                }
                library_[name] = readState(file, name, state);
            }
        }
        const Json* objects = document.find("objects");
        if (objects == nullptr) {
            return;
        }
        if (!objects->isArray()) {
            fail(file, objects->line(), "\"objects\" must be an array");
        }
        readEntries(file, *objects, out);
    }

    // Object entries in file order, each include expanded in place (at the top of a file
    // and among an object's children alike).
    void readEntries(const std::string& file, const Json& entries,
                     std::vector<ObjectDescription>& out) {
        for (const Json& item : entries.asArray()) {
            if (const Json* include = item.find("include")) {
                readInclude(file, item, *include, out);
                continue;
            }
            out.push_back(readObject(file, item));
        }
    }

    void readInclude(const std::string& file, const Json& item, const Json& include,
                     std::vector<ObjectDescription>& out) {
        const Json* with = item.find("with");
        if (item.asObject().size() != (with != nullptr ? 2u : 1u) || !include.isString()) {
            fail(file, item.line(),
                 "an include entry holds only \"include\": \"path\" and perhaps \"with\": {...}");
        }
        fs::path relative(include.asString());
        if (relative.is_absolute() || include.asString().find("..") != std::string::npos) {
            fail(file, include.line(), "includes name files inside the scenes folder");
        }
        fs::path target = scenesDir_ / relative;
        std::error_code missing; // a name the system refuses counts as missing
        if (!fs::exists(target, missing)) {
            fail(file, include.line(),
                 "included file \"" + include.asString() + "\" does not exist");
        }
        ++includeDepth_;
        readDocument(readFile(target), target.string(), out,
                     with != nullptr ? IncludeParameters::read(*with, file) : IncludeParameters());
        --includeDepth_;
    }

    Vec2 readVec2(const std::string& file, const Json& value) const {
        if (!value.isArray() || value.asArray().size() != 2 || !value.asArray()[0].isNumber() ||
            !value.asArray()[1].isNumber()) {
            fail(file, value.line(), "expected [x, y]");
        }
        return {value.asArray()[0].asNumber(), value.asArray()[1].asNumber()};
    }

    Color readColor(const std::string& file, const Json& value) const {
        const auto* items = value.isArray() ? &value.asArray() : nullptr;
        if (items == nullptr || (items->size() != 3 && items->size() != 4) ||
            !std::all_of(items->begin(), items->end(),
                         [](const Json& c) { return c.isNumber(); })) {
            fail(file, value.line(), "expected a colour [r, g, b] or [r, g, b, a], each 0 to 1");
        }
        Color color{(*items)[0].asNumber(), (*items)[1].asNumber(), (*items)[2].asNumber(),
                    items->size() == 4 ? (*items)[3].asNumber() : 1.0};
        return color;
    }

    void checkSprite(const std::string& file, const Json& value) const {
        if (!value.isString()) {
            fail(file, value.line(), "a sprite is named by a string");
        }
        if (!value.asString().empty() && content_.sprites.count(value.asString()) == 0) {
            fail(file, value.line(),
                 "unknown sprite \"" + value.asString() + "\" (no content/sprites/" +
                     value.asString() + ".svg)");
        }
    }

    // "Class.Operation" or "Class.Operation@Object"; checks the class and its operation.
    Binding readBinding(const std::string& file, const Json& value) const {
        if (!value.isString()) {
            fail(file, value.line(), "a binding is a string \"Class.Operation\"");
        }
        const std::string& text = value.asString();
        static const std::regex form(
            R"(^([A-Za-z_][A-Za-z0-9_]*)\.([A-Za-z_][A-Za-z0-9_]*)(@(.+))?$)");
        std::smatch match;
        if (!std::regex_match(text, match, form)) {
            fail(file, value.line(), "binding \"" + text + "\" is not \"Class.Operation\"");
        }
        Binding binding{match[1], match[2], match[4]};
        const ClassInfo* info = Registry::instance().find(binding.className);
        if (info == nullptr) {
            fail(file, value.line(), "unknown component class \"" + binding.className + "\"");
        }
        if (info->operation(binding.operation) == nullptr) {
            fail(file, value.line(),
                 "class " + binding.className + " has no operation \"" + binding.operation + "\"");
        }
        if (!binding.targetObject.empty()) {
            pendingTargets_.push_back({file, value.line(), binding.targetObject});
        }
        return binding;
    }

    template <class Value, class ReadValue>
    std::vector<Keyframe<Value>> readTrack(const std::string& file, const Json& track,
                                           ReadValue readValue) const {
        if (!track.isArray()) {
            fail(file, track.line(), "a track is an array of [time, value] keys");
        }
        std::vector<Keyframe<Value>> keys;
        for (const Json& key : track.asArray()) {
            if (!key.isArray() || key.asArray().size() != 2 || !key.asArray()[0].isNumber()) {
                fail(file, key.line(), "a key is [time, value]");
            }
            double time = key.asArray()[0].asNumber();
            if (!keys.empty() && time < keys.back().time) {
                fail(file, key.line(), "keys must be in time order");
            }
            keys.push_back({time, readValue(key.asArray()[1])});
        }
        if (keys.empty()) {
            fail(file, track.line(), "a track needs at least one key");
        }
        return keys;
    }

    std::shared_ptr<const AnimationState>
    readState(const std::string& file, const std::string& name, const Json& value) const {
        if (!value.isObject()) {
            fail(file, value.line(), "animation state \"" + name + "\" must be an object");
        }
        auto state = std::make_shared<AnimationState>();
        state->name = name;
        for (const auto& [key, item] : value.asObject()) {
            try {
                if (key == "length") {
                    state->length = item.asNumber();
                } else if (key == "loop") {
                    state->loop = item.asBool();
                } else if (key == "position") {
                    state->position = readTrack<Vec2>(
                        file, item, [&](const Json& v) { return readVec2(file, v); });
                } else if (key == "scale") {
                    state->scale = readTrack<Vec2>(
                        file, item, [&](const Json& v) { return readVec2(file, v); });
                } else if (key == "color") {
                    state->color = readTrack<Color>(
                        file, item, [&](const Json& v) { return readColor(file, v); });
                } else if (key == "sprite") {
                    state->sprite = readTrack<std::string>(file, item, [&](const Json& v) {
                        checkSprite(file, v);
                        return v.asString();
                    });
                } else if (key == "active") {
                    state->active =
                        readTrack<bool>(file, item, [&](const Json& v) { return v.asBool(); });
                } else if (key == "events") {
                    for (const Json& event : item.asArray()) {
                        if (!event.isArray() || event.asArray().size() != 2) {
                            fail(file, event.line(), "an event is [time, \"Class.Operation\"]");
                        }
                        Binding binding = readBinding(file, event.asArray()[1]);
                        state->events.push_back(
                            {event.asArray()[0].asNumber(), binding.className, binding.operation});
                    }
                } else {
                    fail(file, item.line(),
                         "unknown member \"" + key + "\" of animation state \"" + name + "\"");
                }
            } catch (const JsonError& error) {
                fail(file, error.line, key + ": " + error.what());
            }
        }
        // A state shorter than one update is never seen, and a loop of it would wrap
        // countless times a frame.
        if (!(state->length >= frameSeconds - 1e-9)) {
            fail(file, value.line(),
                 "animation state \"" + name + "\" is shorter than one frame (1/60 s)");
        }
        return state;
    }

    void checkField(const std::string& file, const ClassInfo& info, const std::string& name,
                    const Json& value) {
        const FieldInfo* field = info.field(name);
        if (field == nullptr) {
            fail(file, value.line(), "class " + info.name + " has no field \"" + name + "\"");
        }
        switch (field->kind) {
        case FieldKind::Int:
            value.asInt();
            break;
        case FieldKind::Float:
            value.asNumber();
            break;
        case FieldKind::Bool:
            value.asBool();
            break;
        case FieldKind::String:
            value.asString();
            break;
        case FieldKind::Sprite:
            checkSprite(file, value);
            break;
        case FieldKind::SpriteList:
            for (const Json& sprite : value.asArray()) {
                checkSprite(file, sprite);
            }
            break;
        case FieldKind::ObjectRef:
            pendingTargets_.push_back({file, value.line(), value.asString()});
            break;
        }
    }

    ObjectDescription readObject(const std::string& file, const Json& item) {
        if (!item.isObject()) {
            fail(file, item.line(), "an object entry must be an object");
        }
        ObjectDescription object;
        object.file = file;
        object.line = item.line();
        const Json* name = item.find("name");
        if (name == nullptr || !name->isString() || name->asString().empty()) {
            fail(file, item.line(), "every object needs a \"name\"");
        }
        static const std::set<std::string> known{
            "name",  "tag",  "active", "position", "scale",    "size",  "sprite",     "color",
            "order", "text", "button", "trigger",  "animator", "audio", "components", "children"};
        try {
            for (const auto& [key, value] : item.asObject()) {
                if (known.count(key) == 0) {
                    fail(file, value.line(),
                         "unknown member \"" + key + "\" of object \"" + name->asString() + "\"");
                }
                if (key == "tag") {
                    value.asString();
                } else if (key == "active") {
                    value.asBool();
                } else if (key == "position" || key == "scale" || key == "size") {
                    readVec2(file, value);
                } else if (key == "color") {
                    readColor(file, value);
                } else if (key == "order") {
                    value.asInt();
                } else if (key == "sprite") {
                    checkSprite(file, value);
                } else if (key == "text") {
                    checkText(file, value);
                } else if (key == "button") {
                    object.onClick = readButton(file, value);
                } else if (key == "trigger") {
                    if (!value.isBool()) {
                        for (const auto& [part, area] : value.asObject()) {
                            if (part != "size" && part != "offset") {
                                fail(file, area.line(),
                                     "unknown member \"" + part + "\" of a trigger");
                            }
                            readVec2(file, area);
                        }
                    }
                } else if (key == "animator") {
                    readAnimator(file, value, object);
                } else if (key == "audio") {
                    checkAudio(file, value);
                } else if (key == "components") {
                    checkComponents(file, value);
                } else if (key == "children") {
                    readEntries(file, value, object.children);
                }
            }
        } catch (const JsonError& error) {
            fail(file, error.line, "object \"" + name->asString() + "\": " + error.what());
        }
        object.data = item;
        object.data.asObject().erase(
            std::remove_if(object.data.asObject().begin(), object.data.asObject().end(),
                           [](const auto& member) { return member.first == "children"; }),
            object.data.asObject().end());
        return object;
    }

    void checkText(const std::string& file, const Json& value) const {
        if (value.isString()) {
            return;
        }
        for (const auto& [key, part] : value.asObject()) {
            if (key == "value") {
                part.asString();
            } else if (key == "size") {
                part.asNumber();
            } else if (key == "align") {
                const std::string& align = part.asString();
                if (align != "left" && align != "center" && align != "right") {
                    fail(file, part.line(), "align is left, center or right");
                }
            } else if (key == "color") {
                readColor(file, part);
            } else {
                fail(file, part.line(), "unknown member \"" + key + "\" of a text");
            }
        }
    }

    std::vector<Binding> readButton(const std::string& file, const Json& value) const {
        std::vector<Binding> bindings;
        for (const auto& [key, part] : value.asObject()) {
            if (key == "interactable") {
                part.asBool();
            } else if (key == "onClick") {
                for (const Json& binding : part.asArray()) {
                    bindings.push_back(readBinding(file, binding));
                }
            } else {
                fail(file, part.line(), "unknown member \"" + key + "\" of a button");
            }
        }
        return bindings;
    }

    void checkAudio(const std::string& file, const Json& value) const {
        for (const auto& [key, part] : value.asObject()) {
            if (key == "clip") {
                if (!part.asString().empty() && content_.clips.count(part.asString()) == 0) {
                    fail(file, part.line(), "unknown sound clip \"" + part.asString() + "\"");
                }
            } else if (key == "loop") {
                part.asBool();
            } else if (key == "volume") {
                part.asNumber();
            } else {
                fail(file, part.line(), "unknown member \"" + key + "\" of an audio source");
            }
        }
    }

    void checkComponents(const std::string& file, const Json& value) {
        for (const Json& entry : value.asArray()) {
            const Json* className = entry.isString() ? &entry : entry.find("class");
            if (className == nullptr || !className->isString()) {
                fail(file, entry.line(),
                     "a component is \"Class\" or {\"class\": ..., \"fields\": {...}}");
            }
            const ClassInfo* info = Registry::instance().find(className->asString());
            if (info == nullptr) {
                fail(file, className->line(),
                     "unknown component class \"" + className->asString() + "\"");
            }
            if (entry.isString()) {
                continue;
            }
            for (const auto& [key, part] : entry.asObject()) {
                if (key == "class") {
                    continue;
                }
                if (key != "fields") {
                    fail(file, part.line(), "unknown member \"" + key + "\" of a component");
                }
                for (const auto& [field, fieldValue] : part.asObject()) {
                    checkField(file, *info, field, fieldValue);
                }
            }
        }
    }

    void readAnimator(const std::string& file, const Json& value, ObjectDescription& object) const {
        for (const auto& [key, part] : value.asObject()) {
            if (key == "speed") {
                part.asNumber();
            } else if (key == "play") {
                part.asString();
            } else if (key == "states") {
                for (const auto& [stateName, state] : part.asObject()) {
                    if (state.isString()) {
                        auto found = library_.find(state.asString());
                        if (found == library_.end()) {
                            fail(file, state.line(),
                                 "no animation named \"" + state.asString() + "\"");
                        }
                        // The state plays under the name the object gives it.
                        auto renamed = std::make_shared<AnimationState>(*found->second);
                        renamed->name = stateName;
                        object.states[stateName] = renamed;
                    } else {
                        object.states[stateName] = readState(file, stateName, state);
                    }
                }
            } else {
                fail(file, part.line(), "unknown member \"" + key + "\" of an animator");
            }
        }
        if (const Json* play = value.find("play"); play != nullptr && !play->asString().empty() &&
                                                   object.states.count(play->asString()) == 0) {
            fail(file, play->line(),
                 "the animator has no state \"" + play->asString() + "\" to play");
        }
    }

    void collectNames(const ObjectDescription& object) {
        names_.insert(object.data.find("name")->asString());
        for (const auto& child : object.children) {
            collectNames(child);
        }
    }

    void checkReferences(const ObjectDescription&) {
        for (const auto& target : pendingTargets_) {
            if (names_.count(target.name) == 0) {
                fail(target.file, target.line,
                     "no object named \"" + target.name + "\" in this scene");
            }
        }
        pendingTargets_.clear();
    }

    struct Target {
        std::string file;
        int line;
        std::string name;
    };

    fs::path scenesDir_;
    const ContentCatalogue& content_;
    std::map<std::string, std::shared_ptr<const AnimationState>> library_;
    mutable std::vector<Target> pendingTargets_;
    std::set<std::string> names_;
    int includeDepth_ = 0;
};

void applyText(Object& object, const Json& value) {
    Text text;
    if (value.isString()) {
        text.value = value.asString();
    } else {
        if (const Json* part = value.find("value")) {
            text.value = part->asString();
        }
        if (const Json* part = value.find("size")) {
            text.size = part->asNumber();
        }
        if (const Json* part = value.find("align")) {
            text.align = part->asString() == "left"    ? TextAlign::Left
                         : part->asString() == "right" ? TextAlign::Right
                                                       : TextAlign::Center;
        }
        if (const Json* part = value.find("color")) {
            const auto& c = part->asArray();
            text.color = {c[0].asNumber(), c[1].asNumber(), c[2].asNumber(),
                          c.size() == 4 ? c[3].asNumber() : 1.0};
        }
    }
    object.text = text;
}

Vec2 vec2Of(const Json& value) {
    return {value.asArray()[0].asNumber(), value.asArray()[1].asNumber()};
}

struct PendingReference {
    Component* component;
    const FieldInfo* field;
    std::string target;
};

void createObject(const ObjectDescription& description, Scene& scene, Object* parent,
                  std::vector<std::pair<Component*, const Json*>>& componentsMade,
                  std::vector<PendingReference>& references) {
    const Json& data = description.data;
    Object& object = scene.createObject(data.find("name")->asString());
    object.setParent(parent);
    if (const Json* v = data.find("tag")) {
        object.tag = v->asString();
    }
    if (const Json* v = data.find("active")) {
        object.setActive(v->asBool());
    }
    if (const Json* v = data.find("position")) {
        object.position = vec2Of(*v);
    }
    if (const Json* v = data.find("scale")) {
        object.scale = vec2Of(*v);
    }
    if (const Json* v = data.find("size")) {
        object.size = vec2Of(*v);
    }
    if (const Json* v = data.find("sprite")) {
        object.sprite = v->asString();
    }
    if (const Json* v = data.find("color")) {
        const auto& c = v->asArray();
        object.color = {c[0].asNumber(), c[1].asNumber(), c[2].asNumber(),
                        c.size() == 4 ? c[3].asNumber() : 1.0};
    }
    if (const Json* v = data.find("order")) {
        object.drawOrder = v->asInt();
    }
    if (const Json* v = data.find("text")) {
        applyText(object, *v);
    }
    if (const Json* v = data.find("button")) {
        Button button;
        if (const Json* interactable = v->find("interactable")) {
            button.interactable = interactable->asBool();
        }
        button.onClick = description.onClick;
        object.button = button;
    }
    if (const Json* v = data.find("trigger")) {
        Trigger trigger{object.size, {0, 0}};
        if (v->isObject()) {
            if (const Json* size = v->find("size")) {
                trigger.size = vec2Of(*size);
            }
            if (const Json* offset = v->find("offset")) {
                trigger.offset = vec2Of(*offset);
            }
        }
        if (!v->isBool() || v->asBool()) {
            object.trigger = trigger;
        }
    }
    if (const Json* v = data.find("animator")) {
        Animator animator;
        animator.states = description.states;
        if (const Json* speed = v->find("speed")) {
            animator.speed = speed->asNumber();
        }
        object.animator = std::move(animator);
        if (const Json* play = v->find("play"); play != nullptr && !play->asString().empty()) {
            object.animator->play(play->asString());
            object.animator->apply(object);
        }
    }
    if (const Json* v = data.find("audio")) {
        AudioSource source;
        if (const Json* clip = v->find("clip")) {
            source.clip = AudioClip{clip->asString()};
        }
        if (const Json* loop = v->find("loop")) {
            source.loop = loop->asBool();
        }
        if (const Json* volume = v->find("volume")) {
            source.volume = volume->asNumber();
        }
        object.audio = source;
    }
    if (const Json* v = data.find("components")) {
        for (const Json& entry : v->asArray()) {
            const std::string& className =
                entry.isString() ? entry.asString() : entry.find("class")->asString();
            const ClassInfo& info = *Registry::instance().find(className);
            Component& component = scene.addComponent(object, info);
            const Json* fields = entry.isString() ? nullptr : entry.find("fields");
            componentsMade.emplace_back(&component, fields);
            if (fields == nullptr) {
                continue;
            }
            for (const auto& [name, value] : fields->asObject()) {
                const FieldInfo& field = *info.field(name);
                if (field.kind == FieldKind::ObjectRef) {
                    references.push_back({&component, &field, value.asString()});
                } else {
                    field.assign(component, value);
                }
            }
        }
    }
    for (const auto& child : description.children) {
        createObject(child, scene, &object, componentsMade, references);
    }
}

} // namespace

ContentCatalogue ContentCatalogue::scan(const std::string& contentDir) {
    ContentCatalogue catalogue;
    catalogue.sprites = stemsOf(fs::path(contentDir) / "sprites", ".svg");
    catalogue.clips = stemsOf(fs::path(contentDir) / "sounds", ".sound");
    return catalogue;
}

SceneLibrary SceneLibrary::load(const std::string& contentDir, const ContentCatalogue& content,
                                int scenesNeeded) {
    SceneLibrary library;
    fs::path scenesDir = fs::path(contentDir) / "scenes";
    static const std::regex sceneFile(R"(^(\d{1,6})-[A-Za-z0-9_-]+\.json$)");
    std::error_code error;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(scenesDir, error)) {
        std::string fileName = entry.path().filename().string();
        if (!std::regex_match(fileName, sceneFile)) {
            continue;
        }
        std::error_code statError;
        if (!entry.is_regular_file(statError)) {
            throw SceneError(entry.path().string(), 0, "a scene file must be a regular file");
        }
        files.push_back(entry.path());
    }
    if (error || files.empty()) {
        throw SceneError(scenesDir.string(), 0, "no scene files found");
    }
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        int index = std::stoi(path.filename().string());
        if (library.has(index)) {
            throw SceneError(path.string(), 0, "a second file for scene " + std::to_string(index));
        }
        library.add(Reader(scenesDir, content).read(path, index));
    }
    for (int index = 0; index < scenesNeeded; ++index) {
        if (!library.has(index)) {
            throw SceneError((scenesDir / (std::to_string(index) + "-*.json")).string(), 0,
                             "scene " + std::to_string(index) + " is missing");
        }
    }
    return library;
}

SceneDescription SceneLibrary::loadFile(const std::string& path, int index,
                                        const ContentCatalogue& content) {
    fs::path file(path);
    return Reader(file.parent_path(), content).read(file, index);
}

SceneDescription SceneLibrary::parse(const std::string& text, const std::string& name, int index,
                                     const std::string& includeDir,
                                     const ContentCatalogue& content) {
    return Reader(fs::path(includeDir), content).read(text, name, index);
}

void SceneLibrary::add(SceneDescription scene) {
    int index = scene.index;
    scenes_[index] = std::move(scene);
}

const SceneDescription& SceneLibrary::get(int index) const {
    return scenes_.at(index);
}

std::vector<int> SceneLibrary::indices() const {
    std::vector<int> result;
    for (const auto& [index, scene] : scenes_) {
        result.push_back(index);
    }
    return result;
}

void SceneLibrary::instantiate(const SceneDescription& description, Scene& scene) {
    std::vector<std::pair<Component*, const Json*>> componentsMade;
    std::vector<PendingReference> references;
    for (const auto& object : description.objects) {
        createObject(object, scene, nullptr, componentsMade, references);
    }
    for (const auto& reference : references) {
        reference.field->assignObject(*reference.component, scene.find(reference.target));
    }
}

} // namespace engine
