#pragma once
// Every setting the program reads, with its type and range: content/settings.toml and
// the user's file are read against it.
#include "engine/SettingsSchema.hpp"

namespace app {

const engine::SettingsSchema& settingsSchema();

} // namespace app
