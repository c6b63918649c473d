/*
 * Finds the words to draw for an English text, first by an exact look-up in the catalogue and then
 * by matching the text against patterns compiled from the catalogue. The constructor builds those
 * patterns once; after that translateParts and byPattern call each other, so the parts captured
 * from a text are translated in the same way as the whole. Answers are kept in a cache that const
 * methods change without a lock, so calls on one Translation must not overlap between threads. The
 * free functions at the end work on one shared current translation.
 */
#include "engine/Translation.hpp"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

constexpr std::size_t mostCached = 4096; // clock texts change every second: keep it bounded
// Ends the recursion between translateParts and byPattern. A pattern that is nothing but "{name}"
// captures the whole text again, so without a limit it could go on for ever; at depth 3 only the
// exact look-up is left.
constexpr int deepestParts = 3;

// Built on first use, and never null, because useTranslation puts an empty Translation in place of
// a null one. The callers below dereference it unchecked.
std::shared_ptr<const Translation>& current() {
    static std::shared_ptr<const Translation> translation = std::make_shared<Translation>();
    return translation;
}

bool hasLetter(const std::string& text) {
    // Any byte of a multi-byte character counts, so "Français" and "⚙" both have one.
    return std::any_of(text.begin(), text.end(), [](char c) {
        // std::isalpha is undefined for negative values, which a plain char holding a byte from
        // 0x80 up can be.
        auto byte = static_cast<unsigned char>(c);
        return std::isalpha(byte) || byte >= 0x80;
    });
}

bool isNumber(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+';
    });
}

std::string filled(std::string pattern, const std::string& name, const std::string& value) {
    std::string placeholder = "{" + name + "}";
    // The search goes on after the inserted value, so a value that itself holds the placeholder is
    // not filled again and the loop ends.
    for (std::size_t at = pattern.find(placeholder); at != std::string::npos;
         at = pattern.find(placeholder, at + value.size())) {
        pattern.replace(at, placeholder.size(), value);
    }
    return pattern;
}

// The names of a pattern's parts, and a regular expression that finds them.
std::optional<std::pair<std::regex, std::vector<std::string>>> patternOf(const std::string& text) {
    std::vector<std::string> names;
    std::string expression = "^";
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t open = text.find('{', at);
        std::size_t close = open == std::string::npos ? open : text.find('}', open);
        std::string literal = text.substr(at, open == std::string::npos ? open : open - at);
        for (char c : literal) {
            if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) {
                expression += '\\';
            }
            expression += c;
        }
        if (open == std::string::npos || close == std::string::npos) {
            break;
        }
        std::string name = text.substr(open + 1, close - open - 1);
        names.push_back(name);
        // Other parts take as few characters as will fit, at least one: "{control}: {key}" splits
        // "A: B: C" into "A" and "B: C".
        expression += name == "n" ? "(-?[0-9]+)" : "(.+?)";
        at = close + 1;
    }
    // A text without placeholders needs no pattern, since the exact look-up finds it.
    if (names.empty()) {
        return std::nullopt;
    }
    return std::pair{std::regex(expression + "$"), names};
}

} // namespace

std::string englishPlural(const char* singular, const char* plural, long n) {
    return filled(std::string(n == 1 ? singular : plural), "n", std::to_string(n));
}

std::string englishWith(const char* pattern,
                        std::initializer_list<std::pair<const char*, std::string>> values) {
    std::string text = pattern;
    for (const auto& [name, value] : values) {
        text = filled(text, name, value);
    }
    return text;
}

Translation::Translation(Catalogue catalogue) : catalogue_(std::move(catalogue)) {
    for (const std::string& singular : catalogue_->englishTexts()) {
        std::vector<std::string> forms = {singular};
        if (const std::string* plural = catalogue_->pluralOf(singular)) {
            forms.push_back(*plural);
        }
        // Both forms become patterns under the singular's key, so a text written with either one
        // leads to the same entry.
        for (const std::string& form : forms) {
            if (auto pattern = patternOf(form)) {
                patterns_.push_back(
                    {pattern->first, pattern->second, singular, forms.size() > 1, form.size()});
            }
        }
    }
    // The longest pattern first: it says most about the text it fits.
    std::stable_sort(patterns_.begin(), patterns_.end(),
                     [](const Pattern& a, const Pattern& b) { return a.length > b.length; });
}

std::string Translation::language() const {
    return catalogue_ && !catalogue_->language().empty() ? catalogue_->language() : "en";
}

std::string Translation::translate(const std::string& english) const {
    return translated(english);
}

const std::string& Translation::translated(const std::string& english) const {
    // The caller's own string comes back here, so the reference lasts only as long as the argument
    // does.
    if (!catalogue_ || !hasLetter(english)) {
        return english;
    }
    if (auto cached = cache_.find(english); cached != cache_.end()) {
        return cached->second;
    }
    // A text the catalogue lacks is cached as itself, which spares it the pattern search at the
    // next drawing.
    std::string translated = translateParts(english, 0);
    if (cache_.size() >= mostCached) {
        cache_.clear();
    }
    // The map's nodes stay put as it grows: the answer is good until the next clear.
    return cache_[english] = std::move(translated);
}

std::string Translation::translateParts(const std::string& text, int depth) const {
    if (!hasLetter(text)) {
        return text;
    }
    // The exact entry goes first, so a text with its own translation is never taken apart.
    if (const std::string* found = catalogue_->find(text)) {
        return *found;
    }
    if (depth < deepestParts) {
        if (auto found = byPattern(text, depth)) {
            return *found;
        }
    }
    return text; // not in the catalogue: shown as written
}

std::optional<std::string> Translation::byPattern(const std::string& text, int depth) const {
    // The matches point into `text`, which must stay unchanged while they are read.
    std::smatch parts;
    for (const Pattern& pattern : patterns_) {
        if (!std::regex_match(text, parts, pattern.match)) {
            continue;
        }
        const std::string* translated = nullptr;
        if (pattern.plural) {
            // Stays 1 when the form matched has no "{n}", as a singular written without its number
            // may.
            long n = 1;
            for (std::size_t index = 0; index < pattern.names.size(); ++index) {
                if (pattern.names[index] == "n") {
                    // Index 0 holds the whole match, so the part for names[0] is parts[1].
                    n = std::stol(parts[index + 1].str());
                }
            }
            // The sign does not count: -3 chooses the same form as 3.
            translated = catalogue_->findPlural(pattern.singular,
                                                static_cast<unsigned long>(n < 0 ? -n : n));
        } else {
            translated = catalogue_->find(pattern.singular);
        }
        if (translated == nullptr) {
            continue;
        }
        // A part is a number, a key's name (shown as the keyboard names it), or a text the
        // catalogue knows: anything else means the pattern only happened to fit.
        std::string result = *translated;
        bool fits = true;
        for (std::size_t index = 0; index < pattern.names.size() && fits; ++index) {
            const std::string& name = pattern.names[index];
            std::string part = parts[index + 1].str();
            std::string shown = part;
            if (name == "n") {
                fits = isNumber(part);
            } else if (name != "key") {
                shown = translateParts(part, depth + 1);
                // A part translated to the same spelling still fits if the catalogue has it. In
                // "Jump: K", "Jump" must be known, while "K" passes as a key.
                fits = !hasLetter(part) || shown != part || catalogue_->find(part) != nullptr;
            }
            result = filled(result, name, shown);
        }
        // The first fit wins; a misfit goes on to the next pattern, no longer than this one.
        if (fits) {
            return result;
        }
    }
    return std::nullopt;
}

// Replacing the translation can destroy the old one, and with it the texts shownTextNow returned
// from its cache.
void useTranslation(std::shared_ptr<const Translation> translation) {
    current() = translation ? std::move(translation) : std::make_shared<Translation>();
}

const Translation& currentTranslation() {
    return *current();
}

std::string shownText(const std::string& english) {
    return current()->translate(english);
}

const std::string& shownTextNow(const std::string& english) {
    return current()->translated(english);
}

} // namespace engine
