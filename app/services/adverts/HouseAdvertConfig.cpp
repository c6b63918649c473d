/*
 * Reads the adverts' numbers from the settings. Each is checked on its own, so one bad value is
 * replaced and logged while the others still count.
 */
#include "app/services/adverts/HouseAdvertConfig.hpp"

#include "engine/Log.hpp"
#include "engine/Settings.hpp"

#include <cmath>
#include <cstdlib>
#include <string>

namespace app {
namespace {

double numberInRange(const engine::Settings& settings, engine::Log& log, const std::string& key,
                     double fallback, double low, double high) {
    const std::string text = settings.get(key);
    // An unset key is normal and takes the fallback without a log line.
    if (text.empty()) {
        return fallback;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Refuses text with no number at its start and text with anything after it, such as "5s". NaN
    // needs its own test because it compares false with both bounds. The bounds themselves are
    // accepted.
    if (end == text.c_str() || *end != '\0' || std::isnan(value) || value < low || value > high) {
        log.write("settings: " + key + " is \"" + text + "\", not a number from " +
                  std::to_string(low) + " to " + std::to_string(high) + "; using " +
                  std::to_string(fallback));
        return fallback;
    }
    return value;
}

} // namespace

HouseAdvertConfig HouseAdvertConfig::fromSettings(const engine::Settings& settings,
                                                  engine::Log& log) {
    // Starts with the defaults from the header, and each is passed as its own fallback, so a
    // default is changed there alone.
    HouseAdvertConfig config;
    config.loadSeconds =
        numberInRange(settings, log, "adverts.load_seconds", config.loadSeconds, 0, 60);
    config.failRate = numberInRange(settings, log, "adverts.fail_rate", config.failRate, 0, 1);
    config.videoSeconds =
        numberInRange(settings, log, "adverts.video_seconds", config.videoSeconds, 1, 60);
    return config;
}

} // namespace app
