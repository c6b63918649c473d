// "Class.Operation" texts: which forms are bindings and what their parts are, and which
// names the registry does not know.
#include "engine/Binding.hpp"
#include "Probe.hpp"

#include <gtest/gtest.h>

namespace {

// The parts default to empty, so a refused text needs no more than its first two values.
struct BindingCase {
    const char* text;
    bool valid;
    const char* className = "";
    const char* operation = "";
    const char* target = "";
};

class BindingForms : public ::testing::TestWithParam<BindingCase> {};

TEST_P(BindingForms, SplitIntoClassOperationAndTargetOrAreRefused) {
    const BindingCase& c = GetParam();
    engine::ParsedBinding parsed = engine::parseBinding(c.text);
    // Asserted, because the branch below reads the parts, which exist only when the text was
    // accepted.
    ASSERT_EQ(parsed.binding.has_value(), c.valid) << c.text;
    if (c.valid) {
        EXPECT_EQ(parsed.binding->className, c.className) << c.text;
        EXPECT_EQ(parsed.binding->operation, c.operation) << c.text;
        EXPECT_EQ(parsed.binding->targetObject, c.target) << c.text;
        // An accepted text leaves no error behind, so a caller may go by either member.
        EXPECT_EQ(parsed.error, "") << c.text;
    } else {
        EXPECT_EQ(parsed.error,
                  std::string("binding \"") + c.text + "\" is not \"Class.Operation\"");
    }
}

// Class and operation start with a letter or underscore, and digits may follow. The first "@"
// begins the target, which runs to the end and may hold spaces, brackets and further "@" signs:
// "Probe.Mark@a@b" has the target "a@b". An empty target or one with a line break is refused, as
// is a space before the "@".
INSTANTIATE_TEST_SUITE_P(
    Texts, BindingForms,
    ::testing::Values(
        BindingCase{"GameScript.PauseGame", true, "GameScript", "PauseGame"},
        BindingCase{"_Shop2.buy_3", true, "_Shop2", "buy_3"},
        BindingCase{"Probe.Mark@Panel", true, "Probe", "Mark", "Panel"},
        BindingCase{"Probe.Mark@Top Panel (2)", true, "Probe", "Mark", "Top Panel (2)"},
        BindingCase{"Probe.Mark@a@b", true, "Probe", "Mark", "a@b"}, BindingCase{"", false},
        BindingCase{"Probe", false}, BindingCase{"Probe.", false}, BindingCase{".Mark", false},
        BindingCase{"2Probe.Mark", false}, BindingCase{"Probe.2Mark", false},
        BindingCase{"Probe.Mark.Again", false}, BindingCase{"Probe.Mark@", false},
        BindingCase{"Probe.Mark Panel", false}, BindingCase{" Probe.Mark", false},
        BindingCase{"Probe-Script.Mark", false}, BindingCase{"Probe..Mark", false},
        BindingCase{"Probe.Mark@Two\nLines", false}, BindingCase{"Probe@Panel", false}));

TEST(BindingNames, AreCheckedAgainstTheRegistry) {
    EXPECT_EQ(engine::registryFault({"ProbeScript", "Mark", ""}), std::nullopt);
    // The target passes although no scene is loaded here: this check covers the class and the
    // operation, not whether the object exists.
    EXPECT_EQ(engine::registryFault({"ProbeScript", "Free", "Panel"}), std::nullopt);
    // The class is looked up first, so with an unknown class the fault names it and says nothing
    // of the operation.
    EXPECT_EQ(engine::registryFault({"NoScript", "Mark", ""}),
              "unknown component class \"NoScript\"");
    EXPECT_EQ(engine::registryFault({"ProbeScript", "Tick", ""}),
              "class ProbeScript has no operation \"Tick\"");
}

} // namespace
