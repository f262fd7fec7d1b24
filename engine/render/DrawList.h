// DrawList — the frame's draw data that the renderer builds and a back end consumes.
//
// Internal to the render module. Drawables add meshes and quads to a DrawCollector for one camera;
// the collector culls them against the camera's frustum and records one instance each. Finish()
// orders opaque items by state (mesh, texture, shader) so that runs of equal state become one
// instanced draw, and transparent items far to near. All vectors are reused from frame to frame.
//
// The camera that the sun's shadow map is fitted to also collects the shadow's casters: opaque lit
// meshes whose material casts, inside the light's box (ShadowFit.h), whether or not the camera
// itself sees them (a tree behind the camera may shadow the road in front of it). They become the
// batches of the frame's ShadowPass, and a key that changes when the map would: with the light's
// box, or a caster that comes, goes or moves (turning in place, as a spinning coin does, is not
// counted), so the back end may keep the map while nothing it shows changed.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

class TextCache;

// Per-instance data, laid out as the GL back end's instance buffer reads it.
struct InstanceData {
    Matrix4 model;
    Vector4 normal0, normal1, normal2;  // columns of the normal matrix
    Vector4 color;
    Vector4 uvST;  // texture scale (xy) and offset (zw)
};

struct DrawBatch {
    const Mesh* mesh = nullptr;
    const Texture* texture = nullptr;  // null: plain white
    ShaderKind shader = ShaderKind::Lit;
    BlendMode blend = BlendMode::Opaque;
    std::uint32_t firstInstance = 0, instanceCount = 0;
};

inline constexpr float kWaveLoopSeconds = 60.f;

struct LightingData {
    Vector3 direction{0.3f, -1.f, 0.5f};  // the way light travels, unit
    Color light{0, 0, 0, 1};              // colour * intensity; black without a light
    Color ambient{0.35f, 0.35f, 0.38f, 1};
    Color groundAmbient{0.35f, 0.35f, 0.38f, 1};  // what faces down; the ambient when equal
    Color rim{0, 0, 0, 1};                        // edge light of upright surfaces
    int fogMode = 0;                              // 0 off, else FogMode
    Color fogColor;
    float fogStart = 0, fogEnd = 300, fogDensity = 0.01f;
    // Seconds of game time, for surfaces that move by themselves (water), kept within the loop
    // of kWaveLoopSeconds that their motion repeats in, so float precision never runs out.
    float time = 0;
};

// The sun's shadow map for the frame: depth seen from the light, drawn from its own batches
// before the cameras; the pass marked `shadowed` reads it.
struct ShadowPass {
    bool active = false;
    Matrix4 viewProjection{1.f};  // world -> the light's clip space
    Matrix4 toMap{1.f};           // world -> map uv and depth, 0..1
    int mapWidth = 1024, mapHeight = 1024, taps = 4;
    float strength = 1.f;              // the share of the light a full shadow takes away
    float texel = 0.1f;                // world size of one texel
    float fadeStart = 0, fadeEnd = 0;  // camera distances over which shadows fade out
    std::uint32_t firstBatch = 0, batchCount = 0;
    std::uint64_t key = 0;  // changes when the map would (see DrawCollector)
};

struct CameraPass {
    Matrix4 view{1.f}, projection{1.f};
    Vector3 position{0, 0, 0};
    CameraClearFlags clear = CameraClearFlags::SolidColor;
    Color background;
    Rect viewport;                          // pixels of the target
    const RenderTexture* target = nullptr;  // null: the screen
    LightingData lighting;
    bool shadowed = false;  // receives the frame's ShadowPass
    std::uint32_t firstBatch = 0, batchCount = 0;
};

// Screen-space triangles of the canvas and the immediate-mode GUI, y up in pixels.
struct UiVertex {
    Vector2 position;
    Vector2 uv;
    Vector4 color;
};
struct UiBatch {
    const Texture* texture = nullptr;  // null: plain white
    std::uint32_t firstVertex = 0, vertexCount = 0;
};
struct UiList {
    std::vector<UiVertex> vertices;
    std::vector<UiBatch> batches;
    void Clear() {
        vertices.clear();
        batches.clear();
    }
    // Appends a triangle list drawn with `texture`, merging with the previous batch when it can.
    void Add(const Texture* texture, const UiVertex* v, std::size_t count);
    // An axis-aligned rectangle of the texture's uv rect (u0, v0, u1, v1).
    void AddRect(const Texture* texture, const Rect& r, const Vector4& uv, const Vector4& color);
};

struct FrameData {
    std::vector<CameraPass> passes;
    std::vector<DrawBatch> batches;
    std::vector<InstanceData> instances;  // in batch order
    ShadowPass shadow;
    UiList canvas;
    void Clear() {
        shadow.active = false;
        passes.clear();
        batches.clear();
        instances.clear();
        canvas.Clear();
    }
};

struct CameraView {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Matrix4 viewProjection{1.f};
    std::array<Vector4, 6> planes{};  // inward-facing frustum planes
};

class DrawCollector {
  public:
    DrawCollector(FrameData& frame, TextCache* text, const Texture* particleTexture)
        : frame_(frame), text_(text), particleTexture_(particleTexture) {}

    // With `casters` (the inward planes of the light's box) it also gathers the shadow's casters.
    void BeginCamera(const CameraView& view, const std::array<Vector4, 5>* casters = nullptr);
    // Ends the camera: sorts and batches what was added since BeginCamera into `pass`, and the
    // casters (when gathered) into `shadow`'s batch range.
    void EndCamera(CameraPass& pass, ShadowPass* shadow = nullptr);

    const CameraView& view() const { return view_; }
    void AddMesh(const Mesh& mesh, const Material& material, const Matrix4& model,
                 int sortingOrder);
    // An unlit quad (the unit quad of Mesh::Primitive(Quad)) with its own colour and uv rect.
    void AddQuad(const Texture* texture, const Matrix4& model, const Color& color,
                 const Vector4& uvST, BlendMode blend, int sortingOrder);

    TextCache* text() const { return text_; }
    const Texture* particleTexture() const { return particleTexture_; }

  private:
    struct Item {
        std::uint64_t key;
        float distance;
        int sortingOrder;
        std::uint32_t instance;
        const Mesh* mesh;
        const Texture* texture;
        ShaderKind shader;
        BlendMode blend;
    };
    struct Sphere {
        Vector3 centre;
        float radius;
    };
    static Sphere BoundingSphere(const Bounds& local, const Matrix4& model);
    template <std::size_t N>
    static bool Inside(const std::array<Vector4, N>& planes, const Sphere& s) {
        for (const Vector4& p : planes)
            if (glm::dot(Vector3(p), s.centre) + p.w < -s.radius) return false;
        return true;
    }
    std::uint32_t AddInstance(const Matrix4& model, const Color& color, const Vector4& uvST,
                              bool needsNormals);
    void Push(const Mesh& mesh, const Texture* texture, ShaderKind shader, BlendMode blend,
              std::uint32_t instance, int order, float dist);
    void EmitBatches(std::vector<Item>& items, bool opaque);
    void MixKey(const void* data, std::size_t bytes);

    FrameData& frame_;
    TextCache* text_;
    const Texture* particleTexture_;
    CameraView view_;
    const std::array<Vector4, 5>* casterPlanes_ = nullptr;
    std::vector<Item> opaque_, transparent_, casters_;
    std::uint64_t casterKey_ = 0;
    std::vector<InstanceData> scratch_;  // instances of this camera in submission order
    std::size_t batchFloor_ = 0;
    std::shared_ptr<const Mesh> quad_ = Mesh::Primitive(PrimitiveType::Quad);
};

}  // namespace engine
