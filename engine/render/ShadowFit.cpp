#include "engine/render/ShadowFit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/ClipSpace.h"

namespace engine {

namespace {

constexpr float kShrinkBelow = 0.7f;  // a view this much smaller than the box makes it shrink
constexpr float kGrowSpare = 1.1f;
constexpr float kHeadingStep = 15.f;  // degrees
constexpr float kLead = 1.25f;  // the box's room for the view to move in before it is placed anew

// The camera's heading over the ground in whole steps (0: looking along +z).
float Heading(const Quaternion& rotation) {
    const Vector3 f = rotation * Vector3{0, 0, 1};
    if (f.x * f.x + f.z * f.z < 1e-8f) return 0;
    const float degrees = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    return std::round(degrees / kHeadingStep) * kHeadingStep;
}

// The power of two nearest to `texels`, within 16 .. `longest`.
int ShortSide(float texels, int longest) {
    int side = 16;
    while (side < longest && float(side) * 1.41f < texels) side *= 2;
    return std::min(side, longest);
}

// The corners of the camera's view between `nearD` and `farD` in front of it: near four, far four,
// each bottom-left, bottom-right, top-right, top-left.
std::array<Vector3, 8> ViewCorners(const ShadowFitInput& in, float nearD, float farD) {
    const Vector3 fwd = in.rotation * Vector3{0, 0, 1}, up = in.rotation * Vector3{0, 1, 0},
                  right = in.rotation * Vector3{1, 0, 0};
    const float slope = std::tan(0.5f * Mathf::Clamp(in.fieldOfView, 1.f, 179.f) * Mathf::Deg2Rad);
    std::array<Vector3, 8> c{};
    for (int end = 0; end < 2; ++end) {
        const float d = end == 0 ? nearD : farD;
        const float h = in.orthographic ? in.orthographicSize : d * slope, w = h * in.aspect;
        const Vector3 mid = in.position + fwd * d;
        c[end * 4 + 0] = mid - right * w - up * h;
        c[end * 4 + 1] = mid + right * w - up * h;
        c[end * 4 + 2] = mid + right * w + up * h;
        c[end * 4 + 3] = mid - right * w + up * h;
    }
    return c;
}

// The points of the view (out to the shadow distance) that lie between the receivers' heights:
// the corners inside the band and where the view's edges cross its floor and ceiling. Together
// they span the view's part of the band exactly, as both are convex.
std::vector<Vector3> ReceiverPoints(const ShadowFitInput& in) {
    const float nearD = std::max(in.nearPlane, 1e-3f), farD = std::max(in.distance, nearD + 1e-2f);
    const std::array<Vector3, 8> c = ViewCorners(in, nearD, farD);
    static constexpr int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                          {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    std::vector<Vector3> out;
    for (const Vector3& p : c)
        if (p.y >= in.lowest && p.y <= in.highest) out.push_back(p);
    for (const auto& e : kEdges) {
        const Vector3 a = c[e[0]], b = c[e[1]];
        for (const float y : {in.lowest, in.highest}) {
            if ((a.y - y) * (b.y - y) >= 0 || a.y == b.y) continue;
            out.push_back(a + (b - a) * ((y - a.y) / (b.y - a.y)));
        }
    }
    return out;
}

// The extent kept for one side: unchanged while the need stays between kShrinkBelow of it and it.
float Kept(float kept, float need) {
    return (need > kept || need < kept * kShrinkBelow) ? need * kGrowSpare : kept;
}

}  // namespace

void ShadowFit::Place(const Vector3& lo, const Vector3& hi, const Vector2& centre) {
    // The view's room lies ahead of its last move: the box is shifted that way, so it lasts.
    const Vector2 moved = placed_ ? centre - lastCentre_ : Vector2{0, 0};
    const Vector2 room{width_ - (hi.x - lo.x), height_ - (hi.y - lo.y)};
    const float len = glm::length(moved);
    const Vector2 ahead = len > 1e-4f ? moved / len : Vector2{0, 0};
    const Vector2 shift = 0.4f * room * ahead;
    const float tx = width_ / static_cast<float>(mapWidth_),
                ty = height_ / static_cast<float>(mapHeight_);
    // On whole texels of light space, so every still point keeps its place within its texel.
    x0_ = std::floor((centre.x + shift.x - 0.5f * width_) / tx) * tx;
    y0_ = std::floor((centre.y + shift.y - 0.5f * height_) / ty) * ty;
    const float margin = 1.f + 0.25f * (hi.z - lo.z);
    z0_ = lo.z - margin;
    z1_ = hi.z + margin;
    lastCentre_ = centre;
    placed_ = true;
}

std::optional<ShadowBox> ShadowFit::Fit(const ShadowFitInput& in) {
    const std::vector<Vector3> points = ReceiverPoints(in);
    if (points.empty() || in.mapSize < 16) return std::nullopt;
    Vector3 dir = in.lightDirection;
    if (glm::length(dir) < 1e-6f) return std::nullopt;
    dir = glm::normalize(dir);
    const float heading = Heading(in.rotation);
    if (dir != lightDirection_ || in.mapSize != mapSize_ || heading != heading_) {
        width_ = height_ = 0;  // a new light or heading starts a new size
        placed_ = false;
        lightDirection_ = dir;
        mapSize_ = in.mapSize;
        heading_ = heading;
    }
    // The map's up is the heading, turned square to the light (LookRotation falls back on another
    // axis when the light runs along the heading).
    const float h = heading * Mathf::Deg2Rad;
    const Vector3 up{std::sin(h), 0, std::cos(h)};
    const Matrix4 view = clipspace::View(Vector3{0, 0, 0}, LookRotation(dir, up));

    Vector3 lo{1e30f}, hi{-1e30f};
    for (const Vector3& p : points) {
        const Vector3 l = Vector3(view * Vector4(p, 1));
        lo = glm::min(lo, l);
        hi = glm::max(hi, l);
    }
    // A few texels to spare on each side, so a corner snapped down still covers the far edge.
    const float spare = 6.f * std::max(hi.x - lo.x, hi.y - lo.y) / static_cast<float>(in.mapSize);
    const float keptW = width_, keptH = height_;
    width_ = Kept(width_, std::max((hi.x - lo.x) * kLead + spare, 1e-2f));
    height_ = Kept(height_, std::max((hi.y - lo.y) * kLead + spare, 1e-2f));
    if (width_ != keptW || height_ != keptH) {  // a new size: the map's shape follows the box's
        const float longest = std::max(width_, height_);
        const float shortTexels = float(in.mapSize) * std::min(width_, height_) / longest;
        const int shortSide = ShortSide(shortTexels, in.mapSize);
        mapWidth_ = width_ >= height_ ? in.mapSize : shortSide;
        mapHeight_ = width_ >= height_ ? shortSide : in.mapSize;
    }
    const bool resized = width_ != keptW || height_ != keptH;
    const Vector2 centre{0.5f * (lo.x + hi.x), 0.5f * (lo.y + hi.y)};
    const bool inside = placed_ && !resized && lo.x >= x0_ && hi.x <= x0_ + width_ && lo.y >= y0_ &&
                        hi.y <= y0_ + height_ && lo.z >= z0_ && hi.z <= z1_;
    if (!inside) Place(lo, hi, centre);
    const float x0 = x0_, y0 = y0_, z0 = z0_, z1 = z1_;
    const float x1 = x0 + width_, y1 = y0 + height_;
    const float tx = width_ / static_cast<float>(mapWidth_),
                ty = height_ / static_cast<float>(mapHeight_);

    ShadowBox box;
    const Matrix4 projection = glm::orthoLH_NO(x0, x1, y0, y1, z0, z1);
    box.viewProjection = projection * view;
    const Matrix4 toUnit =
        glm::translate(Matrix4(1.f), Vector3{0.5f}) * glm::scale(Matrix4(1.f), Vector3{0.5f});
    box.toMap = toUnit * box.viewProjection;
    const std::array<Vector4, 5> inLight = {Vector4{1, 0, 0, -x0}, Vector4{-1, 0, 0, x1},
                                            Vector4{0, 1, 0, -y0}, Vector4{0, -1, 0, y1},
                                            Vector4{0, 0, -1, z1}};
    // A plane of light space, as a row acting on light-space points, is that row times the view
    // matrix on world points (the view is rigid, so the normal stays unit).
    const Matrix4 viewT = glm::transpose(view);
    for (std::size_t i = 0; i < inLight.size(); ++i) box.casterPlanes[i] = viewT * inLight[i];
    box.texel = std::max(tx, ty);
    box.mapWidth = mapWidth_;
    box.mapHeight = mapHeight_;
    return box;
}

}  // namespace engine
