/*
 * Turns submitted meshes, quads and UI triangles into the batches and instances of a frame.
 * Between BeginCamera() and EndCamera(), each accepted object leaves its instance data in
 * `scratch_` and one or two light items that refer to it by index. EndCamera() sorts those items
 * and copies the instances into the frame in draw order, so that neighbours with equal state share
 * a batch. Frame arrays are only appended to here, and each pass records its own range of them.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

namespace engine {

void UiList::Add(const Texture* texture, const UiVertex* v, std::size_t count) {
    if (count == 0) return;
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), v, v + count);
    // Only the latest batch may grow, which preserves painting order: textures A, A, B, A give
    // three batches, not two.
    if (!batches.empty() && batches.back().texture == texture &&
        batches.back().firstVertex + batches.back().vertexCount == first) {
        batches.back().vertexCount += static_cast<std::uint32_t>(count);
        return;
    }
    batches.push_back({texture, first, static_cast<std::uint32_t>(count)});
}

void UiList::AddRect(const Texture* texture, const Rect& r, const Vector4& uv, const Vector4& c) {
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    // Two triangles sharing the diagonal from (x0, y0) to (x1, y1); uv.y belongs to the y0 edge,
    // the bottom one when the height is positive.
    const UiVertex v[6] = {{{x0, y0}, {uv.x, uv.y}, c}, {{x0, y1}, {uv.x, uv.w}, c},
                           {{x1, y1}, {uv.z, uv.w}, c}, {{x0, y0}, {uv.x, uv.y}, c},
                           {{x1, y1}, {uv.z, uv.w}, c}, {{x1, y0}, {uv.z, uv.y}, c}};
    Add(texture, v, 6);
}

void DrawCollector::BeginCamera(const CameraView& view, const std::array<Vector4, 5>* casters) {
    view_ = view;
    // Only the pointer is kept, so the caller's planes must stay alive and unchanged until
    // EndCamera() returns.
    casterPlanes_ = casters;
    opaque_.clear();
    transparent_.clear();
    casters_.clear();
    casterKey_ = 1469598103934665603ull;  // FNV-1a
    scratch_.clear();
}

DrawCollector::Sphere DrawCollector::BoundingSphere(const Bounds& local, const Matrix4& model) {
    // A bounding sphere of the transformed box: cheap and safe for any rotation and scale.
    const Vector3 centre = Vector3(model * Vector4(local.center(), 1));
    // The column lengths of the model matrix are its scale along each local axis; extents {1, 2,
    // 2} at scale 2 become {2, 4, 4}, a radius of 6.
    const float sx = glm::length(Vector3(model[0])), sy = glm::length(Vector3(model[1])),
                sz = glm::length(Vector3(model[2]));
    const Vector3 e = local.extents();
    return {centre, glm::length(Vector3{e.x * sx, e.y * sy, e.z * sz})};
}

std::uint32_t DrawCollector::AddInstance(const Matrix4& model, const Color& color,
                                         const Vector4& uvST, bool needsNormals) {
    // Only what the camera draws is shaded; the shadow's depth pass reads the model matrix alone.
    const glm::mat3 n = needsNormals ? glm::inverseTranspose(glm::mat3(model)) : glm::mat3(0.f);
    scratch_.push_back({model, Vector4(n[0], 0), Vector4(n[1], 0), Vector4(n[2], 0),
                        Vector4{color.r, color.g, color.b, color.a}, uvST});
    return static_cast<std::uint32_t>(scratch_.size() - 1);
}

void DrawCollector::Push(const Mesh& mesh, const Texture* texture, ShaderKind shader,
                         BlendMode blend, std::uint32_t instance, int order, float dist) {
    // State key: mesh, then texture, then shader; ids are small, so 28 bits each keep them apart.
    const std::uint64_t key = ((mesh.assetId() & 0xfffffffu) << 36) |
                              ((texture ? texture->assetId() & 0xfffffffu : 0u) << 8) |
                              (static_cast<std::uint64_t>(shader) << 2) |
                              static_cast<std::uint64_t>(blend);
    // The key only steers sorting; EmitBatches() compares the real pointers before merging, so two
    // ids equal in their low 28 bits could split batches but never mix meshes or textures.
    const Item item{key, dist, order, instance, &mesh, texture, shader, blend};
    (blend == BlendMode::Opaque ? opaque_ : transparent_).push_back(item);
}

void DrawCollector::AddMesh(const Mesh& mesh, const Material& m, const Matrix4& model, int order) {
    if (mesh.triangles().empty()) return;
    const Sphere sphere = BoundingSphere(mesh.bounds(), model);
    const bool seen = Inside(view_.planes, sphere);
    const BlendMode blend =
        m.transparent()
            ? (m.blend == BlendMode::Additive ? BlendMode::Additive : BlendMode::Transparent)
            : BlendMode::Opaque;
    // Casting is tested apart from visibility, against the light's planes, so a mesh outside the
    // camera's view can still be recorded for the shadow alone.
    const bool casts = casterPlanes_ && blend == BlendMode::Opaque &&
                       m.shader != ShaderKind::Unlit && m.castShadows &&
                       Inside(*casterPlanes_, sphere);
    if (!seen && !casts) return;
    const Vector4 uvST{m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                       m.mainTextureOffset.y};
    // One instance serves both the visible item and the caster item; normals are computed only if
    // the camera sees the mesh.
    const std::uint32_t instance = AddInstance(model, m.color, uvST, seen);
    if (seen) {
        const float dist = glm::length(sphere.centre - view_.position);
        Push(mesh, m.mainTexture.get(), m.shader, blend, instance, order, dist);
    }
    // Casters batch by mesh alone: the depth pass draws them all alike.
    if (!casts) return;
    // Texture, shader and blend are the same constants for each caster, so differing materials
    // cannot split a run of one mesh.
    casters_.push_back({(mesh.assetId() & 0xfffffffu) << 36, 0.f, 0, instance, &mesh, nullptr,
                        ShaderKind::Lit, BlendMode::Opaque});
    // The map changes with what casts and where it stands, to an eighth of a unit.
    const std::int32_t place[6] = {std::int32_t(mesh.assetId()),
                                   std::int32_t(mesh.revision()),
                                   std::int32_t(std::lround(sphere.centre.x * 8)),
                                   std::int32_t(std::lround(sphere.centre.y * 8)),
                                   std::int32_t(std::lround(sphere.centre.z * 8)),
                                   std::int32_t(std::lround(sphere.radius * 8))};
    // Rounding hides small drifts: centre x 1.0 and 1.05 both give 8, while 1.1 gives 9 and
    // changes the key. The revision makes an edited mesh count as a change too.
    MixKey(place, sizeof place);
}

void DrawCollector::AddQuad(const Texture* texture, const Matrix4& model, const Color& color,
                            const Vector4& uvST, BlendMode blend, int order) {
    const Sphere sphere = BoundingSphere(quad_->bounds(), model);
    // Culling comes before AddInstance(), so a rejected quad leaves nothing in `scratch_`. Quads
    // never become shadow casters.
    if (!Inside(view_.planes, sphere)) return;
    const float dist = glm::length(sphere.centre - view_.position);
    Push(*quad_, texture, ShaderKind::Unlit, blend, AddInstance(model, color, uvST, true), order,
         dist);
}

void DrawCollector::EmitBatches(std::vector<Item>& items, bool opaque) {
    if (opaque)
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            // Within equal state the nearer item goes first; `sortingOrder` plays no part for
            // opaque items.
            return a.key != b.key ? a.key < b.key : a.distance < b.distance;
        });
    else
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            // Farther items go first so that nearer ones blend over them; the stable sort leaves
            // full ties in submission order.
            return a.distance > b.distance;
        });
    for (const Item& it : items) {
        // Runs never merge across cameras: a pass owns the batches from its first one on.
        DrawBatch* last = frame_.batches.size() > batchFloor_ ? &frame_.batches.back() : nullptr;
        // The last condition requires the batch's instances to end exactly where the next is
        // appended, since a batch can only describe one contiguous range. Sorted meshes A, A, B
        // yield ranges (0, 2) and (2, 1) in an empty frame.
        const bool extend = last && last->mesh == it.mesh && last->texture == it.texture &&
                            last->shader == it.shader && last->blend == it.blend &&
                            last->firstInstance + last->instanceCount == frame_.instances.size();
        if (extend)
            ++last->instanceCount;
        else
            frame_.batches.push_back({it.mesh, it.texture, it.shader, it.blend,
                                      static_cast<std::uint32_t>(frame_.instances.size()), 1});
        frame_.instances.push_back(scratch_[it.instance]);
    }
}

void DrawCollector::EndCamera(CameraPass& pass, ShadowPass* shadow) {
    pass.firstBatch = static_cast<std::uint32_t>(frame_.batches.size());
    // Raising the floor stops the first item from extending a batch of an earlier pass, which
    // would then draw an instance that isn't its own.
    batchFloor_ = frame_.batches.size();
    EmitBatches(opaque_, true);
    EmitBatches(transparent_, false);
    pass.batchCount = static_cast<std::uint32_t>(frame_.batches.size()) - pass.firstBatch;
    if (!shadow || !casterPlanes_) return;
    // The caller must have set `viewProjection` by now, as its bytes complete the key along with
    // the casters gathered since BeginCamera().
    MixKey(&shadow->viewProjection, sizeof shadow->viewProjection);
    shadow->key = casterKey_;
    shadow->firstBatch = static_cast<std::uint32_t>(frame_.batches.size());
    // The floor moves again so that casters cannot join the camera's last batch, even for the same
    // mesh.
    batchFloor_ = frame_.batches.size();
    EmitBatches(casters_, true);
    shadow->batchCount = static_cast<std::uint32_t>(frame_.batches.size()) - shadow->firstBatch;
}

// Folds bytes into the running key, wrapping at 64 bits. The result depends on order, so the same
// casters submitted in another sequence normally give a different key.
void DrawCollector::MixKey(const void* data, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i) casterKey_ = (casterKey_ ^ p[i]) * 1099511628211ull;
}

}  // namespace engine
