#pragma once
#include "Json.hpp"

#include <string>

namespace engine {

class Engine;

// The state of a running game as JSON: scene, frame, time, labels, objects, statics,
// store, sounds, log and pending counts.
Json stateDump(const Engine& engine);
std::string staticText(const Engine& engine, const std::string& name, bool& found);
bool writeStateDump(const Engine& engine, const std::string& path);

} // namespace engine
