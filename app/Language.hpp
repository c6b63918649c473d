#pragma once
// The language the game's texts are drawn in: the options screen's choice, or the
// system's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), English when the game has no catalogue
// for it. The catalogues are compiled .mo files under a locale folder found relative to
// the program, as its content is.
#include <optional>
#include <string>

namespace engine {
class Log;
}

namespace app {

// "de" from "de_DE.UTF-8", "de:fr" or "de_AT@euro"; "en" for "C", "POSIX" or nothing set.
std::string languageOfLocale(const std::string& locale);
std::string systemLanguage();
// The setting's value ("system", "en", "de", ...) as a language.
std::string languageFor(const std::string& setting, bool followSystem);

// The installed locale folder beside the program, or the build's; nothing when none is.
std::optional<std::string> findLocaleFolder();

// Draws every text in `language` from now on (English when it is "en" or cannot be read,
// which is logged).
void useLanguage(const std::string& language, engine::Log& log);

} // namespace app
