/*
 * Decides which addresses may be opened, given a list of permitted schemes. The check answers with
 * nothing when an address is acceptable and with a readable reason when it is not. One table of
 * addresses must pass and another must be refused, each refusal matched by a single word so that
 * the wording can change freely. A last test pins down that an empty scheme list permits nothing.
 */
#include "engine/AddressCheck.hpp"

#include <gtest/gtest.h>

namespace {

using engine::AddressCheck;

// Kept in lower case; an address in capitals still has to match an entry.
const std::vector<std::string> schemes = {"market", "https", "http"};

class WellFormedAddress : public testing::TestWithParam<const char*> {};

TEST_P(WellFormedAddress, IsAllowed) {
    EXPECT_EQ(AddressCheck::problem(GetParam(), schemes), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, WellFormedAddress,
    testing::Values("market://details?id=net.hoverrider.game",
                    "MARKET://details?id=net.hoverrider.game", // schemes ignore case
                    "https://example.org/", "https://example.org/a/b?c=d&e=f#top",
                    "http://localhost:8080/x", "https://example.org/caf%C3%A9"));

struct RefusedCase {
    std::string address;
    const char* why; // a word the reason must hold
};

class RefusedAddress : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedAddress, IsRefusedWithAReason) {
    auto problem = AddressCheck::problem(GetParam().address, schemes);
    // Stops here when there is no reason, since the next line reads it.
    ASSERT_TRUE(problem.has_value()) << GetParam().address;
    EXPECT_NE(problem->find(GetParam().why), std::string::npos) << *problem;
}

// After "market:" any text will do, but http and https also need "//" and a host, so
// "https:example.org" is refused. A percent sign needs two hex digits: "%zz" has wrong ones and
// "%4" one too few. The last address is 3020 characters long.
INSTANTIATE_TEST_SUITE_P(
    Addresses, RefusedAddress,
    testing::Values(RefusedCase{"", "empty"}, RefusedCase{"market:", "nothing after"},
                    RefusedCase{"details?id=x", "scheme"}, RefusedCase{"-market://x", "scheme"},
                    RefusedCase{"://x", "scheme"}, RefusedCase{"file:///etc/passwd", "file"},
                    RefusedCase{"javascript:alert(1)", "javascript"},
                    RefusedCase{"ftp://example.org", "ftp"},
                    RefusedCase{"market://details?id=a b", "character"},
                    RefusedCase{"market://details?id=a\nb", "character"},
                    RefusedCase{"market://details?id=a\"b", "character"},
                    RefusedCase{"market://details?id=ü", "character"},
                    RefusedCase{"market://details?id=%zz", "hex"},
                    RefusedCase{"market://details?id=%4", "hex"}, RefusedCase{"https://", "host"},
                    RefusedCase{"https:///path", "host"}, RefusedCase{"https:example.org", "host"},
                    RefusedCase{"https://example.org/" + std::string(3000, 'a'), "longer"}));

TEST(AddressCheck, NoSchemeIsAllowedWhenTheSettingsNameNone) {
    EXPECT_TRUE(AddressCheck::problem("https://example.org/", {}).has_value());
}

} // namespace
