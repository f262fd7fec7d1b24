// The primitive meshes. Parametric shapes are generated ring by ring; every triangle is then turned
// to face outwards (clockwise seen from outside), which keeps the generators free of winding rules.
#include <array>

#include "engine/render/Mesh.h"

namespace engine {

namespace {

constexpr float kPi = Mathf::PI;

// Gathers vertices and indices for one shape. Finish() moves both lists out, so a Builder serves
// for a single mesh.
struct Builder {
    std::vector<Vertex> v;
    std::vector<std::uint32_t> i;

    std::uint32_t Add(Vector3 p, Vector3 n, Vector2 uv) {
        v.push_back({p, n, uv});
        return static_cast<std::uint32_t>(v.size() - 1);
    }
    // A triangle, flipped when needed so that its front faces along the vertex normals.
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        // The summed vertex normals say which side is outside. For (0,0,0), (1,0,0), (0,0,1) with
        // normals up, the cross product is (0,-1,0) and the dot product -3, so b and c are
        // swapped. The normals must therefore be right before a triangle is added.
        const Vector3 face =
            glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        const Vector3 ref = v[a].normal + v[b].normal + v[c].normal;
        if (glm::dot(face, ref) < 0) std::swap(b, c);
        i.insert(i.end(), {a, b, c});
    }
    void QuadIdx(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        // Splits along the diagonal a-c, so the four corners must be given in order around the
        // edge, in either direction.
        Tri(a, b, c);
        Tri(a, c, d);
    }
    // A flat rectangle centred at c, spanning +-r and +-u, facing cross(u, r).
    void Face(Vector3 c, Vector3 r, Vector3 u) {
        // Each call adds four vertices of its own, so the cube gets 24 and its edges stay sharp,
        // because no normal is shared between faces.
        const Vector3 n = glm::normalize(glm::cross(u, r));
        const auto a = Add(c - r - u, n, {0, 0});
        const auto b = Add(c - r + u, n, {0, 1});
        const auto cc = Add(c + r + u, n, {1, 1});
        const auto d = Add(c + r - u, n, {1, 0});
        QuadIdx(a, b, cc, d);
    }
    std::shared_ptr<Mesh> Finish() {
        auto m = std::make_shared<Mesh>();
        // Vertices must be set before triangles: SetTriangles refuses indices beyond the vertices
        // the mesh already has.
        m->SetVertices(std::move(v));
        m->SetTriangles(std::move(i));
        return m;
    }
};

std::shared_ptr<Mesh> MakeCube() {
    Builder b;
    const std::array<Vector3, 6> normals = {Vec3::right, Vec3::left,    Vec3::up,
                                            Vec3::down,  Vec3::forward, Vec3::back};
    for (const Vector3& n : normals) {
        // u must not be parallel to n, or the cross product below would be zero; the top and
        // bottom faces therefore use forward instead of up.
        const Vector3 u = std::fabs(n.y) > 0.5f ? Vec3::forward : Vec3::up;
        const Vector3 r = glm::cross(n, u);  // then cross(u, r) == n
        b.Face(n * 0.5f, r * 0.5f, u * 0.5f);
    }
    return b.Finish();
}

// Rings of a surface of revolution around y. `ring(k)` gives (radius, y, normal) for ring k.
template <class RingFn>
void Revolve(Builder& b, int rings, int slices, RingFn ring) {
    // Indices are offset by what the builder already holds, so a surface can be added after other
    // parts.
    const auto first = static_cast<std::uint32_t>(b.v.size());
    for (int k = 0; k <= rings; ++k) {
        const auto [radius, y, ny, nr] = ring(k);
        // The last column repeats the first one's positions with u = 1 instead of 0; sharing the
        // vertices would squeeze the whole texture backwards into the last slice.
        for (int s = 0; s <= slices; ++s) {
            const float a = 2 * kPi * s / slices;
            const Vector3 dir{std::sin(a), 0, std::cos(a)};
            const Vector3 n = glm::normalize(dir * nr + Vector3{0, ny, 0});
            b.Add(dir * radius + Vector3{0, y, 0}, n, {float(s) / slices, float(k) / rings});
        }
    }
    const auto stride = static_cast<std::uint32_t>(slices + 1);
    for (int k = 0; k < rings; ++k)
        for (int s = 0; s < slices; ++s) {
            // Each ring has slices + 1 vertices. With 24 slices the stride is 25, so k = 1, s = 2
            // gives the corners 27, 28, 53 and 52, counted from first.
            const std::uint32_t a = first + k * stride + s;
            b.QuadIdx(a, a + 1, a + stride + 1, a + stride);
        }
}

// One ring of the profile: ny and nr are the vertical and outward parts of its normal. Revolve
// unpacks the fields by position, so their order matters.
struct RingPoint {
    float radius, y, ny, nr;
};

std::shared_ptr<Mesh> MakeSphere() {
    Builder b;
    constexpr int kRings = 16, kSlices = 24;
    Revolve(b, kRings, kSlices, [](int k) {
        // Ring 0 is the bottom pole, ring 8 the equator (radius 0.5, y = 0) and ring 16 the top
        // pole.
        const float phi = kPi * k / kRings - kPi / 2;  // -90 .. 90 degrees
        return RingPoint{0.5f * std::cos(phi), 0.5f * std::sin(phi), std::sin(phi), std::cos(phi)};
    });
    return b.Finish();
}

std::shared_ptr<Mesh> MakeCapsule() {
    Builder b;
    constexpr int kHalf = 8, kSlices = 24;
    // Lower cap rings 0..kHalf, upper cap rings kHalf+1..2*kHalf+1; the band between is the side.
    Revolve(b, 2 * kHalf + 1, kSlices, [](int k) {
        const bool upper = k > kHalf;
        // Rings 8 and 9 both get j = 8, the equator, but lie at y = -0.5 and y = 0.5. That
        // repeated ring forms the straight side, and the poles end at y = -1 and y = 1.
        const int j = upper ? k - 1 : k;
        const float phi = kPi / 2 * j / kHalf - kPi / 2;  // -90 .. 90 over the two caps
        const float y = 0.5f * std::sin(phi) + (upper ? 0.5f : -0.5f);
        return RingPoint{0.5f * std::cos(phi), y, std::sin(phi), std::cos(phi)};
    });
    return b.Finish();
}

// A flat cap of radius 0.5 as a fan around its centre. It has its own rim vertices with vertical
// normals, so the edge to the cylinder's side shades as a hard corner.
void Disc(Builder& b, float y, float ny, int slices) {
    const auto centre = b.Add({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
    const auto first = static_cast<std::uint32_t>(b.v.size());
    for (int s = 0; s <= slices; ++s) {
        const float a = 2 * kPi * s / slices;
        b.Add({0.5f * std::sin(a), y, 0.5f * std::cos(a)}, {0, ny, 0},
              {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    // Both caps use the same index order; Tri flips the triangles of whichever one would face
    // inwards, going by ny.
    for (int s = 0; s < slices; ++s) b.Tri(centre, first + s, first + s + 1);
}

std::shared_ptr<Mesh> MakeCylinder() {
    Builder b;
    constexpr int kSlices = 24;
    // Two rings make the side, with normals pointing straight outwards.
    Revolve(b, 1, kSlices, [](int k) { return RingPoint{0.5f, k ? 1.f : -1.f, 0.f, 1.f}; });
    Disc(b, 1.f, 1.f, kSlices);
    Disc(b, -1.f, -1.f, kSlices);
    return b.Finish();
}

std::shared_ptr<Mesh> MakePlane() {
    Builder b;
    constexpr int kCells = 10;
    // 11 x 11 vertices bound the 10 x 10 unit cells; subtracting 5 centres the plane on the
    // origin.
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x)
            b.Add({x - 5.f, 0, z - 5.f}, Vec3::up, {float(x) / kCells, float(z) / kCells});
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
            // Rows are 11 vertices long: x = 3, z = 2 gives a = 25, and the cell's corners are 25,
            // 26, 37 and 36.
            const std::uint32_t a = z * (kCells + 1) + x;
            b.QuadIdx(a, a + 1, a + kCells + 2, a + kCells + 1);
        }
    return b.Finish();
}

std::shared_ptr<Mesh> MakeQuad() {
    Builder b;
    b.Face({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0});  // faces cross(up, right) = -z
    return b.Finish();
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Build(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube:
            return MakeCube();
        case PrimitiveType::Sphere:
            return MakeSphere();
        case PrimitiveType::Capsule:
            return MakeCapsule();
        case PrimitiveType::Cylinder:
            return MakeCylinder();
        case PrimitiveType::Plane:
            return MakePlane();
        case PrimitiveType::Quad:
            return MakeQuad();
    }
    // Reached just for a value outside the enumerators.
    return MakeCube();
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    // Built once and never changed afterwards: constant data shared by every renderer.
    static const std::array<std::shared_ptr<const Mesh>, 6> kShared = {
        Build(PrimitiveType::Cube),     Build(PrimitiveType::Sphere), Build(PrimitiveType::Capsule),
        Build(PrimitiveType::Cylinder), Build(PrimitiveType::Plane),  Build(PrimitiveType::Quad)};
    // The enumerator's value is the index, so the array above must list the kinds in the order
    // PrimitiveType declares them.
    return kShared[static_cast<std::size_t>(type)];
}

}  // namespace engine
