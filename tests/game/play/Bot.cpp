#include "Bot.hpp"

#include "game/core/Labels.hpp"
#include "game/fight/FightEnemyWinScript.hpp"
#include "game/fight/FightPlayerWinScript.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <vector>

namespace playcourse {

namespace {

constexpr int framesPerSecond = 60;
constexpr double fireReach = 5;  // how close "close" is, ahead of the rider
constexpr double warned = 0.4;   // seconds in view that count as seen coming
constexpr double touching = 0.3; // units between boxes that one frame can close
constexpr int tapPeriod = 33;    // frames: just over the half second a shot flies
constexpr double groundY = -0.9; // the rider's height standing on the board
constexpr double highShot = 1.0; // a rival shot this far above it flies over his head

// The larger of the two axis distances, negative when the boxes overlap on both axes. Two boxes 1
// wide with centres 1.2 apart and level with each other give dx 0.2 and a negative dy, so the gap
// is 0.2, which is under touching.
double gap(const engine::Box& a, const engine::Box& b) {
    const double dx = std::abs(a.center.x - b.center.x) - (a.size.x + b.size.x) / 2;
    const double dy = std::abs(a.center.y - b.center.y) - (a.size.y + b.size.y) / 2;
    return std::max(dx, dy);
}

// An exact match on the course's target word; an empty or other word makes nothing count.
bool counts(const Course& course, Kind kind) {
    return (course.target == "walker" && kind == Kind::Walker) ||
           (course.target == "flyer" && kind == Kind::Flyer) ||
           (course.target == "crystal" && kind == Kind::Crystal);
}

bool isEnemy(Kind kind) {
    return kind != Kind::Crystal;
}

struct Presses {
    bool fire = false;
    bool jump = false;
    bool shield = false;
};

constexpr int noviceReactionFrames = 8;     // 0.13 s late
constexpr double noviceLead = 0.7;          // units: acting on things as if nearer, for the delay
constexpr double noviceSlack = 0.3;         // units off in judging a distance
constexpr double noviceLapseShare = 0.0008; // of frames that start a lapse
constexpr int noviceLapseFrames = 40;       // looking away for two thirds of a second
constexpr int masherPeriod = 6;             // a press every 6 frames on average

class Bot {
  public:
    Bot(support::World& world, Strategy strategy, int seed)
        : world_(world), strategy_(strategy), random_(static_cast<unsigned>(seed) * 7919u + 17u) {}

    std::string route() const { return route_.str(); }

    void act(int frame) {
        frame_ = frame;
        Presses presses;
        switch (strategy_) {
        case Strategy::StandStill:
            break;
        case Strategy::FireOnSight:
            for (const Thing& thing : things(world_)) {
                presses.fire = presses.fire || (isEnemy(thing.kind) && shown(thing));
            }
            break;
        case Strategy::TapFire:
            presses.fire = frame % tapPeriod == 0;
            break;
        case Strategy::JumpAndFire:
        case Strategy::Fight:
            presses = skilled(strategy_ == Strategy::Fight);
            break;
        case Strategy::Novice:
            presses = novice();
            break;
        case Strategy::Masher:
            mash();
            return;
        }
        if (presses.jump) {
            press("Jump");
        } else if (presses.fire) {
            press("Fire");
        }
        if (presses.shield) {
            press("Shield");
        }
    }

  private:
    // What a skilled player would do, seen late (a reaction time behind), judged with some
    // slack, and now and then not at all.
    Presses novice() {
        const bool duel =
            world_.find("Player2") != nullptr && world_.find("Player2")->activeInHierarchy();
        std::uniform_real_distribution<double> unit(0, 1);
        if (lapseLeft_ > 0) {
            --lapseLeft_;
            late_.clear();
            return {};
        }
        if (unit(random_) < noviceLapseShare) {
            lapseLeft_ = noviceLapseFrames;
        }
        // late, so aiming early by what the delay costs, and never exactly
        std::uniform_real_distribution<double> off(-noviceSlack, noviceSlack);
        slack_ = off(random_) - noviceLead;
        late_.push_back(skilled(duel));
        if (static_cast<int>(late_.size()) <= noviceReactionFrames) {
            return {};
        }
        const Presses seen = late_.front();
        late_.erase(late_.begin());
        return seen;
    }

    void mash() {
        static const char* const buttons[] = {"Jump", "Fire", "Shield", "UltimateButton",
                                              "SwitchButton"};
        std::uniform_int_distribution<int> when(0, masherPeriod - 1);
        std::uniform_int_distribution<int> which(0, 4);
        if (when(random_) == 0) {
            press(buttons[which(random_)]);
        }
    }

    // Fires at what is close, jumps what only a jump clears (firing locks the jump for
    // half a second, so not with such a thing on its way), jumps into crystals when the
    // way is clear; in a duel also fires while the opponent's shield is down, jumps or
    // shields its fire and uses the power when it is ready.
    Presses skilled(bool duel) {
        const engine::Box rider = world_.get("Player").worldBox();
        const double riderX = rider.center.x;
        Presses presses;
        bool threat = false;      // something on the ground that only a jump clears
        bool coming = false;      // such a thing on its way: keep the jump for it
        bool spikedClose = false; // the spiked ball: never lock the jump before it
        bool crystal = false;
        bool overhead = false; // the rival's high shot on its way over
        for (const Thing& thing : things(world_)) {
            if (!shown(thing)) {
                continue;
            }
            const engine::Box box = thing.object->worldBox();
            const double ahead = box.center.x - riderX + slack_;
            const bool low = box.center.y < rider.center.y + rider.size.y / 2;
            if (thing.kind == Kind::Crystal) {
                crystal = crystal || (ahead > 1.5 && ahead < 2.6);
            } else if (thing.kind == Kind::Spiked || (low && thing.kind == Kind::Walker)) {
                presses.fire = presses.fire ||
                               (thing.kind == Kind::Walker && ahead > 2.2 && ahead < fireReach);
                threat = threat || (ahead > 0.8 && ahead < 2.2);
                coming = coming || (ahead > 2.2 && ahead < 11);
                spikedClose =
                    spikedClose || (thing.kind == Kind::Spiked && ahead > 0 && ahead < 4.5);
            } else {
                presses.fire = presses.fire || (ahead > 0 && ahead < fireReach);
                presses.shield = presses.shield || (ahead > 0 && ahead < 1.6);
            }
        }
        if (duel) {
            // the opponent shows half clear while its shield is up
            const engine::Object* opponent = world_.find("Player2");
            presses.fire = presses.fire || (opponent != nullptr && opponent->color.a > 0.9f);
            if (const engine::Object* shot = world_.find("EnemyFire");
                shot != nullptr && shot->activeInHierarchy()) {
                const double ahead = shot->worldBox().center.x - riderX;
                // a shot flying well above the standing rider passes over him: stay down
                if (shot->worldBox().center.y > groundY + highShot) {
                    overhead = ahead > -0.8 && ahead < 3.5;
                } else {
                    threat = threat || (ahead > 0.6 && ahead < 2.4);
                    coming = coming || (ahead > 0 && ahead < 7);
                }
            }
            presses.shield = presses.shield || threat || overhead;
            press("UltimateButton");
        }
        presses.jump =
            !overhead && (threat || (crystal && !coming && !spikedClose && !presses.fire));
        presses.fire = presses.fire && !spikedClose && !(duel && coming);
        return presses;
    }

    void press(const char* button) {
        if (world_.click(button)) {
            route_ << frame_ << ":" << button << " ";
        }
    }

    support::World& world_;
    Strategy strategy_;
    std::mt19937 random_;
    std::vector<Presses> late_; // what was seen, waiting for the novice's reaction
    int lapseLeft_ = 0;
    double slack_ = 0; // the novice's misjudgement of this frame
    std::ostringstream route_;
    int frame_ = 0;
};

// A shot moves the player's marker by 3 to 10, the ultimate by eight times that.
constexpr float ultimatePushAtLeast = 20;

void countDuelHits(Outcome& outcome, int frame, float& opponentAt, float& playerAt) {
    const float opponentNow = game::FightEnemyWinScript::BeatPlayer;
    const float playerNow = game::FightPlayerWinScript::BeatEnemy;
    if (opponentNow > opponentAt) {
        ++outcome.hitsTaken;
        outcome.pushTaken += opponentNow - opponentAt;
    }
    if (playerNow < playerAt) {
        if (playerAt - playerNow >= ultimatePushAtLeast && outcome.ultimateSeconds < 0) {
            outcome.ultimateSeconds = static_cast<double>(frame + 1) / framesPerSecond;
        } else if (outcome.ultimateSeconds >= 0) {
            ++outcome.hitsAfterUltimate;
        }
        ++outcome.hitsLanded;
    }
    opponentAt = opponentNow;
    playerAt = playerNow;
}

} // namespace

const char* strategyName(Strategy strategy) {
    switch (strategy) {
    case Strategy::StandStill:
        return "stands still";
    case Strategy::FireOnSight:
        return "fires on sight";
    case Strategy::JumpAndFire:
        return "jumps and fires";
    case Strategy::TapFire:
        return "taps fire";
    case Strategy::Fight:
        return "fights";
    case Strategy::Novice:
        return "plays as a novice";
    case Strategy::Masher:
        return "mashes buttons";
    }
    return "";
}

Outcome play(const Course& course, Strategy strategy, double timeLimitSeconds, int seed) {
    support::World world;
    startCourse(world, course, seed);
    Bot bot(world, strategy, seed);
    Outcome outcome;
    std::map<const engine::Object*, int> inViewFor;
    int frame = 0;
    const int limit = static_cast<int>(timeLimitSeconds * framesPerSecond);
    std::vector<std::pair<const engine::Object*, engine::Box>> atRider;
    float opponentAt = game::FightEnemyWinScript::BeatPlayer;
    float playerAt = game::FightPlayerWinScript::BeatEnemy;
    for (; frame < limit && world.sceneIndex() == 2; ++frame) {
        atRider.clear();
        const std::vector<engine::Box> rider = riderBoxes(world);
        for (const Thing& thing : things(world)) {
            const bool seen = shown(thing);
            inViewFor[thing.object] = seen ? inViewFor[thing.object] + 1 : 0;
            if (isEnemy(thing.kind) && thing.object->activeInHierarchy()) {
                for (const engine::Box& part : rider) {
                    if (gap(thing.object->worldBox(), part) < touching) {
                        atRider.push_back({thing.object, thing.object->worldBox()});
                    }
                }
            }
        }
        if (const char* trace = std::getenv("BOT_TRACE");
            trace != nullptr && course.name == trace) {
            const engine::Object* enemyFire = world.find("EnemyFire");
            std::printf("%5d rider %.2f,%.2f jump %d fire %d beat %.0f/%.0f efire %.1f |", frame,
                        rider[0].center.x, rider[0].center.y, world.get("Jump").interactable(),
                        world.get("Fire").interactable(), game::FightEnemyWinScript::BeatPlayer,
                        game::FightPlayerWinScript::BeatEnemy,
                        enemyFire ? enemyFire->worldPosition().x : 0.0);
            for (const Thing& thing : things(world)) {
                if (shown(thing)) {
                    std::printf(" %s %.1f,%.1f", thing.object->name().c_str(),
                                thing.object->worldBox().center.x,
                                thing.object->worldBox().center.y);
                }
            }
            std::printf("\n");
        }
        bot.act(frame);
        if (world.sceneIndex() != 2) {
            break;
        }
        // the rider as the enemies last saw it, for the verdict below
        std::vector<std::pair<std::string, int>> near;
        for (auto& [object, box] : atRider) {
            near.push_back({object->name(), inViewFor[object]});
        }
        world.frames(1);
        countDuelHits(outcome, frame, opponentAt, playerAt);
        if (world.sceneIndex() == 4 && !near.empty()) {
            const bool seen = std::any_of(near.begin(), near.end(), [](const auto& n) {
                return n.second >= warned * framesPerSecond;
            });
            outcome.unseenDeath = !seen;
            for (auto& [name, framesSeen] : near) {
                outcome.death += name + " (in view " + std::to_string(framesSeen) + " frames) ";
            }
        } else if (world.sceneIndex() == 4 && course.name.rfind("Fight", 0) != 0) {
            // outside a duel only a contact ends a run
            outcome.unseenDeath = true;
            outcome.death = "nothing at the rider";
        }
    }
    outcome.scene = world.sceneIndex();
    outcome.route = bot.route();
    outcome.seconds = static_cast<double>(frame + 1) / framesPerSecond;
    return outcome;
}

Presence presence(const Course& course, double seconds) {
    support::World world;
    startCourse(world, course);
    const int frames = static_cast<int>(seconds * framesPerSecond);
    int withTarget = 0, waiting = 0, longest = 0;
    std::map<const engine::Object*, bool> wasShown;
    std::ostringstream arrivals;
    for (int frame = 0; frame < frames; ++frame) {
        // Written again before every step, so the shield is renewed for the whole run.
        game::setLabel(world.find("ShieldText"), "invincible");
        bool target = false;
        for (const Thing& thing : things(world)) {
            const bool seen = shown(thing);
            target = target || (counts(course, thing.kind) && seen);
            // Only the change from hidden to shown is an arrival; an object new to the map reads
            // false, so what is in view at frame 0 is listed too.
            if (seen && !wasShown[thing.object]) {
                // Whole half seconds, rounded down: frame 95 gives 95 / 30 = 3.
                arrivals << frame / (framesPerSecond / 2) << ":" << kindName(thing.kind) << " ";
            }
            wasShown[thing.object] = seen;
        }
        withTarget += target ? 1 : 0;
        // Counts frames in a row without a target; 120 such frames between two sightings make a
        // wait of 2 s.
        waiting = target ? 0 : waiting + 1;
        longest = std::max(longest, waiting);
        world.frames(1);
    }
    // The seconds asked for must give at least one frame, since the share divides by the frame
    // count.
    return {static_cast<double>(withTarget) / frames,
            static_cast<double>(longest) / framesPerSecond, arrivals.str()};
}

} // namespace playcourse
