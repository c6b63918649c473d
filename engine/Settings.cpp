/*
 * Turns TOML text into the flat "section.key" map held by `Settings` and reads typed values back
 * out of it. A file goes through a size-limited read, the TOML parser and a recursive walk that
 * checks values against the schema when there is one and collects the refused ones as problems.
 * Merging fills a temporary map and moves it over `values_` only after the errors that stop a
 * merge are ruled out, so a failed merge changes nothing. The getters interpret the stored text at
 * each call and use the fallback when it does not read as the type asked for.
 */
#include "engine/Settings.hpp"
#include "engine/OwnFile.hpp"

#include "engine/SettingsCheck.hpp"
#include "engine/SettingsSchema.hpp"

#include <toml++/toml.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Declared ahead because arrayText and valueText call each other: a list may hold further lists.
std::string valueText(const toml::node& node);

// A list becomes its items joined by commas: key lists and clip lists read naturally
// that way, and the flat map stays one text per key.
std::string arrayText(const toml::array& array) {
    std::string text;
    for (const toml::node& item : array) {
        // The comma goes in front of an item once there is text before it, so [1, 2] gives "1,2".
        // Nesting is not kept: [[1, 2], 3] gives "1,2,3".
        if (!text.empty()) {
            text += ',';
        }
        text += valueText(item);
    }
    return text;
}

// value_exact matches the TOML type without converting, so the whole number 1 is never taken for a
// number with a fraction or for a flag, and the order of the tests does not change the result.
std::string valueText(const toml::node& node) {
    if (auto text = node.value_exact<std::string>()) {
        return *text;
    }
    if (auto integer = node.value_exact<std::int64_t>()) {
        return std::to_string(*integer);
    }
    if (auto number = node.value_exact<double>()) {
        return numberText(*number);
    }
    if (auto flag = node.value_exact<bool>()) {
        return *flag ? "true" : "false";
    }
    if (const toml::array* array = node.as_array()) {
        return arrayText(*array);
    }
    std::ostringstream out; // dates and times, in their TOML form
    if (const auto* date = node.as_date()) {
        out << *date;
    } else if (const auto* time = node.as_time()) {
        out << *time;
    } else if (const auto* dateTime = node.as_date_time()) {
        out << *dateTime;
    }
    return out.str();
}

std::string placeOf(const toml::source_region& region, const std::string& sourceName) {
    const toml::source_position at = region.begin;
    return sourceName + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": ";
}

// The two texts stay apart because mergeDefaults returns the fault alone, while mergeText joins
// both with "; ". The position is kept as numbers for sorting.
struct Problem {
    toml::source_position at;
    std::string fault;       // "file:line:column: what is wrong"
    std::string consequence; // what becomes of the value: "it is left out", ...
};

// What flatten hands down unchanged through its recursion. A null schema means that no value is
// checked. It refers to the caller's objects, so it must not outlive the parse call.
struct Reading {
    const SettingsSchema* schema;
    std::vector<Problem>& problems;
    const std::string& sourceName;
    void report(const toml::source_region& where, const std::string& fault,
                const char* consequence) const {
        problems.push_back({where.begin, placeOf(where, sourceName) + fault, consequence});
    }
};

// Walks nested tables and joins their names with dots: width = 800 under [window] becomes
// "window.width" with the text "800".
void flatten(const toml::table& table, const std::string& prefix,
             std::map<std::string, std::string>& into, const Reading& reading) {
    for (const auto& [key, node] : table) {
        std::string name =
            prefix.empty() ? std::string(key.str()) : prefix + "." + std::string(key.str());
        const SettingRule* rule = reading.schema ? reading.schema->find(name) : nullptr;
        // A table is entered only when no rule bears its name; with a rule it goes on to misfit
        // like any other value. An unknown section is reported once and skipped whole, so its keys
        // add no reports of their own.
        if (const toml::table* inner = node.as_table(); inner != nullptr && rule == nullptr) {
            if (reading.schema && !reading.schema->knowsSection(name)) {
                reading.report(node.source(), "unknown setting section [" + name + "]",
                               "it is left out");
                continue;
            }
            flatten(*inner, name, into, reading);
            continue;
        }
        if (reading.schema) {
            if (rule == nullptr) {
                // This report points at the key, since the name is what is wrong; a misfit below
                // points at the value.
                reading.report(key.source(), "unknown setting " + name, "it is left out");
                continue;
            }
            if (auto fault = misfit(*rule, node)) {
                reading.report(node.source(), *fault, "the default is kept");
                continue;
            }
        }
        into[name] = valueText(node);
    }
}

// Parses the text into flat values; each value the schema refuses is left out and put in
// `problems`, in the order of the file. Returns the error when the text is not TOML.
std::optional<std::string> parse(const std::string& text, const std::string& sourceName,
                                 const SettingsSchema* schema,
                                 std::map<std::string, std::string>& values,
                                 std::vector<Problem>& problems) {
    try {
        // A syntax error throws here, before flatten has run, so `values` and `problems` are then
        // still as the caller passed them.
        toml::table table = toml::parse(text, sourceName);
        flatten(table, "", values, Reading{schema, problems, sourceName});
    } catch (const toml::parse_error& error) {
        const toml::source_position where = error.source().begin;
        return sourceName + ":" + std::to_string(where.line) + ":" + std::to_string(where.column) +
               ": " + std::string(error.description());
    }
    // Tables come back sorted by key: put the reports back in the order of the file.
    std::stable_sort(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) {
        return a.at.line != b.at.line ? a.at.line < b.at.line : a.at.column < b.at.column;
    });
    return std::nullopt;
}

// A folder, a device or an endless pipe in the settings' place is not read at all.
std::optional<std::string> readSettingsFile(const std::string& path, std::string& text) {
    constexpr std::size_t mostBytes = 1024 * 1024;
    OwnFileRead file = readOwnFile(path, mostBytes);
    switch (file.outcome) {
    case OwnFileRead::Outcome::read:
        text = std::move(file.text);
        return std::nullopt;
    case OwnFileRead::Outcome::absent:
        return path + ": cannot be read";
    // Leaves the switch for the message below, which includes the reason readOwnFile gave.
    case OwnFileRead::Outcome::refused:
        break;
    }
    return path + ": " + file.problem + ", not read as settings";
}

} // namespace

std::optional<std::string> Settings::mergeFile(const std::string& path,
                                               const SettingsSchema* schema,
                                               std::vector<std::string>* problems) {
    std::string text;
    if (auto error = readSettingsFile(path, text)) {
        return error;
    }
    return mergeText(text, path, schema, problems);
}

std::optional<std::string> Settings::mergeDefaults(const std::string& path,
                                                   const SettingsSchema& schema) {
    std::string text;
    if (auto error = readSettingsFile(path, text)) {
        return error;
    }
    std::map<std::string, std::string> parsed;
    std::vector<Problem> found;
    if (auto error = parse(text, path, &schema, parsed, found)) {
        return error;
    }
    // parse has sorted the problems, so the front one is the earliest in the file. One misfit is
    // enough to refuse the whole file.
    if (!found.empty()) {
        return found.front().fault;
    }
    for (auto& [key, value] : parsed) {
        values_[key] = std::move(value);
    }
    return std::nullopt;
}

std::optional<std::string> Settings::mergeText(const std::string& text,
                                               const std::string& sourceName,
                                               const SettingsSchema* schema,
                                               std::vector<std::string>* problems) {
    std::map<std::string, std::string> parsed;
    std::vector<Problem> found;
    if (auto error = parse(text, sourceName, schema, parsed, found)) {
        return error;
    }
    // Unlike mergeDefaults, this merges the values that fit even when others were refused. Keys
    // the text does not mention keep their current values.
    for (auto& [key, value] : parsed) {
        values_[key] = std::move(value);
    }
    if (problems != nullptr) {
        for (Problem& problem : found) {
            problems->push_back(problem.fault + "; " + problem.consequence);
        }
    }
    return std::nullopt;
}

// A key stored with an empty text returns that text; the fallback is for missing keys only.
std::string Settings::get(const std::string& key, const std::string& fallback) const {
    auto found = values_.find(key);
    return found == values_.end() ? fallback : found->second;
}

double Settings::getNumber(const std::string& key, double fallback) const {
    auto found = values_.find(key);
    if (found == values_.end()) {
        return fallback;
    }
    const std::string& text = found->second;
    double value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "12" gives 12, while "12px" stops at the "p" and
    // gives the fallback, as does an empty text.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return fallback;
    }
    return value;
}

// Accepts exactly the two words valueText writes for a flag; any other text, such as "1" or
// "True", gives the fallback.
bool Settings::getBool(const std::string& key, bool fallback) const {
    auto found = values_.find(key);
    if (found == values_.end()) {
        return fallback;
    }
    if (found->second == "true") {
        return true;
    }
    if (found->second == "false") {
        return false;
    }
    return fallback;
}

} // namespace engine
