/*
 * Works out the largest rectangle of a given aspect inside the parent and writes it each frame as
 * stretched anchors plus a size offset, so anchors, pivot, size and position set elsewhere on the
 * element are overwritten.
 */
#include "engine/ui/Letterbox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Window.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace engine {

Vector2 Letterbox::Fit(Vector2 parent, float aspect) {
    if (aspect <= 0 || parent.x <= 0 || parent.y <= 0) return parent;
    if (parent.x / parent.y > aspect) return {parent.y * aspect, parent.y};  // bars left and right
    return {parent.x, parent.x / aspect};                                    // bars above and below
}

void Letterbox::LateUpdate() {
    auto* rt = gameObject().GetComponent<RectTransform>();
    Transform* parent = gameObject().transform().parent();
    if (!rt || !parent) return;
    const Vector2 screen{float(Screen::width()), float(Screen::height())};
    Affine2D world;
    Rect parentRect;
    if (!ResolveUiTransform(parent->gameObject(), screen.x, screen.y, world, parentRect)) return;
    // Zero makes Fit return the parent's size unchanged, which is how an element without a texture
    // fills it.
    float aspect = 0;
    if (auto* image = gameObject().GetComponent<RawImage>(); image && image->texture)
        aspect = static_cast<float>(image->texture->width()) /
                 static_cast<float>(image->texture->height());
    const Vector2 size = Fit({parentRect.width, parentRect.height}, aspect);
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 0.5f};
    // With the anchors on the parent's corners, sizeDelta is the difference from the parent: a 4:3
    // texture in 1280 x 720 fits as 960 x 720, giving {-320, 0}.
    rt->sizeDelta = size - Vector2{parentRect.width, parentRect.height};
    rt->setAnchoredPosition({0, 0});
}

}  // namespace engine
