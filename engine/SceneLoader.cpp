/*
 * Reads scene files in JSON, with the files they include, into SceneDescriptions that can be built
 * again and again without going back to the files. A Reader handles one scene: it walks the
 * document recursively, expands includes in place and checks classes, fields, operations, sprites
 * and clips as it meets them. Names of objects are only collected on the way and checked at the
 * end, since a reference may name an object that comes later. Faults leave as SceneError with a
 * file and line, and the first one ends the reading. The SceneLibrary functions at the end choose
 * the files, give each scene a fresh Reader and keep the results by scene index.
 */
#include "engine/SceneLoader.hpp"

#include "engine/Animation.hpp"
#include "engine/Binding.hpp"
#include "engine/Engine.hpp"
#include "engine/IncludeParameters.hpp"
#include "engine/OwnFile.hpp"
#include "engine/Registry.hpp"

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

// The content files of a kind. Each must be a readable regular file, neither empty nor
// larger than `mostBytes`: anything else there stops the start with the file's name,
// before a window opens, rather than failing (or hanging, on a pipe) when first drawn.
std::set<std::string, std::less<>> stemsOf(const fs::path& folder, const std::string& extension,
                                           std::size_t mostBytes) {
    std::set<std::string, std::less<>> names;
    // A folder that cannot be opened gives an empty set here instead of a throw; a scene that then
    // names a sprite or clip is refused as naming an unknown one.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() != extension) {
            continue;
        }
        if (auto problem = ownFileProblem(entry.path().string(), mostBytes)) {
            // SceneError puts the path in front by itself, so a problem that starts with it is
            // shortened: "x.svg is empty" would be told as "x.svg:0: empty".
            const std::string prefix = entry.path().string() + " is ";
            throw SceneError(entry.path().string(), 0,
                             problem->rfind(prefix, 0) == 0 ? problem->substr(prefix.size())
                                                            : *problem);
        }
        names.insert(entry.path().stem().string());
    }
    return names;
}

// Reads at most 16 MiB. An absent file and a refused one both end in SceneError, the second with
// the reason readOwnFile() gives.
std::string readFile(const fs::path& path) {
    constexpr std::size_t largestScene = 16 * 1024 * 1024;
    OwnFileRead file = readOwnFile(path.string(), largestScene);
    if (file.outcome == OwnFileRead::Outcome::absent) {
        throw SceneError(path.string(), 0, "cannot read the file");
    }
    if (file.outcome == OwnFileRead::Outcome::refused) {
        throw SceneError(path.string(), 0, file.problem);
    }
    return std::move(file.text);
}

// Reads scene files and their includes into descriptions, checking every name.
class Reader {
  public:
    // The catalogue is kept by reference and must outlive the Reader. A Reader serves one scene
    // only, because its names, targets and animations would otherwise carry over into the next.
    Reader(fs::path scenesDir, const ContentCatalogue& content)
        : scenesDir_(std::move(scenesDir)), content_(content) {}

    SceneDescription read(const fs::path& path, int index) {
        return read(readFile(path), path.string(), index);
    }

    SceneDescription read(const std::string& text, const std::string& file, int index) {
        SceneDescription scene;
        scene.index = index;
        scene.file = file;
        // The whole tree, includes and all, has to be read before checkTargets(), for only then
        // does names_ hold the objects that come late in the file.
        readDocument(parse(text, file), file, scene.objects);
        checkTargets();
        return scene;
    }

  private:
    [[noreturn]] void fail(const std::string& file, int line, const std::string& message) const {
        throw SceneError(file, line, message);
    }

    // A JsonError knows its line but not its file, so the file is added here.
    Json parse(const std::string& text, const std::string& file) const {
        try {
            return Json::parse(text);
        } catch (const JsonError& error) {
            fail(file, error.line, error.what());
        }
    }

    // An included file is read and parsed once a scene, however often it is included.
    const Json& parsedInclude(const fs::path& path) {
        // The reference handed out must hold while nested includes add more entries, and a
        // std::map keeps its elements in place when it grows. A container that moves its elements
        // would break the callers still reading from one.
        const std::string file = path.string();
        auto found = parsedIncludes_.find(file);
        if (found == parsedIncludes_.end()) {
            found = parsedIncludes_.emplace(file, parse(readFile(path), file)).first;
        }
        return found->second;
    }

    void readDocument(const Json& written, const std::string& file,
                      std::vector<ObjectDescription>& out,
                      const IncludeParameters& parameters = {}) {
        // The scene file itself is read at depth 0, so includes may nest eight deep and the ninth
        // fails. This is also what ends a file that includes itself.
        if (includeDepth_ > 8) {
            fail(file, 0, "includes nest too deeply (is a file including itself?)");
        }
        // Only a document with values to fill in is copied; the parsed include stays as read.
        Json filled;
        if (parameters.empty()) {
            parameters.check(written, file);
        } else {
            // The same fragment may be included again with other values, so they are filled into a
            // copy and never into the document kept in parsedIncludes_.
            filled = written;
            parameters.substitute(filled, file);
        }
        const Json& document = parameters.empty() ? written : filled;
        if (!document.isObject()) {
            fail(file, document.line(), "a scene file holds an object with \"objects\"");
        }
        for (const auto& [key, value] : document.asObject()) {
            if (key != "objects" && key != "animations") {
                fail(file, value.line(),
                     "unknown member \"" + key + "\" (expected objects, animations)");
            }
        }
        // Animations come before objects, wherever the file puts them, so that the file's own
        // objects and the fragments they include can name them. The names are shared by the whole
        // scene: a fragment that defines animations can be included only once, as a second time
        // would define them twice.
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
        // A file may hold animations alone, to be included for the sake of those.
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
        // Counting the members refuses any extra one: {"include", "with"} has the 2 expected,
        // while {"include", "name"} has 2 where 1 is expected and fails.
        if (item.asObject().size() != (with != nullptr ? 2u : 1u) || !include.isString()) {
            fail(file, item.line(),
                 "an include entry holds only \"include\": \"path\" and perhaps \"with\": {...}");
        }
        fs::path relative(include.asString());
        // Two dots are refused anywhere in the text, even inside a file name such as "a..b.json".
        // The path is taken from the scenes folder, not from the folder of the file that includes
        // it.
        if (relative.is_absolute() || include.asString().find("..") != std::string::npos) {
            fail(file, include.line(), "includes name files inside the scenes folder");
        }
        fs::path target = scenesDir_ / relative;
        std::error_code missing; // a name the system refuses counts as missing
        if (!fs::exists(target, missing)) {
            fail(file, include.line(),
                 "included file \"" + include.asString() + "\" does not exist");
        }
        // Counted up around the nested read only, so that includes side by side do not add up. A
        // throw skips the way back down, which does not matter as it ends the use of this Reader.
        ++includeDepth_;
        if (with == nullptr) {
            readDocument(parsedInclude(target), target.string(), out);
        } else {
            readWithValues(target, file, *with, out);
        }
        --includeDepth_;
    }

    // A fault in a fragment included many times says which include gave the values.
    void readWithValues(const fs::path& target, const std::string& file, const Json& with,
                        std::vector<ObjectDescription>& out) {
        // The place of the "with" values, in the same "file:line" form that error messages use, so
        // that it can be searched for in them.
        const std::string site = file + ":" + std::to_string(with.line());
        try {
            readDocument(parsedInclude(target), target.string(), out,
                         IncludeParameters::read(with, file));
        } catch (const SceneError& error) {
            std::string message = error.what();
            // Passed on as it is when the fault lies in the including file itself, such as in the
            // values, or when the message already names this place. Otherwise the place is added;
            // with nested includes each level adds its own, the innermost first.
            if (error.file == file || message.find(site) != std::string::npos) {
                throw;
            }
            // The new SceneError writes the prefix again, so the old one is cut by its length:
            // "f.json:12: " is 11 characters. Without this the file and line would be said twice.
            message.erase(0, (error.file + ":" + std::to_string(error.line) + ": ").size());
            throw SceneError(error.file, error.line,
                             message + " (included with values at " + site + ")");
        }
    }

    Vec2 readVec2(const std::string& file, const Json& value) const {
        if (!value.isArray() || value.asArray().size() != 2 || !value.asArray()[0].isNumber() ||
            !value.asArray()[1].isNumber()) {
            fail(file, value.line(), "expected [x, y]");
        }
        return {value.asArray()[0].asNumber(), value.asArray()[1].asNumber()};
    }

    Color readColor(const std::string& file, const Json& value) const {
        // Null for anything but an array, and tested first below because the other tests go
        // through the pointer.
        const auto* items = value.isArray() ? &value.asArray() : nullptr;
        if (items == nullptr || (items->size() != 3 && items->size() != 4) ||
            !std::all_of(items->begin(), items->end(),
                         [](const Json& c) { return c.isNumber(); })) {
            fail(file, value.line(), "expected a colour [r, g, b] or [r, g, b, a], each 0 to 1");
        }
        // Three numbers give an opaque colour: [1, 0, 0] is read as [1, 0, 0, 1].
        Color color{(*items)[0].asNumber(), (*items)[1].asNumber(), (*items)[2].asNumber(),
                    items->size() == 4 ? (*items)[3].asNumber() : 1.0};
        return color;
    }

    const std::string& readSprite(const std::string& file, const Json& value) const {
        if (!value.isString()) {
            fail(file, value.line(), "a sprite is named by a string");
        }
        const std::string& sprite = value.asString();
        // An empty name is let through and means no sprite; Scene::mayShow() passes over it too.
        // The reference returned points into the JSON value, so a caller that keeps the name must
        // copy it.
        if (!sprite.empty() && content_.sprites.count(sprite) == 0) {
            fail(file, value.line(),
                 "unknown sprite \"" + sprite + "\" (no content/sprites/" + sprite + ".svg)");
        }
        return sprite;
    }

    // "Class.Operation" or "Class.Operation@Object"; checks the class and its operation.
    Binding readBinding(const std::string& file, const Json& value) const {
        if (!value.isString()) {
            fail(file, value.line(), "a binding is a string \"Class.Operation\"");
        }
        // parseBinding() gives either a binding or the text of its error; only the form is settled
        // there, and registryFault() then looks at the class and operation.
        ParsedBinding parsed = parseBinding(value.asString());
        if (!parsed.binding) {
            fail(file, value.line(), parsed.error);
        }
        if (auto fault = registryFault(*parsed.binding)) {
            fail(file, value.line(), *fault);
        }
        // The object after "@" may come later in the scene, so its name is only noted here for
        // checkTargets().
        if (!parsed.binding->targetObject.empty()) {
            expectObject(file, value.line(), parsed.binding->targetObject);
        }
        return std::move(*parsed.binding);
    }

    // Reads the keys of one animated property, the value of each through `readValue`, so that the
    // checks of form and order are the same for vectors, colours, sprites and flags.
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
            // Equal times are allowed, which lets a value jump: keys at 0, 0.5 and 0.5 pass, but
            // 0.4 after 0.5 fails.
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

    // Builds one state, either for the scene's library or for a single animator. It is returned as
    // shared and const because the animators of many loaded objects may hold it at once.
    std::shared_ptr<const AnimationState>
    readState(const std::string& file, const std::string& name, const Json& value) const {
        if (!value.isObject()) {
            fail(file, value.line(), "animation state \"" + name + "\" must be an object");
        }
        auto state = std::make_shared<AnimationState>();
        state->name = name;
        for (const auto& [key, item] : value.asObject()) {
            // Caught member by member, so that the message can say which one had a value of the
            // wrong kind. The SceneErrors thrown inside already carry their place and go through.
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
                    state->sprite = readTrack<std::string>(
                        file, item, [&](const Json& v) { return readSprite(file, v); });
                } else if (key == "active") {
                    state->active =
                        readTrack<bool>(file, item, [&](const Json& v) { return v.asBool(); });
                } else if (key == "events") {
                    for (const Json& event : item.asArray()) {
                        if (!event.isArray() || event.asArray().size() != 2) {
                            fail(file, event.line(), "an event is [time, \"Class.Operation\"]");
                        }
                        Binding binding = readBinding(file, event.asArray()[1]);
                        // An event keeps the class and operation alone: Scene::advanceAnimations()
                        // looks for the first component of that class on the animated object
                        // itself.
                        state->events.push_back({event.asArray()[0].asNumber(),
                                                 std::move(binding.className),
                                                 std::move(binding.operation)});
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

    // Checks a value against its field's kind here, where file and line are known; an
    // object reference is kept by name, to be bound once every object of the scene exists.
    void readField(const std::string& file, const ClassInfo& info, const std::string& name,
                   const Json& value, ComponentDescription& component) {
        const FieldInfo* field = info.field(name);
        if (field == nullptr) {
            fail(file, value.line(), "class " + info.name + " has no field \"" + name + "\"");
        }
        // The values read here are dropped; the calls are made because they throw JsonError on a
        // value of the wrong kind, which readObject() turns into a SceneError. The JSON value
        // itself is kept, and the builder hands it to the field's assigner at each load.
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
            readSprite(file, value);
            break;
        case FieldKind::SpriteList:
            for (const Json& sprite : value.asArray()) {
                readSprite(file, sprite);
            }
            break;
        case FieldKind::ObjectRef:
            expectObject(file, value.line(), value.asString());
            component.references.push_back({field, value.asString()});
            // Returns before the value is stored below: a reference goes to the builder's binding
            // pass, not to the assigner for plain values.
            return;
        }
        component.values.push_back({field, value});
    }

    // The object-reference fields the entry leaves out, for a class that binds them to
    // the object named as the field.
    void bindLeftOutFieldsBySameName(const std::string& file, int line,
                                     ComponentDescription& component) {
        for (const FieldInfo& field : component.info->fields) {
            // Fields are compared by address, so the references must point into this same class's
            // `fields`. The description keeps those pointers, and the class info has to outlive
            // it.
            bool given = std::any_of(
                component.references.begin(), component.references.end(),
                [&](const FieldReference& reference) { return reference.field == &field; });
            if (field.kind != FieldKind::ObjectRef || given) {
                continue;
            }
            // A class with a reference field "door" that the entry does not mention is bound to
            // the object named "door".
            component.references.push_back({&field, field.name});
            // Not done through expectObject(), because the name appears nowhere in the file and
            // its plain message would puzzle whoever wrote the scene.
            targets_.push_back({file, line, field.name,
                                "class " + component.info->name + " binds its field \"" +
                                    field.name + "\" to the object of that name, and there is " +
                                    "no object named \"" + field.name +
                                    "\" in this scene (name one in the component's \"fields\")"});
        }
    }

    // Reads one member of an object entry into its description ("name" is read before the
    // others); false for a member an object cannot have.
    bool readMember(const std::string& file, const std::string& key, const Json& value,
                    ObjectDescription& object) {
        if (key == "tag") {
            object.tag = value.asString();
        } else if (key == "active") {
            object.active = value.asBool();
        } else if (key == "position") {
            object.position = readVec2(file, value);
        } else if (key == "scale") {
            object.scale = readVec2(file, value);
        } else if (key == "size") {
            object.size = readVec2(file, value);
        } else if (key == "color") {
            object.color = readColor(file, value);
        } else if (key == "order") {
            object.drawOrder = value.asInt();
        } else if (key == "sprite") {
            object.sprite = readSprite(file, value);
        } else if (key == "text") {
            object.text = readText(file, value);
        } else if (key == "button") {
            object.button = readButton(file, value);
        } else if (key == "trigger") {
            readTrigger(file, value, object);
        } else if (key == "animator") {
            readAnimator(file, value, object);
        } else if (key == "audio") {
            object.audio = readAudio(file, value);
        } else if (key == "components") {
            object.components = readComponents(file, value);
        } else if (key == "children") {
            // Goes back through readEntries(), so children may nest and may be includes
            // themselves.
            readEntries(file, value, object.children);
        } else {
            // readObject() has taken the name already, so it counts as known here; any other key
            // left over is an unknown member.
            return key == "name";
        }
        return true;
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
        // Set before the other members are read, whatever their order in the file, so that their
        // faults can name the object.
        object.name = name->asString();
        // Two objects may share a name: the set keeps it once, and a reference to it binds to the
        // first one made.
        names_.insert(object.name);
        try {
            for (const auto& [key, value] : item.asObject()) {
                if (!readMember(file, key, value, object)) {
                    fail(file, value.line(),
                         "unknown member \"" + key + "\" of object \"" + object.name + "\"");
                }
            }
        } catch (const JsonError& error) {
            // Wrong kinds met in the object's fields, text, button or other members end up here,
            // where the file and the object's name are known. A child's faults are caught in the
            // child's own call first.
            fail(file, error.line, "object \"" + object.name + "\": " + error.what());
        }
        return object;
    }

    Text readText(const std::string& file, const Json& value) const {
        Text text;
        // A plain string is short for a text with that value and the defaults for the rest.
        if (value.isString()) {
            text.value = value.asString();
            return text;
        }
        for (const auto& [key, part] : value.asObject()) {
            if (key == "value") {
                text.value = part.asString();
            } else if (key == "size") {
                text.size = part.asNumber();
            } else if (key == "align") {
                const std::string& align = part.asString();
                if (align == "left") {
                    text.align = TextAlign::Left;
                } else if (align == "center") {
                    text.align = TextAlign::Center;
                } else if (align == "right") {
                    text.align = TextAlign::Right;
                } else {
                    fail(file, part.line(), "align is left, center or right");
                }
            } else if (key == "color") {
                text.color = readColor(file, part);
            } else if (key == "width") {
                text.width = part.asNumber();
                if (text.width < 0) {
                    fail(file, part.line(), "a text's width is 0 or more");
                }
            } else if (key == "spare") {
                text.spare = part.asBool();
            } else {
                fail(file, part.line(), "unknown member \"" + key + "\" of a text");
            }
        }
        return text;
    }

    Button readButton(const std::string& file, const Json& value) const {
        Button button;
        for (const auto& [key, part] : value.asObject()) {
            if (key == "interactable") {
                button.interactable = part.asBool();
            } else if (key == "takesFocus") {
                button.takesFocus = part.asBool();
            } else if (key == "onClick") {
                for (const Json& binding : part.asArray()) {
                    // The bindings keep the order of the array.
                    button.onClick.push_back(readBinding(file, binding));
                }
            } else {
                fail(file, part.line(), "unknown member \"" + key + "\" of a button");
            }
        }
        return button;
    }

    // true: the object's own area; false: none; or an object with a size and an offset.
    void readTrigger(const std::string& file, const Json& value, ObjectDescription& object) const {
        // With true the size stays unset, and the builder puts in the object's own size at load.
        // With false the trigger itself stays unset and the object gets none.
        if (value.isBool()) {
            if (value.asBool()) {
                object.trigger = TriggerDescription{};
            }
            return;
        }
        // Either part may be left out: {"offset": [0, 1]} moves an area of the object's own size,
        // since the size is still unset.
        TriggerDescription trigger;
        for (const auto& [part, area] : value.asObject()) {
            if (part != "size" && part != "offset") {
                fail(file, area.line(), "unknown member \"" + part + "\" of a trigger");
            }
            Vec2 measure = readVec2(file, area);
            if (part == "size") {
                trigger.size = measure;
            } else {
                trigger.offset = measure;
            }
        }
        object.trigger = trigger;
    }

    AudioSource readAudio(const std::string& file, const Json& value) const {
        AudioSource source;
        for (const auto& [key, part] : value.asObject()) {
            if (key == "clip") {
                // As with sprites, an empty name is allowed and other names must be in the
                // catalogue.
                if (!part.asString().empty() && content_.clips.count(part.asString()) == 0) {
                    fail(file, part.line(), "unknown sound clip \"" + part.asString() + "\"");
                }
                source.clip = AudioClip{part.asString()};
            } else if (key == "loop") {
                source.loop = part.asBool();
            } else if (key == "volume") {
                source.volume = part.asNumber();
            } else {
                fail(file, part.line(), "unknown member \"" + key + "\" of an audio source");
            }
        }
        return source;
    }

    std::vector<ComponentDescription> readComponents(const std::string& file, const Json& value) {
        std::vector<ComponentDescription> components;
        for (const Json& entry : value.asArray()) {
            // "Door" alone means the same as {"class": "Door"} with no fields.
            const Json* className = entry.isString() ? &entry : entry.find("class");
            if (className == nullptr || !className->isString()) {
                fail(file, entry.line(),
                     "a component is \"Class\" or {\"class\": ..., \"fields\": {...}}");
            }
            // The class is looked up before the members are walked, so "fields" may stand before
            // "class" in the entry.
            const ClassInfo* info = Registry::instance().find(className->asString());
            if (info == nullptr) {
                fail(file, className->line(),
                     "unknown component class \"" + className->asString() + "\"");
            }
            ComponentDescription component{info, {}, {}};
            if (!entry.isString()) {
                for (const auto& [key, part] : entry.asObject()) {
                    if (key == "class") {
                        continue;
                    }
                    if (key != "fields") {
                        fail(file, part.line(), "unknown member \"" + key + "\" of a component");
                    }
                    for (const auto& [field, fieldValue] : part.asObject()) {
                        readField(file, *info, field, fieldValue, component);
                    }
                }
            }
            // Has to follow the reading of the given fields: before it, each reference would seem
            // left out and be bound a second time.
            if (info->objectFieldsDefaultToSameName) {
                bindLeftOutFieldsBySameName(file, entry.line(), component);
            }
            components.push_back(std::move(component));
        }
        return components;
    }

    void readAnimator(const std::string& file, const Json& value, ObjectDescription& object) const {
        Animator animator;
        for (const auto& [key, part] : value.asObject()) {
            if (key == "speed") {
                animator.speed = part.asNumber();
            } else if (key == "play") {
                object.firstState = part.asString();
            } else if (key == "states") {
                for (const auto& [stateName, state] : part.asObject()) {
                    if (state.isString()) {
                        // Finds only animations read so far: those of this file, of the files that
                        // include it, and of includes already expanded earlier in the scene.
                        auto found = library_.find(state.asString());
                        if (found == library_.end()) {
                            fail(file, state.line(),
                                 "no animation named \"" + state.asString() + "\"");
                        }
                        // The state plays under the name the object gives it.
                        auto renamed = std::make_shared<AnimationState>(*found->second);
                        // Only the copy is renamed. The library's state is shared and may be used
                        // by another object under another name, as with "walk": "heroWalk" here
                        // and "run": "heroWalk" there.
                        renamed->name = stateName;
                        animator.states[stateName] = renamed;
                    } else {
                        animator.states[stateName] = readState(file, stateName, state);
                    }
                }
            } else {
                fail(file, part.line(), "unknown member \"" + key + "\" of an animator");
            }
        }
        // Checked after the loop because "play" may come before "states" in the file. The find()
        // below cannot give null, since firstState is filled from that member alone.
        if (!object.firstState.empty() && animator.states.count(object.firstState) == 0) {
            fail(file, value.find("play")->line(),
                 "the animator has no state \"" + object.firstState + "\" to play");
        }
        object.animator = std::move(animator);
    }

    // A name an object reference or a button target gives, checked once the whole scene
    // is read: it may name any object of the scene, before or after it.
    void expectObject(const std::string& file, int line, const std::string& name) const {
        targets_.push_back({file, line, name, "no object named \"" + name + "\" in this scene"});
    }

    // Goes through the targets in the order they were read, so the fault reported is the first in
    // the scene.
    void checkTargets() const {
        for (const auto& target : targets_) {
            if (names_.count(target.name) == 0) {
                fail(target.file, target.line, target.problem);
            }
        }
    }

    // A name waiting to be checked. It carries its own file and line, as by the time of the check
    // the reading has long left that place.
    struct Target {
        std::string file;
        int line;
        std::string name;
        std::string problem; // said when no object has that name
    };

    fs::path scenesDir_;
    const ContentCatalogue& content_;
    // The named animations of the scene and of its includes together.
    std::map<std::string, std::shared_ptr<const AnimationState>> library_;
    // Mutable because the const functions that read bindings add to it through expectObject().
    mutable std::vector<Target> targets_;
    // The names of the objects read so far, from includes too.
    std::set<std::string, std::less<>> names_;
    int includeDepth_ = 0;
    std::map<std::string, Json> parsedIncludes_;
};

} // namespace

// Looks through the folders once, so that the Readers can check names without touching the disk.
// The names kept are stems: "sprites/door.svg" is known as "door". A file over 4 MiB stops the
// scan.
ContentCatalogue ContentCatalogue::scan(const std::string& contentDir) {
    ContentCatalogue catalogue;
    constexpr std::size_t largestFile = 4 * 1024 * 1024;
    catalogue.sprites = stemsOf(fs::path(contentDir) / "sprites", ".svg", largestFile);
    catalogue.clips = stemsOf(fs::path(contentDir) / "sounds", ".sound", largestFile);
    return catalogue;
}

SceneLibrary SceneLibrary::load(const std::string& contentDir, const ContentCatalogue& content,
                                int scenesNeeded) {
    SceneLibrary library;
    fs::path scenesDir = fs::path(contentDir) / "scenes";
    // The digits before the dash are the scene's number. Six at most keep it within what std::stoi
    // can return.
    static const std::regex sceneFile(R"(^(\d{1,6})-[A-Za-z0-9_-]+\.json$)");
    std::error_code error;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(scenesDir, error)) {
        std::string fileName = entry.path().filename().string();
        // Files with other names are passed over, so fragments meant for including, such as
        // "door.json", can lie in the same folder.
        if (!std::regex_match(fileName, sceneFile)) {
            continue;
        }
        std::error_code statError;
        // Something that is named like a scene but is, say, a folder stops the load instead of
        // being passed over.
        if (!entry.is_regular_file(statError)) {
            throw SceneError(entry.path().string(), 0, "a scene file must be a regular file");
        }
        files.push_back(entry.path());
    }
    if (error || files.empty()) {
        throw SceneError(scenesDir.string(), 0, "no scene files found");
    }
    // The order of a directory listing is not fixed, and sorting makes the same fault come up
    // first each time. It sorts as text, with "10-a.json" before "2-b.json", which does no harm as
    // scenes are kept by index.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        // std::stoi stops at the dash, so "12-cave.json" gives 12. Leading zeros do not count:
        // "03-a.json" and "3-b.json" are both scene 3, and the second is refused.
        int index = std::stoi(path.filename().string());
        if (library.has(index)) {
            throw SceneError(path.string(), 0, "a second file for scene " + std::to_string(index));
        }
        library.add(Reader(scenesDir, content).read(path, index));
    }
    // With 3 scenes needed, 0, 1 and 2 must be there; higher numbers may exist as well and are
    // kept.
    for (int index = 0; index < scenesNeeded; ++index) {
        if (!library.has(index)) {
            throw SceneError((scenesDir / (std::to_string(index) + "-*.json")).string(), 0,
                             "scene " + std::to_string(index) + " is missing");
        }
    }
    return library;
}

// Reads one file outside a library, under whatever name and index the caller gives. Its includes
// are looked for in the folder the file lies in.
SceneDescription SceneLibrary::loadFile(const std::string& path, int index,
                                        const ContentCatalogue& content) {
    fs::path file(path);
    return Reader(file.parent_path(), content).read(file, index);
}

// Reads a scene from text in memory. `name` takes the place of the file in the description and in
// messages, and is never opened; only includes are read from disk, out of `includeDir`.
SceneDescription SceneLibrary::parse(const std::string& text, const std::string& name, int index,
                                     const std::string& includeDir,
                                     const ContentCatalogue& content) {
    return Reader(fs::path(includeDir), content).read(text, name, index);
}

// Replaces a scene already held under the same index; load() asks has() first so that this cannot
// hide a second file.
void SceneLibrary::add(SceneDescription scene) {
    int index = scene.index;
    scenes_[index] = std::move(scene);
}

// Throws std::out_of_range for an index not held. The reference is into the library, so it lasts
// no longer than the scene stored there.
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

} // namespace engine
