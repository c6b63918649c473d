// Which language the texts are drawn in: the system's locale as the environment names it,
// or the options screen's choice; only a plain language code ever becomes part of a path.
#include "app/Language.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

struct LocaleCase {
    const char* locale;
    const char* language;
};

class LanguageOfLocale : public testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageOfLocale, IsTheCodeBeforeTheTerritoryAndTheCharacterSet) {
    EXPECT_EQ(app::languageOfLocale(GetParam().locale), GetParam().language) << GetParam().locale;
}

INSTANTIATE_TEST_SUITE_P(Table, LanguageOfLocale,
                         testing::Values(LocaleCase{"de_DE.UTF-8", "de"}, LocaleCase{"fr_CA", "fr"},
                                         LocaleCase{"de_AT@euro", "de"},
                                         LocaleCase{"fr:de", "fr"}, // LANGUAGE's list: the first
                                         LocaleCase{"C", "en"}, LocaleCase{"C.UTF-8", "en"},
                                         LocaleCase{"POSIX", "en"}, LocaleCase{"", "en"},
                                         LocaleCase{"../../etc", "en"}, LocaleCase{"DE_de", "en"}));

TEST(Language, TheOptionsScreensChoiceWinsAndAScriptNeverFollowsTheSystem) {
    EXPECT_EQ(app::languageFor("fr", true), "fr");
    EXPECT_EQ(app::languageFor("system", false), "en");
    const char* before = std::getenv("LANGUAGE");
    std::string kept = before != nullptr ? before : "";
    ::setenv("LANGUAGE", "de_DE", 1);
    EXPECT_EQ(app::languageFor("system", true), "de");
    if (before != nullptr) {
        ::setenv("LANGUAGE", kept.c_str(), 1);
    } else {
        ::unsetenv("LANGUAGE");
    }
}

} // namespace
