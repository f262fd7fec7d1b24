/*
 * Supplies the building blocks of the online pages. UiNode creates and places a bare object, and
 * the input, toggle and picture functions add their components on top of it; UiBoard starts from a
 * panel instead. Each function returns the part its caller goes on to use, already parented.
 * Parents must not be null, as they are dereferenced straight away.
 */
#include "scenes/online/OnlineWidgets.h"

#include "engine/core/Transform.h"
#include "engine/interaction/Focusable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace scenes::online {

using engine::GameObject;

// The anchor doubles as the pivot, so pos is measured from a point of the parent to the same point
// of the node. With anchor {1, 0.5}, pos -110 and width 110 in a 520 wide parent, the node spans x
// 300 to 410.
GameObject* UiNode(GameObject* parent, const std::string& name, const UiPlace& place) {
    GameObject* obj = GameObject::Create(name);
    obj->transform().SetParent(&parent->transform(), false);
    auto* rt = obj->AddComponent<engine::RectTransform>();
    rt->SetAnchor(place.anchor);
    rt->pivot = place.anchor;
    rt->sizeDelta = place.size;
    rt->setAnchoredPosition(place.pos);
    return obj;
}

engine::InputField* UiInput(GameObject* parent, const std::string& name, const std::string& hint,
                            const UiPlace& place, engine::ContentType type, int focusOrder) {
    GameObject* obj = UiNode(parent, name, place);
    obj->AddComponent<engine::Image>()->setColor(kField);
    auto* field = obj->AddComponent<engine::InputField>();
    // Typed text and hint share this area, 20 narrower than the field: 580 in a field of 600.
    const UiPlace inner{.size = {place.size.x - 20, place.size.y}};
    engine::Text* label =
        frontend::UiText(obj, name + "Text", "", inner, 26, engine::Color::Black());
    label->bold = false;
    label->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text* shown =
        frontend::UiText(obj, name + "Hint", hint, inner, 26, engine::Color(0.5f, 0.5f, 0.55f, 1));
    shown->bold = false;
    shown->alignment = engine::TextAnchor::MiddleLeft;
    field->textComponent = label;
    field->placeholder = shown;
    field->contentType = type;
    // Comes after the label, placeholder and content type are set, so that the first refresh
    // already works with all three.
    field->UpdateLabel();
    obj->AddComponent<engine::Focusable>()->order = focusOrder;
    return field;
}

engine::Toggle* UiToggle(GameObject* parent, const std::string& name, const std::string& label,
                         const UiPlace& place, int focusOrder) {
    GameObject* obj = UiNode(parent, name, place);
    auto* toggle = obj->AddComponent<engine::Toggle>();
    engine::Image* box =
        frontend::UiPanel(obj, name + "Box", {.anchor = {0, 0.5f}, .size = {40, 40}}, kField);
    engine::Image* check =
        frontend::UiPanel(&box->gameObject(), name + "Check", {.size = {26, 26}}, frontend::kGreen);
    toggle->checkGraphic = check;
    // The label starts at 56, which leaves 16 after the 40 wide box, and takes the remaining
    // width: 244 of a 300 wide toggle. A place narrower than 56 would make it negative.
    engine::Text* text = frontend::UiText(
        obj, name + "Label", label,
        {.anchor = {0, 0.5f}, .pos = {56, 0}, .size = {place.size.x - 56, place.size.y}}, 26);
    text->alignment = engine::TextAnchor::MiddleLeft;
    // A fully transparent image gives the node a graphic across its whole size, label and gap
    // included, without drawing anything.
    obj->AddComponent<engine::Image>()->setColor(engine::Color::Clear());
    obj->AddComponent<engine::Focusable>()->order = focusOrder;
    return toggle;
}

engine::RawImage* UiPicture(GameObject* parent, const std::string& name, const UiPlace& place) {
    auto* image = UiNode(parent, name, place)->AddComponent<engine::RawImage>();
    // White shows a picture as it is; with none yet the slot is a dim square.
    image->setColor(engine::Color::White());
    // Each slot gets its own one-pixel texture as filler. The dim colour is in the texture and not
    // in the tint, so assigning a real picture is enough and the tint needs no reset.
    image->texture = std::make_shared<engine::Texture>(1, 1, engine::Color(0.3f, 0.34f, 0.48f, 1));
    image->raycastTarget = false;
    return image;
}

GameObject* UiBoard(GameObject* parent, const std::string& name, const std::string& title,
                    engine::Vector2 size) {
    engine::Image* board = frontend::UiPanel(parent, name, {.size = size}, kBoard);
    // Lets the board take clicks on its empty areas instead of passing them to what lies behind.
    board->raycastTarget = true;
    // The title is 56 high and starts 20 below the top edge, so callers should keep their content
    // out of the top 76 units.
    frontend::UiText(&board->gameObject(), name + "Title", title,
                     {.anchor = {0.5f, 1}, .pos = {0, -20}, .size = {size.x - 40, 56}}, 36,
                     frontend::kGold);
    return &board->gameObject();
}

}  // namespace scenes::online
