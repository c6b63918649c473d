#pragma once
// Values an include gives the file it includes, so that one fragment can stand for many
// objects that differ only in a few names or numbers:
//
//     { "include": "menu/card.json", "with": { "World": "Lab", "Level": 3 } }
//
// Inside the included file "${Level}" is replaced wherever it appears in a string or a
// member name; a string that is nothing but one placeholder takes the value itself, so
// "${Level}" becomes the number 3 and "${Position}" may become [1, 2]. A placeholder with
// no value and a value nothing uses are both errors, so a misspelt name is caught at
// load. Values reach only the file named by the include: a nested include passes on what
// it needs in its own "with".
#include "engine/Json.hpp"

#include <string>
#include <vector>

namespace engine {

class IncludeParameters {
  public:
    IncludeParameters() = default; // no values: any placeholder is an error

    // Reads the "with" member of an include entry of `includingFile`.
    static IncludeParameters read(const Json& with, const std::string& includingFile);

    // Replaces every placeholder of `document`, which was read from `file`. Throws
    // SceneError at a placeholder without a value (at its line of `file`) and at a value
    // that nothing in `file` uses (at its line of the including file).
    void substitute(Json& document, const std::string& file) const;

    // With no values there is nothing to fill in, so `document` need not be copied: this
    // only throws, as `substitute` would, at a placeholder in it.
    bool empty() const { return parameters_.empty(); }
    void check(const Json& document, const std::string& file) const;

    // One value of the "with": its name, and its line in the including file.
    struct Parameter {
        std::string name;
        Json value;
        int line = 0;
    };

  private:
    std::string noValueHint() const;

    std::vector<Parameter> parameters_;
    std::string includingFile_;
    int includeLine_ = 0;
};

} // namespace engine
