// layer-check ROOT: lists every include in ROOT's source folders that reaches a layer
// above its own, and fails when there is one (see docs/architecture.md).
#include "LayerRules.hpp"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: layer-check SOURCE_ROOT\n";
        return 2;
    }
    try {
        const auto upward = layers::findUpwardIncludes(argv[1]);
        for (const layers::UpwardInclude& include : upward) {
            std::cerr << layers::describe(include) << "\n";
        }
        if (!upward.empty()) {
            std::cerr << "layer-check: " << upward.size()
                      << " include(s) reach a layer above their own; see docs/architecture.md\n";
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << "layer-check: " << error.what() << "\n";
        return 2;
    }
    return 0;
}
