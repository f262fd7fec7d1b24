// Render components without drawing: cameras and their rays, primitive meshes, textures and PNG,
// materials, particles, sprites and the renderer's null back end.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlWindow.h"

using namespace engine;

namespace {

// Position, angles and tag are set before the Camera is added, so the component starts on an
// object that is already placed and tagged. Angles are in degrees. Each caller constructs an
// Engine first.
Camera* MakeCamera(const char* name, Vector3 pos, Vector3 euler, const char* tag = "Untagged") {
    GameObject* o = GameObject::Create(name);
    o->tag = tag;
    o->transform().setPosition(pos);
    o->transform().setEulerAngles(euler);
    return o->AddComponent<Camera>();
}

TEST(CameraMath, LeftHandedScreenMappingAndRayRoundTrip) {
    Engine e;  // 1280 x 720 null window
    // The camera looks along +z from (0, 2, -10). The point (3, 2, 0) is therefore level with it
    // and 10 units ahead, which puts it on the middle row, y = 360, right of the middle column at
    // 640.
    Camera* cam = MakeCamera("Cam", {0, 2, -10}, {0, 0, 0});
    // +x is right and +y is up on the screen; depth is the distance in front of the camera.
    const Vector3 right = cam->WorldToScreenPoint({3, 2, 0});
    // Three units above the camera's axis, so it must land above row 360; with y pointing down it
    // would land below.
    const Vector3 up = cam->WorldToScreenPoint({0, 5, 0});
    EXPECT_GT(right.x, 640);
    EXPECT_NEAR(right.y, 360, 1e-3);
    EXPECT_GT(up.y, 360);
    EXPECT_NEAR(right.z, 10, 1e-4);

    const Ray centre = cam->ScreenPointToRay({640, 360, 0});
    EXPECT_NEAR(centre.direction.z, 1, 1e-5);
    // A ray starts on the near plane rather than at the camera's position. For the centre ray that
    // distance is exactly nearClipPlane.
    EXPECT_NEAR(glm::length(centre.origin - Vector3{0, 2, -10}), cam->nearClipPlane, 1e-3);

    // Each point goes to the screen and back. The direction is measured from the ray's own origin
    // because that is not the camera's position, and s.z carries the depth that ScreenToWorldPoint
    // needs to recover the point itself.
    for (Vector3 p : {Vector3{4, -1, 25}, Vector3{-7, 3, 2}, Vector3{0.5f, 8, 60}}) {
        const Vector3 s = cam->WorldToScreenPoint(p);
        const Ray r = cam->ScreenPointToRay(s);
        const Vector3 toP = glm::normalize(p - r.origin);
        EXPECT_GT(glm::dot(toP, r.direction), 0.99999f) << p.x << "," << p.y << "," << p.z;
        EXPECT_LT(glm::length(cam->ScreenToWorldPoint(s) - p), 1e-2f);
    }
    // A camera pitched down 30 degrees sees the ground ahead through the screen centre.
    cam->transform().setEulerAngles({30, 0, 0});
    const Ray down = cam->ScreenPointToRay({640, 360, 0});
    // A positive x angle pitches down: the unit direction's y is -sin(30°) = -0.5.
    EXPECT_NEAR(down.direction.y, -0.5f, 1e-4);
    EXPECT_GT(down.direction.z, 0);
}

TEST(CameraMain, PrefersTheFirstEnabledMainCameraElseTheFirstCamera) {
    // The same lookup must hold with and without a Renderer subsystem, so the whole sequence runs
    // once for each.
    for (bool withRenderer : {false, true}) {
        Engine e;
        if (withRenderer) e.AddSubsystem<Renderer>();
        EXPECT_EQ(Camera::main(), nullptr);
        Camera* plain = MakeCamera("A", {}, {});
        EXPECT_EQ(Camera::main(), plain);
        Camera* tagged = MakeCamera("B", {}, {}, "MainCamera");
        Camera* tagged2 = MakeCamera("C", {}, {}, "MainCamera");
        EXPECT_EQ(Camera::main(), tagged);
        // The two tagged cameras drop out in different ways, the first by its component being
        // disabled and the second by its whole object being inactive. Only then does the untagged
        // one win again.
        tagged->setEnabled(false);
        EXPECT_EQ(Camera::main(), tagged2);
        tagged2->gameObject().SetActive(false);
        EXPECT_EQ(Camera::main(), plain) << "renderer: " << withRenderer;
    }
}

// Every triangle of a closed convex primitive faces away from its centre, so back-face culling
// never hides the outside.
TEST(PrimitiveMesh, TrianglesFaceOutwards) {
    // Plane and Quad are left out because they are open surfaces without an inside; the quad's
    // facing is checked by itself below.
    for (PrimitiveType t : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
                            PrimitiveType::Cylinder}) {
        const auto mesh = Mesh::Primitive(t);
        const auto& v = mesh->vertices();
        const auto& idx = mesh->triangles();
        ASSERT_FALSE(idx.empty());
        int inward = 0;
        for (std::size_t i = 0; i < idx.size(); i += 3) {
            const Vector3 a = v[idx[i]].position, b = v[idx[i + 1]].position,
                          c = v[idx[i + 2]].position;
            const Vector3 n = glm::cross(b - a, c - a);
            // A triangle without area has no normal. Its dot product would be about 0 and the <= 0
            // test below would count it as inward.
            if (glm::length(n) < 1e-9f) continue;  // pole slivers
            // These shapes are centred on the origin, so a triangle's centroid also serves as its
            // outward direction. On the cube's face at z = -0.5 both normal and centroid have
            // negative z, giving a positive product.
            if (glm::dot(n, (a + b + c) / 3.f) <= 0) ++inward;
        }
        EXPECT_EQ(inward, 0) << "primitive " << int(t);
    }
    const Bounds cube = Mesh::Primitive(PrimitiveType::Cube)->bounds();
    EXPECT_EQ(cube.min, Vector3(-0.5f));
    EXPECT_EQ(cube.max, Vector3(0.5f));
    EXPECT_NEAR(Mesh::Primitive(PrimitiveType::Capsule)->bounds().max.y, 1.f, 1e-5);
    EXPECT_NEAR(Mesh::Primitive(PrimitiveType::Plane)->bounds().max.x, 5.f, 1e-5);
    // The quad faces -z: towards a camera looking along +z.
    const auto& q = *Mesh::Primitive(PrimitiveType::Quad);
    const Vector3 qa = q.vertices()[q.triangles()[0]].position,
                  qb = q.vertices()[q.triangles()[1]].position,
                  qc = q.vertices()[q.triangles()[2]].position;
    // Only the sign matters: the cross product is not normalised, its length being twice the
    // triangle's area.
    EXPECT_LT(glm::cross(qb - qa, qc - qa).z, 0);
}

TEST(BuiltMesh, RejectsTrianglesOutsideItsVerticesAndComputesNormals) {
    ScopedMemoryLog log;
    Mesh m;
    m.SetVertices({{{0, 0, 0}}, {{0, 1, 0}}, {{1, 0, 0}}});
    // Three vertices allow indices 0 to 2, so 3 is the first one past the end. The next call fails
    // for another reason: two indices do not make a whole triangle.
    EXPECT_FALSE(m.SetTriangles({0, 1, 3}));
    EXPECT_FALSE(m.SetTriangles({0, 1}));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "SetTriangles"));
    EXPECT_TRUE(m.triangles().empty());
    // The edges are (0, 1, 0) and (1, 0, 0), whose cross product is (0, 0, -1), the normal
    // expected below.
    ASSERT_TRUE(m.SetTriangles({0, 1, 2}));  // clockwise seen from -z
    m.RecalculateNormals();
    EXPECT_NEAR(m.vertices()[0].normal.z, -1, 1e-6);
    const auto before = m.revision();
    // With one vertex left, indices 1 and 2 would point past the end. The revision must also rise,
    // so that a holder of the old number can tell the mesh changed.
    m.SetVertices({{{0, 0, 0}}});
    EXPECT_TRUE(m.triangles().empty()) << "indices past the end are dropped";
    EXPECT_GT(m.revision(), before);
}

TEST(TexturePng, RoundTripKeepsPixelsAndOrientation) {
    auto t = std::make_shared<Texture>(3, 2, Color::Clear());
    t->SetPixel(0, 0, Color::Red());          // lower left
    // The marked corners differ in both x and y, so a picture flipped either way would not compare
    // equal. The half alpha shows that transparency survives too.
    t->SetPixel(2, 1, Color{0, 0, 1, 0.5f});  // upper right, half transparent
    const auto png = t->EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    // A PNG file opens with an eight-byte signature whose second byte is the letter P.
    EXPECT_EQ(png[1], 'P');
    const auto back = Texture::FromEncoded(png);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->pixels(), t->pixels());

    const auto path = (std::filesystem::temp_directory_path() / "lr_texture_test.png").string();
    ASSERT_TRUE(t->SavePNG(path));
    const auto file = Texture::LoadFile(path);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetPixel(0, 0), Color::Red());
    std::filesystem::remove(path);
}

TEST(TexturePng, BadInputIsRefusedWithALoggedError) {
    ScopedMemoryLog log;
    // The first four bytes match a PNG signature but no picture follows, so a check of the opening
    // letters alone would not be enough to refuse it.
    const std::vector<std::uint8_t> junk = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_EQ(Texture::FromEncoded(junk), nullptr);
    EXPECT_EQ(Texture::FromEncoded({}), nullptr);
    EXPECT_EQ(Texture::LoadFile("/nonexistent/x.png"), nullptr);
    // A 2 x 2 picture needs 2 * 2 * 4 = 16 bytes; this buffer is one short.
    EXPECT_EQ(Texture::FromPixels(2, 2, std::vector<std::uint8_t>(15)), nullptr);
    EXPECT_EQ(Texture::FromPixels(-1, 2, {}), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "cannot decode"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "FromPixels"));
    Texture t(2, 2);
    EXPECT_FALSE(t.SetPixels(std::vector<std::uint8_t>(3)));
    t.SetPixel(5, 5, Color::Red());  // outside: ignored
    EXPECT_EQ(t.GetPixel(9, 9), Color::Clear());
}

TEST(MeshRendererMaterial, OwnCopyOnFirstUseLeavesSharersAlone) {
    Engine e;
    auto shared = Material::Lit(Color::Red());
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>(
        Mesh::Primitive(PrimitiveType::Cube), shared);
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>(
        Mesh::Primitive(PrimitiveType::Cube), shared);
    // The first change gives this renderer its own material, and the _Progress value set next goes
    // into that same copy. From then on a's sharedMaterial() returns the copy, while b still holds
    // the original.
    a->setColor(Color{1, 0, 0, 0.5f});  // a fade on one renderer
    a->material()->SetFloat("_Progress", 0.25f);
    EXPECT_EQ(b->color(), Color::Red());
    EXPECT_FALSE(b->sharedMaterial()->HasProperty("_Progress"));
    EXPECT_FLOAT_EQ(a->material()->GetFloat("_Progress"), 0.25f);
    EXPECT_EQ(a->material(), a->material()) << "the copy is made once";
    EXPECT_TRUE(a->sharedMaterial()->transparent()) << "alpha below one draws blended";
    EXPECT_FALSE(b->sharedMaterial()->transparent());
    EXPECT_FLOAT_EQ(shared->GetFloat("_Missing"), 0.f);
}

TEST(Particles, EmitAtTheirRateStopAndFreezeWithTheGame) {
    Engine e;
    e.AddSubsystem<Renderer>();
    auto* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    ps->emissionRate = 20;
    // Particles outlive the whole test, so the count equals the number emitted: 20 per second for
    // half a second gives 10.
    ps->startLifetime = 10;
    ps->loop = false;
    ps->duration = 1;
    for (int i = 0; i < 30; ++i) e.RunFrame(1.f / 60.f);  // half a second
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    EXPECT_TRUE(ps->isEmitting()) << "playOnAwake started it";

    e.time().timeScale = 0;
    for (int i = 0; i < 60; ++i) e.RunFrame(1.f / 60.f);
    EXPECT_NEAR(ps->particleCount(), 10, 1) << "paused game, frozen particles";
    e.time().timeScale = 1;
    // Half of the one-second cycle was left, which adds 10 more particles for 20 in all. The
    // remaining half second of frames emits nothing.
    for (int i = 0; i < 60; ++i) e.RunFrame(1.f / 60.f);
    EXPECT_FALSE(ps->isEmitting()) << "one cycle of a non-looping system";
    EXPECT_NEAR(ps->particleCount(), 20, 1);
    EXPECT_TRUE(ps->isPlaying()) << "live particles keep it playing";
    // Live particles alone would keep the system playing, so this form of Stop has to remove them
    // as well.
    ps->Stop(true);
    EXPECT_FALSE(ps->isPlaying());

    ps->maxParticles = 5;
    ps->burstCount = 50;
    ps->Play();
    // No frame runs between Play and this check, so the burst is emitted by Play itself, cut from
    // 50 to 5.
    EXPECT_EQ(ps->particleCount(), 5) << "capped";
}

TEST(NullRenderer, ScreenshotRequestIsReportedNotFaked) {
    ScopedMemoryLog log;
    Engine e;
    auto& r = e.AddSubsystem<Renderer>();
    EXPECT_FALSE(r.drawing());
    const auto path = (std::filesystem::temp_directory_path() / "lr_null_shot.png").string();
    // A file left by an earlier run would spoil the check below that none was written.
    std::filesystem::remove(path);
    // The 1 delays the shot by a frame: the request is still pending after the first frame and is
    // settled, here by failing, in the second.
    r.RequestScreenshot(path, 1);
    e.RunFrame(1.f / 60.f);
    EXPECT_TRUE(r.screenshotPending());
    e.RunFrame(1.f / 60.f);
    EXPECT_FALSE(r.screenshotPending());
    EXPECT_EQ(r.screenshotsSaved(), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "not taken"));
    EXPECT_EQ(r.CaptureFrame(), nullptr);

    // Copies between textures still work in memory.
    Texture src(4, 4, Color::Green());
    RenderTexture dst(4, 4);
    r.Blit(src, dst);
    EXPECT_TRUE(r.ReadPixels(dst));
    EXPECT_EQ(dst.GetPixel(3, 3), Color::Green());
}

TEST(WindowPointer, HighDensityPixelsWithYUpFromTheBottom) {
    // A 640 x 360 point window drawn at 1280 x 720 pixels.
    EXPECT_EQ(SdlWindow::PointerFromWindow(10, 10, {640, 360}, {1280, 720}), (Vector2{20, 700}));
    EXPECT_EQ(SdlWindow::PointerFromWindow(0, 360, {640, 360}, {1280, 720}), (Vector2{0, 0}));
    // At equal sizes the scale is 1 and only the flip remains: 720 - 50 = 670.
    EXPECT_EQ(SdlWindow::PointerFromWindow(100, 50, {1280, 720}, {1280, 720}), (Vector2{100, 670}));
}

}  // namespace
