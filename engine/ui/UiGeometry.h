// UiGeometry — 2D transforms and the triangle builder shared by the canvas graphics.
//
// Layout works in reference pixels (the canvas's 1280 x 720 design size); an element's `world`
// transform maps its local coordinates to screen pixels (y up), including the canvas scale and the
// element's own scale and z rotation. Graphics describe themselves to a UiMeshBuilder in local
// coordinates; the builder transforms and batches them.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Texture;
class TextCache;
struct UiList;

struct Affine2D {
    // x' = a x + c y + tx ; y' = b x + d y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2D Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Translate(t) * Rotate(degrees) * Scale(s)
    static Affine2D TRS(Vector2 t, float degrees, Vector2 s);
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2D operator*(const Affine2D& o) const;
    // False for a degenerate transform (an element scaled to zero), which nothing can hit.
    bool Inverse(Affine2D& out) const;
    float scaleY() const { return std::sqrt(c * c + d * d); }
};

class UiMeshBuilder {
  public:
    UiMeshBuilder(UiList& out, TextCache* text) : out_(out), text_(text) {}

    // A rectangle in local coordinates with the uv rect (u0, v0, u1, v1).
    void Quad(const Texture* texture, const Affine2D& world, const Rect& local, const Vector4& uv,
              const Color& color);
    // A fan around `centre`: triangles (centre, p[i], p[i+1]).
    void Fan(const Texture* texture, const Affine2D& world, Vector2 centre, Vector2 centreUv,
             const Vector2* points, const Vector2* uvs, int count, const Color& color);
    TextCache* text() const { return text_; }

  private:
    UiList& out_;
    TextCache* text_;
};

}  // namespace engine
