#pragma once
// A GNU gettext message catalogue, as msgfmt compiles it (a .mo file): the translation of
// each English text, and the plural forms of the texts that show a number, chosen by the
// catalogue's own "Plural-Forms" rule (German: n != 1, French: n > 1).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class PluralRule {
  public:
    // "nplurals=2; plural=(n != 1);" or just the expression; nothing when it cannot be read.
    static std::optional<PluralRule> parse(const std::string& text);
    std::size_t formFor(unsigned long n) const;
    std::size_t forms() const { return forms_; }

    struct Node;

  private:
    std::shared_ptr<const Node> root_;
    std::size_t forms_ = 2;
};

class Catalogue {
  public:
    // Reads a .mo file. Nothing, with the reason in `error`, when it is not one.
    static std::optional<Catalogue> read(const std::string& path, std::string& error);
    static std::optional<Catalogue> fromBytes(const std::string& bytes, std::string& error);

    const std::string* find(const std::string& english) const;
    // The form for `n` of a text with a plural; nothing when the catalogue lacks it.
    const std::string* findPlural(const std::string& singular, unsigned long n) const;
    // Every English text it translates (the singular of a plural), for the templates.
    std::vector<std::string> englishTexts() const;
    // The plural English form a singular was given with, if any.
    const std::string* pluralOf(const std::string& singular) const;
    const std::string& language() const { return language_; }

  private:
    struct Entry {
        std::string plural;             // the English plural, when the text has one
        std::vector<std::string> forms; // one, or one per plural form
    };
    std::map<std::string, Entry> entries_;
    PluralRule rule_ = *PluralRule::parse("nplurals=2; plural=(n != 1);");
    std::string language_;
};

} // namespace engine
