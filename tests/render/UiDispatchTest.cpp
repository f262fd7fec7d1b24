// How the UI pass tells graphics and controls apart: each element's parts in component order, the
// control a press reaches wherever it sits above the element, and parts that come and go between
// frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayer.h"
#include "tests/render/RenderTestSupport.h"

using namespace engine;

namespace {

constexpr Vector2 kCentre{640, 360};

struct Note final : Behaviour {};

class UiDispatch : public ::testing::Test {
  protected:
    Engine engine;
    Renderer& renderer = engine.AddSubsystem<Renderer>();
    UiLayer& ui = UiLayer::Install(renderer);
    rendertest::InputQueue input{engine};

    GameObject* Element(const char* name, GameObject* parent) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetParent(&parent->transform(), false);
        o->AddComponent<RectTransform>()->sizeDelta = {200, 80};
        return o;
    }
    GameObject* NewCanvas(GameObject* parent = nullptr) {
        GameObject* c = GameObject::Create("Canvas");
        if (parent) c->transform().SetParent(&parent->transform(), false);
        c->AddComponent<Canvas>();
        return c;
    }
    // The parts of the laid-out element `obj` as "kind:name" strings, in order.
    std::vector<std::string> PartsOf(const GameObject* obj) const {
        std::vector<std::string> out;
        for (const UiNode& n : ui.layout().nodes()) {
            if (n.object != obj) continue;
            for (const UiPart& p : ui.layout().parts(n)) {
                std::string kind = p.inputField() ? "field" : p.selectable() ? "control" : "";
                if (p.graphic()) kind = kind.empty() ? "graphic" : kind + "+graphic";
                out.push_back(kind);
            }
        }
        return out;
    }
    void Run(int extra = 1) { rendertest::RunUntilIdle(engine, input, extra); }
};

TEST_F(UiDispatch, ElementsListTheirGraphicsAndControlsInComponentOrder) {
    GameObject* canvas = NewCanvas();
    canvas->AddComponent<Note>();
    GameObject* play = Element("Play", canvas);
    play->AddComponent<Note>();
    play->AddComponent<Image>();
    play->AddComponent<Button>();
    play->AddComponent<Text>();
    GameObject* name = Element("Name", canvas);
    name->AddComponent<InputField>();
    name->AddComponent<Image>();
    GameObject* sound = Element("Sound", canvas);
    sound->AddComponent<Toggle>();
    Run();
    EXPECT_TRUE(PartsOf(canvas).empty());
    EXPECT_EQ(PartsOf(play), (std::vector<std::string>{"graphic", "control", "graphic"}));
    EXPECT_EQ(PartsOf(name), (std::vector<std::string>{"field", "graphic"}));
    EXPECT_EQ(PartsOf(sound), (std::vector<std::string>{"control"}));
}

// A press on a graphic reaches the nearest control above it: on its own object, on a parent
// element, on the canvas object, or on an object that holds the canvas.
TEST_F(UiDispatch, PressReachesTheNearestControlAboveTheGraphic) {
    const struct {
        const char* where;
        int depth;  // 0 the graphic's object, 1 its parent element, 2 the canvas, 3 above it
    } cases[] = {{"on the graphic's object", 0},
                 {"on the parent element", 1},
                 {"on the canvas object", 2},
                 {"on the object holding the canvas", 3}};
    for (const auto& c : cases) {
        GameObject* holder = GameObject::Create("Holder");
        GameObject* canvas = NewCanvas(holder);
        GameObject* panel = Element("Panel", canvas);
        GameObject* label = Element("Label", panel);
        label->AddComponent<Image>();
        GameObject* chain[] = {label, panel, canvas, holder};
        int clicks = 0, wrong = 0;
        for (int d = 0; d < 4; ++d) {
            // A control further up than the expected one must not be the one clicked.
            if (d < c.depth) continue;
            auto* button = chain[d]->AddComponent<Button>();
            button->onClick.AddListener([&, d] { (d == c.depth ? clicks : wrong)++; });
        }
        input.Click(kCentre);
        Run();
        EXPECT_EQ(clicks, 1) << c.where;
        EXPECT_EQ(wrong, 0) << c.where;
        Destroy(holder);
        Run();
    }
}

TEST_F(UiDispatch, ControlsAddedOrRemovedBetweenFramesAreSeenAtTheNext) {
    GameObject* canvas = NewCanvas();
    GameObject* play = Element("Play", canvas);
    play->AddComponent<Image>();
    Run();
    int clicks = 0;
    auto* button = play->AddComponent<Button>();
    button->onClick.AddListener([&] { ++clicks; });
    input.Click(kCentre);
    Run();
    EXPECT_EQ(clicks, 1);

    Destroy(button);
    Run();
    input.Click(kCentre);
    Run();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ui.events().pointerOverUI());  // the graphic still catches the press

    play->AddComponent<InputField>();
    input.Click(kCentre);
    Run();
    ASSERT_NE(ui.events().focusedField(), nullptr);
    EXPECT_EQ(&ui.events().focusedField()->gameObject(), play);
}

}  // namespace
