/*
 * Records a frame's buttons, labels and textures as commands and decides clicks while recording.
 * BeginFrame samples the pointer and restarts the command list; calls before it or after EndFrame
 * record nothing. Build replays the commands in call order and still works after EndFrame, because
 * the count is reset only by the next BeginFrame.
 */
#include "engine/ui/GuiContext.h"

#include "engine/core/Input.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

void GuiContext::BeginFrame(const InputState& input, float, float screenH) {
    screenH_ = screenH;
    const Vector2 p = input.pointerPosition();
    pointer_ = {p.x, screenH - p.y};  // GUI space is y down from the top
    // The press position outlives this frame: it stays until the release frame ends, so a release
    // many frames later can still be matched with it.
    if (input.pointerDown()) {
        pressPos_ = pointer_;
        pressActive_ = true;
    }
    released_ = input.pointerUp();
    if (released_) releasePos_ = pointer_;
    held_ = input.pointerHeld();
    clickUsed_ = false;
    used_ = 0;
    inFrame_ = true;
}

void GuiContext::EndFrame() {
    // Dropped at the end of the release frame, not at its start, because Button still needs the
    // press to recognise the click.
    if (released_) pressActive_ = false;
    inFrame_ = false;
}

GuiContext::Command& GuiContext::Next() {
    // Growing the vector may move the slots, so a returned reference must not be used after the
    // next call.
    if (used_ == commands_.size()) commands_.emplace_back();
    Command& c = commands_[used_++];
    // Slots are reused, and Build takes a command with empty text for a quad, so text left from an
    // earlier frame would draw the wrong thing.
    c.texture.reset();
    c.text.clear();  // keeps its capacity: no allocation per frame once warmed up
    return c;
}

void GuiContext::AddBackground(const Rect& r, const GUIStyleState& s) {
    if (!s.background && s.backgroundColor.a <= 0.f) return;
    Command& c = Next();
    c.rect = r;
    c.texture = s.background;
    c.color = s.background ? Color::White() : s.backgroundColor;
}

void GuiContext::AddText(const Rect& r, std::string_view text, const GUIStyle& style,
                         const Color& color) {
    if (text.empty()) return;
    Command& c = Next();
    c.rect = r;
    c.text.assign(text);
    c.color = color;
    c.fontSize = style.fontSize > 0 ? style.fontSize : 16;
    c.bold = style.bold;
    c.alignment = style.alignment;
    c.wrap = style.wordWrap;
}

bool GuiContext::Button(const Rect& r, std::string_view text, const std::shared_ptr<Texture>& image,
                        const GUIStyle& style) {
    if (!inFrame_) return false;
    const bool over = r.Contains(pointer_);
    // Both ends of the press must lie in this rectangle. Where buttons overlap, the one called
    // first takes the click and clickUsed_ denies it to the rest.
    const bool clicked = released_ && pressActive_ && !clickUsed_ && r.Contains(pressPos_) &&
                         r.Contains(releasePos_);
    if (clicked) clickUsed_ = true;
    const bool pressing = pressActive_ && held_ && r.Contains(pressPos_) && over;
    const GUIStyleState& s = pressing ? style.active : over ? style.hover : style.normal;
    AddBackground(r, s);
    if (image) DrawTexture(r, image, Color::White());
    AddText(r, text, style, s.textColor);
    return clicked;
}

void GuiContext::Label(const Rect& r, std::string_view text, const GUIStyle& style) {
    if (!inFrame_) return;
    AddBackground(r, style.normal);
    AddText(r, text, style, style.normal.textColor);
}

void GuiContext::DrawTexture(const Rect& r, const std::shared_ptr<Texture>& image,
                             const Color& tint) {
    if (!inFrame_ || !image) return;
    Command& c = Next();
    c.rect = r;
    c.texture = image;
    c.color = tint;
}

void GuiContext::Build(UiMeshBuilder& out) const {
    const Affine2D identity;
    for (std::size_t i = 0; i < used_; ++i) {
        const Command& c = commands_[i];
        // GUI space (y down) -> screen pixels (y up).
        const Rect up{c.rect.x, screenH_ - c.rect.y - c.rect.height, c.rect.width, c.rect.height};
        if (c.text.empty()) {
            out.Quad(c.texture.get(), identity, up, Vector4{0, 0, 1, 1}, c.color);
            continue;
        }
        if (!out.text()) continue;
        const int col = AnchorColumn(c.alignment), row = AnchorRow(c.alignment);
        TextStyle ts;
        ts.pixelSize = c.fontSize;
        ts.bold = c.bold;
        ts.align = col == 0   ? TextAlignment::Left
                   : col == 1 ? TextAlignment::Center
                              : TextAlignment::Right;
        ts.wrapWidth = c.wrap ? static_cast<int>(c.rect.width) : 0;
        const auto tex = out.text()->Get(c.text, ts);
        if (!tex) continue;
        const float w = float(tex->width()), h = float(tex->height());
        // Rows count from the top but y grows upwards, hence 2 - row: 16-pixel-high text in a
        // 40-pixel box is raised by 24, 12 or 0 for rows 0, 1 and 2.
        const Rect at{up.x + (up.width - w) * col * 0.5f, up.y + (up.height - h) * (2 - row) * 0.5f,
                      w, h};
        out.Quad(tex.get(), identity, at, Vector4{0, 0, 1, 1}, c.color);
    }
}

}  // namespace engine
