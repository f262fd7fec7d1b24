// GuiContext — the state behind the GUI calls of one frame (private to the UI module).
//
// BeginFrame takes the frame's pointer events (converted to GUI space); the calls record draw
// commands in reused slots; Build turns them into screen triangles after OnGUI.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/GUI.h"

namespace engine {

class InputState;
class UiMeshBuilder;

class GuiContext {
  public:
    void BeginFrame(const InputState& input, float screenW, float screenH);
    void EndFrame();

    bool Button(const Rect& r, std::string_view text, const std::shared_ptr<Texture>& image,
                const GUIStyle& style);
    void Label(const Rect& r, std::string_view text, const GUIStyle& style);
    void DrawTexture(const Rect& r, const std::shared_ptr<Texture>& image, const Color& tint);
    bool inFrame() const { return inFrame_; }
    std::size_t commandCount() const { return used_; }

    // Adds the frame's commands as screen triangles (y up); text needs the builder's TextCache.
    void Build(UiMeshBuilder& out) const;

  private:
    struct Command {
        Rect rect;  // GUI space
        std::shared_ptr<Texture> texture;
        Color color;
        std::string text;
        int fontSize = 16;
        bool bold = false;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool wrap = false;
    };
    Command& Next();
    void AddBackground(const Rect& r, const GUIStyleState& s);
    void AddText(const Rect& r, std::string_view text, const GUIStyle& style, const Color& color);

    std::vector<Command> commands_;
    std::size_t used_ = 0;
    float screenH_ = 0;
    Vector2 pointer_{0, 0}, pressPos_{0, 0}, releasePos_{0, 0};
    bool pressActive_ = false, released_ = false, held_ = false, clickUsed_ = false;
    bool inFrame_ = false;
};

}  // namespace engine
