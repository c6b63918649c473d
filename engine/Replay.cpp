/*
 * Turns a recorded run into one JSON document and back. Writing packs the key mask of each frame
 * into a run-length text, adds a CRC-32 of that text, and stores the start state with its doubles
 * in a form that loses no bits. Reading goes the other way and distrusts its input: size, kind and
 * format are settled first, then the start, the frame count, the key log and the events, and a
 * ReplayError naming the part is thrown at the first thing that does not hold. The small helpers
 * come in pairs, one for each direction, so a change to how a value is written needs the same
 * change where it is read.
 */
#include "engine/Replay.hpp"

#include <array>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

constexpr std::string_view replayKind = "hoverboard-replay";

// Masks 0 to 25 become 'a' to 'z' and 26 to 31 become 'A' to 'F', so mask 27 is 'B'. A mask above
// 31 would give a character that letterMask refuses.
char maskLetter(KeyMask mask) {
    return mask < 26 ? static_cast<char>('a' + mask) : static_cast<char>('A' + (mask - 26));
}

// The inverse of maskLetter; -1 stands for a character that is no mask, digits included, and
// decodeKeyRuns turns it into an error.
int letterMask(char letter) {
    if (letter >= 'a' && letter <= 'z') {
        return letter - 'a';
    }
    if (letter >= 'A' && letter <= 'F') {
        return letter - 'A' + 26;
    }
    return -1;
}

// Doubles are kept exactly, as hexadecimal floating point: a clock one bit off is
// another run.
std::string exactText(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%a", value);
    return buffer;
}

// Reads back what exactText wrote. The value must come as text: a plain JSON number here is
// refused.
double exactValue(const Json& json, const char* what) {
    if (!json.isString()) {
        throw ReplayError(std::string(what) + " is not an exact number");
    }
    const std::string& text = json.asString();
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so anything but the terminator at `end`
    // means trailing junk. Empty text needs its own test, since there `end` is already at the
    // terminator and the value would pass as 0. The last test is true for NaN alone.
    if (text.empty() || *end != '\0' || value != value) {
        throw ReplayError(std::string(what) + " is not an exact number");
    }
    return value;
}

// For 64-bit counts kept as decimal text, because a double holds whole numbers exactly only up to
// 2^53.
std::uint64_t wholeFromText(const Json& json, const char* what) {
    if (!json.isString()) {
        throw ReplayError(std::string(what) + " is not a whole number");
    }
    const std::string& text = json.asString();
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes no leading space or sign for an unsigned value and reports one too large as
    // an error; the `end` test refuses text with something after the digits, such as "12x".
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw ReplayError(std::string(what) + " is not a whole number");
    }
    return value;
}

// Looks up a part that must be there, naming it in the error when it is not. The reference points
// into `object`, so it is good only while that document lives.
const Json& member(const Json& object, std::string_view key, const char* where) {
    const Json* found = object.find(key);
    if (found == nullptr) {
        throw ReplayError(std::string(where) + " has no \"" + std::string(key) + "\"");
    }
    return *found;
}

// `most` is itself allowed. The round trip through long drops a fraction, so 2.5 comes back as 2,
// differs and is refused.
long wholeNumber(const Json& json, const char* what, double most) {
    if (!json.isNumber() ||
        json.asNumber() != static_cast<double>(static_cast<long>(json.asNumber())) ||
        json.asNumber() < 0 || json.asNumber() > most) {
        throw ReplayError(std::string(what) + " is not a whole number from 0 to " +
                          std::to_string(static_cast<long>(most)));
    }
    return static_cast<long>(json.asNumber());
}

// Each kind of static gets a JSON shape of its own, so that staticFrom can tell them apart: unset
// is null, an int a number, a string a string. A double's exact text would look like a string
// static, hence the object with the one key "real" around it.
Json staticJson(const StaticValue& value) {
    if (const int* whole = std::get_if<int>(&value)) {
        return Json(*whole);
    }
    if (const double* real = std::get_if<double>(&value)) {
        return Json(Json::Object{{"real", Json(exactText(*real))}});
    }
    if (const std::string* text = std::get_if<std::string>(&value)) {
        return Json(*text);
    }
    return Json();
}

// The kind chosen here matters later: a static's write function in the registry refuses a value of
// another kind. A plain number is therefore taken as an int and one with a fraction is an error,
// not a double.
StaticValue staticFrom(const Json& json, const std::string& name) {
    if (json.isNull()) {
        return {};
    }
    if (json.isString()) {
        return json.asString();
    }
    if (json.isNumber()) {
        double number = json.asNumber();
        if (number != static_cast<double>(static_cast<int>(number))) {
            throw ReplayError("the static " + name + " is not a whole number");
        }
        return static_cast<int>(number);
    }
    if (json.isObject() && json.find("real") != nullptr) {
        return exactValue(*json.find("real"), "a static");
    }
    throw ReplayError("the static " + name + " has a value of no kind a static has");
}

} // namespace

// Each run of equal masks becomes its letter followed by its length, which is left out for a run
// of one: masks 0, 0, 0, 1 give "a3b". No keys give an empty text.
std::string encodeKeyRuns(const std::vector<KeyMask>& keys) {
    std::string out;
    std::size_t i = 0;
    while (i < keys.size()) {
        std::size_t length = 1;
        while (i + length < keys.size() && keys[i + length] == keys[i]) {
            ++length;
        }
        out += maskLetter(keys[i]);
        if (length > 1) {
            out += std::to_string(length);
        }
        i += length;
    }
    return out;
}

// Expands what encodeKeyRuns packed, "a3b" to 0, 0, 0, 1, and throws rather than return more than
// `mostFrames` masks.
std::vector<KeyMask> decodeKeyRuns(std::string_view text, std::size_t mostFrames) {
    std::vector<KeyMask> keys;
    std::size_t i = 0;
    while (i < text.size()) {
        int mask = letterMask(text[i]);
        if (mask < 0) {
            throw ReplayError("the key log has '" + std::string(1, text[i]) + "' at " +
                              std::to_string(i));
        }
        ++i;
        std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
        }
        std::size_t length = 1;
        if (i > start) {
            // Nine digits reach at most 999999999, which fits an unsigned long, so the stoul below
            // cannot overflow.
            if (i - start > 9) {
                throw ReplayError("the key log has a run too long to be played");
            }
            length = std::stoul(std::string(text.substr(start, i - start)));
            // The encoder writes no length below 2, so "a0" and "a1" cannot come from it.
            if (length < 2) {
                throw ReplayError("the key log has a run of " + std::to_string(length));
            }
        }
        // Tested before the insert: a few characters can ask for hundreds of millions of frames,
        // and the memory must not be taken first.
        if (keys.size() + length > mostFrames) {
            throw ReplayError("the key log is longer than " + std::to_string(mostFrames) +
                              " frames");
        }
        keys.insert(keys.end(), length, static_cast<KeyMask>(mask));
    }
    return keys;
}

// The common reflected CRC-32, as zlib and PNG use it; "123456789" gives cbf43926. Saved replays
// carry its result, so a change here would make read refuse them.
std::uint32_t crc32(std::string_view bytes) {
    // Built once, at the first call: entry n is what eight single-bit steps make of the byte n,
    // which lets the loop below take a byte at a time.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char byte : bytes) {
        crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

// True when the run is not marked rigged and its events are all presses; one call or load is
// enough to make it false. A run with no events counts as played by the controls.
bool Replay::playedByControls() const {
    if (rigged) {
        return false;
    }
    for (const ReplayEvent& event : events) {
        if (event.kind != ReplayEvent::Kind::press) {
            return false;
        }
    }
    return true;
}

// The keys and shapes written here are the ones read looks for, so the two must change together.
std::string Replay::write() const {
    Json::Object statics;
    for (const auto& [name, value] : start.statics) {
        statics.emplace_back(name, staticJson(value));
    }
    Json::Object storeValues;
    for (const auto& [key, value] : start.store) {
        if (const std::int32_t* whole = std::get_if<std::int32_t>(&value)) {
            storeValues.emplace_back(key, Json(static_cast<int>(*whole)));
        } else {
            storeValues.emplace_back(key, Json(std::get<std::string>(value)));
        }
    }
    Json::Array eventList;
    for (const ReplayEvent& event : events) {
        const char* kind = event.kind == ReplayEvent::Kind::press  ? "press"
                           : event.kind == ReplayEvent::Kind::call ? "call"
                                                                   : "load";
        // A row's length depends on its kind: a press is [frame, "press", object index, name], a
        // call [frame, "call", name] and a load [frame, "load", scene]. read checks for just these
        // lengths.
        Json::Array row{Json(static_cast<std::int64_t>(event.frame)), Json(kind)};
        if (event.kind == ReplayEvent::Kind::load) {
            row.emplace_back(event.objectIndex);
        } else {
            if (event.kind == ReplayEvent::Kind::press) {
                row.emplace_back(event.objectIndex);
            }
            row.emplace_back(event.name);
        }
        eventList.emplace_back(std::move(row));
    }
    // Encoded once and used for both the checksum and the "keys" entry, so the two cannot
    // disagree.
    std::string keyText = encodeKeyRuns(keys);
    char checksum[16];
    // Padded to eight digits, because read makes the same text again and compares the two as
    // strings.
    std::snprintf(checksum, sizeof checksum, "%08x", static_cast<unsigned>(crc32(keyText)));
    Json document(Json::Object{
        {"kind", Json(std::string(replayKind))},
        {"format", Json(format)},
        {"game", Json(gameVersion)},
        {"content", Json(contentHash)},
        {"start", Json(Json::Object{{"scene", Json(start.scene)},
                                    {"seed", Json(std::to_string(start.seed))},
                                    {"draws", Json(std::to_string(start.wordsDrawn))},
                                    {"frame", Json(static_cast<std::int64_t>(start.clock.frame))},
                                    {"gameTime", Json(exactText(start.clock.gameTime))},
                                    {"timeScale", Json(exactText(start.clock.timeScale))},
                                    {"physicsDebt", Json(exactText(start.clock.physicsDebt))},
                                    {"statics", Json(std::move(statics))},
                                    {"store", Json(std::move(storeValues))}})},
        {"frames", Json(static_cast<std::int64_t>(frames()))},
        {"keys", Json(keyText)},
        {"keysCheck", Json(std::string(checksum))},
        {"events", Json(std::move(eventList))},
        {"rigged", Json(rigged)},
        {"outcome", outcome}});
    return document.dump() + "\n";
}

// `mostFrames` is the longest run the caller will take. The replay is returned only once
// everything has passed, so a caller gets no half-read one.
Replay Replay::read(std::string_view text, long mostFrames) {
    // Before the parse, so that an oversized text costs no work.
    if (text.size() > largestReplayBytes) {
        throw ReplayError("the replay is " + std::to_string(text.size()) +
                          " bytes, over the bound of " + std::to_string(largestReplayBytes));
    }
    Json document;
    // A parse error is turned into a ReplayError, so that callers need not know of the JSON
    // reader's own.
    try {
        document = Json::parse(text);
    } catch (const JsonError& error) {
        throw ReplayError(std::string("the replay is damaged or cut short: ") + error.what() +
                          " (line " + std::to_string(error.line) + ")");
    }
    if (!document.isObject()) {
        throw ReplayError("the replay is not a JSON object");
    }
    // Looked up with find and not member, so that a JSON object of some other sort gets the plain
    // "not a replay" message instead of one about a lacking key.
    const Json* kind = document.find("kind");
    if (kind == nullptr || !kind->isString() || kind->asString() != replayKind) {
        throw ReplayError("this is not a replay of the game");
    }
    Replay replay;
    replay.format =
        static_cast<int>(wholeNumber(member(document, "format", "the replay"), "the format", 1e6));
    // The format is judged before the other parts are looked at: a newer format may lay them out
    // differently, and the player should hear that it is newer, not that something is missing.
    if (replay.format > replayFormatVersion) {
        throw ReplayError("the replay has format " + std::to_string(replay.format) +
                          ", newer than this game reads (" + std::to_string(replayFormatVersion) +
                          ")");
    }
    if (replay.format < 1) {
        throw ReplayError("the replay has no format this game knows");
    }
    const Json& game = member(document, "game", "the replay");
    const Json& content = member(document, "content", "the replay");
    if (!game.isString() || !content.isString()) {
        throw ReplayError("the replay's game version or content hash is not text");
    }
    replay.gameVersion = game.asString();
    replay.contentHash = content.asString();

    const Json& start = member(document, "start", "the replay");
    // member looks inside its first argument, so `start` has to be known to be an object before
    // the lookups below.
    if (!start.isObject()) {
        throw ReplayError("the replay's start is not an object");
    }
    replay.start.scene =
        static_cast<int>(wholeNumber(member(start, "scene", "the start"), "the start scene", 1000));
    replay.start.seed = wholeFromText(member(start, "seed", "the start"), "the seed");
    replay.start.wordsDrawn = wholeFromText(member(start, "draws", "the start"), "the draws");
    if (replay.start.wordsDrawn > 1'000'000'000ULL) {
        throw ReplayError("the start has more draws before it than a run makes");
    }
    replay.start.clock.frame =
        wholeNumber(member(start, "frame", "the start"), "the start frame", 1e15);
    replay.start.clock.gameTime = exactValue(member(start, "gameTime", "the start"), "gameTime");
    replay.start.clock.timeScale = exactValue(member(start, "timeScale", "the start"), "timeScale");
    replay.start.clock.physicsDebt =
        exactValue(member(start, "physicsDebt", "the start"), "physicsDebt");
    const Json& statics = member(start, "statics", "the start");
    const Json& storeValues = member(start, "store", "the start");
    if (!statics.isObject() || !storeValues.isObject()) {
        throw ReplayError("the start's statics or store is not an object");
    }
    for (const auto& [name, value] : statics.asObject()) {
        replay.start.statics[name] = staticFrom(value, name);
    }
    for (const auto& [key, value] : storeValues.asObject()) {
        if (value.isString()) {
            // Store values are text or 32-bit whole numbers, the two kinds write puts out; here,
            // unlike in the statics, there is no form for a real number.
            replay.start.store[key] = value.asString();
        } else if (value.isNumber() &&
                   value.asNumber() ==
                       static_cast<double>(static_cast<std::int32_t>(value.asNumber()))) {
            replay.start.store[key] = static_cast<std::int32_t>(value.asNumber());
        } else {
            throw ReplayError("the stored value " + key + " is neither text nor a whole number");
        }
    }

    const long frames = wholeNumber(member(document, "frames", "the replay"), "frames", 1e15);
    // Refused on the stated count alone, before the key log is expanded, and with an exception of
    // its own that carries both counts.
    if (frames > mostFrames) {
        throw ReplayTooLong(frames, mostFrames);
    }
    const Json& keys = member(document, "keys", "the replay");
    const Json& keysCheck = member(document, "keysCheck", "the replay");
    if (!keys.isString() || !keysCheck.isString()) {
        throw ReplayError("the replay's key log is not text");
    }
    char checksum[16];
    std::snprintf(checksum, sizeof checksum, "%08x", static_cast<unsigned>(crc32(keys.asString())));
    // Checked on the packed text before decoding, so that a changed letter or digit is reported as
    // damage and not played as other keys.
    if (keysCheck.asString() != checksum) {
        throw ReplayError("the replay is damaged: its key log does not match its check");
    }
    // The stated count is also the decoder's bound: a log that is longer throws in there, and one
    // that is shorter is caught by the comparison below.
    replay.keys = decodeKeyRuns(keys.asString(), static_cast<std::size_t>(frames));
    if (replay.frames() != frames) {
        throw ReplayError("the replay is cut short: " + std::to_string(replay.frames()) +
                          " frames of keys for " + std::to_string(frames));
    }
    const Json& events = member(document, "events", "the replay");
    if (!events.isArray()) {
        throw ReplayError("the replay's events are not a list");
    }
    // Event frames may repeat but not go back: 5, 5, 9 passes and 5, 9, 8 does not.
    long previous = 0;
    for (const Json& row : events.asArray()) {
        // At least three parts makes parts[0] to parts[2] present for the code below; parts[3] is
        // touched only after a test that there are four.
        if (!row.isArray() || row.asArray().size() < 3 || row.asArray().size() > 4) {
            throw ReplayError("an event of the replay is not a list of its parts");
        }
        const Json::Array& parts = row.asArray();
        ReplayEvent event;
        // The frame may equal `frames`, one past the last index of the key log: with 100 frames,
        // an event at 100 is accepted.
        event.frame = wholeNumber(parts[0], "an event's frame", static_cast<double>(frames));
        if (event.frame < previous) {
            throw ReplayError("the replay's events are out of order");
        }
        previous = event.frame;
        if (!parts[1].isString()) {
            throw ReplayError("an event of the replay has no kind");
        }
        // Kind, length and the type of the name are tested together, so a known kind with the
        // wrong parts falls through to the error at the end.
        if (parts[1].asString() == "press" && parts.size() == 4 && parts[3].isString()) {
            event.kind = ReplayEvent::Kind::press;
            event.objectIndex =
                static_cast<int>(wholeNumber(parts[2], "a pressed object's number", 1e6));
            event.name = parts[3].asString();
        } else if (parts[1].asString() == "call" && parts.size() == 3 && parts[2].isString()) {
            event.kind = ReplayEvent::Kind::call;
            event.name = parts[2].asString();
        } else if (parts[1].asString() == "load" && parts.size() == 3) {
            event.kind = ReplayEvent::Kind::load;
            event.objectIndex = static_cast<int>(wholeNumber(parts[2], "a loaded scene", 1000));
        } else {
            throw ReplayError("an event of the replay is neither a press, a call nor a load");
        }
        replay.events.push_back(std::move(event));
    }
    const Json& rigged = member(document, "rigged", "the replay");
    if (!rigged.isBool()) {
        throw ReplayError("the replay's rigged mark is not true or false");
    }
    replay.rigged = rigged.asBool();
    // Taken over as it stands: what the outcome holds is not looked at here beyond its being an
    // object.
    replay.outcome = member(document, "outcome", "the replay");
    if (!replay.outcome.isObject()) {
        throw ReplayError("the replay's outcome is not an object");
    }
    return replay;
}

Replay Replay::readFile(const std::string& path, long mostFrames) {
    // Binary, so that no line-end translation changes the bytes or their count.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw ReplayError("cannot open " + path);
    }
    std::string text;
    char buffer[65536];
    // The last read usually comes up short and fails, yet gcount still tells of the bytes it got,
    // so they are kept. A file of 70000 bytes arrives as 65536, then 4464, then 0, which ends the
    // loop.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(file.gcount()));
        // Tested as the text grows, so a huge file is given up at most one buffer past the bound
        // instead of being loaded whole. read tests the size again for callers that bring their
        // own text.
        if (text.size() > largestReplayBytes) {
            throw ReplayError(path + " is over the bound of " + std::to_string(largestReplayBytes) +
                              " bytes for a replay");
        }
    }
    return read(text, mostFrames);
}

} // namespace engine
