// MeshRenderer — draws a mesh with a material at its object's transform.
//
//     auto* r = obj->AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Cube),
//                                               Material::Lit(Color::Red()));
//     r->material()->SetFloat("_Progress", 0.3f);   // this renderer's own copy
//     r->setEnabled(false);                          // hidden, object still active
//
// sharedMaterial() is the material as given (possibly shared with other renderers); material()
// gives this renderer its own copy on first use and returns it from then on. The colour of the
// material is the renderer's Colorable colour, so colour and fade tweens drive it.
#pragma once

#include <memory>

#include "engine/core/Colorable.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer final : public Drawable, public Colorable {
  public:
    MeshRenderer();
    explicit MeshRenderer(std::shared_ptr<const Mesh> mesh,
                          std::shared_ptr<Material> material = Material::Lit());

    std::shared_ptr<const Mesh> mesh;

    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void setSharedMaterial(std::shared_ptr<Material> m);
    const std::shared_ptr<Material>& material();
    void setMaterial(std::shared_ptr<Material> m) { setSharedMaterial(std::move(m)); }

    Color color() const override { return material_ ? material_->color : Color::White(); }
    void setColor(const Color& c) override { material()->color = c; }

    void Submit(DrawCollector& out) const override;

  private:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

}  // namespace engine
