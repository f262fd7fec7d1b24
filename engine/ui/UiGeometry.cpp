/*
 * The arithmetic of the canvas transforms, and the step that turns rectangles and fans into
 * triangles. Points pass through the world transform here, on the CPU, and the finished vertices
 * go to the UiList with their texture, six for a quad and three for each slice of a fan.
 */
#include "engine/ui/UiGeometry.h"

#include "engine/render/DrawList.h"

namespace engine {

// With 90 degrees and scale (2, 1) the local point (1, 0) lands at t + (0, 2): it is scaled first,
// then turned, then moved.
Affine2D Affine2D::TRS(Vector2 t, float degrees, Vector2 s) {
    const float r = degrees * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

// The right operand acts first, so parent * child takes child coordinates to the parent's outer
// space.
Affine2D Affine2D::operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

bool Affine2D::Inverse(Affine2D& out) const {
    const float det = a * d - b * c;
    // A zero scale on either axis makes the determinant 0; out is then left untouched.
    if (std::fabs(det) < 1e-12f) return false;
    const float i = 1.f / det;
    out = {d * i, -b * i, -c * i, a * i, (c * ty - d * tx) * i, (b * tx - a * ty) * i};
    return true;
}

namespace {
Vector4 ToVec(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
}  // namespace

void UiMeshBuilder::Quad(const Texture* texture, const Affine2D& w, const Rect& r,
                         const Vector4& uv, const Color& color) {
    if (color.a <= 0.f || r.width == 0.f || r.height == 0.f) return;
    const Vector4 c = ToVec(color);
    const Vector2 p00 = w.Apply({r.x, r.y}), p01 = w.Apply({r.x, r.y + r.height}),
                  p11 = w.Apply({r.x + r.width, r.y + r.height}),
                  p10 = w.Apply({r.x + r.width, r.y});
    const UiVertex v[6] = {{p00, {uv.x, uv.y}, c}, {p01, {uv.x, uv.w}, c}, {p11, {uv.z, uv.w}, c},
                           {p00, {uv.x, uv.y}, c}, {p11, {uv.z, uv.w}, c}, {p10, {uv.z, uv.y}, c}};
    out_.Add(texture, v, 6);
}

void UiMeshBuilder::Fan(const Texture* texture, const Affine2D& w, Vector2 centre, Vector2 centreUv,
                        const Vector2* pts, const Vector2* uvs, int count, const Color& color) {
    // A fan of count points has count - 1 slices, so a closed outline must repeat its first point
    // at the end.
    if (color.a <= 0.f || count < 2) return;
    const Vector4 c = ToVec(color);
    const Vector2 pc = w.Apply(centre);
    for (int i = 0; i + 1 < count; ++i) {
        const UiVertex v[3] = {
            {pc, centreUv, c}, {w.Apply(pts[i]), uvs[i], c}, {w.Apply(pts[i + 1]), uvs[i + 1], c}};
        out_.Add(texture, v, 3);
    }
}

}  // namespace engine
