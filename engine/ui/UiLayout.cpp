#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

float RollDegrees(const Quaternion& q) {
    // Only the rotation about z matters on a flat canvas.
    const Vector3 right = q * Vector3{1, 0, 0};
    return std::atan2(right.y, right.x) * Mathf::Rad2Deg;
}

bool UnderAnotherCanvas(const GameObject& obj) {
    const Transform* p = obj.transform().parent();
    return p && p->gameObject().GetComponentInParent<Canvas>() != nullptr;
}

}  // namespace

void LayoutChild(const Rect& pr, const RectTransform* rt, Vector3 lp, Quaternion lr, Vector3 ls,
                 Affine2D& toParent, Rect& local) {
    // Without a RectTransform an element fills its parent.
    const Vector2 aMin = rt ? rt->anchorMin : Vector2{0, 0};
    const Vector2 aMax = rt ? rt->anchorMax : Vector2{1, 1};
    const Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    const Vector2 delta = rt ? rt->sizeDelta : Vector2{0, 0};
    const Vector2 pMin{pr.x, pr.y}, pSize{pr.width, pr.height};
    const Vector2 lo = pMin + pSize * aMin, hi = pMin + pSize * aMax;
    const Vector2 size = glm::max(hi - lo + delta, Vector2{0, 0});
    const Vector2 pivotPoint = lo + (hi - lo) * pivot + Vector2{lp.x, lp.y};
    toParent = Affine2D::TRS(pivotPoint, RollDegrees(lr), {ls.x, ls.y});
    local = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

void CanvasRoot(const Canvas& canvas, float w, float h, Affine2D& world, Rect& local) {
    const float s = canvas.ScaleFactor(w, h);
    world = Affine2D::Scale({s, s});
    local = {0, 0, w / s, h / s};
}

void UiLayout::Build(const RenderWorld& world, float w, float h) {
    nodes_.clear();
    canvases_.clear();
    world.ForEach<Canvas>(RenderKind::Canvas, [&](Canvas& c) {
        if (!c.gameObject().destroyPending() && !UnderAnotherCanvas(c.gameObject()))
            canvases_.push_back(&c);
    });
    std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* c : canvases_) {
        UiNode root{&c->gameObject(), {}, {}};
        CanvasRoot(*c, w, h, root.world, root.local);
        nodes_.push_back(root);
        for (Transform* child : c->transform().children()) Visit(child->gameObject(), root);
    }
}

void UiLayout::Visit(GameObject& obj, const UiNode& parent) {
    if (!obj.activeInHierarchy() || obj.destroyPending()) return;
    const Transform& t = obj.transform();
    Affine2D toParent;
    UiNode node{&obj, {}, {}};
    LayoutChild(parent.local, obj.GetComponent<RectTransform>(), t.localPosition(),
                t.localRotation(), t.localScale(), toParent, node.local);
    node.world = parent.world * toParent;
    nodes_.push_back(node);
    for (Transform* child : t.children()) Visit(child->gameObject(), node);
}

GameObject* UiLayout::Hit(Vector2 p) const {
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        bool target = false;
        for (auto& comp : it->object->components())
            if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->raycastTarget && g->enabled())
                target = true;
        if (!target) continue;
        Affine2D inv;
        if (!it->world.Inverse(inv)) continue;
        const Vector2 q = inv.Apply(p);
        const Rect& r = it->local;
        if (q.x >= r.x && q.x <= r.x + r.width && q.y >= r.y && q.y <= r.y + r.height)
            return it->object;
    }
    return nullptr;
}

bool ResolveUiTransform(const GameObject& obj, float w, float h, Affine2D& world, Rect& local) {
    if (const auto* canvas = obj.GetComponent<Canvas>(); canvas && !UnderAnotherCanvas(obj)) {
        CanvasRoot(*canvas, w, h, world, local);
        return true;
    }
    const Transform* parent = obj.transform().parent();
    if (!parent) return false;
    Affine2D parentWorld;
    Rect parentLocal;
    if (!ResolveUiTransform(parent->gameObject(), w, h, parentWorld, parentLocal)) return false;
    const Transform& t = obj.transform();
    Affine2D toParent;
    LayoutChild(parentLocal, obj.GetComponent<RectTransform>(), t.localPosition(),
                t.localRotation(), t.localScale(), toParent, local);
    world = parentWorld * toParent;
    return true;
}

}  // namespace engine
