/*
 * Decides whether one parsed TOML value satisfies a setting's rule and, when it does not, words
 * the reason. The type is tested first and without conversion, then the choices, the range or the
 * items of a list. The first failure ends the check, so a value yields at most one message. That
 * message starts with the key and carries no file position. Nothing is stored between calls.
 */
#include "engine/SettingsCheck.hpp"

#include <charconv>

namespace engine {

std::string numberText(double value) {
    char buffer[32];
    // The longest text a double gives here has 24 characters, as in -2.2250738585072014e-308, so
    // the buffer is large enough and the error code is not looked at. No terminating zero is
    // written, so the end comes from result.ptr.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

namespace {

bool isWhole(const toml::node& node) {
    return node.is_integer();
}

bool isNumber(const toml::node& node) {
    return node.is_integer() || node.is_floating_point();
}

double numberOf(const toml::node& node) {
    // value_exact does not convert, so an integer 5 gives nothing when asked for as a double and
    // has to be tried as an integer first.
    if (auto integer = node.value_exact<std::int64_t>()) {
        return static_cast<double>(*integer);
    }
    return node.value_exact<double>().value_or(0);
}

std::string kindOf(const toml::node& node) {
    switch (node.type()) {
    case toml::node_type::string:
        return "a text";
    case toml::node_type::integer:
        return "a whole number";
    case toml::node_type::floating_point:
        return "a number with a fraction";
    case toml::node_type::boolean:
        return "a flag";
    case toml::node_type::array:
        return "a list";
    case toml::node_type::table:
        return "a table";
    default:
        return "a date or time";
    }
}

std::string rangeText(const SettingRule& rule) {
    return "from " + numberText(rule.low) + " to " + numberText(rule.high);
}

} // namespace

std::optional<std::string> misfit(const SettingRule& rule, const toml::node& node) {
    const std::string key(rule.key);
    auto wrongType = [&]() -> std::optional<std::string> {
        return key + " takes " + std::string(settingTypeName(rule.type)) + ", not " + kindOf(node);
    };
    auto outOfRange = [&](double value) -> std::optional<std::string> {
        // Both ends belong to the range: with low 1 and high 10, 10 passes and 11 is refused. The
        // default infinite bounds refuse no finite number.
        if (value < rule.low || value > rule.high) {
            return key + " is " + numberText(value) + ", outside its range " + rangeText(rule);
        }
        return std::nullopt;
    };
    switch (rule.type) {
    case SettingType::Text: {
        auto text = node.value_exact<std::string>();
        if (!text) {
            return wrongType();
        }
        if (!rule.choices.empty()) {
            for (std::string_view choice : rule.choices) {
                if (choice == *text) {
                    return std::nullopt;
                }
            }
            std::string allowed;
            for (std::string_view choice : rule.choices) {
                allowed += (allowed.empty() ? "\"" : ", \"") + std::string(choice) + "\"";
            }
            return key + " is \"" + *text + "\", not one of " + allowed;
        }
        return std::nullopt;
    }
    case SettingType::Flag:
        return node.is_boolean() ? std::nullopt : wrongType();
    case SettingType::WholeNumber:
        // TOML reads 3.0 as floating point, so it is refused here, while Number below takes both 3
        // and 3.0.
        return isWhole(node) ? outOfRange(numberOf(node)) : wrongType();
    case SettingType::Number:
        return isNumber(node) ? outOfRange(numberOf(node)) : wrongType();
    case SettingType::TextList:
    case SettingType::WholeNumberList: {
        const toml::array* list = node.as_array();
        if (list == nullptr) {
            return wrongType();
        }
        // An empty list passes, and the first item that does not fit decides the message.
        for (const toml::node& item : *list) {
            bool fits = rule.type == SettingType::TextList ? item.is_string() : isWhole(item);
            if (!fits) {
                return key + " takes " + std::string(settingTypeName(rule.type)) +
                       ", and one item is " + kindOf(item);
            }
            if (rule.itemFault != nullptr && item.is_string()) {
                if (auto fault = rule.itemFault(*item.value_exact<std::string>())) {
                    return key + ": " + *fault;
                }
            }
            if (rule.type == SettingType::WholeNumberList) {
                if (auto fault = outOfRange(numberOf(item))) {
                    return fault;
                }
            }
        }
        return std::nullopt;
    }
    }
    return std::nullopt;
}

} // namespace engine
