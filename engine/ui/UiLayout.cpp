/*
 * Flattens the canvas trees into one list of nodes, each with its screen transform and rectangle,
 * and answers hit tests from it. Build sorts the root canvases and Visit walks each tree depth
 * first, so a parent comes before its children and what is drawn later has a higher index. Hit
 * reads the list backwards, and ControlFor climbs the parent indices from the node found.
 * ResolveUiTransform does the same arithmetic for a single object without needing a built list.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// Turns the x axis by the quaternion and measures its angle in the xy plane, which gives a result
// from -180 to 180 degrees.
float RollDegrees(const Quaternion& q) {
    // Only the rotation about z matters on a flat canvas.
    const Vector3 right = q * Vector3{1, 0, 0};
    return std::atan2(right.y, right.x) * Mathf::Rad2Deg;
}

// The search starts at the parent, so the object's own canvas does not count.
bool UnderAnotherCanvas(const GameObject& obj) {
    const Transform* p = obj.transform().parent();
    return p && p->gameObject().GetComponentInParent<Canvas>() != nullptr;
}

}  // namespace

// For a parent 100 wide starting at 0, anchors 0 and 1, a sizeDelta of -20 and pivot 0.5, the
// width is 100 - 20 = 80, the pivot lies at 50 and the local rectangle runs from -40 to 40. The
// local position then shifts the pivot.
void LayoutChild(const Rect& pr, const RectTransform* rt, Vector3 lp, Quaternion lr, Vector3 ls,
                 Affine2D& toParent, Rect& local) {
    // Without a RectTransform an element fills its parent.
    const Vector2 aMin = rt ? rt->anchorMin : Vector2{0, 0};
    const Vector2 aMax = rt ? rt->anchorMax : Vector2{1, 1};
    const Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    const Vector2 delta = rt ? rt->sizeDelta : Vector2{0, 0};
    const Vector2 pMin{pr.x, pr.y}, pSize{pr.width, pr.height};
    const Vector2 lo = pMin + pSize * aMin, hi = pMin + pSize * aMax;
    // A negative sizeDelta larger than the anchored span would give a negative size; it becomes 0
    // instead.
    const Vector2 size = glm::max(hi - lo + delta, Vector2{0, 0});
    const Vector2 pivotPoint = lo + (hi - lo) * pivot + Vector2{lp.x, lp.y};
    toParent = Affine2D::TRS(pivotPoint, RollDegrees(lr), {ls.x, ls.y});
    // The pivot is the origin of the local coordinates, so rotation and scale in toParent act
    // about it.
    local = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

void CanvasRoot(const Canvas& canvas, float w, float h, Affine2D& world, Rect& local) {
    // With a factor of 1.5 a 1920 x 1080 screen becomes a local rectangle of 1280 x 720. The
    // factor must not be zero, since the size is divided by it.
    const float s = canvas.ScaleFactor(w, h);
    world = Affine2D::Scale({s, s});
    local = {0, 0, w / s, h / s};
}

// The unchecked cast relies on the role bit, which is set only where a dynamic_cast to the same
// class has succeeded. The two accessors below work the same way.
Graphic* UiPart::graphic() const {
    return (roles & kGraphic) ? static_cast<Graphic*>(component) : nullptr;
}
Selectable* UiPart::selectable() const {
    return (roles & kSelectable) ? static_cast<Selectable*>(component) : nullptr;
}
InputField* UiPart::inputField() const {
    return (roles & kInputField) ? static_cast<InputField*>(component) : nullptr;
}

// The dynamic_casts run once for each class; later components of that class take the cached bits.
// This holds because the roles depend on the class and not on the state of the object.
std::uint8_t UiLayout::RolesOf(Component& c) {
    // Keyed by the type_info object itself: two of them for one class (a class seen from two
    // shared libraries) only make two entries with the same answer.
    const std::type_info* type = &typeid(c);
    if (auto it = roles_.find(type); it != roles_.end()) return it->second;
    std::uint8_t roles = 0;
    if (dynamic_cast<Graphic*>(&c)) roles |= UiPart::kGraphic;
    if (dynamic_cast<Selectable*>(&c)) roles |= UiPart::kSelectable;
    if (dynamic_cast<InputField*>(&c)) roles |= UiPart::kInputField;
    if (dynamic_cast<RectTransform*>(&c)) roles |= kRect;
    roles_.emplace(type, roles);
    return roles;
}

// Clearing the vectors keeps their storage for the next build. Node indices, node references and
// part spans from an earlier build must not be used after this.
void UiLayout::Build(const RenderWorld& world, float w, float h) {
    nodes_.clear();
    parts_.clear();
    canvases_.clear();
    world.ForEach<Canvas>(RenderKind::Canvas, [&](Canvas& c) {
        // A canvas inside another is not a root: Visit lays it out as an ordinary element of the
        // outer one, and listing it here too would draw it twice.
        if (!c.gameObject().destroyPending() && !UnderAnotherCanvas(c.gameObject()))
            canvases_.push_back(&c);
    });
    // The stable sort keeps canvases with equal sortingOrder in the order ForEach gave them.
    std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* c : canvases_) {
        // A root takes its transform from the screen size alone; the canvas object's own position,
        // rotation and scale are not read.
        UiNode root{&c->gameObject(), {}, {}};
        CanvasRoot(*c, w, h, root.world, root.local);
        root.firstPart = static_cast<std::uint32_t>(parts_.size());
        for (auto& comp : c->gameObject().components())
            if (const std::uint8_t roles = RolesOf(*comp) & ~kRect)
                parts_.push_back({comp.get(), roles});
        root.partCount = static_cast<std::uint32_t>(parts_.size()) - root.firstPart;
        const int index = static_cast<int>(nodes_.size());
        nodes_.push_back(root);
        for (Transform* child : c->transform().children()) Visit(child->gameObject(), index);
    }
}

// An inactive or dying object returns before its children are visited, so its whole subtree drops
// out.
void UiLayout::Visit(GameObject& obj, int parent) {
    if (!obj.activeInHierarchy() || obj.destroyPending()) return;
    const Transform& t = obj.transform();
    UiNode node{&obj, {}, {}, parent};
    // A node's parts are one contiguous run in parts_. The start is taken before its own parts are
    // added and the count before the children are visited, or the run would take in the children's
    // parts.
    node.firstPart = static_cast<std::uint32_t>(parts_.size());
    const RectTransform* rect = nullptr;
    for (auto& comp : obj.components()) {
        const std::uint8_t roles = RolesOf(*comp);
        if ((roles & kRect) && !rect) rect = static_cast<const RectTransform*>(comp.get());
        if (roles & ~kRect)
            parts_.push_back({comp.get(), static_cast<std::uint8_t>(roles & ~kRect)});
    }
    node.partCount = static_cast<std::uint32_t>(parts_.size()) - node.firstPart;
    Affine2D toParent;
    // This reference is good only until the push_back below, which may move the nodes; the
    // children are therefore given an index.
    const UiNode& up = nodes_[static_cast<std::size_t>(parent)];
    LayoutChild(up.local, rect, t.localPosition(), t.localRotation(), t.localScale(), toParent,
                node.local);
    node.world = up.world * toParent;
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back(node);
    for (Transform* child : t.children()) Visit(child->gameObject(), index);
}

// Each node is tested against its own rectangle, so a child that sticks out of its parent can
// still be hit there.
int UiLayout::Hit(Vector2 p) const {
    for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
        const UiNode& n = nodes_[static_cast<std::size_t>(i)];
        bool target = false;
        for (const UiPart& part : parts(n))
            if (const Graphic* g = part.graphic(); g && g->raycastTarget && g->enabled())
                target = true;
        if (!target) continue;
        Affine2D inv;
        if (!n.world.Inverse(inv)) continue;
        // The point is taken into local coordinates, where even a rotated element is an upright
        // rectangle. Its edges count as inside.
        const Vector2 q = inv.Apply(p);
        const Rect& r = n.local;
        if (q.x >= r.x && q.x <= r.x + r.width && q.y >= r.y && q.y <= r.y + r.height) return i;
    }
    return -1;
}

UiPart UiLayout::ControlFor(int node) const {
    if (node < 0 || node >= static_cast<int>(nodes_.size())) return {};
    int top = node;
    // The start node itself is looked at first. When the loop ends, top is the canvas root, whose
    // parent index is -1.
    for (int i = node; i >= 0; i = nodes_[static_cast<std::size_t>(i)].parent) {
        for (const UiPart& part : parts(nodes_[static_cast<std::size_t>(i)]))
            if (part.roles & UiPart::kSelectable) return part;
        top = i;
    }
    // Above the canvas: a rare control on an object that holds a canvas.
    const Transform* above = nodes_[static_cast<std::size_t>(top)].object->transform().parent();
    if (!above) return {};
    // Objects above the canvas have no nodes, so the search goes on through the object tree.
    Selectable* s = above->gameObject().GetComponentInParent<Selectable>();
    if (!s) return {};
    return {s, static_cast<std::uint8_t>(UiPart::kSelectable |
                                         (dynamic_cast<InputField*>(s) ? UiPart::kInputField : 0))};
}

// Recurses up to the outermost canvas and composes the transforms on the way back down. It does
// not look at the active state, and on false world and local are left unwritten.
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
