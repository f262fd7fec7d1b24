// UiLayer — the canvases and the immediate-mode GUI, plugged into the renderer as its screen layer.
//
//     auto& renderer = engine.AddSubsystem<Renderer>(RenderBackendKind::Window);
//     UiLayer::Install(renderer);
//
// Once installed, every frame (at the points engine/render/ScreenLayer.h lists) it lays out the
// canvases, routes the pointer and typed text to their controls (UiEventSystem), tells the window
// whether a text field has the focus, runs the GUI calls of OnGUI (GuiContext) and, when the
// renderer draws, turns both into screen triangles: the canvas graphics in layout order over the
// scene, the GUI over everything. Without an installed layer canvases are not drawn and take no
// clicks, and GUI calls draw nothing and return false.
//
// Installing also makes the layer the judge of every new press (InputState::SetPressClaim): a
// press on a raycast-target graphic of a canvas (a popup's shade, a panel, a button, as laid out
// at that moment) is taken by the UI, so the world's rays and the pages' Input reads never see
// it. A press on empty screen goes on to the world.
#pragma once

#include "engine/render/ScreenLayer.h"
#include "engine/ui/GuiContext.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class Renderer;
class RenderWorld;

class UiLayer final : public ScreenLayer {
  public:
    // Installs a new layer on the renderer (replacing its layer) and returns it; the renderer
    // owns it.
    static UiLayer& Install(Renderer& renderer);
    // The layer of the current engine's renderer, or null.
    static UiLayer* current();

    // `world` holds the canvases; it must outlive the layer (the renderer's does).
    explicit UiLayer(const RenderWorld& world) : world_(world) {}

    UiEventSystem& events() { return events_; }
    GuiContext& gui() { return gui_; }
    const UiLayout& layout() const { return layout_; }

    void Update(Vector2 screenSize) override;
    void BeginGUI(Vector2 screenSize) override;
    void BuildCanvas(UiList& out, TextCache* text, Vector2 screenSize) override;
    void EndGUI() override;
    void BuildGUI(UiList& out, TextCache* text) override;
    void OnSceneUnloading() override;

    // True when a canvas graphic that catches presses lies under `screenPoint`.
    bool TakesPress(Vector2 screenPoint);

  private:
    const RenderWorld& world_;
    UiLayout layout_;
    UiEventSystem events_;
    GuiContext gui_;
    Vector2 screen_{0, 0};  // the size of the last laid-out frame
};

}  // namespace engine
