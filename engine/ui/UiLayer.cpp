/*
 * Runs the canvases and the GUI through a frame. Update lays out the canvases and hands that
 * layout to the event system; BuildCanvas lays them out again and lets the graphics emit their
 * triangles. The GUI frame is opened by BeginGUI and closed by EndGUI, and BuildGUI emits its
 * triangles. Events, drawing and press tests share one UiLayout, so a rebuild by one replaces the
 * nodes the others read.
 */
#include "engine/ui/UiLayer.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

UiLayer& UiLayer::Install(Renderer& renderer) {
    auto layer = std::make_unique<UiLayer>(renderer.world());
    UiLayer& ref = *layer;
    renderer.SetScreenLayer(std::move(layer));
    // The claim looks the layer up at each press instead of capturing it, so it holds no pointer
    // to a layer that has since been replaced.
    if (Engine* e = Engine::currentOrNull())
        e->input().SetPressClaim([](Vector2 p) {
            UiLayer* layer = current();
            return layer && layer->TakesPress(p);
        });
    return ref;
}

UiLayer* UiLayer::current() {
    Renderer* r = Renderer::current();
    // A screen layer of another class also gives null.
    return r ? dynamic_cast<UiLayer*>(r->screenLayer()) : nullptr;
}

void UiLayer::Update(Vector2 screenSize) {
    Engine& e = Engine::current();
    // Kept for TakesPress, which is given a point but no screen size.
    screen_ = screenSize;
    layout_.Build(world_, screenSize.x, screenSize.y);
    events_.Process(layout_, e.input());
    e.window().SetTextEntryActive(events_.focusedField() != nullptr);
}

void UiLayer::BeginGUI(Vector2 screenSize) {
    gui_.BeginFrame(Engine::current().input(), screenSize.x, screenSize.y);
}

void UiLayer::BuildCanvas(UiList& out, TextCache* text, Vector2 screenSize) {
    layout_.Build(world_, screenSize.x, screenSize.y);  // again: LateUpdate may have moved things
    UiMeshBuilder builder(out, text);
    for (const UiNode& n : layout_.nodes())
        for (auto& comp : n.object->components())
            if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->enabled())
                g->Populate(builder, n.world, n.local);
}

void UiLayer::EndGUI() {
    gui_.EndFrame();
}

void UiLayer::BuildGUI(UiList& out, TextCache* text) {
    UiMeshBuilder builder(out, text);
    gui_.Build(builder);
}

bool UiLayer::TakesPress(Vector2 screenPoint) {
    // Laid out afresh: a popup opened since the last frame already covers what lies behind it.
    layout_.Build(world_, screen_.x, screen_.y);
    return layout_.Hit(screenPoint) >= 0;
}

void UiLayer::OnSceneUnloading() {
    events_.Reset();
}

}  // namespace engine
