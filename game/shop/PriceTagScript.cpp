#include "game/shop/PriceTagScript.hpp"

#include "engine/Registry.hpp"
#include "engine/Translation.hpp"
#include "game/core/Labels.hpp"
#include "game/shop/CoinsScript.hpp"

#include <charconv>

namespace game {

namespace {

constexpr double noteSeconds = 2.5;
constexpr engine::Color payable{1, 1, 1, 1};
constexpr engine::Color unpayable{0.55, 0.55, 0.6, 1};
constexpr engine::Color priceShown{1, 1, 1, 1};
constexpr engine::Color priceShort{1, 0.45, 0.42, 1};

} // namespace

// The whole label has to be a number: "250" gives 250, while an empty label, "250 c" or a value
// too big for an int gives 0.
int PriceTagScript::price() const {
    const std::string& text = labelText(PriceText);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void PriceTagScript::Update() {
    const bool shortOf = CoinsScript::Crystals < price();
    object().color = shortOf ? unpayable : payable;
    setTextColor(PriceText, shortOf ? priceShort : priceShown);
}

void PriceTagScript::Explain() {
    const int missing = price() - CoinsScript::Crystals;
    if (missing <= 0 || Note == nullptr) {
        return;
    }
    setLabel(Note, engine::englishPlural("You need {n} more crystal for this",
                                         "You need {n} more crystals for this", missing));
    setActive(Note, true);
    invoke("HideNote", noteSeconds);
}

void PriceTagScript::HideNote() {
    setActive(Note, false);
}

} // namespace game

using game::PriceTagScript;
REGISTER_COMPONENT(PriceTagScript) {
    c.operation("Explain", &PriceTagScript::Explain);
    c.operation("HideNote", &PriceTagScript::HideNote);
    c.object("PriceText", &PriceTagScript::PriceText);
    c.object("Note", &PriceTagScript::Note);
}
