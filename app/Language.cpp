/*
 * Turns a locale string or the setting's value into a short language code, then reads that
 * language's catalogue and hands it to the engine. languageFor and systemLanguage both pass
 * outside text through languageOfLocale, so they return "en" or another code of two or three small
 * letters. Each way out of useLanguage calls engine::useTranslation once, with null for English,
 * so it can be called again when the choice changes.
 */
#include "app/Language.hpp"

#include "app/InstalledFiles.hpp"

#include "engine/Log.hpp"
#include "engine/Translation.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace app {

namespace fs = std::filesystem;

std::string languageOfLocale(const std::string& locale) {
    // Without a separator, find gives npos and substr keeps the whole text. "de_AT@euro:fr"
    // becomes "de_AT@euro" here and "de" on the next line.
    std::string first = locale.substr(0, locale.find(':'));
    std::string language = first.substr(0, first.find_first_of("_.@"));
    // A language code is two or three small letters; anything else is no language of ours
    // (and never becomes part of a path).
    bool code =
        (language.size() == 2 || language.size() == 3) &&
        std::all_of(language.begin(), language.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    return code ? language : "en";
}

std::string systemLanguage() {
    // The first variable that is set and not empty decides, whatever it holds: with LC_ALL=C and
    // LANG=de_DE.UTF-8 the answer is "en".
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') {
            return languageOfLocale(value);
        }
    }
    return "en";
}

std::string languageFor(const std::string& setting, bool followSystem) {
    if (setting.empty() || setting == "system") {
        return followSystem ? systemLanguage() : "en";
    }
    return languageOfLocale(setting);
}

std::optional<std::string> findLocaleFolder() {
    ProgramPlace place = ProgramPlace::here();
    std::error_code error;
    fs::path installed = place.beside(HOVERBOARD_LOCALE_BESIDE_PROGRAM);
    if (!installed.empty() && fs::is_directory(installed / "de" / "LC_MESSAGES", error)) {
        return installed.string();
    }
    if (place.insideBuild() && fs::is_directory(HOVERBOARD_BUILD_LOCALE, error)) {
        return std::string(HOVERBOARD_BUILD_LOCALE);
    }
    return std::nullopt;
}

void useLanguage(const std::string& language, engine::Log& log) {
    if (language == "en") {
        engine::useTranslation(nullptr);
        return;
    }
    std::optional<std::string> folder = findLocaleFolder();
    if (!folder) {
        log.write("Texts stay in English: no catalogues are installed beside the program");
        engine::useTranslation(nullptr);
        return;
    }
    // The language becomes part of a path here, so pass only what languageFor returns.
    std::string path = *folder + "/" + language + "/LC_MESSAGES/hoverboard.mo";
    std::error_code missing;
    if (!fs::exists(path, missing)) {
        engine::useTranslation(nullptr); // a language the game does not speak: English
        return;
    }
    std::string error;
    std::optional<engine::Catalogue> catalogue = engine::Catalogue::read(path, error);
    if (!catalogue) {
        log.write("Texts stay in English: " + error);
        engine::useTranslation(nullptr);
        return;
    }
    engine::useTranslation(std::make_shared<engine::Translation>(std::move(*catalogue)));
}

} // namespace app
