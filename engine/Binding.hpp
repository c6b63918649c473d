#pragma once
// "Class.Operation" texts, as buttons, animation events, the back control and scripts
// name an operation, optionally "Class.Operation@Object" to aim at one object's component.
#include "Object.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct ParsedBinding {
    std::optional<Binding> binding; // set when the text has the form
    std::string error;              // otherwise: binding "..." is not "Class.Operation"
};

// Splits the text into its class, operation and target object; looks nothing up.
ParsedBinding parseBinding(std::string_view text);

// Nothing when the registry knows the binding's class and that class has its operation;
// else which of the two is unknown ("unknown component class "X"", "class X has no
// operation "Y"").
std::optional<std::string> registryFault(const Binding& binding);

} // namespace engine
