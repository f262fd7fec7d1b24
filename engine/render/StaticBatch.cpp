#include "engine/render/StaticBatch.h"

#include <algorithm>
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

bool Moves(const GameObject& obj, std::initializer_list<std::string_view> movers) {
    for (std::string_view m : movers)
        if (obj.name == m) return true;
    return !obj.GetComponents<Behaviour>().empty() || obj.GetComponent<Rigidbody>() != nullptr;
}

void Gather(GameObject& obj, const Matrix4& groupInverse,
            std::initializer_list<std::string_view> movers,
            std::map<Material*, std::vector<Piece>>& out) {
    if (Moves(obj, movers)) return;
    if (obj.GetComponents<Collider>().empty())
        for (auto* r : obj.GetComponents<MeshRenderer>())
            if (r->enabled() && r->mesh && r->sharedMaterial())
                out[r->sharedMaterial().get()].push_back(
                    {r, groupInverse * obj.transform().localToWorldMatrix()});
    for (Transform* child : obj.transform().children())
        Gather(child->gameObject(), groupInverse, movers, out);
}

std::shared_ptr<engine::Mesh> Merge(const std::vector<Piece>& pieces) {
    // Sized once: a segment's scenery runs to tens of thousands of vertices, and growing the
    // arrays step by step copied them over and over while loading the run scene.
    std::size_t vertexCount = 0, indexCount = 0;
    for (const Piece& p : pieces) {
        vertexCount += p.renderer->mesh->vertices().size();
        indexCount += p.renderer->mesh->triangles().size();
    }
    std::vector<engine::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    vertices.reserve(vertexCount);
    indices.reserve(indexCount);
    for (const Piece& p : pieces) {
        const Mesh& mesh = *p.renderer->mesh;
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(p.toGroup));
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (Vertex v : mesh.vertices()) {
            v.position = Vector3(p.toGroup * Vector4(v.position, 1.f));
            v.normal = glm::normalize(normalMatrix * v.normal);
            vertices.push_back(v);
        }
        for (std::uint32_t i : mesh.triangles()) indices.push_back(base + i);
    }
    auto merged = std::make_shared<Mesh>();
    merged->SetVertices(std::move(vertices));
    merged->SetTriangles(std::move(indices));
    merged->RecalculateBounds();
    return merged;
}

// The renderer goes; so does its object when nothing else is left on it or under it.
void Remove(MeshRenderer* r) {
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
