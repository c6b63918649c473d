/*
 * Fills the "${Name}" placeholders of a parsed document with the values an include gives. `read`
 * checks and stores those values; `substitute` then runs one Substitution over the tree, which
 * edits strings and member names in place and marks each value it uses, so that a value left
 * unmarked can be reported afterwards. `check` makes the same walk without editing. Errors are
 * thrown as SceneError and stop at the first fault: placeholder faults name the included file,
 * faults in the values name the including one.
 */
#include "engine/IncludeParameters.hpp"

#include "engine/SceneLoader.hpp"

#include <algorithm>
#include <string_view>

namespace engine {

namespace {

// The first character cannot be a digit: "Level2" and "_x" pass, "2Level" and the empty string do
// not.
bool isName(std::string_view text) {
    auto letter = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return !text.empty() && letter(text.front()) &&
           std::all_of(text.begin(), text.end(), [&](char c) { return letter(c) || digit(c); });
}

// One walk over a document: the values in use are marked as they are found.
class Substitution {
  public:
    // Points into the parameter list rather than copying it, so that list must outlive the walk
    // and not change during it.
    struct Value {
        const std::string* name;
        const Json* value;
        bool used = false;
    };

    Substitution(std::vector<Value> values, const std::string& file, std::string noValueHint)
        : values_(std::move(values)), file_(file), noValueHint_(std::move(noValueHint)) {}

    // What is put in is not walked again, so a value that itself holds "${" arrives as it stands
    // and cannot set off further replacement.
    void walk(Json& value) {
        if (value.isString()) {
            replaceString(value);
        } else if (value.isArray()) {
            for (Json& item : value.asArray()) {
                walk(item);
            }
        } else if (value.isObject()) {
            Json::Object& members = value.asObject();
            bool renamed = false;
            for (auto& [key, member] : members) {
                if (key.find("${") != std::string::npos) {
                    key = text(key, member.line());
                    renamed = true;
                }
                walk(member);
            }
            if (renamed) {
                // The parser refuses repeated names before placeholders are filled, so only a
                // renamed member can bring in a new clash.
                checkDistinct(members);
            }
        }
    }

    // Without values nothing changes: a placeholder is only looked for, and is a fault.
    void inspect(const Json& value) {
        if (value.isString()) {
            if (value.asString().find("${") != std::string::npos) {
                // The text is dropped: the call is made for its errors. With no values it cannot
                // return here, since an unclosed placeholder, a bad name and a missing value all
                // throw.
                text(value.asString(), value.line());
            }
        } else if (value.isArray()) {
            for (const Json& item : value.asArray()) {
                inspect(item);
            }
        } else if (value.isObject()) {
            for (const auto& [key, member] : value.asObject()) {
                if (key.find("${") != std::string::npos) {
                    text(key, member.line());
                }
                inspect(member);
            }
        }
    }

    const std::vector<Value>& values() const { return values_; }

  private:
    // A string that is exactly one placeholder takes the value whatever its type.
    void replaceString(Json& value) {
        const std::string& original = value.asString();
        if (original.find("${") == std::string::npos) {
            return;
        }
        // Kept and set again after the assignment, so that later errors about this value point to
        // the placeholder's line in the included file.
        int line = value.line();
        // The first "}" must also be the last character, which leaves "${A}${B}" to `text`.
        // "${Level}" has 8 characters, so the name is the 5 from index 2. "${}" is too short and
        // goes to `text` too, where the empty name is refused.
        if (original.size() > 3 && original.rfind("${", 0) == 0 &&
            original.find('}') == original.size() - 1) {
            const Json& found = lookUp(original.substr(2, original.size() - 3), line);
            value = found;
            value.setLine(line);
            return;
        }
        value = Json(text(original, line));
        value.setLine(line);
    }

    // Copies the stretches between placeholders and puts each value in their place. With Level 3,
    // "Card ${Level}/9" has its "${" at 5 and "}" at 12, so the name is the 5 characters from 7,
    // the search resumes at 13 and the result is "Card 3/9".
    std::string text(const std::string& original, int line) {
        std::string out;
        std::size_t at = 0;
        while (true) {
            std::size_t start = original.find("${", at);
            if (start == std::string::npos) {
                out.append(original, at, std::string::npos);
                return out;
            }
            out.append(original, at, start - at);
            std::size_t end = original.find('}', start);
            if (end == std::string::npos) {
                fail(line, "\"" + original + "\" opens a placeholder \"${\" that no \"}\" closes");
            }
            std::string name = original.substr(start + 2, end - start - 2);
            const Json& found = lookUp(name, line);
            if (found.isString()) {
                out += found.asString();
            } else if (found.isNumber()) {
                out += found.dump();
            } else {
                std::string message = "${";
                message.append(name).append("} is ").append(found.typeName());
                message.append(": only a string or a number can be part of a longer string");
                fail(line, message);
            }
            at = end + 1;
        }
    }

    // Marks the value as used even when the caller then refuses its type. The reference returned
    // is to the parameter itself, so callers copy from it.
    const Json& lookUp(const std::string& name, int line) {
        if (!isName(name)) {
            std::string message = "\"${";
            message.append(name).append("}\" is not a placeholder (letters, digits and _)");
            fail(line, message);
        }
        for (Value& value : values_) {
            if (*value.name == name) {
                value.used = true;
                return *value.value;
            }
        }
        std::string message = "placeholder ${";
        message.append(name).append("} has no value").append(noValueHint_);
        fail(line, message);
    }

    // Compares each member with those after it. With A given as "x", { "${A}": 1, "x": 2 } fails,
    // at the line of the earlier member.
    void checkDistinct(const Json::Object& members) const {
        for (auto member = members.begin(); member != members.end(); ++member) {
            auto same = [&](const auto& other) { return other.first == member->first; };
            if (std::any_of(std::next(member), members.end(), same)) {
                fail(member->second.line(),
                     "member \"" + member->first +
                         "\" appears twice once its placeholders are filled");
            }
        }
    }

    [[noreturn]] void fail(int line, const std::string& message) const {
        throw SceneError(file_, line, message);
    }

    std::vector<Value> values_;
    // A reference: the caller's file name must live as long as the walk.
    const std::string& file_;
    std::string noValueHint_;
};

// Keeps the order of `given`, because `substitute` matches values to parameters by index.
std::vector<Substitution::Value> valuesOf(const std::vector<IncludeParameters::Parameter>& given) {
    std::vector<Substitution::Value> values;
    for (const auto& parameter : given) {
        values.push_back({&parameter.name, &parameter.value});
    }
    return values;
}

} // namespace

IncludeParameters IncludeParameters::read(const Json& with, const std::string& includingFile) {
    IncludeParameters parameters;
    parameters.includingFile_ = includingFile;
    parameters.includeLine_ = with.line();
    if (!with.isObject()) {
        throw SceneError(includingFile, with.line(),
                         "\"with\" is an object of parameters, e.g. { \"Level\": 3 }");
    }
    // Only names are checked here. A value may be of any type, and whether it suits its place
    // shows when it is filled in.
    for (const auto& [name, value] : with.asObject()) {
        if (!isName(name)) {
            throw SceneError(includingFile, value.line(),
                             "parameter \"" + name + "\" is not a name (letters, digits and _)");
        }
        parameters.parameters_.push_back({name, value, value.line()});
    }
    return parameters;
}

void IncludeParameters::check(const Json& document, const std::string& file) const {
    Substitution(valuesOf(parameters_), file, noValueHint()).inspect(document);
}

void IncludeParameters::substitute(Json& document, const std::string& file) const {
    Substitution substitution(valuesOf(parameters_), file, noValueHint());
    substitution.walk(document);
    // Runs after the whole walk, since a value may be used first in the last string. By the time
    // this throws, `document` has already been changed.
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (!substitution.values()[i].used) {
            throw SceneError(includingFile_, parameters_[i].line,
                             "parameter \"" + parameters_[i].name + "\" is not used by " + file);
        }
    }
}

// Ends the "has no value" message with what was on offer, such as " (the include at a.json:12
// gives World, Level)". An empty file name means that no include gave values.
std::string IncludeParameters::noValueHint() const {
    if (includingFile_.empty()) {
        return " (placeholders take their values from the \"with\" of an include)";
    }
    std::string names;
    for (const Parameter& parameter : parameters_) {
        names.append(names.empty() ? "" : ", ").append(parameter.name);
    }
    std::string hint = " (the include at ";
    hint.append(includingFile_).append(":").append(std::to_string(includeLine_));
    hint.append(" gives ").append(names.empty() ? "none" : names).append(")");
    return hint;
}

} // namespace engine
