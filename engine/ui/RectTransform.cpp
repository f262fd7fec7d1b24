/*
 * Answers where an element lies by resolving its canvas transform on each call; the class stores
 * no rectangle that could go stale. The anchored position has no storage of its own either: it is
 * read from and written to the transform's local x and y.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiLayout.h"

namespace engine {

namespace {
Vector2 ScreenSize() {
    Engine* e = Engine::currentOrNull();
    if (!e) return {1280, 720};
    return {float(e->window().width()), float(e->window().height())};
}
}  // namespace

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::setAnchoredPosition(Vector2 p) {
    // z is carried over, since only x and y belong to the anchored position.
    const Vector3 cur = transform().localPosition();
    transform().setLocalPosition({p.x, p.y, cur.z});
}

Rect RectTransform::rect() const {
    const Vector2 s = ScreenSize();
    Affine2D world;
    Rect local;
    if (ResolveUiTransform(gameObject(), s.x, s.y, world, local)) return local;
    // Not under a canvas: only the size delta means anything.
    return {-sizeDelta.x * pivot.x, -sizeDelta.y * pivot.y, sizeDelta.x, sizeDelta.y};
}

Rect RectTransform::screenRect() const {
    const Vector2 s = ScreenSize();
    Affine2D world;
    Rect local;
    if (!ResolveUiTransform(gameObject(), s.x, s.y, world, local)) return {};
    // All four corners are needed because a rotated element's extremes may come from any of them.
    const Vector2 c[4] = {world.Apply({local.x, local.y}),
                          world.Apply({local.x + local.width, local.y}),
                          world.Apply({local.x, local.y + local.height}),
                          world.Apply({local.x + local.width, local.y + local.height})};
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
