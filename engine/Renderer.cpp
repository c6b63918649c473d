#include "engine/Renderer.hpp"

#include "engine/Scene.hpp"

#include <algorithm>

namespace engine {

void drawScene(const Scene& scene, Canvas& canvas) {
    // Listed every frame, still screens too: the list's storage is kept, and ties in draw
    // order fall to the creation order (ids rise with it) without a stable sort's buffer.
    thread_local std::vector<const Object*> visible;
    visible.clear();
    for (const auto& object : scene.objects()) {
        // The hierarchy is walked only for what would draw anything: most objects do not.
        if ((!object->sprite.empty() || object->text) && object->activeInHierarchy()) {
            visible.push_back(object.get());
        }
    }
    std::sort(visible.begin(), visible.end(), [](const Object* a, const Object* b) {
        return a->drawOrder != b->drawOrder ? a->drawOrder < b->drawOrder : a->id() < b->id();
    });
    for (const Object* object : visible) {
        Color tint = object->color;
        Box bounds = object->worldBounds();
        if (object->button && !object->button->interactable) {
            tint = {tint.r * 0.55, tint.g * 0.55, tint.b * 0.55, tint.a * 0.8};
        } else if (object->button && object->button->pressed) {
            tint = {tint.r * 0.8, tint.g * 0.8, tint.b * 0.8, tint.a};
            bounds.size = {bounds.size.x * 0.94, bounds.size.y * 0.94};
        }
        if (!object->sprite.empty() && tint.a > 0) {
            canvas.drawSprite(object->sprite, bounds, tint);
        }
        if (object->text && !object->text->value.empty() && object->text->color.a > 0) {
            const Text& text = *object->text;
            Vec2 at = object->worldPosition();
            double size = text.size * object->worldScale().y;
            Color color = text.color;
            if (object->button && !object->button->interactable) {
                color.a *= 0.6;
            }
            canvas.drawText(text.value, at, size, text.align, color);
        }
    }
}

} // namespace engine
