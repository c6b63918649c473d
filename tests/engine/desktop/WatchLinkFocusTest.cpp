// The watch links work without a pointer, on the real scenes and the shipped bindings:
// WATCH THE RUN on each result screen is visited by the focus ring with the screen's own
// buttons (Tab from the keyboard, the d-pad from a controller) and pressed by Return or
// A; the board screen moves its ring over its "yours" links the same ways.
#include "app/replay/WatchOffer.hpp"
#include "app/services/leaderboard/LeaderboardBoard.hpp"
#include "app/services/leaderboard/LeaderboardDatabase.hpp"
#include "app/services/leaderboard/LeaderboardScreen.hpp"
#include "engine/desktop/Desktop.hpp"
#include "engine/desktop/InputRouter.hpp"
#include "support/World.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// Synthetic SDL events go through the real InputRouter into a running world, and the tests watch
// where focus lands and what gets requested. Player sends each press, runs a frame and lets the
// router catch up. WatchTheRun puts a WatchOffer among a result scene's buttons by adding its
// spots to the focus ring. BoardScreenLinks lays a LeaderboardScreen over the menu, and that
// screen keeps its own focused link. Both fixtures add their overlay to the list handed to the
// router before the world starts.
struct Player {
    support::World world;
    std::unique_ptr<engine::desktop::InputRouter> router;
    engine::desktop::InputRequests requests;
    std::vector<engine::Overlay*> overlays;

    Player() {
        std::vector<std::string> problems;
        auto options =
            engine::desktop::DesktopOptions::fromSettings(world.settings, "", "", problems);
        router = std::make_unique<engine::desktop::InputRouter>(
            options.bindings, options.backOperations, options.focus);
        overlays.push_back(&router->focusRing());
    }
    // Press and release are both handled before the one frame runs, so a caller sees the settled
    // result of a whole key stroke as soon as this returns.
    void send(SDL_Event event, Uint32 down, Uint32 up) {
        for (Uint32 type : {down, up}) {
            event.type = type;
            router->handle(event, *world.engine, overlays, {1280, 720}, requests);
        }
        frames(1);
    }
    // Only the scancode is filled in, not the key symbol, so these presses work through bindings
    // by key position.
    void key(SDL_Scancode code) {
        SDL_Event event{};
        event.key.keysym.scancode = code;
        send(event, SDL_KEYDOWN, SDL_KEYUP);
    }
    void pad(SDL_GameControllerButton button) {
        SDL_Event event{};
        event.cbutton.which = 1;
        event.cbutton.button = static_cast<Uint8>(button);
        send(event, SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP);
    }
    // The router's afterFrame must follow every world frame. Tests advance through here rather
    // than world.frames, which would leave the router behind.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.frames(1);
            router->afterFrame(*world.engine);
        }
    }
    // A spot is a place an overlay lends to the ring, as opposed to a button of the scene, which
    // focused() returns.
    bool onSpot() const { return router->focusRing().focusedSpot().has_value(); }
};

struct ResultScreen {
    const char* name;
    int scene;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ResultScreen; without it a failure would show the parameter as raw bytes.
void PrintTo(const ResultScreen& screen, std::ostream* out) {
    *out << screen.name;
}

class WatchTheRun : public testing::TestWithParam<ResultScreen> {
  protected:
    void SetUp() override {
        player.router->focusRing().addSpotsOf(offer);
        player.overlays.push_back(&offer);
        player.world.start(1);
        player.frames(2);
        player.world.engine->requestLoad(GetParam().scene);
        player.frames(150); // past the advert decision and the crash picture
        // The presses below mean nothing on another scene, so a load that did not arrive stops the
        // test here.
        ASSERT_EQ(player.world.sceneIndex(), GetParam().scene);
    }
    Player player;
    // The condition reads the scene index when asked, so the offer holds on scenes 3 and 4 and
    // lapses on others.
    app::WatchOffer offer{[this] {
        const int scene = player.world.sceneIndex();
        return scene == 3 || scene == 4;
    }};
};

TEST_P(WatchTheRun, TabVisitsItOnceARoundAmongTheButtonsAndReturnWatches) {
    ASSERT_FALSE(player.onSpot()) << "the screen's own button takes the first focus";
    const engine::FocusRing& ring = player.router->focusRing();
    const engine::Object* first = ring.focused(player.world.engine->scene());
    ASSERT_NE(first, nullptr);
    int visits = 0;
    int steps = 0;
    // The focus already stands on first, so the check has to come after the first Tab. The limit
    // of 40 ends a ring that never comes back.
    do {
        player.key(SDL_SCANCODE_TAB);
        visits += player.onSpot() ? 1 : 0;
        ++steps;
    } while (ring.focused(player.world.engine->scene()) != first && steps < 40);
    EXPECT_EQ(visits, 1) << GetParam().name;
    // The count of steps carries on from the round above: after a round of 4, up to 76 more Tabs
    // may look for the spot.
    while (!player.onSpot() && steps++ < 80) {
        player.key(SDL_SCANCODE_TAB);
    }
    ASSERT_TRUE(player.onSpot());
    player.key(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(offer.takeRequest()) << GetParam().name;
    EXPECT_EQ(player.world.sceneIndex(), GetParam().scene) << "no button of the screen ran";
}

TEST_P(WatchTheRun, TheDpadReachesItAndAWatches) {
    // Bottom left, past the screen's own buttons that way.
    for (int i = 0; i < 3 && !player.onSpot(); ++i) {
        player.pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    }
    for (int i = 0; i < 2 && !player.onSpot(); ++i) {
        player.pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    }
    ASSERT_TRUE(player.onSpot()) << GetParam().name << ": WATCH THE RUN is bottom left";
    player.pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(offer.takeRequest());
    EXPECT_EQ(player.world.sceneIndex(), GetParam().scene);
    player.pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_FALSE(player.onSpot()) << "and away from it again";
}

// No name generator is given, so the tests are numbered and the space in "game over" does no harm.
INSTANTIATE_TEST_SUITE_P(Results, WatchTheRun,
                         testing::Values(ResultScreen{"win", 3}, ResultScreen{"game over", 4}));

// The board screen over the menu, with runs of the player's own kept for the survival
// board (top left) and the cave's (bottom right).
class BoardScreenLinks : public testing::Test {
  protected:
    // The callback stands in for kept runs: only the two named boards get a link. The screen is
    // opened after 80 frames, over a menu that is already running.
    void SetUp() override {
        screen.offerWatching(
            [](const std::string& board) { return board == survival || board == cave; });
        player.overlays.push_back(&screen);
        player.world.start(1);
        player.frames(80);
        screen.open("Ann");
    }
    static constexpr const char* survival = "board-survival-seconds";
    static constexpr const char* cave = "board-cave-hard-wins";
    // Members are built in this order, and screen needs both scores and the settings inside
    // player, so it stays last.
    Player player;
    app::LeaderboardDatabase scores{":memory:"};
    app::LeaderboardScreen screen{scores, app::leaderboardBoards(player.world.settings)};
};

TEST_F(BoardScreenLinks, TabMovesTheRingOverTheLinksAndReturnWatchesTheOneItIsOn) {
    EXPECT_FALSE(screen.focusedLink()) << "none until a key asks";
    player.key(SDL_SCANCODE_TAB);
    ASSERT_TRUE(screen.focusedLink());
    player.key(SDL_SCANCODE_RETURN);
    auto asked = screen.takeWatchRequest();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->board, survival);
    EXPECT_FALSE(asked->top);
    EXPECT_TRUE(screen.visible()) << "the screen stays for the player's return";

    // Taking the request leaves the ring where it was, so this Tab goes on to the cave's link
    // instead of starting over at survival.
    player.key(SDL_SCANCODE_TAB);
    player.key(SDL_SCANCODE_RETURN);
    asked = screen.takeWatchRequest();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->board, cave);
    player.key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(screen.visible());
    // The cave request was already taken above, so this shows that taking clears it and that
    // Escape adds none.
    EXPECT_FALSE(screen.takeWatchRequest());
}

TEST_F(BoardScreenLinks, TheDpadMovesTheRingAndBClosesWithoutWatching) {
    player.pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_TRUE(screen.focusedLink());
    // Copied before the next press, because focusedLink answers for wherever the ring is now.
    const engine::Box topLeft = *screen.focusedLink();
    player.pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    ASSERT_TRUE(screen.focusedLink());
    EXPECT_GT(screen.focusedLink()->center.x, topLeft.center.x);
    EXPECT_LT(screen.focusedLink()->center.y, topLeft.center.y) << "the only link that way";
    player.pad(SDL_CONTROLLER_BUTTON_A);
    auto asked = screen.takeWatchRequest();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->board, cave);
    player.pad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(screen.visible());
    EXPECT_FALSE(screen.takeWatchRequest());
}

// The same Return that asks for a run when a link has focus closes the screen when none has.
TEST_F(BoardScreenLinks, AKeyPressWithNoLinkFocusedClosesAsBefore) {
    player.key(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(screen.visible());
    EXPECT_FALSE(screen.takeWatchRequest());
}

} // namespace
