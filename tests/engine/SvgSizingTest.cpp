// A sprite's SVG is rasterised stretched to the drawn size: the root element gets that
// size and no aspect to keep, and nothing else of the file changes.
#include "engine/SvgSizing.hpp"

#include <gtest/gtest.h>

namespace {

using engine::svgSizedTo;

// One input and the exact text expected back. The text in what reaches the output only when the
// comparison fails, so it names the trait under test.
struct Case {
    const char* what;
    const char* svg;
    const char* sized; // at 40 by 20
};

class SvgSizing : public testing::TestWithParam<Case> {};

// Whole strings are compared, so a changed space, quote or attribute order anywhere in the file
// fails the case.
TEST_P(SvgSizing, RewritesOnlyTheRootSize) {
    EXPECT_EQ(svgSizedTo(GetParam().svg, 40, 20), GetParam().sized) << GetParam().what;
}

// Only the first two cases are rewritten. In the second the root loses its own width, height and
// aspect with the white space before each, and gains the new three at the end of the tag in double
// quotes, while width="3" on the inner g stays. The other six must come back byte for byte.
INSTANTIATE_TEST_SUITE_P(
    Files, SvgSizing,
    testing::Values(
        Case{
            "a view box alone",
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 9"><rect/></svg>)",
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 9" width="40" height="20" preserveAspectRatio="none"><rect/></svg>)"},
        Case{"a size and an aspect of its own, in single quotes and spaced out",
             "<?xml version='1.0'?>\n<svg width='256' viewBox = '0 0 8 8'\n height=\"128\" "
             "preserveAspectRatio='xMidYMid meet'><g width=\"3\"/></svg>",
             "<?xml version='1.0'?>\n<svg viewBox = '0 0 8 8' width=\"40\" height=\"20\" "
             "preserveAspectRatio=\"none\"><g width=\"3\"/></svg>"},
        Case{"no view box: left as it is", R"(<svg width="10" height="10"><rect/></svg>)",
             R"(<svg width="10" height="10"><rect/></svg>)"},
        Case{"an element that only starts with svg", R"(<svgx viewBox="0 0 1 1"/>)",
             R"(<svgx viewBox="0 0 1 1"/>)"},
        Case{"an attribute with no value", R"(<svg viewBox="0 0 1 1" broken><rect/></svg>)",
             R"(<svg viewBox="0 0 1 1" broken><rect/></svg>)"},
        Case{"an unclosed quote", R"(<svg viewBox="0 0 1 1>)", R"(<svg viewBox="0 0 1 1>)"},
        Case{"not an SVG", "hello", "hello"}, Case{"empty", "", ""}));

} // namespace
