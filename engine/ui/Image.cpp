/*
 * Turns an image into triangles: one quad, a grid of nine cells, or a rectangle cut by fillAmount,
 * either straight or as a wedge. Populate settles colour, uv rect and aspect fit first, then hands
 * the adjusted rectangle to the path chosen by type and fillMethod. The fill paths cut positions
 * and uvs together, so a partial fill crops the picture instead of squeezing it. Nothing is kept
 * between calls.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/UiGeometry.h"

namespace engine {

namespace {

// Shrinks one side of r to reach the width-to-height ratio and centres the result. A 200 x 100 box
// with aspect 1 becomes 100 x 100, moved 50 along x.
Rect FitAspect(const Rect& r, float aspect) {
    if (aspect <= 0) return r;
    Rect out = r;
    if (r.width / r.height > aspect) {
        out.width = r.height * aspect;
        out.x += (r.width - out.width) * 0.5f;
    } else {
        out.height = r.width / aspect;
        out.y += (r.height - out.height) * 0.5f;
    }
    return out;
}

// Where the ray from the centre at `angle` (radians) leaves a box of half size h.
Vector2 Boundary(float angle, Vector2 h) {
    const float cs = std::cos(angle), sn = std::sin(angle);
    // The nearer side wins. A ray almost parallel to an axis gets a huge distance for the sides it
    // would hardly reach, which avoids dividing by zero and leaves the choice to the other axis.
    const float tx = std::fabs(cs) > 1e-6f ? h.x / std::fabs(cs) : 1e30f;
    const float ty = std::fabs(sn) > 1e-6f ? h.y / std::fabs(sn) : 1e30f;
    const float t = std::min(tx, ty);
    return {cs * t, sn * t};
}

}  // namespace

void Image::Populate(UiMeshBuilder& out, const Affine2D& world, const Rect& local) const {
    const Color c = drawColor();
    const Texture* tex = sprite ? sprite->texture().get() : nullptr;
    Vector4 uv = sprite ? sprite->uv() : Vector4{0, 0, 1, 1};
    Rect r = local;
    if (preserveAspect && sprite && sprite->rect().height > 0)
        r = FitAspect(r, sprite->rect().width / sprite->rect().height);
    // Slicing needs the sprite's pixel size, so without a sprite it falls back to a plain quad.
    // PopulateSliced relies on this and uses sprite unchecked.
    if (type == ImageType::Simple || (type == ImageType::Sliced && !sprite)) {
        out.Quad(tex, world, r, uv, c);
        return;
    }
    if (type == ImageType::Sliced) {
        PopulateSliced(out, world, r, uv, c);
        return;
    }
    const float f = Mathf::Clamp01(fillAmount);
    if (f <= 0.f) return;
    if (fillMethod == FillMethod::Radial360) {
        PopulateRadial(out, world, r, uv, c);
        return;
    }
    // Linear fills cut the rectangle and its uv rect at the same fraction.
    if (fillMethod == FillMethod::Horizontal) {
        const float w = r.width * f, du = (uv.z - uv.x) * f;
        // Origin 1 keeps the far end, any other value the near one. With width 200, fill 0.25 and
        // uv 0 to 1, origin 1 gives x + 150, width 50 and uv 0.75 to 1.
        if (fillOrigin == 1) {
            r.x += r.width - w;
            uv.x = uv.z - du;
        } else {
            uv.z = uv.x + du;
        }
        r.width = w;
    } else {
        const float h = r.height * f, dv = (uv.w - uv.y) * f;
        if (fillOrigin == 1) {
            r.y += r.height - h;
            uv.y = uv.w - dv;
        } else {
            uv.w = uv.y + dv;
        }
        r.height = h;
    }
    out.Quad(tex, world, r, uv, c);
}

void Image::PopulateSliced(UiMeshBuilder& out, const Affine2D& world, const Rect& r,
                           const Vector4& uv, const Color& c) const {
    const Rect& px = sprite->rect();
    if (px.width <= 0 || px.height <= 0) return;
    // Screen sizes of the borders: their pixel sizes, scaled down together where they would
    // overlap.
    const float bx = border.x + border.z, by = border.y + border.w;
    // One factor serves both axes, so corners keep their proportions. Borders of 30 + 30 on a
    // width of 40 give k = 2/3 and are drawn 20 wide each, leaving no middle.
    const float k = std::min(
        {1.f, bx > 0 ? std::fabs(r.width) / bx : 1.f, by > 0 ? std::fabs(r.height) / by : 1.f});
    const std::array<float, 4> xs = {r.x, r.x + border.x * k, r.x + r.width - border.z * k,
                                     r.x + r.width};
    const std::array<float, 4> ys = {r.y, r.y + border.y * k, r.y + r.height - border.w * k,
                                     r.y + r.height};
    // The uv cuts use the unscaled borders: when k is below 1 the whole border art is still shown,
    // only smaller.
    const float du = (uv.z - uv.x) / px.width, dv = (uv.w - uv.y) / px.height;
    const std::array<float, 4> us = {uv.x, uv.x + border.x * du, uv.z - border.z * du, uv.z};
    const std::array<float, 4> vs = {uv.y, uv.y + border.y * dv, uv.w - border.w * dv, uv.w};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            out.Quad(sprite->texture().get(), world, cell, {us[i], vs[j], us[i + 1], vs[j + 1]}, c);
        }
}

void Image::PopulateRadial(UiMeshBuilder& out, const Affine2D& world, const Rect& r,
                           const Vector4& uv, const Color& c) const {
    const Texture* tex = sprite ? sprite->texture().get() : nullptr;
    const Vector2 h{r.width * 0.5f, r.height * 0.5f};
    const Vector2 centre{r.x + h.x, r.y + h.y};
    static constexpr std::array<float, 4> kOrigin = {-90.f, 0.f, 90.f,
                                                     180.f};  // bottom, right, top, left
    // Out-of-range origins are clamped to the nearest valid index, so the table lookup stays in
    // bounds.
    const float start =
        kOrigin[static_cast<std::size_t>(std::clamp(fillOrigin, 0, 3))] * Mathf::Deg2Rad;
    const float sweep = 2 * Mathf::PI * Mathf::Clamp01(fillAmount) * (fillClockwise ? -1.f : 1.f);
    // The wedge's edge is straight between consecutive points as long as every corner of the box
    // inside the sweep is one of the points; so: start, the corners passed, end.
    std::array<float, 6> angles{};
    int n = 0;
    angles[n++] = 0.f;
    const float cornerAngle = std::atan2(h.y, h.x);
    std::array<float, 4> corners = {cornerAngle, Mathf::PI - cornerAngle, Mathf::PI + cornerAngle,
                                    2 * Mathf::PI - cornerAngle};
    std::array<float, 4> offsets{};
    for (std::size_t i = 0; i < 4; ++i) {
        // Offset of each corner from the start, measured in the fill direction, in [0, 2 pi).
        float o = (corners[i] - start) * (fillClockwise ? -1.f : 1.f);
        o = std::fmod(o, 2 * Mathf::PI);
        if (o < 0) o += 2 * Mathf::PI;
        offsets[i] = o;
    }
    // The fan needs its rim points in fill order, and which corner comes first depends on origin
    // and direction.
    std::sort(offsets.begin(), offsets.end());
    // Corners that coincide with the start or end are left out, as they would only add empty
    // triangles. On a square filled a quarter clockwise from the bottom, the corner offsets are
    // 45, 135, 225 and 315 degrees; only 45 lies inside the 90-degree sweep, so the rim runs
    // bottom middle, bottom left corner, left middle.
    for (float o : offsets)
        if (o > 1e-5f && o < std::fabs(sweep) - 1e-5f) angles[n++] = o;
    angles[n++] = std::fabs(sweep);
    std::array<Vector2, 6> pts{}, uvs{};
    for (int i = 0; i < n; ++i) {
        const float a = start + angles[i] * (fillClockwise ? -1.f : 1.f);
        const Vector2 p = centre + Boundary(a, h);
        pts[i] = p;
        // The uv follows from where the point lies in the rectangle, so the picture stays in place
        // while the wedge grows.
        const float s = r.width != 0 ? (p.x - r.x) / r.width : 0.f;
        const float t = r.height != 0 ? (p.y - r.y) / r.height : 0.f;
        uvs[i] = {uv.x + (uv.z - uv.x) * s, uv.y + (uv.w - uv.y) * t};
    }
    const Vector2 centreUv{(uv.x + uv.z) * 0.5f, (uv.y + uv.w) * 0.5f};
    out.Fan(tex, world, centre, centreUv, pts.data(), uvs.data(), n, c);
}

}  // namespace engine
