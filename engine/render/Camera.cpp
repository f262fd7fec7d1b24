/*
 * Finds the active cameras and converts points between world, viewport and screen space. The
 * viewport rectangle is the base: its size gives the aspect, the aspect shapes the projection, and
 * projection times view carries points forward or, inverted, turns them into rays. Matrices and
 * rectangles are recomputed from the public fields on each call, so a changed field takes effect
 * at once and nothing needs invalidating.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/ClipSpace.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Cameras of the current engine in creation order: the renderer's list when there is one, else a
// scan of the objects (tests and tools that run without a renderer).
std::vector<Camera*> CamerasInCreationOrder() {
    std::vector<Camera*> out;
    Engine* engine = Engine::currentOrNull();
    if (!engine) return out;
    if (auto* r = engine->GetSubsystem<Renderer>()) {
        for (RenderComponent* c : r->world().list(RenderKind::Camera))
            if (c && c->isActiveAndEnabled() && !c->gameObject().destroyPending())
                out.push_back(static_cast<Camera*>(c));
        return out;
    }
    for (auto& o : engine->objects())
        if (o->activeInHierarchy() && !o->destroyPending())
            for (auto& comp : o->components())
                if (auto* cam = dynamic_cast<Camera*>(comp.get()); cam && cam->enabled())
                    out.push_back(cam);
    return out;
}

}  // namespace

// Takes the first tagged camera in creation order and ignores `depth`; with no tagged camera the
// oldest usable one stands in, and with none at all the result is null.
Camera* Camera::main() {
    const std::vector<Camera*> cams = CamerasInCreationOrder();
    for (Camera* c : cams)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return cams.empty() ? nullptr : cams.front();
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cams = CamerasInCreationOrder();
    // The sort must be stable to keep creation order among equal depths: depths 0, -1, 0 draw as
    // second, first, third.
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cams;
}

Vector2 Camera::targetSize() const {
    if (targetTexture) return {float(targetTexture->width()), float(targetTexture->height())};
    if (Engine* e = Engine::currentOrNull())
        return {float(std::max(1, e->window().width())), float(std::max(1, e->window().height()))};
    return {1280.f, 720.f};
}

Rect Camera::pixelRect() const {
    const Vector2 t = targetSize();
    const float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    // Both edges are clamped rather than the width, so a rect reaching outside the target is cut,
    // not shifted: x -0.25 with width 0.5 covers 0 to 0.25. The one-pixel minimum below keeps
    // aspect() and ScreenPointToRay() from dividing by zero.
    const float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
    return {x0 * t.x, y0 * t.y, std::max(1.f, (x1 - x0) * t.x), std::max(1.f, (y1 - y0) * t.y)};
}

int Camera::pixelWidth() const {
    return static_cast<int>(pixelRect().width);
}
int Camera::pixelHeight() const {
    return static_cast<int>(pixelRect().height);
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.width / r.height;
}

Matrix4 Camera::worldToCameraMatrix() const {
    return clipspace::View(transform().position(), transform().rotation());
}

Matrix4 Camera::projectionMatrix() const {
    return orthographic
               ? clipspace::Orthographic(orthographicSize, aspect(), nearClipPlane, farClipPlane)
               : clipspace::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ViewportPointToRay(Vector3 vp) const {
    const Matrix4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    const float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1;
    // Unprojects the same point on the near (-1) and far (+1) planes; the ray starts on the near
    // plane, not at the eye, and `vp.z` is ignored.
    Vector4 a = inv * Vector4{nx, ny, -1, 1};
    Vector4 b = inv * Vector4{nx, ny, 1, 1};
    const Vector3 pa = Vector3(a) / a.w, pb = Vector3(b) / b.w;
    const Vector3 d = pb - pa;
    const float len = glm::length(d);
    return {pa, len > 0 ? d / len : transform().forward()};
}

Ray Camera::ScreenPointToRay(Vector3 sp) const {
    const Rect r = pixelRect();
    return ViewportPointToRay({(sp.x - r.x) / r.width, (sp.y - r.y) / r.height, 0});
}

Vector3 Camera::WorldToViewportPoint(Vector3 p) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(p, 1);
    const Vector4 clip = projectionMatrix() * view;
    const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // z is the view-space distance along the camera's forward axis, not clip depth, so a negative
    // z tells callers that the point lies behind the camera.
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 p) const {
    const Vector3 v = WorldToViewportPoint(p);
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 sp) const {
    const Ray ray = ScreenPointToRay(sp);
    const Vector3 fwd = transform().forward();
    // The ray already starts `nearClipPlane` in front of the camera, so that part is taken off the
    // requested depth.
    if (orthographic) return ray.origin + fwd * (sp.z - nearClipPlane);
    const Vector3 eye = transform().position();
    const Vector3 dir = glm::normalize(ray.origin - eye);
    const float along = glm::dot(dir, fwd);
    // `sp.z` is measured along forward, but the step follows the slanted ray, so it is divided by
    // the cosine between them: depth 10 at cosine 0.5 needs 20 units.
    return eye + dir * (sp.z / (along > 1e-6f ? along : 1e-6f));
}

}  // namespace engine
