#include "engine/render/GpuAsset.h"

#include <atomic>

namespace engine {

namespace {
std::uint64_t NextAssetId() {
    // Ids only need to be unique; they are never reused while the process runs.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

GpuAsset::GpuAsset() : id_(NextAssetId()), life_(std::make_shared<bool>(true)) {}

GpuAsset::GpuAsset(const GpuAsset&) : GpuAsset() {}

GpuAsset& GpuAsset::operator=(const GpuAsset&) {
    touch();  // same id, new content
    return *this;
}

GpuAsset::~GpuAsset() {
    *life_ = false;
}

}  // namespace engine
