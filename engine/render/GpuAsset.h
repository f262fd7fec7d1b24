// GpuAsset — what textures and meshes share so that a back end can mirror them on the GPU.
//
// Each asset has a process-unique id, a revision that grows with every change of its data, and a
// life token that turns false when the asset is freed. A back end keys its GPU copies by id,
// re-uploads when the revision moved on and frees copies whose token went false. The asset itself
// never touches a graphics API, so it works (and is tested) without a GL context.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class GpuAsset {
  public:
    std::uint64_t assetId() const { return id_; }
    std::uint32_t revision() const { return revision_; }
    const std::shared_ptr<bool>& lifeToken() const { return life_; }

  protected:
    GpuAsset();
    GpuAsset(const GpuAsset& other);  // a copy is a new asset with a new id
    GpuAsset& operator=(const GpuAsset& other);
    ~GpuAsset();
    void touch() { ++revision_; }

  private:
    std::uint64_t id_;
    std::uint32_t revision_ = 1;
    std::shared_ptr<bool> life_;
};

}  // namespace engine
