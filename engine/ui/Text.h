// Text — a UI text: size in reference pixels, colour, alignment within the element's rectangle.
//
//     auto* t = obj->AddComponent<Text>("Coins: 0");
//     t->fontSize = 36;  t->alignment = TextAnchor::UpperLeft;  t->setColor(Color::Yellow());
//
// Lines wrap at the rectangle's width unless horizontalOverflow is set; '\n' always breaks. The
// text is rasterised at the screen's real pixel size (crisp at any window size) and only when it
// changes. Rasterising needs a drawing back end; headless runs keep the text but draw nothing.
#pragma once

#include <string>

#include "engine/core/ClassState.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text final : public Graphic {
  public:
    Text() = default;
    explicit Text(std::string t) : text(std::move(t)) {}

    // Every text's size is multiplied by this (the player's text size setting; 1 = as designed).
    static inline float sizeScale = 1.f;
    static void ResetClassState() { sizeScale = 1.f; }
    LR_CLASS_STATE(Text);

    std::string text;
    int fontSize = 24;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool horizontalOverflow = false;  // true: never wrap

    void Populate(UiMeshBuilder& out, const Affine2D& world, const Rect& local) const override;
};

}  // namespace engine
