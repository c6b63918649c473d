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

bool sameRow(const Object& a, const Object& b) {
    if (std::fabs(a.worldPosition().y - b.worldPosition().y) <= rowHeight / 2) {
        return true;
    }
    const Box boxA = a.worldBounds();
    const Box boxB = b.worldBounds();
    const double overlap =
        std::min(boxA.center.y + boxA.size.y / 2, boxB.center.y + boxB.size.y / 2) -
        std::max(boxA.center.y - boxA.size.y / 2, boxB.center.y - boxB.size.y / 2);
    return overlap >= std::min(boxA.size.y, boxB.size.y) / 2;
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
    // Rows from the top: a button joins the row above when its centre is close to that
    // row's first button's or their heights overlap by half the lower one's, so a row of
    // buttons a little out of line still reads left to right.
    std::stable_sort(buttons.begin(), buttons.end(), [](const Object* a, const Object* b) {
        return a->worldPosition().y > b->worldPosition().y;
    });
    std::map<const Object*, int> rowOf;
    const Object* rowStart = nullptr;
    int row = -1;
    for (const Object* button : buttons) {
        if (rowStart == nullptr || !sameRow(*rowStart, *button)) {
            rowStart = button;
            ++row;
        }
        rowOf[button] = row;
    }
    std::stable_sort(buttons.begin(), buttons.end(), [&](const Object* a, const Object* b) {
        if (rowOf[a] != rowOf[b]) {
            return rowOf[a] < rowOf[b];
        }
        return a->worldPosition().x < b->worldPosition().x;
    });
    return buttons;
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
    std::vector<Object*> buttons = focusableButtons(engine);
    std::map<int, Vec2> now;
    for (Object* button : buttons) {
        now[button->id()] = button->worldPosition();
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
    const Object* firstNew = nullptr;
    const Object* replacement = nullptr;
    for (Object* button : buttons) {
        if (seen_.count(button->id()) != 0) {
            continue;
        }
        std::optional<int> replaced = standsIn(button->worldPosition());
        // The first of a panel is the first in the scene's own order (its file's).
        if (!replaced && button->button->takesFocus &&
            (firstNew == nullptr || button->id() < firstNew->id())) {
            firstNew = button;
        }
        if (replaced && *replaced == focused_) {
            replacement = button;
        }
    }
    seen_ = std::move(now);
    if (buttons.empty()) {
        focus(scene, nullptr);
        return;
    }
    if (firstNew != nullptr) {
        focus(scene, firstNew);
    } else if (replacement != nullptr) {
        focus(scene, replacement);
    } else if (seen_.count(focused_) == 0) {
        // the first in reading order that may take the focus, else the first at all
        auto taking = std::find_if(buttons.begin(), buttons.end(),
                                   [](const Object* button) { return button->button->takesFocus; });
        focus(scene, taking != buttons.end() ? *taking : buttons.front());
    } else {
        focus(scene, byId(scene, focused_)); // it may have moved
    }
}

void FocusRing::focus(const Scene& scene, const Object* object) {
    scene_ = scene.serial();
    focused_ = object ? object->id() : -1;
    if (object) {
        box_ = object->worldBounds();
    } else {
        box_.reset();
    }
}

void FocusRing::step(const Engine& engine, int by) {
    const Scene& scene = engine.scene();
    if (focused_ < 0) {
        return;
    }
    std::vector<Object*> buttons = focusableButtons(engine);
    auto at = std::find_if(buttons.begin(), buttons.end(),
                           [&](const Object* button) { return button->id() == focused_; });
    if (buttons.empty()) {
        return;
    }
    long count = static_cast<long>(buttons.size());
    long index = at == buttons.end() ? 0 : ((at - buttons.begin()) + by + count) % count;
    focus(scene, buttons[static_cast<std::size_t>(index)]);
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
    Object* from = focused(scene);
    if (from == nullptr) {
        return;
    }
    shown_ = true;
    Vec2 origin = from->worldPosition();
    // Buttons clearly that way first; only when there are none, any that lie that way at all.
    for (double slant : {0.5, 0.0}) {
        Object* best = nullptr;
        double bestScore = 0;
        for (Object* button : focusableButtons(engine)) {
            if (button == from) {
                continue;
            }
            Vec2 at = button->worldPosition();
            double dx = at.x - origin.x;
            double dy = at.y - origin.y;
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
                best = button;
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
    Object* button = focused(engine.scene());
    shown_ = true;
    return button != nullptr && engine.press(*button);
}

Object* FocusRing::focused(const Scene& scene) const {
    if (scene.serial() != scene_ || focused_ < 0) {
        return nullptr;
    }
    return byId(scene, focused_);
}

void FocusRing::draw(Canvas& canvas, double /*realTime*/) {
    if (!box_) {
        return;
    }
    Box inner{box_->center, {box_->size.x + 2 * ringGap, box_->size.y + 2 * ringGap}};
    frame(canvas, inner, outerWidth, outerColor);
    Box bright{
        inner.center,
        {inner.size.x + (outerWidth - innerWidth), inner.size.y + (outerWidth - innerWidth)}};
    frame(canvas, bright, innerWidth, innerColor);
}

bool FocusRing::pointerPressed(Vec2 /*world*/) {
    shown_ = false;
    return false; // the pointer goes on to the buttons
}

} // namespace engine
