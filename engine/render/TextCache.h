// TextCache — pictures of texts, rasterised with SDL2_ttf and the DejaVu fonts, kept while used.
//
// A text is drawn white on transparent (the colour comes from whoever draws it) with the lines
// aligned left, centred or right, optionally wrapped at a width. Entries not asked for during
// kKeepFrames frames are dropped at EndFrame(). Missing fonts are logged once; texts are then
// simply not drawn. Only the drawing back ends use this; headless runs never rasterise.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class TextAlignment { Left, Center, Right };

// Column (0 left .. 2 right) and row (0 upper .. 2 lower) of an anchor.
inline int AnchorColumn(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
inline int AnchorRow(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

struct TextStyle {
    int pixelSize = 16;
    bool bold = false;
    int wrapWidth = 0;  // pixels; 0 = no wrapping (lines break at '\n' only)
    TextAlignment align = TextAlignment::Left;
};

class TextRasterizer;

class TextCache {
  public:
    static constexpr std::uint64_t kKeepFrames = 120;
    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Null for an empty text or when no font could be loaded.
    std::shared_ptr<Texture> Get(std::string_view text, const TextStyle& style);
    void EndFrame();
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::shared_ptr<Texture> texture;
        std::uint64_t lastUsed = 0;
    };
    std::unique_ptr<TextRasterizer> raster_;
    std::unordered_map<std::string, Entry> entries_;
    std::string key_;  // reused to build lookup keys without allocating
    std::uint64_t frame_ = 0;
};

}  // namespace engine
