/*
 * Pairs a mesh with a material and passes both to the draw collector. The material stays shared
 * until material() is called; setSharedMaterial() starts that over, so the next material() call
 * checks again whether a copy is needed.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"

namespace engine {

MeshRenderer::MeshRenderer() : MeshRenderer(Mesh::Primitive(PrimitiveType::Cube)) {}

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> m, std::shared_ptr<Material> mat)
    : mesh(std::move(m)), material_(mat ? std::move(mat) : Material::Lit()) {}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
    // Null is replaced by a default lit material, so material() has something to clone.
    material_ = m ? std::move(m) : Material::Lit();
    ownsMaterial_ = false;
}

const std::shared_ptr<Material>& MeshRenderer::material() {
    if (!ownsMaterial_) {
        // Copy only when someone else holds the same material; a lone one is ours already.
        if (material_.use_count() > 1) material_ = material_->Clone();
        ownsMaterial_ = true;
    }
    return material_;
}

void MeshRenderer::Submit(DrawCollector& out) const {
    // A renderer without a mesh is valid and draws nothing.
    if (!mesh || !material_) return;
    out.AddMesh(*mesh, *material_, transform().localToWorldMatrix(), sortingOrder);
}

}  // namespace engine
