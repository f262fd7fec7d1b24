#include "engine/interaction/FocusRing.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/interaction/FocusTrap.h"
#include "engine/interaction/Focusable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr float kFramePixels = 5.f;  // thickness of the drawn frame, in reference pixels
constexpr float kFramePad = 8.f;     // gap between the target and the frame
const Color kFrameColor{1.f, 0.85f, 0.1f, 1.f};

// The walkable stops in walk order: active ones only, by `order`, ties in creation order.
std::vector<Focusable*> AllStops() {
    std::vector<Focusable*> stops = FindObjectsOfType<Focusable>();
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Focusable* a, const Focusable* b) { return a->order < b->order; });
    return stops;
}

// Where an object draws: its canvas's sortingOrder, then its sibling indices from the top of the
// hierarchy down. A larger key draws later, on top.
std::vector<int> DrawKey(const Transform& t) {
    std::vector<int> path;
    int sorting = 0;
    for (const Transform* at = &t; at; at = at->parent()) {
        path.push_back(at->GetSiblingIndex());
        if (const auto* canvas = at->gameObject().GetComponent<Canvas>())
            sorting = canvas->sortingOrder;
    }
    path.push_back(sorting);
    std::reverse(path.begin(), path.end());
    return path;
}

// The active trap drawn on top, if any.
FocusTrap* TopTrap() {
    FocusTrap* top = nullptr;
    std::vector<int> topKey;
    for (FocusTrap* trap : FindObjectsOfType<FocusTrap>()) {
        std::vector<int> key = DrawKey(trap->transform());
        if (!top || key > topKey) {
            top = trap;
            topKey = std::move(key);
        }
    }
    return top;
}

// The stops the ring may walk: those under the top trap while one is open, else all.
std::vector<Focusable*> Stops(const FocusTrap* trap) {
    std::vector<Focusable*> stops = AllStops();
    if (trap)
        std::erase_if(stops, [trap](const Focusable* f) {
            return &f->gameObject() != &trap->gameObject() &&
                   !f->transform().IsChildOf(trap->transform());
        });
    return stops;
}

std::optional<Rect> ProjectBox(const Transform& t, const BoxCollider& box, const Camera& cam) {
    const Vector3 h = box.size() * 0.5f;
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 local{corner & 1 ? h.x : -h.x, corner & 2 ? h.y : -h.y,
                            corner & 4 ? h.z : -h.z};
        const Vector3 s = cam.WorldToScreenPoint(t.TransformPoint(local));
        if (s.z <= 0) return std::nullopt;  // behind the camera: nothing to frame
        minX = std::min(minX, s.x);
        maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y);
        maxY = std::max(maxY, s.y);
    }
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

GameObject* MakeOverlay() {
    GameObject* root = GameObject::Create("FocusRingOverlay");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 1000;  // above every page's canvas
    for (const char* side : {"Top", "Bottom", "Left", "Right"}) {
        GameObject* bar = GameObject::Create(std::string("FocusRing") + side);
        bar->transform().SetParent(&root->transform(), false);
        auto* rt = bar->AddComponent<RectTransform>();
        rt->SetAnchor({0, 0});
        rt->pivot = {0, 0};
        auto* image = bar->AddComponent<Image>();
        image->setColor(kFrameColor);
        image->raycastTarget = false;  // the frame never catches the pointer
    }
    DontDestroyOnLoad(root);
    root->SetActive(false);
    return root;
}

}  // namespace

std::optional<Rect> FocusRing::ScreenRectOf(const Focusable& target) {
    const GameObject& obj = target.gameObject();
    if (auto* rt = obj.GetComponent<RectTransform>()) {
        const Rect r = rt->screenRect();
        if (r.width > 0 && r.height > 0) return r;
        return std::nullopt;
    }
    const Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    if (auto* box = obj.GetComponent<BoxCollider>()) return ProjectBox(obj.transform(), *box, *cam);
    const Vector3 s = cam->WorldToScreenPoint(obj.transform().position());
    if (s.z <= 0) return std::nullopt;
    return Rect{s.x - 40, s.y - 40, 80, 80};
}

Focusable* FocusRing::focused() const {
    if (!shown_ || !focused_ || !focused_->gameObject().activeInHierarchy()) return nullptr;
    return focused_.get();
}

void FocusRing::OnSceneLoaded() {
    focused_.reset();
    shown_ = false;
    // A press that loaded a scene still holds the pointer: let it go now, so the next press is a
    // press (the next frame clears the release, and the new scene never sees it).
    if (pendingRelease_) Engine::current().input().PointerUp(*pendingRelease_);
    pendingRelease_.reset();
    Engine::current().input().SetKeySwipes(AllStops().empty() && !TopTrap());
}

void FocusRing::step(int direction, const std::vector<Focusable*>& stops) {
    const auto at = std::find(stops.begin(), stops.end(), focused_.get());
    if (!focused() || at == stops.end()) {
        // The first step (or one after the focused button went away) shows the first stop.
        focused_ = stops.front();
        shown_ = true;
        return;
    }
    const auto n = static_cast<long>(stops.size());
    const long i = ((at - stops.begin()) + direction + n) % n;
    focused_ = stops[static_cast<std::size_t>(i)];
}

void FocusRing::press(InputState& input, const Focusable& target) {
    const auto rect = ScreenRectOf(target);
    if (!rect) return;
    const Vector2 centre{rect->x + rect->width * 0.5f, rect->y + rect->height * 0.5f};
    input.PointerDown(centre);
    pendingRelease_ = centre;
}

void FocusRing::OnInput(InputState& input) {
    if (pendingRelease_) {
        input.PointerUp(*pendingRelease_);
        pendingRelease_.reset();
        return;  // one press at a time: the release frame takes no new key
    }
    const FocusTrap* trap = TopTrap();
    const std::vector<Focusable*> stops = Stops(trap);
    // Arrow keys steer the runner only where no button and no modal popup wants them.
    input.SetKeySwipes(stops.empty() && !trap);
    // A popup that opened over the focused button takes the ring: it starts again inside.
    if (focused_ && std::find(stops.begin(), stops.end(), focused_.get()) == stops.end())
        focused_.reset();
    if (stops.empty()) {
        shown_ = false;
        return;
    }
    if (input.pointerDown()) shown_ = false;  // the mouse took over

    const bool shift = input.keyHeld(KeyCode::LeftShift) || input.keyHeld(KeyCode::RightShift);
    const bool forward = input.keyDown(KeyCode::RightArrow) || input.keyDown(KeyCode::DownArrow) ||
                         (input.keyDown(KeyCode::Tab) && !shift);
    const bool backward = input.keyDown(KeyCode::LeftArrow) || input.keyDown(KeyCode::UpArrow) ||
                          (input.keyDown(KeyCode::Tab) && shift);
    if (forward || backward) {
        step(forward ? 1 : -1, stops);
        return;
    }
    if (input.keyDown(KeyCode::Return) || input.keyDown(KeyCode::Space)) {
        if (Focusable* target = focused()) {
            press(input, *target);
        } else {
            focused_ = stops.front();  // the first Enter shows where the ring is
            shown_ = true;
        }
        return;
    }
    if (input.keyDown(KeyCode::Escape)) {
        for (Focusable* stop : stops)
            if (stop->backKey) {
                press(input, *stop);
                break;
            }
    }
}

void FocusRing::OnAfterRoutines(float, float) {
    drawFrame();
}

void FocusRing::drawFrame() {
    Focusable* target = focused();
    const auto rect = target ? ScreenRectOf(*target) : std::nullopt;
    if (!rect) {
        if (overlay_) overlay_->SetActive(false);
        return;
    }
    if (!overlay_) overlay_ = MakeOverlay();
    overlay_->SetActive(true);
    const float scale = std::max(overlay_->GetComponent<Canvas>()->scaleFactor(), 1e-3f);
    // Screen pixels to the canvas's reference pixels.
    const Rect r{rect->x / scale - kFramePad, rect->y / scale - kFramePad,
                 rect->width / scale + 2 * kFramePad, rect->height / scale + 2 * kFramePad};
    const float t = kFramePixels;
    const std::array<Rect, 4> bars{Rect{r.x - t, r.y + r.height, r.width + 2 * t, t},
                                   Rect{r.x - t, r.y - t, r.width + 2 * t, t},
                                   Rect{r.x - t, r.y, t, r.height},
                                   Rect{r.x + r.width, r.y, t, r.height}};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        Transform* bar = overlay_->transform().GetChild(static_cast<int>(i));
        if (!bar) continue;
        auto* rt = bar->gameObject().GetComponent<RectTransform>();
        rt->sizeDelta = {bars[i].width, bars[i].height};
        rt->setAnchoredPosition({bars[i].x, bars[i].y});
    }
}

}  // namespace engine
