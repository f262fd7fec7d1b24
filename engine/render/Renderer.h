// Renderer — the subsystem that draws the scene, the canvases and the immediate-mode GUI, and runs
// the UI's pointer handling.
//
// Install exactly one per engine, after the window:
//     engine.SetWindow(std::move(sdlWindow));
//     engine.AddSubsystem<Renderer>(RenderBackendKind::Window);     // draws into the SDL window
//     engine.AddSubsystem<Renderer>(RenderBackendKind::Offscreen);  // headless, offscreen GL (EGL)
//     engine.AddSubsystem<Renderer>();                               // headless, draws nothing
// A back end that cannot start (no SDL window, no GL context) falls back to the null one with a
// logged message; backendKind() tells which one runs. Every back end keeps the same component
// state, particle simulation, UI layout, clicks and GUI results; only drawing is skipped.
//
// Per frame: after the timed routines it advances particles and routes the pointer and typed text
// to the canvas controls; in the render phase it draws each enabled camera (by depth) and then the
// canvases; after the behaviours' OnGUI it draws the GUI, takes a requested screenshot and
// presents.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/GuiContext.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiLayout.h"

namespace engine {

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
    UiEventSystem& events() { return events_; }
    GuiContext& gui() { return gui_; }
    const UiLayout& layout() const { return layout_; }

    struct Stats {
        std::size_t cameras = 0, batches = 0, instances = 0, canvasVertices = 0, guiVertices = 0;
    };
    const Stats& stats() const { return stats_; }

    void OnAfterRoutines(float deltaTime, float unscaledDeltaTime) override;
    void OnRender() override;
    void OnAfterGUI() override;
    void OnSceneUnloading() override;

  private:
    Vector2 ScreenSize() const;
    void BuildScene();
    void BuildCanvas();
    LightingData Lighting() const;
    void TakeScreenshot();

    std::shared_ptr<RenderWorld> world_ = std::make_shared<RenderWorld>();
    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<TextCache> text_;
    std::shared_ptr<Texture> particleTexture_;
    FrameData frame_;
    UiList guiList_;
    std::unique_ptr<DrawCollector> collector_;
    std::vector<Camera*> cameras_;
    UiLayout layout_;
    UiEventSystem events_;
    GuiContext gui_;
    Stats stats_;
    std::string screenshotPath_;
    std::uint64_t screenshotFrame_ = 0;
    int screenshotsSaved_ = 0;
};

}  // namespace engine
