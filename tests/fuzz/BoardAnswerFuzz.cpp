// The board client's reading of the server's answers: any bytes give a board or a
// registration that holds only sound values, or a refusal that says why.
#include "FuzzInput.hpp"
#include "app/services/leaderboard/BoardAnswers.hpp"
#include "engine/Utf8.hpp"

#include <cstdlib>

namespace {

// Aborts rather than using assert, which a build with NDEBUG would drop; the abort is what makes
// the fuzzer report the input.
void check(bool sound) {
    if (!sound) {
        std::abort();
    }
}

// Both bounds are inclusive, and the score range is symmetric about zero.
void checkEntry(const app::SharedEntry& entry) {
    check(entry.rank >= 1 && entry.rank <= app::highestRank);
    check(entry.score >= -app::widestScore && entry.score <= app::widestScore);
    check(engine::isValidUtf8(entry.name));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(fuzzText(data, size));
    std::string why;
    if (const auto view = app::readBoardAnswer(body, "board-lab-hard-wins", "p1", why)) {
        for (const auto& entry : view->top) {
            checkEntry(entry);
        }
        for (const auto& entry : view->around) {
            checkEntry(entry);
        }
        // A missing standing is accepted; one that is present must be marked as the player's own.
        check(!view->standing || view->standing->isPlayer);
    } else {
        check(!why.empty());
    }
    // Emptied so that a reason left by the first reader cannot pass for one from the second.
    why.clear();
    if (const auto identity = app::readRegistrationAnswer(body, "Ann", why)) {
        check(!identity->secret.empty() && identity->secret.size() <= app::longestSecret);
        check(!identity->player.empty() && identity->player.size() <= 64);
        for (char c : identity->player) {
            // The cast matters: isalnum is undefined for negative values, which a plain char can
            // hold.
            check(std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_');
        }
    } else {
        check(!why.empty());
    }
    return 0;
}
