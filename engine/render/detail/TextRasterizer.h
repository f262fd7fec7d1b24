// TextRasterizer — SDL2_ttf behind a narrow door (private to the render module).
#pragma once

#include <memory>
#include <string_view>

#include "engine/render/TextCache.h"

namespace engine {

class TextRasterizer {
  public:
    TextRasterizer();
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    bool ok() const { return ok_; }
    // White text with coverage in alpha, bottom row first; null on failure.
    std::shared_ptr<Texture> Render(std::string_view text, const TextStyle& style);

  private:
    struct Fonts;
    std::unique_ptr<Fonts> fonts_;
    bool ok_ = false;
};

}  // namespace engine
