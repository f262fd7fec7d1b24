// SdlWindow — the desktop window: an SDL2 window with an OpenGL 3.3 core context.
//
//     std::string error;
//     auto window = SdlWindow::Create({.title = "Lane Rush", .vsync = true}, error);
//     if (!window) { /* error says why; run headless instead */ }
//     engine.SetWindow(std::move(window));
//     UiLayer::Install(engine.AddSubsystem<Renderer>(RenderBackendKind::Window));
//
// Events become engine input: the left mouse button (and touches, which SDL turns into mouse
// events) is the primary pointer, in drawable pixels with y up from the bottom edge, so HiDPI
// screens report the same coordinates the renderer draws in. Keys are passed through; the arrow
// keys, WASD and a gamepad's d-pad or left stick also queue the four swipes; Escape (and the
// gamepad's B or Back button) is the back key; F11 toggles fullscreen. Typed characters arrive as
// text input; while a text field has the focus (SetTextEntryActive), letters type instead of
// swiping. When the window loses the focus, held keys and the pointer are released and input is
// ignored until it comes back. Closing the window asks the engine to quit.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Window.h"

namespace engine {

class GlSurface;

struct WindowSettings {
    std::string title = "Lane Rush";
    int width = 1280;  // window size in screen points
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool resizable = true;
    bool hidden = false;  // for tools that only want the GL context
};

class SdlWindow final : public Window {
  public:
    // Null, with `error` set, when no window or no GL 3.3 core context can be made.
    static std::unique_ptr<SdlWindow> Create(const WindowSettings& settings, std::string& error);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void PollEvents(InputState& input, bool& quit) override;
    int width() const override;  // drawable pixels
    int height() const override;
    bool focused() const override;
    bool headless() const override { return false; }
    void SetFullscreen(bool on) override;
    bool fullscreen() const override;
    void SetTitle(const std::string& title) override;
    void SetVsync(bool on);
    bool vsync() const;  // true while the swap waits for the display: asked for and granted
    // The refresh rate of the display the window is on, in Hz; 0 when it is not known.
    int refreshRate() const;
    void SetTextEntryActive(bool active) override;

    // Window points -> pointer pixels (y up), for a window of `points` size and `pixels` drawable.
    static Vector2 PointerFromWindow(float x, float y, Vector2 points, Vector2 pixels);

    // The GL context as a surface for the renderer; the window must outlive it.
    std::unique_ptr<GlSurface> CreateGlSurface();

  private:
    struct Impl;
    explicit SdlWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
