/*
 * Splits a binding text by its form alone, then, as a separate step, checks the resulting names
 * against the registry. A text can therefore parse well and still name an unknown class or
 * operation; the target object is not looked up in either step.
 */
#include "engine/Binding.hpp"

#include "engine/Registry.hpp"

namespace engine {
namespace {

bool startsName(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool continuesName(char c) {
    return startsName(c) || (c >= '0' && c <= '9');
}

// The length of the name at the start of `text`, 0 when none starts there.
std::size_t nameLength(std::string_view text) {
    if (text.empty() || !startsName(text[0])) {
        return 0;
    }
    std::size_t length = 1;
    while (length < text.size() && continuesName(text[length])) {
        ++length;
    }
    return length;
}

} // namespace

ParsedBinding parseBinding(std::string_view text) {
    ParsedBinding result;
    std::size_t classLength = nameLength(text);
    std::string_view afterClass = text.substr(classLength);
    // Stays 0 when the dot is missing or no name follows it, which also leaves rest empty; the
    // test below then rejects the text.
    std::size_t operationLength =
        afterClass.empty() || afterClass[0] != '.' ? 0 : nameLength(afterClass.substr(1));
    std::string_view rest =
        operationLength == 0 ? std::string_view() : afterClass.substr(1 + operationLength);
    // The target is any non-empty name after '@' that stays on one line.
    bool targetFits = rest.empty() || (rest.size() > 1 && rest[0] == '@' &&
                                       rest.find_first_of("\r\n") == std::string_view::npos);
    if (classLength == 0 || operationLength == 0 || !targetFits) {
        result.error = "binding \"";
        result.error.append(text);
        result.error += "\" is not \"Class.Operation\"";
        return result;
    }
    // "Door.Open@Gate" has a class length of 4 and an operation length of 4, leaving "@Gate", so
    // the target is "Gate". Without an @ part the target is empty; "Door.Open@" was already
    // rejected.
    result.binding = Binding{std::string(text.substr(0, classLength)),
                             std::string(afterClass.substr(1, operationLength)),
                             rest.empty() ? std::string() : std::string(rest.substr(1))};
    return result;
}

std::optional<std::string> registryFault(const Binding& binding) {
    // The class is looked up first because its entry is what answers for the operation; an unknown
    // class hides any fault in the operation name.
    const ClassInfo* info = Registry::instance().find(binding.className);
    if (info == nullptr) {
        return "unknown component class \"" + binding.className + "\"";
    }
    if (info->operation(binding.operation) == nullptr) {
        return "class " + binding.className + " has no operation \"" + binding.operation + "\"";
    }
    return std::nullopt;
}

} // namespace engine
