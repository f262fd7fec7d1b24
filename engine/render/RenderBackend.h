// RenderBackend — what the renderer asks of a drawing API (private to the render module).
//
// The Renderer builds the frame's draw data without knowing the API; a back end draws it. The null
// back end draws nothing (headless runs) but keeps the texture operations that have a CPU meaning.
#pragma once

#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

enum class RenderBackendKind { Null, Window, Offscreen };

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual RenderBackendKind kind() const = 0;
    // False for the null back end: the renderer then skips building draw data.
    virtual bool draws() const = 0;
    virtual std::string description() const = 0;

    // Size of the frame in pixels (the window's drawable, or the offscreen target).
    virtual void BeginFrame(int width, int height) = 0;
    virtual void DrawScene(const FrameData& frame) = 0;
    // Screen-space triangles over everything drawn so far.
    virtual void DrawOverlay(const UiList& list) = 0;
    // A copy of the finished frame (alpha forced opaque); null when nothing is drawn.
    virtual std::shared_ptr<Texture> ReadFrame() = 0;
    virtual void Present() = 0;

    // The shadow taps that shadowed frames will draw with (0: shadows off), so that a back end
    // can prepare for them before the first such frame.
    virtual void PrepareShadows(int /*taps*/) {}

    // Fills the texture's memory pixels from what the GPU drew into it.
    virtual bool ReadPixels(RenderTexture& target) = 0;
    virtual void Blit(const Texture& source, RenderTexture& target) = 0;
};

// The null back end: no drawing; Blit resamples in memory so code that copies textures still works.
class NullBackend final : public RenderBackend {
  public:
    RenderBackendKind kind() const override { return RenderBackendKind::Null; }
    bool draws() const override { return false; }
    std::string description() const override { return "null (no drawing)"; }
    void BeginFrame(int, int) override {}
    void DrawScene(const FrameData&) override {}
    void DrawOverlay(const UiList&) override {}
    std::shared_ptr<Texture> ReadFrame() override { return nullptr; }
    void Present() override {}
    bool ReadPixels(RenderTexture&) override { return true; }
    void Blit(const Texture& source, RenderTexture& target) override;
};

}  // namespace engine
