#include "engine/Renderer.hpp"

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// What decides where an object falls in the drawing order.
struct OrderKey {
    const Object* object;
    int id;
    int drawOrder;
    friend bool operator==(const OrderKey&, const OrderKey&) = default;
};

// A frame just inside the box: four bars, so it needs no sprite of its own.
void drawFrame(Canvas& canvas, const Box& box, double wanted, Color color) {
    double width = std::min(wanted, std::min(box.size.x, box.size.y) / 4);
    double left = box.center.x - box.size.x / 2;
    double bottom = box.center.y - box.size.y / 2;
    Vec2 centre = box.center;
    canvas.fillRect(Box{{centre.x, bottom + width / 2}, {box.size.x, width}}, color);
    canvas.fillRect(Box{{centre.x, bottom + box.size.y - width / 2}, {box.size.x, width}}, color);
    canvas.fillRect(Box{{left + width / 2, centre.y}, {width, box.size.y}}, color);
    canvas.fillRect(Box{{left + box.size.x - width / 2, centre.y}, {width, box.size.y}}, color);
}

// A bright frame at the edge with a dark one inside it: it stands out on light and dark
// backgrounds alike.
void drawOutline(Canvas& canvas, const Box& box, const DrawStyle& style) {
    drawFrame(canvas, box, style.outlineWidth * 2, style.outlineShade);
    drawFrame(canvas, box, style.outlineWidth, style.outline);
}

// The width a text may take: its own, or for a caption centred on a sprite (a button's,
// a card's) that sprite's, less a margin at each end.
double roomOf(const Object& object) {
    const Text& text = *object.text;
    if (text.width > 0) {
        return text.width * std::abs(object.worldScale().x);
    }
    const Object* parent = object.parent();
    if (parent == nullptr || parent->sprite.empty() || text.align != TextAlign::Center ||
        std::abs(object.position.x) > 1e-6) {
        return 0;
    }
    return std::max(0.0, parent->worldBounds().size.x * 0.92);
}

} // namespace

void drawScene(const Scene& scene, Canvas& canvas, const DrawStyle* style) {
    // Listed every frame, still screens too: the list's storage is kept, and ties in draw
    // order fall to the creation order (ids rise with it) without a stable sort's buffer.
    thread_local std::vector<OrderKey> keys;
    thread_local std::vector<OrderKey> sortedFor;
    thread_local std::vector<const Object*> visible;
    keys.clear();
    for (const auto& object : scene.objects()) {
        // The hierarchy is walked only for what would draw anything: most objects do not.
        if ((!object->sprite.empty() || object->text) && object->activeInHierarchy()) {
            keys.push_back(OrderKey{object.get(), object->id(), object->drawOrder});
        }
    }
    // The order follows from the keys alone: when they are the frame before's, as on a
    // still screen, so is the order.
    if (keys != sortedFor) {
        visible.clear();
        for (const OrderKey& key : keys) {
            visible.push_back(key.object);
        }
        std::sort(visible.begin(), visible.end(), [](const Object* a, const Object* b) {
            return a->drawOrder != b->drawOrder ? a->drawOrder < b->drawOrder : a->id() < b->id();
        });
        sortedFor = keys;
    }
    const Vec2 shake = scene.engine().viewShake();
    for (const Object* object : visible) {
        Color tint = object->color;
        Box bounds = object->worldBounds();
        bounds.center = {bounds.center.x + shake.x, bounds.center.y + shake.y};
        if (object->button && !object->button->interactable) {
            tint = {tint.r * 0.55, tint.g * 0.55, tint.b * 0.55, tint.a * 0.8};
        } else if (object->button && object->button->pressed) {
            tint = {tint.r * 0.8, tint.g * 0.8, tint.b * 0.8, tint.a};
            bounds.size = {bounds.size.x * 0.94, bounds.size.y * 0.94};
        }
        if (!object->sprite.empty() && tint.a > 0) {
            canvas.drawSprite(object->sprite, bounds, tint);
            if (style != nullptr && style->outlinedTags.count(object->tag) != 0) {
                drawOutline(canvas, bounds, *style);
            }
        }
        if (object->text && !object->text->value.empty() && object->text->color.a > 0) {
            const Text& text = *object->text;
            Vec2 at = object->worldPosition();
            at = {at.x + shake.x, at.y + shake.y};
            double size = text.size * object->worldScale().y;
            Color color = text.color;
            if (object->button && !object->button->interactable) {
                color.a *= 0.6;
            }
            canvas.drawTextWithin(text.value, at, size, text.align, color,
                                  TextRoom{roomOf(*object), text.spare});
        }
    }
}

} // namespace engine
