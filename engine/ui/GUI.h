// GUI — the immediate-mode interface used from OnGUI (the pause button, debug read-outs).
//
//     void OnGUI() override {
//         const float w = Screen::width();
//         if (GUI::Button(Rect{w / 2.2f, Screen::height() * 0.04f, w / 10, w / 10}, "II",
//         pauseStyle))
//             Pause();
//     }
//
// GUI rectangles are in GUI space: pixels from the TOP-left corner of the screen, y growing
// downwards, the way immediate-mode layouts are written (the engine's pointer is y-up; GUI
// converts). Button returns true in the frame the pointer is released over it after being pressed
// over it; only the first button hit in a frame clicks. Everything drawn appears over the canvases.
// Calls outside OnGUI, or without a renderer carrying the UI layer (UiLayer.h), draw nothing and
// return false. Works headless too: only the drawing is skipped.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/TextCache.h"
#include "engine/render/Texture.h"

namespace engine {

struct GUIStyleState {
    std::shared_ptr<Texture> background;
    Color backgroundColor = Color::Clear();  // a plain box when there is no background texture
    Color textColor = Color::White();
};

struct GUIStyle {
    GUIStyleState normal, hover, active;
    int fontSize = 0;  // pixels; 0 = 16
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wordWrap = false;

    static GUIStyle Button();  // grey boxes with white text
    static GUIStyle Label();   // white text, upper left, wrapped
    static GUIStyle None();    // nothing but what the call draws
};

struct GUI {
    static bool Button(const Rect& position, std::string_view text);
    static bool Button(const Rect& position, std::string_view text, const GUIStyle& style);
    static bool Button(const Rect& position, const std::shared_ptr<Texture>& image,
                       const GUIStyle& style = GUIStyle::None());
    static void Label(const Rect& position, std::string_view text);
    static void Label(const Rect& position, std::string_view text, const GUIStyle& style);
    static void Box(const Rect& position, std::string_view text = {});
    static void DrawTexture(const Rect& position, const std::shared_ptr<Texture>& image,
                            const Color& tint = Color::White());
};

}  // namespace engine
