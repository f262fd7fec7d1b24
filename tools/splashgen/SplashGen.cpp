// lr_splashgen — makes the game's splash video at build time.
//
//     lr_splashgen OUT.mp4
//
// Renders the logo animation (a three-lane road rushing towards the viewer, a runner bobbing down
// its middle lane, the title springing up over it, a fade in and out) with the engine's offscreen
// renderer, and encodes it with a short chime as an MP4. The repository holds no media: this is
// how the file comes to exist. Without an offscreen GL context nothing can be drawn: the tool then
// says so and writes no file (status 0), and the game starts without its splash.
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayer.h"
#include "engine/video/VideoWriter.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

constexpr int kWidth = 640, kHeight = 360, kFps = 30;
// Picture and sound both take their length from this value: 2.8 s gives 84 frames at 30 fps and
// 123480 stereo sample pairs at 44100 Hz. The closing fades in Pose and Chime are counted back
// from it too, so changing it keeps them aligned, while the title and note times stay fixed.
constexpr float kSeconds = 2.8f;
constexpr int kSampleRate = 44100;
constexpr float kLaneX[3] = {-11, 0, 11};  // the game's lane centres
constexpr float kDashGap = 12;             // road markings repeat every this many units
// Markings per line. With the gap this sets the length of the loop they run in, 14 * 12 = 168
// units.
constexpr int kDashes = 14;

// The size is applied as the local scale of a cube primitive, and the position is the box's
// centre, so a box stands on the road when its y is half its height.
GameObject* Box(const char* name, Vector3 at, Vector3 size, Color color) {
    GameObject* obj = GameObject::Create(name);
    obj->transform().setPosition(at);
    obj->transform().setLocalScale(size);
    obj->AddComponent<engine::MeshRenderer>(engine::Mesh::Primitive(engine::PrimitiveType::Cube),
                                            engine::Material::Lit(color));
    return obj;
}

// Handles to the parts that Pose changes from frame to frame; the camera, light, road and kerbs
// stay as Build leaves them and are not kept. The pointers are plain references, and nothing here
// deletes through them.
struct Logo {
    // Holds the whole left line first, then the whole right one. Pose relies on this order when it
    // takes the index modulo kDashes.
    std::vector<GameObject*> dashes;
    GameObject* runner = nullptr;
    GameObject* head = nullptr;
    GameObject* title = nullptr;
    GameObject* subtitle = nullptr;
    engine::Image* fade = nullptr;
};

Logo Build() {
    Logo logo;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().setPosition({0, 14, -30});
    cam->transform().setEulerAngles({18, 0, 0});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 55;
    camera->backgroundColor = Color{0.04f, 0.06f, 0.12f, 1};
    GameObject* light = GameObject::Create("Light");
    light->transform().setEulerAngles({40, -25, 0});
    light->AddComponent<engine::Light>()->intensity = 1.1f;

    // A centre at -0.5 with height 1 puts the road's surface at y = 0, the level the other boxes
    // are placed against.
    Box("Road", {0, -0.5f, 80}, {36, 1, 220}, Color{0.16f, 0.17f, 0.22f});
    // The road is 36 wide and ends at x = 18, so a kerb one unit wide centred on 18.5 starts
    // exactly at its edge.
    for (float side : {-18.5f, 18.5f})
        Box("Kerb", {side, 0, 80}, {1, 1.2f, 220}, Color{0.95f, 0.45f, 0.15f});
    // Two lines part the three lanes, each halfway between neighbouring centres, at x = -5.5 and
    // 5.5. The dashes sit slightly above the road so that their faces do not coincide with its
    // surface. All start at z = 0; Pose spreads them out before the first frame is drawn.
    for (int lane = 0; lane < 2; ++lane)
        for (int i = 0; i < kDashes; ++i)
            logo.dashes.push_back(Box("Dash", {(kLaneX[lane] + kLaneX[lane + 1]) / 2, 0.02f, 0},
                                      {0.6f, 0.1f, 5}, Color{0.95f, 0.95f, 0.9f}));
    logo.runner = Box("Runner", {kLaneX[1], 2, 0}, {3, 4, 2}, Color{0.2f, 0.6f, 1.f});
    logo.head = Box("Head", {kLaneX[1], 5, 0}, {2, 2, 2}, Color{0.96f, 0.78f, 0.62f});

    logo.title = GameObject::Create("Title");
    auto* title = logo.title->AddComponent<engine::TextMesh>("LANE RUSH");
    title->fontSize = 96;
    title->characterSize = 0.24f;
    title->bold = true;
    title->setColor(Color{1.f, 0.8f, 0.2f});
    logo.subtitle = GameObject::Create("Subtitle");
    auto* sub = logo.subtitle->AddComponent<engine::TextMesh>("run - jump - roll");
    sub->fontSize = 48;
    sub->characterSize = 0.2f;
    sub->setColor(Color::White());

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* fade = GameObject::Create("Fade");
    fade->transform().SetParent(&canvas->transform(), false);
    fade->AddComponent<engine::RectTransform>()->Stretch();
    logo.fade = fade->AddComponent<engine::Image>();
    logo.fade->setColor(Color::Black());
    return logo;
}

// Turns a time into progress through a phase: (t - start) / length is held at 0 before the phase
// and at 1 after it. For the title, t = 0.85 gives (0.85 - 0.5) / 0.7 = 0.5.
float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Places everything for the moment t seconds into the animation.
void Pose(Logo& logo, float t) {
    const float travelled = t * 60;  // the road rushes by at the game's start speed
    // Positions come from t alone, not from the previous frame, so any moment can be posed in any
    // order. Only z is replaced; x and y remain as Build set them.
    for (std::size_t i = 0; i < logo.dashes.size(); ++i) {
        const int k = static_cast<int>(i) % kDashes;
        Vector3 p = logo.dashes[i]->transform().position();
        // fmod keeps the sign of its first argument, so a dash that has passed z = 0 gets a
        // negative z. It may run on to -20 before it rejoins the far end one loop length away. At
        // t = 0.5 the road has moved 30 units: dash 1 is at 12 - 30 = -18 and stays, while dash 0
        // is at -30 and moves to 138.
        p.z = std::fmod(k * kDashGap - travelled, kDashes * kDashGap);
        if (p.z < -20) p.z += kDashes * kDashGap;
        logo.dashes[i]->transform().setPosition(p);
    }
    // The absolute value folds each sine wave into two hops, so 1.6 cycles a second give 3.2 hops
    // a second, and the runner never sinks below its resting height.
    const float bob = std::fabs(std::sin(t * 2 * std::numbers::pi_v<float> * 1.6f));
    logo.runner->transform().setPosition({kLaneX[1], 2 + bob * 1.5f, 4});
    logo.head->transform().setPosition({kLaneX[1], 5.2f + bob * 1.5f, 4});
    // OutBack overshoots 1 before settling, which gives the title its spring in both size and
    // height. It has zero scale until 0.5 s and is at rest from 1.2 s, just when the subtitle
    // begins to grow.
    const float pop = engine::ApplyEase(engine::EaseType::OutBack, Clamp01((t - 0.5f) / 0.7f));
    logo.title->transform().setPosition({0, 13 + 1.8f * pop, -12});
    // The same 18 degree pitch as the camera, so the text faces it squarely.
    logo.title->transform().setEulerAngles({18, 0, 0});
    logo.title->transform().setLocalScale(Vector3{pop, pop, 1});
    const float sub = Clamp01((t - 1.2f) / 0.5f);
    logo.subtitle->transform().setPosition({0, 12.4f, -12.5f});
    logo.subtitle->transform().setEulerAngles({18, 0, 0});
    logo.subtitle->transform().setLocalScale(Vector3{sub, sub, 1});
    // The two fades never overlap at this length: one ends at 0.4 s and the other begins at 2.4 s.
    // Taking the larger keeps the clear middle at alpha 0.
    const float fadeIn = 1 - Clamp01(t / 0.4f), fadeOut = Clamp01((t - (kSeconds - 0.4f)) / 0.4f);
    logo.fade->setColor(Color{0, 0, 0, fadeIn > fadeOut ? fadeIn : fadeOut});
}

// A rising three-note chime with a soft whoosh under it, interleaved stereo.
std::vector<float> Chime() {
    const int n = static_cast<int>(kSeconds * kSampleRate);
    std::vector<float> out(static_cast<std::size_t>(n) * 2, 0.f);
    // Start time in seconds and pitch in hertz for each note.
    const float notes[3][2] = {{0.5f, 523.25f}, {0.75f, 659.25f}, {1.0f, 783.99f}};
    std::uint32_t noise = 12345;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        float s = 0;
        for (const auto& [start, hz] : notes) {
            if (t < start) continue;
            // Each note decays from its own start and its sine begins at phase zero, so it enters
            // without a click. Even with all three sounding, the largest pan and the noise added,
            // the sum stays below 0.5, well inside the -1 to 1 range.
            const float a = std::exp(-(t - start) * 3.f) * 0.22f;
            s += a * std::sin(2 * std::numbers::pi_v<float> * hz * (t - start));
        }
        // Unsigned arithmetic wraps by definition, and the seed is fixed, so every run produces
        // the same noise. The top 24 bits fit a float exactly and are scaled to -1 up to just
        // under 1.
        noise = noise * 1664525u + 1013904223u;
        const float white = static_cast<float>(noise >> 8) / 8388608.f - 1.f;
        // Half a sine wave over the first second: silent at 0, loudest at 0.5 s, and gone again at
        // 1 s.
        const float whoosh = 0.05f * std::sin(std::numbers::pi_v<float> * Clamp01(t / 1.0f));
        const float fade = 1 - Clamp01((t - (kSeconds - 0.4f)) / 0.4f);
        const float pan = 0.15f * std::sin(t * 3);
        out[2 * i] = (s * (1 - pan) + white * whoosh) * fade;
        out[2 * i + 1] = (s * (1 + pan) + white * whoosh * 0.8f) * fade;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lr_splashgen OUT.mp4\n");
        return 2;
    }
    const std::string path = argv[1];
    engine::EngineConfig config;
    config.headless = true;
    // The capture check in the frame loop demands exactly this size, which is also the size given
    // to the video writer.
    config.screenWidth = kWidth;
    config.screenHeight = kHeight;
    engine::Engine e(config);
    auto& renderer = e.AddSubsystem<engine::Renderer>(engine::RenderBackendKind::Offscreen);
    engine::UiLayer::Install(renderer);
    if (!renderer.drawing()) {
        std::fprintf(stderr, "lr_splashgen: no offscreen renderer (%s); no splash video made\n",
                     renderer.backendDescription().c_str());
        return 0;
    }
    Logo logo = Build();

    std::string error;
    auto out = engine::VideoWriter::Create(
        path, {.width = kWidth, .height = kHeight, .fps = kFps, .sound = true}, error);
    if (!out) {
        std::fprintf(stderr, "lr_splashgen: %s\n", error.c_str());
        return 1;
    }
    const int frames = static_cast<int>(kSeconds * kFps);
    for (int f = 0; f < frames; ++f) {
        // Time is worked out from the frame number rather than summed, so rounding errors do not
        // build up. The pose must be set before RunFrame, as the capture that follows takes the
        // picture of that frame.
        Pose(logo, static_cast<float>(f) / kFps);
        e.RunFrame(1.f / kFps);
        auto picture = renderer.CaptureFrame();
        // The size is tested before AddFrame is reached, so pixels of another size are never
        // passed to the encoder.
        if (!picture || picture->width() != kWidth || picture->height() != kHeight ||
            !out->AddFrame(picture->pixels())) {
            std::fprintf(stderr, "lr_splashgen: frame %d: %s\n", f,
                         picture ? out->error().c_str() : "nothing was drawn");
            return 1;
        }
    }
    const std::vector<float> sound = Chime();
    // Sound goes in after the last frame, and Finish is called only if it was accepted. Finish
    // reports through error, AddSound through the writer's own error(), hence the choice of
    // message below.
    if (!out->AddSound(sound) || !out->Finish(error)) {
        std::fprintf(stderr, "lr_splashgen: %s\n",
                     error.empty() ? out->error().c_str() : error.c_str());
        return 1;
    }
    e.Shutdown();
    std::printf("lr_splashgen: %d frames (%dx%d, %d fps) and %.1f s of sound in %s\n", frames,
                kWidth, kHeight, kFps, static_cast<double>(kSeconds), path.c_str());
    return 0;
}
