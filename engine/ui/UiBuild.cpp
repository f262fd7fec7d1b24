/*
 * Builds ready-placed canvas objects. Each builder goes through Node, which creates the object,
 * parents it and sets its RectTransform; the others then add their graphic and return the object,
 * which can serve as the parent of further elements.
 */
#include "engine/ui/UiBuild.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

GameObject* Node(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot,
                 Vector2 pos, Vector2 size) {
    GameObject* obj = GameObject::Create(name);
    if (parent) obj->transform().SetParent(&parent->transform(), false);
    auto* rt = obj->AddComponent<RectTransform>();
    rt->SetAnchor(anchor);
    rt->pivot = pivot;
    rt->sizeDelta = size;
    // Comes after SetParent because it writes the local position, which is relative to the parent.
    rt->setAnchoredPosition(pos);
    return obj;
}

GameObject* Box(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos,
                Vector2 size, Color color) {
    GameObject* obj = Node(name, parent, anchor, {0.5f, 0.5f}, pos, size);
    obj->AddComponent<Image>()->setColor(color);
    return obj;
}

GameObject* Picture(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos,
                    Vector2 size, std::shared_ptr<Sprite> sprite, Color tint) {
    GameObject* obj = Node(name, parent, anchor, {0.5f, 0.5f}, pos, size);
    auto* image = obj->AddComponent<Image>(std::move(sprite));
    image->setColor(tint);
    return obj;
}

GameObject* Label(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos,
                  Vector2 size, const std::string& text, int fontSize, TextAnchor align,
                  Color color) {
    // The anchor doubles as the pivot: with {0.5, 1} and pos {0, -30} the label's top edge lies 30
    // reference pixels below the parent's top.
    GameObject* obj = Node(name, parent, anchor, anchor, pos, size);
    auto* t = obj->AddComponent<Text>(text);
    t->fontSize = fontSize;
    t->bold = true;
    t->alignment = align;
    t->horizontalOverflow = true;
    t->setColor(color);
    // Keeps the label from taking the pointer hit, so a press on it reaches the control or panel
    // behind.
    t->raycastTarget = false;
    return obj;
}

GameObject* Cover(const std::string& name, GameObject* parent, Color color) {
    GameObject* obj = Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Moves Node's centre anchors to the parent's corners, so the zero size delta now means the
    // parent's full size.
    obj->GetComponent<RectTransform>()->Stretch();
    obj->AddComponent<Image>()->setColor(color);
    return obj;
}

}  // namespace engine::ui
