// The JSON reader refuses text that is not UTF-8, saying where; what it writes is always
// UTF-8, whatever bytes it was given to quote.
#include "engine/Json.hpp"
#include "engine/Utf8.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Json;
using engine::JsonError;

struct BadText {
    const char* name;
    std::string text;
    int line;
    int column;
};

TEST(JsonUtf8, TextThatIsNotUtf8IsRefusedWithItsLineAndColumn) {
    const std::vector<BadText> cases = {
        {"a lead byte cut short", "{\"a\": \"\xC3(\"}", 1, 8},
        {"a stray continuation byte", "[\"ok\",\n \"x\x80y\"]", 2, 4},
        {"an overlong slash", "\"\xC0\xAF\"", 1, 2},
        {"an overlong three-byte form", "\"\xE0\x80\xAF\"", 1, 2},
        {"a surrogate written out", "\"\xED\xA0\x80\"", 1, 2},
        {"beyond U+10FFFF", "\"\xF4\x90\x80\x80\"", 1, 2},
        {"a byte never used", "\"\xFF\"", 1, 2},
        {"cut at the end of the text", "\"\xE2\x82", 1, 2},
        {"in a member name", "{\"n\xC3\": 1}", 1, 4},
    };
    for (const BadText& bad : cases) {
        try {
            Json::parse(bad.text);
            // Reached only when parse returns without throwing. The failure does not end the test,
            // so the remaining rows are still tried.
            ADD_FAILURE() << bad.name << ": accepted";
        } catch (const JsonError& error) {
            EXPECT_EQ(error.line, bad.line) << bad.name;
            EXPECT_EQ(error.column, bad.column) << bad.name;
            // The row cut at the end also lacks its closing quote, so the message must show that
            // the encoding was the reason for the refusal.
            EXPECT_NE(std::string(error.what()).find("UTF-8"), std::string::npos)
                << bad.name << ": " << error.what();
        }
    }
}

TEST(JsonUtf8, WellFormedTextOfEveryLengthIsKept) {
    // Characters of one, two, three and four bytes, then U+FFFD itself, which is well formed and
    // must not be taken for a sign of damage.
    const std::string text = "\"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAE\xEF\xBF\xBD\"";
    const Json value = Json::parse(text);
    EXPECT_EQ(value.asString(), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAE\xEF\xBF\xBD");
    EXPECT_EQ(value.dump(), text);
}

TEST(JsonUtf8, WhatIsWrittenIsUtf8AndReadsBack) {
    // The length is given for the last entry because a string built from a bare literal would stop
    // at the zero byte.
    const std::vector<std::string> outside = {"\xC3(", "x\x80", "\xFF\xFE", "\xED\xA0\x80",
                                              std::string("a\0b", 3) + "\xF0\x9F"};
    for (const std::string& raw : outside) {
        Json object(Json::Object{});
        // The same bytes serve as member name and as value, so both are put through the writer's
        // quoting.
        object.set(raw, raw);
        const std::string written = object.dump();
        EXPECT_TRUE(engine::isValidUtf8(written)) << written;
        EXPECT_NO_THROW(Json::parse(written)) << written;
    }
    // Only the broken lead byte becomes U+FFFD; the bracket after it is kept.
    EXPECT_EQ(engine::cleanUtf8("no \xC3( board"), "no \xEF\xBF\xBD( board");
}

} // namespace
