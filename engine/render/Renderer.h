// Renderer — the subsystem that draws the scene's cameras, and whatever screen layer (the canvases
// and the immediate-mode GUI of engine/ui) is installed over them.
//
// Install exactly one per engine, after the window, then the UI layer if the game shows any
// interface:
//     engine.SetWindow(std::move(sdlWindow));
//     auto& r = engine.AddSubsystem<Renderer>(RenderBackendKind::Window);  // the SDL window
//     // or RenderBackendKind::Offscreen (headless, offscreen GL through EGL),
//     // or no argument (headless, draws nothing)
//     UiLayer::Install(r);                                                  // engine/ui/UiLayer.h
// A back end that cannot start (no SDL window, no GL context) falls back to the null one with a
// logged message; backendKind() tells which one runs. Every back end keeps the same component
// state, particle simulation, UI layout, clicks and GUI results; only drawing is skipped.
//
// Per frame: after the timed routines it advances particles and lets the screen layer route the
// pointer and typed text; in the render phase it draws each enabled camera (by depth) and then the
// layer's canvas triangles; after the behaviours' OnGUI it draws the layer's GUI, takes a
// requested screenshot and presents. (ScreenLayer.h lists the calls the layer receives.)
//
// Shadows: when the scene's first light has `shadows` on and SetShadows() allows them, the frame
// starts with the light's depth map, fitted to the main camera's view (ShadowFit.h), and the main
// camera's pass darkens what the map says lies in shadow. The player's switch and quality come
// from the game's configuration (ShadowSettings.h); they are on at medium by default.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ScreenLayer.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/ShadowSettings.h"

namespace engine {

class Light;
class TextCache;

class Renderer final : public Subsystem {
  public:
    explicit Renderer(RenderBackendKind kind = RenderBackendKind::Null);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer of the current engine, or null.
    static Renderer* current();

    RenderBackendKind backendKind() const { return backend_->kind(); }
    bool drawing() const { return backend_->draws(); }
    std::string backendDescription() const { return backend_->description(); }

    // Saves the pixels of the frame whose Time::frameCount() is `frame` (or the first frame drawn
    // after it) as a PNG at `path`. Needs a drawing back end; with the null one it logs an error.
    void RequestScreenshot(std::string path, std::uint64_t frame);
    bool screenshotPending() const { return !screenshotPath_.empty(); }
    int screenshotsSaved() const { return screenshotsSaved_; }
    // The last drawn frame's pixels (null when nothing is drawn).
    std::shared_ptr<Texture> CaptureFrame();

    // Render into a texture: copy a texture into a target, or read back what was drawn into one.
    void Blit(const Texture& source, RenderTexture& target);
    bool ReadPixels(RenderTexture& target);

    RenderWorld& world() { return *world_; }
    void Enlist(RenderComponent& c) { world_->Add(c, world_); }

    // The layer drawn over the cameras (replacing any earlier one); null removes it.
    void SetScreenLayer(std::unique_ptr<ScreenLayer> layer) { layer_ = std::move(layer); }
    ScreenLayer* screenLayer() const { return layer_.get(); }

    void SetShadows(const ShadowSettings& s);
    const ShadowSettings& shadows() const { return shadows_; }

    struct Stats {
        std::size_t cameras = 0, batches = 0, instances = 0, canvasVertices = 0, guiVertices = 0;
        std::size_t shadowBatches = 0;  // of the shadow map (0: no shadow drawn)
    };
    const Stats& stats() const { return stats_; }

    void OnAfterRoutines(float deltaTime, float unscaledDeltaTime) override;
    void OnRender() override;
    void OnAfterGUI() override;
    void OnSceneUnloading() override;

  private:
    Vector2 ScreenSize() const;
    void BuildScene();
    const Light* Sun() const;
    LightingData Lighting(const Light* sun) const;
    // The light's box for this frame's shadow, when one is drawn for `camera`.
    std::optional<ShadowBox> FitShadow(const Light* sun, const Camera* camera);
    void TakeScreenshot();

    std::shared_ptr<RenderWorld> world_ = std::make_shared<RenderWorld>();
    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<TextCache> text_;
    std::shared_ptr<Texture> particleTexture_;
    FrameData frame_;
    UiList guiList_;
    std::unique_ptr<DrawCollector> collector_;
    std::vector<Camera*> cameras_;
    std::unique_ptr<ScreenLayer> layer_;
    ShadowSettings shadows_;
    ShadowFit shadowFit_;
    Stats stats_;
    std::string screenshotPath_;
    std::uint64_t screenshotFrame_ = 0;
    int screenshotsSaved_ = 0;
};

}  // namespace engine
