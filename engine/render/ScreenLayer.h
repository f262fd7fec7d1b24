// ScreenLayer — what the renderer draws over the cameras, and the pointer handling that goes
// with it: the door through which the UI module plugs into the renderer.
//
// The renderer knows nothing of canvases or of the immediate-mode GUI. The UI module implements
// this interface and installs itself on a renderer (engine/ui/UiLayer.h); a renderer without a
// layer draws the cameras only. The renderer calls the layer at fixed points of the frame:
//   Update          after the timed routines, once particles moved: lay out, route the pointer
//   BeginGUI        at the start of the render phase, before the behaviours' OnGUI
//   BuildCanvas     while drawing, after the cameras' passes were collected: screen triangles
//                   drawn over the scene
//   EndGUI          after the behaviours' OnGUI
//   BuildGUI        while drawing: the GUI's triangles, drawn over everything else
//   OnSceneUnloading before the objects of the current scene are destroyed
// A renderer without drawing (the null back end) makes every call but the two Build ones, so
// layouts, clicks and GUI results are the same headless. Screen sizes are in pixels.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class TextCache;
struct UiList;

class ScreenLayer {
  public:
    virtual ~ScreenLayer() = default;
    virtual void Update(Vector2 screenSize) = 0;
    virtual void BeginGUI(Vector2 screenSize) = 0;
    // `text` is the renderer's cache of rasterised texts.
    virtual void BuildCanvas(UiList& out, TextCache* text, Vector2 screenSize) = 0;
    virtual void EndGUI() = 0;
    virtual void BuildGUI(UiList& out, TextCache* text) = 0;
    virtual void OnSceneUnloading() {}
};

}  // namespace engine
