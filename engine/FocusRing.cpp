#include "engine/FocusRing.hpp"

#include "engine/Engine.hpp"
#include "engine/Object.hpp"
#include "engine/Scene.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {
namespace {

constexpr double rowHeight = 0.5; // buttons whose centres are this close in height share a row
constexpr double ringGap = 0.02;
constexpr double outerWidth = 0.12;
constexpr double innerWidth = 0.06;
const Color outerColor{0.05, 0.05, 0.1, 0.9};
const Color innerColor{1.0, 0.85, 0.1, 1.0};

// A button the player can see and would mean to press: drawn, within the view, bound
// to something.
bool pressable(const Object& object) {
    bool drawn = (!object.sprite.empty() && object.color.a > 0.01) ||
                 (object.text && !object.text->value.empty() && object.text->color.a > 0.01);
    Vec2 at = object.worldPosition();
    bool inView = std::fabs(at.x) <= viewWidth / 2 && std::fabs(at.y) <= viewHeight / 2;
    return drawn && inView && !object.button->onClick.empty();
}

using Target = FocusRing::Target;

bool sameRow(const Target& a, const Target& b) {
    if (std::fabs(a.at.y - b.at.y) <= rowHeight / 2) {
        return true;
    }
    const Box& boxA = a.bounds;
    const Box& boxB = b.bounds;
    const double overlap =
        std::min(boxA.center.y + boxA.size.y / 2, boxB.center.y + boxB.size.y / 2) -
        std::max(boxA.center.y - boxA.size.y / 2, boxB.center.y - boxB.size.y / 2);
    return overlap >= std::min(boxA.size.y, boxB.size.y) / 2;
}

// Rows from the top: a target joins the row above when its centre is close to that row's
// first one's or their heights overlap by half the lower one's, so a row of buttons a
// little out of line still reads left to right.
void readingOrder(std::vector<Target>& targets) {
    std::stable_sort(targets.begin(), targets.end(),
                     [](const Target& a, const Target& b) { return a.at.y > b.at.y; });
    std::map<int, int> rowOf;
    const Target* rowStart = nullptr;
    int row = -1;
    for (const Target& target : targets) {
        if (rowStart == nullptr || !sameRow(*rowStart, target)) {
            rowStart = &target;
            ++row;
        }
        rowOf[target.id] = row;
    }
    std::stable_sort(targets.begin(), targets.end(), [&](const Target& a, const Target& b) {
        if (rowOf[a.id] != rowOf[b.id]) {
            return rowOf[a.id] < rowOf[b.id];
        }
        return a.at.x < b.at.x;
    });
}

Target targetOf(Object* button) {
    return {button->id(),
            button->worldPosition(),
            button->worldBounds(),
            button->button->takesFocus,
            button,
            nullptr,
            0};
}

// The scene's pressable buttons that no other is over, in the scene's order.
std::vector<Object*> buttonsOnTop(const Engine& engine) {
    // The scene's active buttons with their boxes, once: whether one is on top is then
    // decided among these as Engine::buttonAt decides it (the last of the highest order).
    struct Placed {
        Object* object;
        Box bounds;
    };
    std::vector<Placed> active;
    for (const auto& object : engine.scene().objects()) {
        if (object->button && object->activeInHierarchy()) {
            active.push_back({object.get(), object->worldBounds()});
        }
    }
    std::vector<Object*> buttons;
    for (const Placed& candidate : active) {
        if (!candidate.object->interactable() || !pressable(*candidate.object)) {
            continue;
        }
        const Object* top = nullptr;
        for (const Placed& other : active) {
            if (other.bounds.contains(candidate.bounds.center) &&
                (top == nullptr || other.object->drawOrder >= top->drawOrder)) {
                top = other.object;
            }
        }
        if (top == candidate.object) {
            buttons.push_back(candidate.object);
        }
    }
    return buttons;
}

const Target* findTarget(const std::vector<Target>& targets, int id) {
    for (const Target& target : targets) {
        if (target.id == id) {
            return &target;
        }
    }
    return nullptr;
}

Object* byId(const Scene& scene, int id) {
    for (const auto& object : scene.objects()) {
        if (object->id() == id) {
            return object.get();
        }
    }
    return nullptr;
}

void frame(Canvas& canvas, const Box& inner, double width, Color color) {
    double w = inner.size.x + 2 * width;
    Vec2 c = inner.center;
    canvas.fillRect({{c.x, c.y + (inner.size.y + width) / 2}, {w, width}}, color);
    canvas.fillRect({{c.x, c.y - (inner.size.y + width) / 2}, {w, width}}, color);
    canvas.fillRect({{c.x - (inner.size.x + width) / 2, c.y}, {width, inner.size.y}}, color);
    canvas.fillRect({{c.x + (inner.size.x + width) / 2, c.y}, {width, inner.size.y}}, color);
}

} // namespace

bool onTop(const Object& button, const Engine& engine) {
    Vec2 at = button.worldPosition();
    return engine.buttonAt(at.x, at.y) == &button;
}

std::vector<Object*> focusableButtons(const Engine& engine) {
    std::vector<Target> targets;
    for (Object* button : buttonsOnTop(engine)) {
        targets.push_back(targetOf(button));
    }
    readingOrder(targets);
    std::vector<Object*> buttons;
    for (const Target& target : targets) {
        buttons.push_back(target.object);
    }
    return buttons;
}

void drawFocusFrame(Canvas& canvas, const Box& box) {
    Box inner{box.center, {box.size.x + 2 * ringGap, box.size.y + 2 * ringGap}};
    frame(canvas, inner, outerWidth, outerColor);
    Box bright{
        inner.center,
        {inner.size.x + (outerWidth - innerWidth), inner.size.y + (outerWidth - innerWidth)}};
    frame(canvas, bright, innerWidth, innerColor);
}

std::vector<Target> FocusRing::targets(const Engine& engine) const {
    std::vector<Target> targets;
    for (Object* button : buttonsOnTop(engine)) {
        targets.push_back(targetOf(button));
    }
    for (std::size_t owner = 0; owner < spotOwners_.size(); ++owner) {
        if (!spotOwners_[owner]->visible()) {
            continue;
        }
        for (const FocusSpot& spot : spotOwners_[owner]->focusSpots()) {
            const int id = -2 - static_cast<int>(owner) * 4096 - (spot.key & 4095);
            targets.push_back({id, spot.bounds.center, spot.bounds, false, nullptr,
                               spotOwners_[owner], spot.key});
        }
    }
    readingOrder(targets);
    return targets;
}

void FocusRing::follow(const Engine& engine, bool enabled) {
    const Scene& scene = engine.scene();
    if (scene.serial() != scene_) {
        scene_ = scene.serial();
        seen_.clear();
        focused_ = -1;
    }
    if (!enabled) {
        // Nothing is noted while the focus does not work (a run in play): when it works
        // again every button counts as new, and those not under the panel that stopped
        // the run are its own.
        seen_.clear();
        focus(scene, nullptr);
        return;
    }
    const std::vector<Target> all = targets(engine);
    std::map<int, Vec2> now;
    for (const Target& target : all) {
        now[target.id] = target.at;
    }
    // A button that shows where one just went away stands in for it (a sound switch
    // showing "off" in place of "on"); other new buttons mean a panel opened.
    auto standsIn = [&](Vec2 at) -> std::optional<int> {
        for (const auto& [id, was] : seen_) {
            if (now.count(id) == 0 && std::fabs(was.x - at.x) < 0.05 &&
                std::fabs(was.y - at.y) < 0.05) {
                return id;
            }
        }
        return std::nullopt;
    };
    const Target* firstNew = nullptr;
    const Target* replacement = nullptr;
    for (const Target& target : all) {
        if (seen_.count(target.id) != 0) {
            continue;
        }
        std::optional<int> replaced = standsIn(target.at);
        // The first of a panel is the first in the scene's own order (its file's).
        if (!replaced && target.takesFocus && (firstNew == nullptr || target.id < firstNew->id)) {
            firstNew = &target;
        }
        if (replaced && *replaced == focused_) {
            replacement = &target;
        }
    }
    seen_ = std::move(now);
    if (all.empty()) {
        focus(scene, nullptr);
        return;
    }
    if (firstNew != nullptr) {
        focus(scene, firstNew);
    } else if (replacement != nullptr) {
        focus(scene, replacement);
    } else if (seen_.count(focused_) == 0) {
        // the first in reading order that may take the focus, else the first at all
        auto taking = std::find_if(all.begin(), all.end(),
                                   [](const Target& target) { return target.takesFocus; });
        focus(scene, taking != all.end() ? &*taking : &all.front());
    } else {
        focus(scene, findTarget(all, focused_)); // it may have moved
    }
}

void FocusRing::focus(const Scene& scene, const Target* target) {
    scene_ = scene.serial();
    focused_ = target ? target->id : -1;
    if (target) {
        box_ = target->bounds;
    } else {
        box_.reset();
    }
    if (target && target->owner) {
        spot_ = std::make_pair(target->owner, target->key);
    } else {
        spot_.reset();
    }
}

void FocusRing::step(const Engine& engine, int by) {
    const Scene& scene = engine.scene();
    if (focused_ == -1) {
        return;
    }
    const std::vector<Target> all = targets(engine);
    auto at = std::find_if(all.begin(), all.end(),
                           [&](const Target& target) { return target.id == focused_; });
    if (all.empty()) {
        return;
    }
    long count = static_cast<long>(all.size());
    long index = at == all.end() ? 0 : ((at - all.begin()) + by + count) % count;
    focus(scene, &all[static_cast<std::size_t>(index)]);
    shown_ = true;
}

void FocusRing::next(const Engine& engine) {
    step(engine, 1);
}

void FocusRing::previous(const Engine& engine) {
    step(engine, -1);
}

void FocusRing::move(const Engine& engine, FocusDirection direction) {
    const Scene& scene = engine.scene();
    if (scene.serial() != scene_ || focused_ == -1) {
        return;
    }
    const std::vector<Target> all = targets(engine);
    const Target* from = findTarget(all, focused_);
    if (from == nullptr) {
        return;
    }
    shown_ = true;
    Vec2 origin = from->at;
    // Buttons clearly that way first; only when there are none, any that lie that way at all.
    for (double slant : {0.5, 0.0}) {
        const Target* best = nullptr;
        double bestScore = 0;
        for (const Target& target : all) {
            if (target.id == from->id) {
                continue;
            }
            double dx = target.at.x - origin.x;
            double dy = target.at.y - origin.y;
            bool vertical = direction == FocusDirection::Up || direction == FocusDirection::Down;
            double sign =
                direction == FocusDirection::Up || direction == FocusDirection::Right ? 1.0 : -1.0;
            double along = sign * (vertical ? dy : dx);
            double across = std::fabs(vertical ? dx : dy);
            if (along <= rowHeight / 2 || along < slant * across) {
                continue;
            }
            double score = along + 2 * across; // straight ahead beats off to the side
            if (best == nullptr || score < bestScore) {
                best = &target;
                bestScore = score;
            }
        }
        if (best != nullptr) {
            focus(scene, best);
            return;
        }
    }
}

bool FocusRing::press(Engine& engine) {
    shown_ = true;
    if (spot_ && engine.scene().serial() == scene_) {
        spot_->first->pressSpot(spot_->second);
        return true;
    }
    Object* button = focused(engine.scene());
    return button != nullptr && engine.press(*button);
}

Object* FocusRing::focused(const Scene& scene) const {
    if (scene.serial() != scene_ || focused_ < 0) {
        return nullptr;
    }
    return byId(scene, focused_);
}

std::optional<std::pair<const Overlay*, int>> FocusRing::focusedSpot() const {
    if (!spot_) {
        return std::nullopt;
    }
    return std::make_pair(static_cast<const Overlay*>(spot_->first), spot_->second);
}

void FocusRing::draw(Canvas& canvas, double /*realTime*/) {
    if (!box_) {
        return;
    }
    drawFocusFrame(canvas, *box_);
}

bool FocusRing::pointerPressed(Vec2 /*world*/) {
    shown_ = false;
    return false; // the pointer goes on to the buttons
}

} // namespace engine
