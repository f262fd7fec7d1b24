/*
 * Forwards immediate-mode calls to the GuiContext of the current UiLayer and supplies the preset
 * styles. The short overloads fill in a preset and end up in the same context calls as the full
 * ones. The context is looked up afresh on each call, so no state is held here; with no current
 * layer, buttons return false and the other calls do nothing.
 */
#include "engine/ui/GUI.h"

#include "engine/ui/GuiContext.h"
#include "engine/ui/UiLayer.h"

namespace engine {

namespace {
GuiContext* Context() {
    UiLayer* layer = UiLayer::current();
    return layer ? &layer->gui() : nullptr;
}
}  // namespace

GUIStyle GUIStyle::Button() {
    GUIStyle s;
    s.normal.backgroundColor = {0.25f, 0.25f, 0.25f, 0.85f};
    s.hover.backgroundColor = {0.35f, 0.35f, 0.35f, 0.9f};
    s.active.backgroundColor = {0.15f, 0.15f, 0.15f, 0.95f};
    s.fontSize = 16;
    return s;
}

GUIStyle GUIStyle::Label() {
    GUIStyle s;
    s.alignment = TextAnchor::UpperLeft;
    s.wordWrap = true;
    return s;
}

GUIStyle GUIStyle::None() {
    return GUIStyle{};
}

bool GUI::Button(const Rect& r, std::string_view text) {
    return Button(r, text, GUIStyle::Button());
}

bool GUI::Button(const Rect& r, std::string_view text, const GUIStyle& style) {
    GuiContext* g = Context();
    return g && g->Button(r, text, nullptr, style);
}

bool GUI::Button(const Rect& r, const std::shared_ptr<Texture>& image, const GUIStyle& style) {
    GuiContext* g = Context();
    return g && g->Button(r, {}, image, style);
}

void GUI::Label(const Rect& r, std::string_view text) {
    Label(r, text, GUIStyle::Label());
}

void GUI::Label(const Rect& r, std::string_view text, const GUIStyle& style) {
    if (GuiContext* g = Context()) g->Label(r, text, style);
}

// Goes through Label with the button preset, so only the normal state is drawn: a box neither
// reacts to hovering nor uses up a click.
void GUI::Box(const Rect& r, std::string_view text) {
    GUIStyle s = GUIStyle::Button();
    if (GuiContext* g = Context()) g->Label(r, text, s);
}

void GUI::DrawTexture(const Rect& r, const std::shared_ptr<Texture>& image, const Color& tint) {
    if (GuiContext* g = Context()) g->DrawTexture(r, image, tint);
}

}  // namespace engine
