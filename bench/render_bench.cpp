// Frame time of the renderer: 2 000 lit boxes and a full canvas (panel, 48 images of which half
// radially filled, 24 texts, 12 buttons), in the null back end, the offscreen GL back end (EGL) and
// the windowed GL back end (under Xvfb: DISPLAY must be set). Mesa's llvmpipe renders in software,
// so the GL figures measure the CPU cost of both the engine and the rasteriser.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlWindow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"

using namespace engine;

namespace {

void BuildBoxes() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().setPosition({0, 40, -30});
    cam->transform().setEulerAngles({45, 0, 0});
    cam->AddComponent<Camera>()->farClipPlane = 500;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().setEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
    const auto cube = Mesh::Primitive(PrimitiveType::Cube);
    // The boxes share one cube mesh and these four materials, picked by i % 4, so each material is
    // used by 500 boxes and consecutive boxes differ in colour.
    const std::shared_ptr<Material> mats[4] = {
        Material::Lit({0.8f, 0.2f, 0.2f}), Material::Lit({0.2f, 0.8f, 0.2f}),
        Material::Lit({0.2f, 0.3f, 0.9f}), Material::Lit({0.9f, 0.8f, 0.2f})};
    for (int i = 0; i < 2000; ++i) {
        GameObject* o = GameObject::Create("Box");
        // Lays out 50 columns by 40 rows, 2.5 apart; i / 50 is an integer division and gives the
        // row. Box 123 is column 23, row 2, so x = (23 - 25) * 2.5 = -5 and z = 5.
        o->transform().setPosition({(i % 50 - 25) * 2.5f, 0, (i / 50) * 2.5f});
        // The yaw wraps at 90 because a cube looks the same after a quarter turn: box 13 gets 91 %
        // 90 = 1 degree.
        o->transform().setEulerAngles({0, float(i * 7 % 90), 0});
        o->AddComponent<MeshRenderer>(cube, mats[i % 4]);
    }
}

// Returns an object with only its rectangle set; BuildCanvas then adds the Image, Text or Button,
// so one helper places every kind of widget.
GameObject* UiChild(GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* o = GameObject::Create("Ui");
    o->transform().SetParent(&parent->transform(), false);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchor(anchor);
    rt->sizeDelta = size;
    rt->setAnchoredPosition(pos);
    return o;
}

void BuildCanvas() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = UiChild(canvas, {0.5f, 0.5f}, {0, 0}, {1280, 720});
    panel->AddComponent<Image>()->setColor({0, 0, 0, 0.2f});
    for (int i = 0; i < 48; ++i) {
        // Eight columns by six rows: image 13 is column 5, row 1, at x = 80 + 800 = 880 and y = 60
        // + 120 = 180.
        GameObject* o =
            UiChild(panel, {0, 0}, {80.f + (i % 8) * 160, 60.f + (i / 8) * 120}, {100, 60});
        auto* img = o->AddComponent<Image>();
        img->setColor({1, 1, 1, 0.6f});
        // Odd images are partly filled, from 0.31 at i = 1 to 0.77 at i = 47, so none of them is
        // empty or full and no two share an amount.
        if (i % 2) {
            img->type = ImageType::Filled;
            img->fillAmount = 0.3f + 0.01f * i;
        }
    }
    for (int i = 0; i < 24; ++i) {
        // Six columns by four rows, each text with a different string, "Score 0" up to "Score
        // 23000", so no two labels are the same.
        GameObject* o =
            UiChild(panel, {0, 0}, {120.f + (i % 6) * 200, 90.f + (i / 6) * 160}, {180, 40});
        o->AddComponent<Text>("Score " + std::to_string(1000 * i))->fontSize = 28;
    }
    for (int i = 0; i < 12; ++i) {
        GameObject* o = UiChild(panel, {0, 0}, {100.f + i * 100, 690}, {80, 40});
        o->AddComponent<Image>();
        o->AddComponent<Button>();
    }
}

// Expects the renderer and the UI layer to be installed in the engine already. The scene is built
// and warmed up before the state loop, so neither is timed.
void RunFrames(benchmark::State& state, Engine& e, Renderer& r) {
    BuildBoxes();
    BuildCanvas();
    for (int i = 0; i < 3; ++i) e.RunFrame(1.f / 60.f);  // uploads and text rasterising
    for (auto _ : state) e.RunFrame(1.f / 60.f);
    state.counters["batches"] = double(r.stats().batches);
    state.counters["instances"] = double(r.stats().instances);
    state.counters["canvasVerts"] = double(r.stats().canvasVertices);
    state.SetLabel(r.backendDescription());
}

void BM_Frame_NullBackend(benchmark::State& state) {
    Engine e;
    auto& r = e.AddSubsystem<Renderer>(RenderBackendKind::Null);
    UiLayer::Install(r);
    RunFrames(state, e, r);
}

void BM_Frame_GlOffscreen(benchmark::State& state) {
    Engine e;
    auto& r = e.AddSubsystem<Renderer>(RenderBackendKind::Offscreen);
    UiLayer::Install(r);
    // Checked before any scene is built; without a context the figure would not be that of GL
    // drawing. The case is reported as skipped and the other cases still run.
    if (!r.drawing()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    RunFrames(state, e, r);
}

void BM_Frame_GlWindow(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    // An unset and an empty DISPLAY are treated alike, before any window is tried.
    if (!display || !*display) {
        state.SkipWithError("no DISPLAY (run under xvfb-run -a)");
        return;
    }
    std::string error;
    // With vsync on, a swap could wait for the display's refresh, about 16.7 ms at 60 Hz, and hide
    // the real cost of a frame.
    auto window = SdlWindow::Create({.title = "render bench", .vsync = false}, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    Engine e(EngineConfig{.headless = false});
    // The engine takes over the window, leaving the local pointer empty. This comes before the
    // renderer is added, since the Window back end draws into that window.
    e.SetWindow(std::move(window));
    auto& r = e.AddSubsystem<Renderer>(RenderBackendKind::Window);
    UiLayer::Install(r);
    RunFrames(state, e, r);
}

}  // namespace

// No iteration count is fixed, so the library may call each function several times while it
// settles on one; each call makes a new engine and scene and warms up again.
BENCHMARK(BM_Frame_NullBackend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_GlOffscreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_GlWindow)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
