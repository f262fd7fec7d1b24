#include "engine/render/StaticBatch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/Behaviour.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

struct Piece {
    MeshRenderer* renderer;
    Matrix4 toGroup;
};

bool Named(const GameObject& obj, std::initializer_list<std::string_view> movers) {
    for (std::string_view m : movers)
        if (obj.name == m) return true;
    return false;
}

// The object's renderers join the group unless it moves (a mover's name, a behaviour or a body),
// and not while a collider stands on it; its children are looked at either way unless it moves.
// One look at each component: the loads of the run's segments gather thousands of objects.
void Gather(GameObject& obj, const Matrix4& groupInverse,
            std::initializer_list<std::string_view> movers,
            std::map<Material*, std::vector<Piece>>& out) {
    if (Named(obj, movers)) return;
    bool collides = false;
    std::size_t renderers = 0;
    for (const auto& c : obj.components()) {
        Component* component = c.get();
        if (dynamic_cast<MeshRenderer*>(component)) {
            ++renderers;
        } else if (dynamic_cast<Collider*>(component)) {
            collides = true;
        } else if (dynamic_cast<Behaviour*>(component) || dynamic_cast<Rigidbody*>(component)) {
            return;
        }
    }
    if (!collides && renderers > 0) {
        const Matrix4 toGroup = groupInverse * obj.transform().localToWorldMatrix();
        for (const auto& c : obj.components())
            if (auto* r = dynamic_cast<MeshRenderer*>(c.get());
                r && r->enabled() && r->mesh && r->sharedMaterial())
                out[r->sharedMaterial().get()].push_back({r, toGroup});
    }
    for (Transform* child : obj.transform().children())
        Gather(child->gameObject(), groupInverse, movers, out);
}

// Whether `m` turns and scales alike along every axis (the scenery's usual placements): its
// normals then only need the turn, scaled back to unit length by one factor.
bool Conformal(const glm::mat3& m, float& scale) {
    const float a = glm::length(m[0]), b = glm::length(m[1]), c = glm::length(m[2]);
    constexpr float kTolerance = 1e-5f;
    if (a <= 0.f || std::abs(a - b) > kTolerance * a || std::abs(a - c) > kTolerance * a)
        return false;
    if (std::abs(glm::dot(m[0], m[1])) > kTolerance * a * a ||
        std::abs(glm::dot(m[0], m[2])) > kTolerance * a * a ||
        std::abs(glm::dot(m[1], m[2])) > kTolerance * a * a)
        return false;
    scale = 1.f / a;
    return true;
}

// Writes `mesh`'s vertices placed by `toGroup` from `out` on.
void Place(const Mesh& mesh, const Matrix4& toGroup, Vertex* out) {
    const glm::mat3 linear(toGroup);
    const Vector3 offset(toGroup[3]);
    float scale = 1.f;
    if (Conformal(linear, scale)) {
        const glm::mat3 turn = linear * scale;
        for (const Vertex& v : mesh.vertices())
            *out++ = {linear * v.position + offset, turn * v.normal, v.uv};
        return;
    }
    const glm::mat3 normalMatrix = glm::inverseTranspose(linear);
    for (const Vertex& v : mesh.vertices())
        *out++ = {linear * v.position + offset, glm::normalize(normalMatrix * v.normal), v.uv};
}

std::shared_ptr<engine::Mesh> Merge(const std::vector<Piece>& pieces) {
    // Sized once and written in place: a segment's scenery runs to tens of thousands of vertices.
    std::size_t vertexCount = 0, indexCount = 0;
    for (const Piece& p : pieces) {
        vertexCount += p.renderer->mesh->vertices().size();
        indexCount += p.renderer->mesh->triangles().size();
    }
    std::vector<engine::Vertex> vertices(vertexCount);
    std::vector<std::uint32_t> indices(indexCount);
    std::size_t v = 0, i = 0;
    for (const Piece& p : pieces) {
        const Mesh& mesh = *p.renderer->mesh;
        Place(mesh, p.toGroup, vertices.data() + v);
        const auto base = static_cast<std::uint32_t>(v);
        for (std::uint32_t index : mesh.triangles()) indices[i++] = base + index;
        v += mesh.vertices().size();
    }
    auto merged = std::make_shared<Mesh>();
    merged->SetVertices(std::move(vertices));  // and its bounds
    merged->SetTriangles(std::move(indices));
    return merged;
}

// The renderer goes; so does its object when nothing else is left on it or under it. It stops
// drawing at once: the batch draws it from this frame on, and until the end of the frame it would
// be drawn (and its mesh sent to the GPU) twice.
void Remove(MeshRenderer* r) {
    r->setEnabled(false);
    GameObject& obj = r->gameObject();
    const bool bare = obj.components().size() == 1 && obj.transform().childCount() == 0;
    if (bare)
        Destroy(&obj);
    else
        Destroy(r);
}

}  // namespace

std::shared_ptr<engine::Mesh> MergedMeshes::Find(const std::vector<Piece>& pieces) const {
    auto it = merged_.find(pieces);
    return it == merged_.end() ? nullptr : it->second;
}

void MergedMeshes::Add(std::vector<Piece> pieces, std::shared_ptr<engine::Mesh> merged) {
    merged_.emplace(std::move(pieces), std::move(merged));
}

bool MergedMeshes::Less::operator()(const std::vector<Piece>& a,
                                    const std::vector<Piece>& b) const {
    // Placements compare by their bits: only exactly the same geometry is shared.
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(), [](const Piece& x, const Piece& y) {
            if (x.mesh != y.mesh) return x.mesh < y.mesh;
            return std::memcmp(&x.toGroup, &y.toGroup, sizeof x.toGroup) < 0;
        });
}

int StaticBatch(GameObject* group, std::initializer_list<std::string_view> movers,
                MergedMeshes* reuse) {
    if (!group) return 0;
    std::map<Material*, std::vector<Piece>> byMaterial;
    const Matrix4 inverse = group->transform().worldToLocalMatrix();
    for (Transform* child : group->transform().children())
        Gather(child->gameObject(), inverse, movers, byMaterial);
    int folded = 0;
    GameObject* batch = nullptr;
    for (auto& [material, pieces] : byMaterial) {
        if (pieces.size() < 2) continue;  // nothing to gain
        if (!batch) {
            batch = GameObject::Create("Batch");
            batch->transform().SetParent(&group->transform(), false);
        }
        GameObject* part = GameObject::Create("BatchPart");
        part->transform().SetParent(&batch->transform(), false);
        std::shared_ptr<engine::Mesh> mesh;
        std::vector<MergedMeshes::Piece> from;
        if (reuse) {
            from.reserve(pieces.size());
            for (const Piece& p : pieces) from.push_back({p.renderer->mesh, p.toGroup});
            mesh = reuse->Find(from);
        }
        if (!mesh) {
            mesh = Merge(pieces);
            if (reuse) reuse->Add(std::move(from), mesh);
        }
        part->AddComponent<engine::MeshRenderer>(mesh, pieces.front().renderer->sharedMaterial());
        for (const Piece& p : pieces) Remove(p.renderer);
        folded += static_cast<int>(pieces.size());
    }
    return folded;
}

}  // namespace engine
