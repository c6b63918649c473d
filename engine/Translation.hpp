#pragma once
// The language texts are drawn in. The game keeps every text in English (labels compare
// and store them, the state dump shows them); each is translated only where it is drawn,
// through the running language's catalogue. A text made of parts ("Jump: K", "You need 3
// more crystals for this") is found through its pattern in the catalogue ("{control}:
// {key}", "You need {n} more crystal for this" with its plural), its words translated in
// turn and its number choosing the plural form.
#include "engine/Catalogue.hpp"
#include "engine/Renderer.hpp"

#include <initializer_list>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// Marks an English text the player reads, for the catalogue (scripts/po/extract.py).
constexpr const char* english(const char* text) {
    return text;
}
// "{n}" filled in, with the singular for 1 and the plural otherwise, as English has it.
std::string englishPlural(const char* singular, const char* plural, long n);
// Each "{name}" of the pattern filled in with its value.
std::string englishWith(const char* pattern,
                        std::initializer_list<std::pair<const char*, std::string>> values);

class Translation {
  public:
    Translation() = default; // English: every text as it is written
    explicit Translation(Catalogue catalogue);

    std::string translate(const std::string& english) const;
    // The same without a copy, for drawing every frame: good until the next text is
    // translated.
    const std::string& translated(const std::string& english) const;
    // The catalogue's language, or "en".
    std::string language() const;

  private:
    struct Pattern {
        std::regex match;
        std::vector<std::string> names; // of the parts, in order
        std::string singular;           // the catalogue's key
        bool plural = false;
        std::size_t length = 0; // of the English pattern
    };
    std::optional<std::string> byPattern(const std::string& text, int depth) const;
    std::string translateParts(const std::string& text, int depth) const;

    std::optional<Catalogue> catalogue_;
    std::vector<Pattern> patterns_;
    mutable std::unordered_map<std::string, std::string> cache_;
};

// The translation every drawing uses from now on; English until one is given.
void useTranslation(std::shared_ptr<const Translation> translation);
const Translation& currentTranslation();
// `english` in the running language.
std::string shownText(const std::string& english);
// The same without a copy: good until the next text is shown.
const std::string& shownTextNow(const std::string& english);

// Hands what is drawn on to `target`, every text in the running language but those drawn
// as they are (a name, an address), which pass unchanged whatever they spell.
class TranslatingCanvas : public Canvas {
  public:
    explicit TranslatingCanvas(Canvas& target) : target_(target) {}
    void fillRect(const Box& box, Color color) override { target_.fillRect(box, color); }
    void drawSprite(const std::string& sprite, const Box& box, Color tint) override {
        target_.drawSprite(sprite, box, tint);
    }
    void drawText(const std::string& text, Vec2 at, double size, TextAlign align,
                  Color color) override {
        target_.drawText(shownTextNow(text), at, size, align, color);
    }
    void drawTextWithin(const std::string& text, Vec2 at, double size, TextAlign align, Color color,
                        TextRoom room) override {
        target_.drawTextWithin(shownTextNow(text), at, size, align, color, room);
    }
    void drawTextAsIs(const std::string& text, Vec2 at, double size, TextAlign align,
                      Color color) override {
        target_.drawTextAsIs(text, at, size, align, color);
    }

  private:
    Canvas& target_;
};

} // namespace engine
