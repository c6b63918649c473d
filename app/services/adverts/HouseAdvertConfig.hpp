#pragma once
namespace engine {
class Log;
class Settings;
} // namespace engine

namespace app {

// How the house adverts behave, from the settings: how long a load takes, how often one
// finds nothing to show and how long a video plays. They serve any ad unit and game named.
struct HouseAdvertConfig {
    double loadSeconds = 1.0;  // "adverts.load_seconds"
    double failRate = 0.1;     // "adverts.fail_rate", 0 to 1
    double videoSeconds = 5.0; // "adverts.video_seconds"

    // Values out of range are logged and replaced by the defaults above.
    static HouseAdvertConfig fromSettings(const engine::Settings& settings, engine::Log& log);
};

} // namespace app
