#include "scenes/run/Sky.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "run/Layers.h"
#include "run/track/ThemeSky.h"

namespace scenes::run {

namespace {

constexpr float kBackdropDistance = 10.f;

// White, its alpha rising smoothly from 0 at `from` (share of the height from the bottom) to 1 at
// the top edge.
std::shared_ptr<engine::Texture> GradientTexture(float from) {
    constexpr int kHeight = 128;
    auto t = std::make_shared<engine::Texture>(1, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / kHeight;
        const float u = std::clamp((v - from) / (1.f - from), 0.f, 1.f);
        t->SetPixel(0, y, {1, 1, 1, u * u * (3.f - 2.f * u)});
    }
    t->wrapMode = engine::TextureWrapMode::Clamp;
    return t;
}

}  // namespace

void BuildSkyBackdrop(engine::GameObject* cameraObject, engine::Camera& runCamera,
                      ::run::track::ThemeSky& sky) {
    engine::GameObject* holder = engine::GameObject::Create("SkyCamera");
    holder->transform().SetParent(&cameraObject->transform(), false);
    auto* skyCam = holder->AddComponent<engine::Camera>();
    skyCam->depth = runCamera.depth - 1.f;
    skyCam->fieldOfView = runCamera.fieldOfView;
    skyCam->nearClipPlane = 1.f;
    skyCam->farClipPlane = 2.f * kBackdropDistance;
    skyCam->backgroundColor = runCamera.backgroundColor;
    skyCam->cullingMask = 1u << ::run::kSkyLayer;
    runCamera.cullingMask &= ~(1u << ::run::kSkyLayer);
    runCamera.clearFlags = engine::CameraClearFlags::Depth;

    engine::GameObject* quad = engine::GameObject::Create("SkyBackdrop");
    quad->layer = ::run::kSkyLayer;
    quad->transform().SetParent(&holder->transform(), false);
    // Only the part of the view above the horizon (which sits a little over halfway up: the run
    // camera looks 12 degrees down): a software rasteriser pays for every blended pixel.
    const float viewTop =
        kBackdropDistance * std::tan(0.5f * skyCam->fieldOfView * engine::Mathf::Deg2Rad);
    const float bottom = 0.14f * viewTop, top = 1.1f * viewTop;
    quad->transform().setLocalPosition({0, 0.5f * (bottom + top), kBackdropDistance});
    quad->transform().setLocalScale({viewTop * 2.f * 2.4f, top - bottom, 1.f});
    auto mat = engine::Material::Unlit(sky.startZenith);
    mat->blend = engine::BlendMode::Transparent;
    mat->mainTexture = GradientTexture(0.f);
    auto* r = quad->AddComponent<engine::MeshRenderer>(
        engine::Mesh::Primitive(engine::PrimitiveType::Quad), mat);
    sky.skyCamera = skyCam;
    sky.backdrop = r;
}

}  // namespace scenes::run
