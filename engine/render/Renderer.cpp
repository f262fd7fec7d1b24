/*
 * Turns the enlisted cameras, lights and drawables into one FrameData per frame and hands it to a
 * back end that either draws with GL or draws nothing. OnRender clears the frame, has BuildScene
 * fill it through the collector, then draws scene and canvas; OnAfterGUI adds the GUI, serves a
 * screenshot request and presents. The two share the back end, the text cache and the stats, so
 * they must run in that order. With a back end that does not draw, the screen layer still gets its
 * update and GUI calls, but no frame is built.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipSpace.h"
#include "engine/render/Drawable.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/TextCache.h"
#include "engine/render/detail/GlBackend.h"

namespace engine {

namespace {

// The result is never null: whatever fails on the GL path ends in the null back end, with the
// reason kept in error for the log. Callers can therefore use backend_ without a check.
std::unique_ptr<RenderBackend> MakeBackend(RenderBackendKind kind) {
    if (kind == RenderBackendKind::Null) return std::make_unique<NullBackend>();
    std::string error;
    std::unique_ptr<GlSurface> surface;
    if (kind == RenderBackendKind::Window) {
        Engine* e = Engine::currentOrNull();
        // The cast gives null for a window of another type, which is then reported like a missing
        // one.
        auto* w = e ? dynamic_cast<SdlWindow*>(&e->window()) : nullptr;
        if (w)
            surface = w->CreateGlSurface();
        else
            error = "the engine has no SDL window (call SetWindow first)";
    } else {
        surface = CreateOffscreenGlSurface(error);
    }
    if (surface) {
        if (auto gl = GlBackend::Create(std::move(surface), kind, error)) {
            Debug::Log("Renderer: ", gl->description());
            return gl;
        }
    }
    const char* what = kind == RenderBackendKind::Window ? "window" : "offscreen";
    // A game that asked for a window and gets no picture is an error; a headless run without GL is
    // only a warning.
    if (kind == RenderBackendKind::Window)
        Debug::LogError("Renderer: no ", what, " GL back end (", error, "); drawing nothing");
    else
        Debug::LogWarning("Renderer: no ", what, " GL back end (", error, "); drawing nothing");
    return std::make_unique<NullBackend>();
}

// A soft round dot, the default look of particles.
std::shared_ptr<Texture> MakeParticleTexture() {
    constexpr int n = 32;
    auto t = std::make_shared<Texture>(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Maps texel centres to -1..1: x = 0 gives -0.96875 and x = 31 gives 0.96875, so the
            // dot is symmetric.
            const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            // Squaring the falloff softens the rim: halfway out a is 0.5 and alpha 0.25. In the
            // corners the distance exceeds 1, and the clamp makes them fully transparent.
            const float a = Mathf::Clamp01(1.f - std::sqrt(dx * dx + dy * dy));
            t->SetPixel(x, y, Color{1, 1, 1, a * a});
        }
    t->wrapMode = TextureWrapMode::Clamp;
    return t;
}

// Inward planes of a view-projection's frustum (GL clip space, -w..w).
std::array<Vector4, 6> FrustumPlanes(const Matrix4& m) {
    // GLM matrices are indexed by column first, so a row has to be gathered across the four
    // columns.
    const auto row = [&m](int i) { return Vector4{m[0][i], m[1][i], m[2][i], m[3][i]}; };
    // A point is inside when -w <= x <= w, that is w + x >= 0 and w - x >= 0; y and z work the
    // same way. The order is left, right, bottom, top, near, far.
    std::array<Vector4, 6> p = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                                row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (Vector4& v : p) {
        // Dividing by the normal's length makes the plane equation give true distances: (0, 0, 2,
        // 6) becomes (0, 0, 1, 3). A plane with a zero normal is left as it is.
        const float len = glm::length(Vector3(v));
        if (len > 0) v /= len;
    }
    return p;
}

}  // namespace

Renderer::Renderer(RenderBackendKind kind) : backend_(MakeBackend(kind)) {
    // Zero taps stands for shadows switched off, as in SetShadows.
    backend_->PrepareShadows(shadows_.enabled ? shadows_.taps() : 0);
    if (backend_->draws()) {
        text_ = std::make_unique<TextCache>();
        particleTexture_ = MakeParticleTexture();
    }
    // The collector is given frame_ and raw pointers to the text cache and particle texture, so it
    // is made after them. Both pointers are null when the back end does not draw.
    collector_ = std::make_unique<DrawCollector>(frame_, text_.get(), particleTexture_.get());
    // Components made before the renderer was installed enlist now.
    if (Engine* e = Engine::currentOrNull())
        for (auto& o : e->objects())
            for (auto& c : o->components())
                if (auto* rc = dynamic_cast<RenderComponent*>(c.get())) Enlist(*rc);
}

// Defined here because TextCache is only forward-declared in the header, and its unique_ptr needs
// the complete type to delete it.
Renderer::~Renderer() = default;

Renderer* Renderer::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->GetSubsystem<Renderer>() : nullptr;
}

Vector2 Renderer::ScreenSize() const {
    Engine* e = Engine::currentOrNull();
    if (!e) return {1280, 720};
    // Kept at 1 or more, so that a window reporting 0x0 still gives a size that can be divided by.
    return {float(std::max(1, e->window().width())), float(std::max(1, e->window().height()))};
}

void Renderer::RequestScreenshot(std::string path, std::uint64_t frame) {
    // An empty path means that no request is pending. A new request replaces one that has not been
    // served yet.
    screenshotPath_ = std::move(path);
    screenshotFrame_ = frame;
}

std::shared_ptr<Texture> Renderer::CaptureFrame() {
    return backend_->ReadFrame();
}

void Renderer::Blit(const Texture& source, RenderTexture& target) {
    backend_->Blit(source, target);
}

bool Renderer::ReadPixels(RenderTexture& target) {
    return backend_->ReadPixels(target);
}

void Renderer::OnSceneUnloading() {
    if (layer_) layer_->OnSceneUnloading();
}

void Renderer::OnAfterRoutines(float deltaTime, float) {
    // Closes the holes left by removals before the lists are walked. Particles tick before the
    // layer updates, so the layer sees them already moved.
    world_->Compact();
    world_->ForEach<Drawable>(RenderKind::Animated,
                              [deltaTime](Drawable& d) { d.Tick(deltaTime); });
    if (layer_) layer_->Update(ScreenSize());
}

// The first active light in creation order wins; later ones have no effect on the lighting or the
// shadow.
const Light* Renderer::Sun() const {
    for (RenderComponent* c : world_->list(RenderKind::Light))
        if (c && c->isActiveAndEnabled()) return static_cast<const Light*>(c);
    return nullptr;
}

// Without a sun, or without active settings, the matching fields keep LightingData's defaults. The
// time is wrapped in double before it is narrowed to float, so a long session does not lose its
// fractions.
LightingData Renderer::Lighting(const Light* sun) const {
    LightingData l;
    if (sun) {
        l.direction = glm::normalize(sun->transform().forward());
        // Intensity is folded into the colour: red 0.5 at intensity 2 gives 1.
        l.light = {sun->color.r * sun->intensity, sun->color.g * sun->intensity,
                   sun->color.b * sun->intensity, 1};
    }
    // Game time (a paused game stills the water), within the minute in which its waves repeat.
    if (Engine* e = Engine::currentOrNull())
        l.time = static_cast<float>(std::fmod(e->time().time, double(kWaveLoopSeconds)));
    for (RenderComponent* c : world_->list(RenderKind::Settings))
        if (c && c->isActiveAndEnabled()) {
            const auto& s = static_cast<const RenderSettings&>(*c);
            l.ambient = s.ambientLight;
            // Without the hemisphere option the ground takes the sky's ambient, which makes the
            // ambient light uniform.
            l.groundAmbient = s.hemisphere ? s.groundAmbient : s.ambientLight;
            l.rim = s.rimLight;
            l.fogMode = s.fog ? static_cast<int>(s.fogMode) : 0;
            l.fogColor = s.fogColor;
            l.fogStart = s.fogStartDistance;
            l.fogEnd = s.fogEndDistance;
            l.fogDensity = s.fogDensity;
            break;
        }
    return l;
}

// Besides returning the box, this fills frame_.shadow, so it must run after frame_.Clear(). An
// empty result means that no camera is drawn shadowed this frame.
std::optional<ShadowBox> Renderer::FitShadow(const Light* sun, const Camera* camera) {
    if (!shadows_.enabled || !sun || !sun->shadows || !camera || sun->shadowStrength <= 0.f)
        return std::nullopt;
    ShadowFitInput in;
    in.position = camera->transform().position();
    in.rotation = camera->transform().rotation();
    in.fieldOfView = camera->fieldOfView;
    in.aspect = camera->aspect();
    in.nearPlane = camera->nearClipPlane;
    in.orthographic = camera->orthographic;
    in.orthographicSize = camera->orthographicSize;
    // Shadows never reach beyond what the camera sees: a shadow distance of 80 with a far plane at
    // 50 gives 50.
    in.distance = std::min(sun->shadowDistance, camera->farClipPlane);
    in.lowest = sun->shadowReceivers.x;
    in.highest = sun->shadowReceivers.y;
    in.lightDirection = sun->transform().forward();
    in.mapSize = shadows_.mapSize();
    std::optional<ShadowBox> box = shadowFit_.Fit(in);
    if (!box) return box;
    ShadowPass& s = frame_.shadow;
    s.active = true;
    s.viewProjection = box->viewProjection;
    s.toMap = box->toMap;
    s.mapWidth = box->mapWidth;
    s.mapHeight = box->mapHeight;
    s.taps = shadows_.taps();
    // Only the upper end needs a cap, since a strength of zero or less has already returned.
    s.strength = std::min(sun->shadowStrength, 1.f);
    s.texel = box->texel;
    // The shadow fades over the last fifth of its distance: for 50, from 40 to 50.
    s.fadeStart = 0.8f * in.distance;
    s.fadeEnd = in.distance;
    return box;
}

void Renderer::SetShadows(const ShadowSettings& s) {
    shadows_ = s;
    backend_->PrepareShadows(s.enabled ? s.taps() : 0);
}

void Renderer::BuildScene() {
    cameras_.clear();
    // A camera whose object is about to be destroyed is skipped even though it is still enabled.
    world_->ForEach<Camera>(RenderKind::Camera, [this](Camera& c) {
        if (!c.gameObject().destroyPending()) cameras_.push_back(&c);
    });
    // The stable sort keeps creation order among cameras of equal depth.
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    const Light* sun = Sun();
    const LightingData lighting = Lighting(sun);
    // The shadow follows the main camera; the others (a sky backdrop, a picture in a picture)
    // draw without it.
    Camera* shadowCamera = Camera::main();
    // The main camera may be null, disabled or pending destruction. It is then not in the list,
    // and no shadow map is fitted for a view that is not drawn.
    if (std::find(cameras_.begin(), cameras_.end(), shadowCamera) == cameras_.end())
        shadowCamera = nullptr;
    const std::optional<ShadowBox> shadow = FitShadow(sun, shadowCamera);
    const auto& drawables = world_->list(RenderKind::Drawable);
    const auto& animated = world_->list(RenderKind::Animated);
    for (Camera* cam : cameras_) {
        CameraView view;
        view.position = cam->transform().position();
        view.rotation = cam->transform().rotation();
        CameraPass pass;
        pass.view = cam->worldToCameraMatrix();
        pass.projection = cam->projectionMatrix();
        view.viewProjection = pass.projection * pass.view;
        view.planes = FrustumPlanes(view.viewProjection);
        const bool shadowed = shadow && cam == shadowCamera;
        collector_->BeginCamera(view, shadowed ? &shadow->casterPlanes : nullptr);
        const std::uint32_t mask = cam->cullingMask;
        for (const auto* list : {&drawables, &animated})
            for (RenderComponent* c : *list) {
                if (!c || !c->isActiveAndEnabled()) continue;
                const int layer = c->gameObject().layer;
                // The mask has 32 bits, so a layer outside 0..31 cannot be tested and is drawn;
                // shifting by 32 or more would be undefined. Layer 5 is hidden when bit 5 of the
                // mask is clear.
                if (layer >= 0 && layer < 32 && !(mask & (1u << layer))) continue;
                static_cast<const Drawable*>(c)->Submit(*collector_);
            }
        pass.position = view.position;
        pass.clear = cam->clearFlags;
        pass.background = cam->backgroundColor;
        pass.viewport = cam->pixelRect();
        pass.target = cam->targetTexture.get();
        pass.lighting = lighting;
        pass.shadowed = shadowed;
        collector_->EndCamera(pass, shadowed ? &frame_.shadow : nullptr);
        // Copied in last, once the pass is filled and the collector has closed the camera. The
        // passes thus stand in depth order.
        frame_.passes.push_back(pass);
    }
}

void Renderer::OnRender() {
    // Compacted again, because components may have been removed since OnAfterRoutines.
    world_->Compact();
    const Vector2 s = ScreenSize();
    if (layer_) layer_->BeginGUI(s);
    // Comes after BeginGUI, so the layer's GUI works headless too. The stats are then left
    // untouched.
    if (!backend_->draws()) return;
    frame_.Clear();
    BuildScene();
    if (layer_) layer_->BuildCanvas(frame_.canvas, text_.get(), s);
    backend_->BeginFrame(int(s.x), int(s.y));
    backend_->DrawScene(frame_);
    backend_->DrawOverlay(frame_.canvas);
    stats_.cameras = frame_.passes.size();
    stats_.batches = frame_.batches.size();
    stats_.instances = frame_.instances.size();
    stats_.shadowBatches = frame_.shadow.active ? frame_.shadow.batchCount : 0;
    stats_.canvasVertices = frame_.canvas.vertices.size();
}

void Renderer::OnAfterGUI() {
    if (layer_) layer_->EndGUI();
    if (!backend_->draws()) {
        // The request is answered with one error at its frame and then dropped; without clearing
        // the path the error would repeat every frame.
        if (!screenshotPath_.empty() && Engine::current().time().frameCount >= screenshotFrame_) {
            Debug::LogError("Screenshot '", screenshotPath_,
                            "' not taken: the renderer runs without drawing (no GL context)");
            screenshotPath_.clear();
        }
        return;
    }
    guiList_.Clear();
    if (layer_) layer_->BuildGUI(guiList_, text_.get());
    backend_->DrawOverlay(guiList_);
    stats_.guiVertices = guiList_.vertices.size();
    // Read after the GUI is drawn and before Present, so the picture holds the whole frame. The >=
    // still serves a request whose frame number has already passed.
    if (!screenshotPath_.empty() && Engine::current().time().frameCount >= screenshotFrame_)
        TakeScreenshot();
    backend_->Present();
    Engine::current().NoteFramePresented();
    // Ends the cache's frame only after both the canvas and the GUI have used it.
    text_->EndFrame();
}

void Renderer::TakeScreenshot() {
    const std::string path = std::move(screenshotPath_);
    // Cleared before the attempt, so a failed save is not retried each frame. A moved-from string
    // has no guaranteed content, hence the explicit clear.
    screenshotPath_.clear();
    const auto pixels = backend_->ReadFrame();
    if (pixels && pixels->SavePNG(path)) {
        ++screenshotsSaved_;
        Debug::Log("Screenshot saved to '", path, "' (", pixels->width(), "x", pixels->height(),
                   ")");
    } else {
        Debug::LogError("Screenshot '", path, "' could not be saved");
    }
}

}  // namespace engine
