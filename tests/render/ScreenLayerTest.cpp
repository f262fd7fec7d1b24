// The renderer's screen layer: when in the frame it is called, which calls a non-drawing renderer
// skips, and what a renderer without the UI layer does with canvases and GUI calls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayer.h"
#include "tests/render/RenderTestSupport.h"

using namespace engine;

namespace {

using Trace = std::vector<std::string>;

// Layer calls and a behaviour's own callbacks append their names to one shared trace, so a test
// compares the order of a whole frame, or of a scene change, as a plain list of strings. The trace
// belongs to the test or helper and is borrowed by reference here, so it is declared before the
// engine that ends up holding the layer. The last test puts the real UI layer in place of the
// recorder and sends the same click through an engine with it and one without it.
class TracingLayer final : public ScreenLayer {
  public:
    explicit TracingLayer(Trace& trace) : trace_(trace) {}
    void Update(Vector2) override { trace_.push_back("layer Update"); }
    void BeginGUI(Vector2) override { trace_.push_back("layer BeginGUI"); }
    void BuildCanvas(UiList&, TextCache*, Vector2) override {
        trace_.push_back("layer BuildCanvas");
    }
    void EndGUI() override { trace_.push_back("layer EndGUI"); }
    void BuildGUI(UiList&, TextCache*) override { trace_.push_back("layer BuildGUI"); }
    void OnSceneUnloading() override { trace_.push_back("layer OnSceneUnloading"); }

  private:
    Trace& trace_;
};

class FramePhases : public Behaviour {
  public:
    // Borrowed, and used without a null check, so it must be set after AddComponent and before the
    // first frame runs.
    Trace* trace = nullptr;
    void Update() override { trace->push_back("Update"); }
    void LateUpdate() override { trace->push_back("LateUpdate"); }
    void OnGUI() override { trace->push_back("OnGUI"); }
};

// Returns what one settled frame records. `drawing` reports whether the renderer really draws,
// since asking for an offscreen back end does not guarantee a GL context.
Trace OneFrame(RenderBackendKind kind, bool& drawing) {
    Trace trace;
    Engine e(EngineConfig{.screenWidth = 320, .screenHeight = 180});
    Renderer& r = e.AddSubsystem<Renderer>(kind);
    drawing = r.drawing();
    r.SetScreenLayer(std::make_unique<TracingLayer>(trace));
    GameObject::Create("phases")->AddComponent<FramePhases>()->trace = &trace;
    e.RunFrame(1.f / 60.f);  // Start
    // Forget the first frame, so the result holds exactly one frame's calls.
    trace.clear();
    e.RunFrame(1.f / 60.f);
    return trace;
}

}  // namespace

TEST(ScreenLayer, IsCalledAtItsPointsOfTheFrame) {
    bool drawing = true;
    EXPECT_EQ(
        OneFrame(RenderBackendKind::Null, drawing),
        (Trace{"Update", "layer Update", "LateUpdate", "layer BeginGUI", "OnGUI", "layer EndGUI"}))
        << "without drawing, only the two Build calls are skipped";
    EXPECT_FALSE(drawing);

    // This call overwrites `drawing`, so the skip below depends on the offscreen run alone; the
    // Null order has already been checked by then.
    const Trace drawn = OneFrame(RenderBackendKind::Offscreen, drawing);
    if (!drawing) GTEST_SKIP() << "no offscreen GL context";
    // The canvases are built before OnGUI runs, and the GUI's own list after EndGUI, once the
    // calls made in OnGUI are complete.
    EXPECT_EQ(drawn, (Trace{"Update", "layer Update", "LateUpdate", "layer BeginGUI",
                            "layer BuildCanvas", "OnGUI", "layer EndGUI", "layer BuildGUI"}));
}

TEST(ScreenLayer, HearsOfSceneUnloadsBeforeTheObjectsGo) {
    Trace trace;
    Engine e;
    // The builder runs at each load, so both loads create a leaver that writes to the same trace.
    e.scenes().Register("A", 0, [&] {
        struct Leaver : Behaviour {
            Trace* trace = nullptr;
            void OnDestroy() override { trace->push_back("OnDestroy"); }
        };
        GameObject::Create("leaver")->AddComponent<Leaver>()->trace = &trace;
    });
    e.AddSubsystem<Renderer>().SetScreenLayer(std::make_unique<TracingLayer>(trace));
    e.LoadSceneNow("A");
    e.LoadSceneNow("A");
    // The first load has no leaver to destroy but still tells the layer. The second tells it again
    // and then destroys the first leaver, hence two layer entries and one OnDestroy.
    EXPECT_EQ(trace, (Trace{"layer OnSceneUnloading", "layer OnSceneUnloading", "OnDestroy"}));
}

namespace {
class GuiProbe : public Behaviour {
  public:
    // Latched, so a press reported in one frame can still be read after the later ones.
    bool clicked = false;
    void OnGUI() override {
        if (GUI::Button(Rect{0, 0, 320, 180}, "all")) clicked = true;
    }
};
}  // namespace

TEST(ScreenLayer, WithoutTheUiLayerCanvasesTakeNoClicksAndGuiButtonsStayFalse) {
    for (const bool withUi : {false, true}) {
        // A new engine for each pass, so the pass with the UI layer inherits nothing from the one
        // without it.
        Engine e(EngineConfig{.screenWidth = 320, .screenHeight = 180});
        Renderer& r = e.AddSubsystem<Renderer>();
        if (withUi) UiLayer::Install(r);
        rendertest::InputQueue input(e);

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* b = GameObject::Create("Button");
        b->transform().SetParent(&canvas->transform(), false);
        b->AddComponent<RectTransform>()->sizeDelta = {2000, 2000};  // covers the screen
        b->AddComponent<Image>();
        int clicks = 0;
        b->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
        auto* gui = GameObject::Create("Gui")->AddComponent<GuiProbe>();

        // The centre of the 320 x 180 screen, inside both the canvas button and the GUI button.
        // Press and release take a frame each, and two more frames follow before the checks.
        input.Click({160, 90});
        rendertest::RunUntilIdle(e, input, 2);
        EXPECT_EQ(clicks, withUi ? 1 : 0) << (withUi ? "with" : "without") << " the UI layer";
        EXPECT_EQ(gui->clicked, withUi) << (withUi ? "with" : "without") << " the UI layer";
        EXPECT_EQ(UiLayer::current() != nullptr, withUi);
    }
}
