// Mesh — triangles with positions, normals and texture coordinates.
//
//     auto cube = Mesh::Primitive(PrimitiveType::Cube);     // shared, immutable
//     auto m = std::make_shared<Mesh>();                    // built in code
//     m->SetVertices({{{0,0,0}, {0,0,-1}, {0,0}}, ...});
//     m->SetTriangles({0, 1, 2});                           // clockwise seen from the front
//     m->RecalculateNormals();
//
// Front faces are clockwise when seen from the front, the usual rule for a left-handed space; the
// back end culls the other side. Primitives follow the common sizes: cube 1 x 1 x 1, sphere of
// diameter 1, capsule and cylinder 2 high and 1 wide (along y), plane 10 x 10 facing +y, quad 1 x 1
// facing -z (towards a camera that looks along +z). Primitive() returns one shared copy per kind;
// never change it (take a Clone() instead).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GpuAsset.h"

namespace engine {

struct Vertex {
    Vector3 position{0, 0, 0};
    Vector3 normal{0, 1, 0};
    Vector2 uv{0, 0};
};

struct Bounds {
    Vector3 min{0, 0, 0};
    Vector3 max{0, 0, 0};
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 extents() const { return (max - min) * 0.5f; }
};

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

class Mesh : public GpuAsset {
  public:
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);
    static std::shared_ptr<Mesh> Build(PrimitiveType type);  // a fresh, editable copy

    void SetVertices(std::vector<Vertex> vertices);
    // Indices must be in range and a multiple of three; otherwise nothing changes (logged).
    bool SetTriangles(std::vector<std::uint32_t> indices);
    void RecalculateNormals();  // smooth normals from the faces
    void RecalculateBounds();
    std::shared_ptr<Mesh> Clone() const { return std::make_shared<Mesh>(*this); }

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& triangles() const { return indices_; }
    const Bounds& bounds() const { return bounds_; }

  private:
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
};

}  // namespace engine
