// Canvas controls and the immediate-mode GUI driven by pointer and keyboard input, headless (null
// back end): clicks, toggles, text entry and GUI buttons behave as they do on screen.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayer.h"
#include "tests/render/RenderTestSupport.h"

using namespace engine;

namespace {

// Exercises canvas controls and GUI buttons by queueing pointer, key and text steps and then
// running frames until the queue is used up. Nothing queued reaches a control before Run, so each
// test queues first, runs, and checks afterwards. UiControls supplies the engine, the UI layer and
// a canvas; InputFieldTest extends it with a wired text field. The immediate-mode test sets up its
// own engine, since its buttons need no canvas.
constexpr Vector2 kCentre{640, 360};  // the 200 x 80 control sits around the screen centre
// The default control covers x 540 to 740 and y 320 to 400, so this point is clear of it on both
// axes.
constexpr Vector2 kOutside{100, 100};

class UiControls : public ::testing::Test {
  protected:
    // The order of these members matters: the renderer comes from the engine, the UI layer is
    // installed on the renderer, and the queue feeds the engine.
    Engine engine;
    Renderer& renderer = engine.AddSubsystem<Renderer>();
    UiLayer& ui = UiLayer::Install(renderer);
    rendertest::InputQueue input{engine};
    GameObject* canvas = nullptr;

    void SetUp() override {
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // Without a parent the element goes on the canvas, so SetUp must have run. Each element gets
    // an Image, which catches presses until its raycastTarget is turned off; tests rely on that to
    // choose what the pointer hits.
    GameObject* Element(const char* name, Vector2 pos = {0, 0}, Vector2 size = {200, 80},
                        GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetParent(&(parent ? parent : canvas)->transform(), false);
        auto* rt = o->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->setAnchoredPosition(pos);
        o->AddComponent<Image>();
        return o;
    }
    void Run(int extra = 1) { rendertest::RunUntilIdle(engine, input, extra); }
};

// Points are in screen pixels. With sameFrame set, press and release share one queued step;
// otherwise an idle step separates them.
struct ClickCase {
    const char* name;
    Vector2 down, up;
    bool sameFrame;
    int clicks;
};

TEST_F(UiControls, ButtonClicksOnlyOnPressAndReleaseOverIt) {
    const ClickCase cases[] = {
        {"press and release over it", kCentre, kCentre + Vector2{30, 10}, false, 1},
        {"press and release in one frame", kCentre, kCentre, true, 1},
        {"released elsewhere", kCentre, kOutside, false, 0},
        {"pressed elsewhere", kOutside, kCentre, false, 0},
    };
    auto* button = Element("Play")->AddComponent<Button>();
    int clicks = 0;
    // One button and one listener serve all the cases, which is why the counter is reset at the
    // top of the loop.
    button->onClick.AddListener([&] { ++clicks; });
    for (const ClickCase& c : cases) {
        clicks = 0;
        if (c.sameFrame) {
            // The case is captured by value because the step runs later, inside Run.
            input.Then([c](InputState& in) {
                in.PointerDown(c.down);
                in.PointerUp(c.up);
            });
        } else {
            input.Down(c.down);
            input.Idle();
            input.Up(c.up);
        }
        Run();
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

// The counter is never reset here, so the expected values are running totals: 0 while disabled, 0
// while covered, 1 once the cover lets go, and still 1 with the canvas hidden.
TEST_F(UiControls, DisabledOrCoveredButtonDoesNotClick) {
    auto* button = Element("Play")->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->interactable = false;
    input.Click(kCentre);
    Run();
    EXPECT_EQ(clicks, 0) << "not interactable";
    EXPECT_EQ(button->state(), SelectionState::Disabled);

    button->interactable = true;
    GameObject* cover = Element("Cover");  // a later sibling draws on top and takes the press
    input.Click(kCentre);
    Run();
    EXPECT_EQ(clicks, 0) << "covered by a raycast target";
    EXPECT_TRUE(ui.events().pointerOverUI());

    cover->GetComponent<Image>()->raycastTarget = false;
    input.Click(kCentre);
    Run();
    EXPECT_EQ(clicks, 1) << "a cover that ignores the pointer lets the click through";

    canvas->SetActive(false);
    input.Click(kCentre);
    Run();
    EXPECT_EQ(clicks, 1) << "hidden canvas";
}

TEST_F(UiControls, PressOnAChildGraphicReachesTheButtonAbove) {
    GameObject* b = Element("Play");
    // The button's own image is taken out of hit testing, so only the 100 x 40 label can catch the
    // press, and the click has to travel up from child to parent.
    b->GetComponent<Image>()->raycastTarget = false;
    auto* button = b->AddComponent<Button>();
    Element("Label", {0, 0}, {100, 40}, b);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    input.Click(kCentre);
    Run();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiControls, PressedButtonTintsItsGraphicWithoutChangingItsColour) {
    GameObject* b = Element("Play");
    auto* button = b->AddComponent<Button>();
    auto* image = b->GetComponent<Image>();
    image->setColor(Color{1, 0, 0, 1});
    input.Down(kCentre);
    // Only a press was queued, so the button is still held down when its state is read.
    Run(0);
    EXPECT_EQ(button->state(), SelectionState::Pressed);
    EXPECT_EQ(image->color(), (Color{1, 0, 0, 1}));
    // The image's red is 1, so the drawn red equals the tint's own red, while color() above still
    // returns what was set.
    EXPECT_FLOAT_EQ(image->drawColor().r, button->colors.pressedColor.r);
}

TEST_F(UiControls, ToggleFlipsOnEachClickAndShowsItsCheckMark) {
    GameObject* t = Element("Mute");
    auto* toggle = t->AddComponent<Toggle>();
    auto* check = Element("Check", {0, 0}, {40, 40}, t)->GetComponent<Image>();
    // Leaves the toggle's own image as the one graphic under the pointer.
    check->raycastTarget = false;
    toggle->checkGraphic = check;
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    // Starts from a known off state without adding an entry to `seen`; the check mark must follow
    // even though no listener is called.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check->enabled());

    input.Click(kCentre);
    input.Click(kCentre);
    input.Click(kCentre);
    Run();
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());

    toggle->setIsOn(true);  // no change, no call
    toggle->SetIsOnWithoutNotify(false);
    // Still the three clicks: neither setting the same value nor the silent setter notifies.
    EXPECT_EQ(seen.size(), 3u);
}

class InputFieldTest : public UiControls {
  protected:
    InputField* field = nullptr;
    Text* label = nullptr;
    Image* hint = nullptr;
    void SetUp() override {
        // The base must run first, because Element parents to the canvas it creates.
        UiControls::SetUp();
        GameObject* f = Element("Email");
        field = f->AddComponent<InputField>();
        label = Element("Text", {0, 0}, {180, 60}, f)->AddComponent<Text>();
        hint = Element("Placeholder", {0, 0}, {180, 60}, f)->GetComponent<Image>();
        // Element gave the label an Image as well; with that and the placeholder switched off,
        // clicks land on the field's own image.
        label->gameObject().GetComponent<Image>()->raycastTarget = false;
        hint->raycastTarget = false;
        field->textComponent = label;
        field->placeholder = hint;
        field->UpdateLabel();
    }
    // The text is copied into the step, since the argument is gone by the time the queue plays.
    // Type and Key each queue one step, so calls take effect in the order written.
    void Type(const std::string& s) {
        input.Then([s](InputState& in) { in.TextInput(s); });
    }
    void Key(KeyCode k) {
        input.Then([k](InputState& in) { in.KeyDown(k); });
    }
};

// The first text is lost for want of focus. Then "ab" and the accented letter go in, Backspace
// takes both bytes of that letter, and "c" makes "abc". Deleting a single byte would leave a
// broken sequence in the text.
TEST_F(InputFieldTest, TypingNeedsFocusAndBackspaceDeletesWholeCharacters) {
    Type("ignored");  // not focused yet
    input.Click(kCentre);
    Type("ab");
    Type("\xC3\xA9");  // e with acute accent, two bytes
    Key(KeyCode::Backspace);
    Type("c");
    Run();
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(label->text, "abc");
    EXPECT_FALSE(hint->enabled()) << "placeholder hides once there is text";
}

// The first text fills the limit exactly, so all of "word" is refused. Counting bytes would have
// cut the first text short and shown five stars for a full entry.
TEST_F(InputFieldTest, PasswordIsMaskedAndLimitCountsCharacters) {
    field->contentType = ContentType::Password;
    field->characterLimit = 4;
    input.Click(kCentre);
    Type("p\xC3\xA4ss");  // 4 characters, 5 bytes
    Type("word");
    Run();
    EXPECT_EQ(field->text(), "p\xC3\xA4ss");
    EXPECT_EQ(label->text, "****");
    EXPECT_EQ(field->displayText(), "****");
}

// Characters are filtered one by one and the rest kept: in "-12a-3" the letter and the second
// minus go, leaving "-123"; in "3.1.4x" the second point and the letter go, leaving "3.14".
TEST_F(InputFieldTest, ContentTypesDropWhatTheyCannotHold) {
    struct Case {
        ContentType type;
        const char* typed;
        const char* kept;
    } cases[] = {
        {ContentType::IntegerNumber, "-12a-3", "-123"},
        {ContentType::DecimalNumber, "3.1.4x", "3.14"},
        {ContentType::Pin, "12-34", "1234"},
        {ContentType::EmailAddress, "a b@c.d\n", "ab@c.d"},
        {ContentType::Standard, "tab\there\x01", "tabhere"},
    };
    for (const Case& c : cases) {
        field->contentType = c.type;
        // The field is shared by all cases, so the text of the last one is cleared before typing.
        field->setText("");
        field->ActivateInputField();
        Type(c.typed);
        Run();
        EXPECT_EQ(field->text(), c.kept) << c.typed;
    }
}

TEST_F(InputFieldTest, ReturnOrAPressElsewhereEndsTheEditing) {
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    input.Click(kCentre);
    Type("me@x.org");
    Key(KeyCode::Return);
    Type("more");  // no longer focused
    Run();
    EXPECT_EQ(ended, (std::vector<std::string>{"me@x.org"}));
    EXPECT_FALSE(field->isFocused());

    input.Click(kCentre);
    input.Click(kOutside);
    Run();
    // The second edit changed nothing, yet leaving the field still reports an end, so the list
    // grows from 1 to 2.
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "me@x.org");
}

// Both rects are identical, so the order of the calls in OnGUI alone decides which button gets a
// click.
class GuiButtons : public Behaviour {
  public:
    Rect first{100, 20, 120, 60}, second{100, 20, 120, 60};  // GUI space: from the top-left
    int firstClicks = 0, secondClicks = 0;
    void OnGUI() override {
        if (GUI::Button(first, "II")) ++firstClicks;
        if (GUI::Button(second, "again")) ++secondClicks;
    }
};

TEST(GuiButton, ClicksInGuiSpaceAndOnlyTheFirstOfOverlappingButtons) {
    Engine engine;
    UiLayer::Install(engine.AddSubsystem<Renderer>());
    rendertest::InputQueue input(engine);
    auto* gui = GameObject::Create("Hud")->AddComponent<GuiButtons>();
    engine.RunFrame(1.f / 60.f);  // Start

    // The rect spans 20 to 80 from the top, which is y 640 to 700 counted upwards; this point is
    // at 670.
    const Vector2 nearTop{160, 720 - 50};  // y up: 50 px below the top edge, inside the rect
    input.Down(nearTop);
    input.Up(nearTop);
    // Read without flipping y, 50 would fall between 20 and 80 and count as a second click.
    input.Down({160, 50});  // 50 px above the bottom edge: not the rect
    input.Up({160, 50});
    input.Down(nearTop);
    // The rect ends at x 220, so the release at 400 cancels the third press and the total stays 1.
    input.Up({400, 720 - 50});  // dragged off before release
    rendertest::RunUntilIdle(engine, input);
    EXPECT_EQ(gui->firstClicks, 1);
    EXPECT_EQ(gui->secondClicks, 0) << "the first button took the click";

    // The rect covers the whole window, so only being called outside OnGUI can make this false.
    EXPECT_FALSE(GUI::Button(Rect{0, 0, 1280, 720}, "outside OnGUI"));
}

}  // namespace
