/*
 * Holds the triangle data of a mesh and keeps it consistent: after either setter, every index is
 * below the vertex count. Vertices therefore go in first, since SetTriangles checks against those
 * already stored. Bounds follow SetVertices by themselves, while normals change just when
 * RecalculateNormals is called.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void Mesh::SetVertices(std::vector<Vertex> vertices) {
    vertices_ = std::move(vertices);
    // Triangles that now point past the end are dropped rather than drawn from garbage.
    const auto n = vertices_.size();
    // One bad index empties the whole list: going from 4 vertices to 3 with {0,1,2, 0,2,3} leaves
    // no triangles.
    if (std::any_of(indices_.begin(), indices_.end(), [n](std::uint32_t i) { return i >= n; }))
        indices_.clear();
    RecalculateBounds();
    touch();
}

bool Mesh::SetTriangles(std::vector<std::uint32_t> indices) {
    const auto n = vertices_.size();
    if (indices.size() % 3 != 0 ||
        std::any_of(indices.begin(), indices.end(), [n](std::uint32_t i) { return i >= n; })) {
        Debug::LogError("Mesh::SetTriangles: ", indices.size(),
                        " indices are not whole triangles within ", n, " vertices");
        return false;
    }
    indices_ = std::move(indices);
    touch();
    return true;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> acc(vertices_.size(), Vector3{0, 0, 0});
    for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
        const auto a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
        const Vector3 pa = vertices_[a].position;
        // Clockwise front faces: (b - a) x (c - a) points out of the front.
        const Vector3 n = glm::cross(vertices_[b].position - pa, vertices_[c].position - pa);
        // The cross product is left unnormalised; its length is twice the triangle's area, so
        // larger faces pull the smooth normal more.
        acc[a] += n;
        acc[b] += n;
        acc[c] += n;
    }
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        const float len = glm::length(acc[i]);
        // A vertex without triangles, or whose faces cancel out, gets an upward normal instead of
        // a division by zero.
        vertices_[i].normal = len > 1e-12f ? acc[i] / len : Vector3{0, 1, 0};
    }
    touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    Bounds b{vertices_[0].position, vertices_[0].position};
    for (const Vertex& v : vertices_) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    bounds_ = b;
}

}  // namespace engine
