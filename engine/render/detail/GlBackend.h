// GlBackend — the OpenGL 3.3 core back end (private to the render module).
//
// Draws every frame into its own framebuffer object, then (on a window) copies it to the screen.
// Meshes and textures are mirrored on the GPU by asset id and revision; copies of freed assets are
// deleted by a sweep every few seconds. Opaque batches arrive sorted by state, so each batch costs
// one instanced draw and state changes only when the batch's state differs from the previous one.
//
// The states a frame uses are set by the helpers of GlStates.h. On a driver that compiles shader
// code per state on first use (llvmpipe), workers compile the frame's states while the game starts
// (GlWarmUp.h); each pass waits for a state's worker before its first draw of that state.
//
// A frame with a ShadowPass first draws the sun's depth map (GlShadowMap.h); the camera pass that
// receives it draws with the mesh program's shadowed form, the map bound to texture unit 1.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/RenderBackend.h"
#include "engine/render/detail/GlContextWarm.h"
#include "engine/render/detail/GlFirstDrawProbe.h"
#include "engine/render/detail/GlShadowMap.h"
#include "engine/render/detail/GlSurface.h"
#include "engine/render/detail/GlWarmUp.h"

namespace engine {

class GlBackend final : public RenderBackend {
  public:
    // Null (with `error`) when the context cannot run the shaders.
    static std::unique_ptr<GlBackend> Create(std::unique_ptr<GlSurface> surface,
                                             RenderBackendKind kind, std::string& error);
    ~GlBackend() override;

    RenderBackendKind kind() const override { return kind_; }
    bool draws() const override { return true; }
    std::string description() const override;

    void BeginFrame(int width, int height) override;
    void DrawScene(const FrameData& frame) override;
    void DrawOverlay(const UiList& list) override;
    std::shared_ptr<Texture> ReadFrame() override;
    void Present() override;
    void PrepareShadows(int taps) override { shadowTaps_ = taps; }
    bool ReadPixels(RenderTexture& target) override;
    void Blit(const Texture& source, RenderTexture& target) override;

    struct GlMesh;
    struct GlTex;
    struct Programs;

  private:
    GlBackend(std::unique_ptr<GlSurface> surface, RenderBackendKind kind);
    bool Init(std::string& error);
    const GlMesh& MeshFor(const Mesh& mesh);
    unsigned TextureFor(const Texture* tex);
    GlTex& TargetFor(const RenderTexture& rt);
    void EnsureFrameTarget(int w, int h);
    void DrawPass(const FrameData& frame, const struct CameraPass& pass);
    // The mesh program's shadowed form for `taps` taps, made on first use; false if it fails.
    bool ShadowedProgram(int taps);
    // The mesh program's form for a pass, shadowed (ShadowedProgram has built it) or not, and for
    // water or any other surface; water's are made at their first use.
    const struct MeshProgram& MeshForm(bool shadowed, bool water);
    void StepContextWarm();
    // The overlay's triangles, blended over the frame (Transparent) or copied (Opaque).
    void DrawUi(const UiList& list, float w, float h, BlendMode blend);
    void Sweep();
    void FinishWarmUp();
    // Before the first draw of a state: the worker compiling it is nearer done than a new compile.
    void WaitForWarm(const WarmState& state);

    std::unique_ptr<GlSurface> surface_;
    RenderBackendKind kind_;
    std::unique_ptr<Programs> programs_;
    std::unique_ptr<GlWarmUp> warmUp_;  // the first frame's states, compiling on workers
    GlShadowMap shadowMap_;
    bool shadowReady_ = false;  // this frame's shadow map is drawn
    int shadowFailed_ = 0;      // the taps whose shadowed program did not build
    std::unordered_map<std::uint64_t, GlMesh> meshes_;
    std::unordered_map<std::uint64_t, GlTex> textures_;
    std::uint64_t quadMeshId_ = 0;
    unsigned white_ = 0;
    unsigned instanceVbo_ = 0;
    bool baseInstance_ = false;  // draws name their first instance (glstate::HasBaseInstance)
    std::size_t instanceBytes_ = 0;
    unsigned uiVao_ = 0, uiVbo_ = 0;
    std::size_t uiBytes_ = 0;
    unsigned frameFbo_ = 0, frameColor_ = 0, frameDepth_ = 0;
    int frameW_ = 0, frameH_ = 0;
    std::uint64_t frames_ = 0;
    // The frame after which a window without a start-up warm-up begins an idle one (GlWarmUp.h).
    static constexpr std::uint64_t kIdleWarmUpFrame = 90;
    bool warmUpStarted_ = false;
    // After the warm-up, the window context's own first draw of each state (GlContextWarm.h), from
    // the frame after the one that ended the warm-up: that one drew (or waited for) a scene's first
    // states already, and a step after its swap would hold back the next frame.
    GlContextWarm contextWarm_;
    std::uint64_t warmUpEndedFrame_ = 0;
    int shadowTaps_ = 0;
    bool stateTouched_ = false;  // set by uploads, which rebind textures and vertex arrays
    std::string renderer_;
    GlFirstDrawProbe probe_;  // a debug switch: logs the first draw of each state
};

}  // namespace engine
