// The showcase figures as the player sees them: standing on what they stand on, and, on the
// character page, only the chosen one in front of the camera while browsing.
#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "frontend/characterSelTween.h"
#include "scenes/run/Characters.h"
#include "tests/frontend/FrontendTestSupport.h"

namespace {

using frontendtest::FrontendFixture;

// The lowest drawn point of an object and everything under it, in world space.
float LowestPoint(const engine::GameObject& root) {
    float lowest = std::numeric_limits<float>::max();
    for (const engine::MeshRenderer* mr : root.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!mr->mesh) continue;
        const engine::Transform& t = mr->gameObject().transform();
        for (const engine::Vertex& v : mr->mesh->vertices())
            lowest = std::min(lowest, t.TransformPoint(v.position).y);
    }
    return lowest;
}

class CharacterStage : public FrontendFixture {};

TEST_F(CharacterStage, AnIdleShowcaseFigureStandsOnItsHolderAtAnyPlaceAndScale) {
    for (int n = 1; n <= scenes::run::kCharacterCount; ++n) {
        engine::GameObject* figure = scenes::run::BuildShowcaseFigure(n, false);
        figure->transform().setPosition({4, 2.5f, -3});
        figure->transform().setLocalScale({1.5f, 1.5f, 1.5f});
    }
    seconds(1);  // the pose driver has posed and eased them
    for (int n = 1; n <= scenes::run::kCharacterCount; ++n) {
        const auto* figure = engine::GameObject::Find("Showcase" + std::to_string(n));
        ASSERT_NE(figure, nullptr) << n;
        EXPECT_NEAR(LowestPoint(*figure), 2.5f, 0.03f) << "character " << n;
    }
}

class CharacterPageStage : public FrontendFixture {
  protected:
    void SetUp() override {
        eng.LoadSceneNow("characterSelection");
        page = characterSelTween::mee.get();
        ASSERT_NE(page, nullptr);
        seconds(2.5f);
    }
    engine::GameObject* figure(int i) const { return page->MainChars[i].get(); }
    // Distance of a figure in front of the main camera (negative: behind it).
    static float depth(const engine::GameObject& obj) {
        const engine::Transform& cam = engine::Camera::main()->gameObject().transform();
        return glm::dot(obj.transform().position() - cam.position(), cam.forward());
    }
    characterSelTween* page = nullptr;
};

TEST_F(CharacterPageStage, EveryFigureStandsOnItsPedestal) {
    for (int i = 0; i < static_cast<int>(page->MainChars.size()); ++i) figure(i)->SetActive(true);
    seconds(1);
    for (int i = 0; i < static_cast<int>(page->MainChars.size()); ++i) {
        const engine::GameObject& f = *figure(i);
        // The pedestal's top is 0.3 above the floor, whatever the figure's height or scale.
        EXPECT_NEAR(LowestPoint(f), 0.3f, 0.04f) << "character " << i + 1;
    }
}

TEST_F(CharacterPageStage, BrowsingKeepsOnlyTheChosenFigureBeforeTheCamera) {
    for (int step = 1; step <= 3; ++step) {
        tap("nextBtn");
        seconds(1.3f);  // the view has arrived
        ASSERT_EQ(characterSelTween::index, step);
        for (int i = 0; i < static_cast<int>(page->MainChars.size()); ++i) {
            const engine::GameObject& f = *figure(i);
            if (!f.activeSelf()) continue;
            if (i == step) {
                EXPECT_GT(depth(f), 5.f);
                EXPECT_LT(depth(f), 9.f);
            } else {
                EXPECT_LT(depth(f), -1.f) << "character " << i + 1 << " at step " << step;
            }
        }
    }
    tap("prevBtn");
    seconds(1.3f);
    EXPECT_EQ(characterSelTween::index, 2);
    EXPECT_GT(depth(*figure(2)), 5.f);
    EXPECT_LT(depth(*figure(2)), 9.f);
    EXPECT_FALSE(figure(3)->activeSelf());  // the one left behind ahead is hidden again
}

}  // namespace
