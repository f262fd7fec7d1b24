/*
 * Draws UTF-8 text into white textures and keeps them for reuse. A lookup builds a key from the
 * style and the text and calls the rasteriser only on a miss, and the end of each frame advances
 * the counter by which unused entries age out. The two fonts are shared by all renders, so size
 * and alignment are set again before each one.
 */
#include "engine/render/detail/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kMinPixels = 4, kMaxPixels = 512;
}

struct TextRasterizer::Fonts {
    TTF_Font* regular = nullptr;
    TTF_Font* bold = nullptr;
    ~Fonts() {
        if (regular) TTF_CloseFont(regular);
        if (bold) TTF_CloseFont(bold);
    }
};

TextRasterizer::TextRasterizer() : fonts_(std::make_unique<Fonts>()) {
    // TTF_Init / TTF_Quit count their calls, so several rasterisers may coexist.
    if (TTF_Init() != 0) {
        Debug::LogError("Text: SDL_ttf failed to start: ", TTF_GetError());
        return;
    }
    // Size 16 is just a starting value, since Render sets the size it needs each time.
    fonts_->regular = TTF_OpenFont(TextCache::kRegularFont, 16);
    fonts_->bold = TTF_OpenFont(TextCache::kBoldFont, 16);
    if (!fonts_->regular) {
        Debug::LogError("Text: cannot open font '", TextCache::kRegularFont, "': ", TTF_GetError());
        return;
    }
    // Unlike a missing regular font this is not fatal: ok_ still becomes true and Render falls
    // back to the regular font for bold text.
    if (!fonts_->bold)
        Debug::LogWarning("Text: no bold font at '", TextCache::kBoldFont, "', using regular");
    ok_ = true;
}

TextRasterizer::~TextRasterizer() {
    const bool started = fonts_ && (fonts_->regular || fonts_->bold || TTF_WasInit());
    // The fonts go first because TTF_CloseFont must run while SDL_ttf is still started.
    fonts_.reset();
    if (started && TTF_WasInit()) TTF_Quit();
}

std::shared_ptr<Texture> TextRasterizer::Render(std::string_view text, const TextStyle& style) {
    if (!ok_ || text.empty()) return nullptr;
    TTF_Font* font = style.bold && fonts_->bold ? fonts_->bold : fonts_->regular;
    TTF_SetFontSize(font, std::clamp(style.pixelSize, kMinPixels, kMaxPixels));
    TTF_SetFontWrappedAlign(font, style.align == TextAlignment::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : style.align == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                        : TTF_WRAPPED_ALIGN_LEFT);
    const std::string s(text);  // SDL_ttf wants a terminated string
    // The wrapped renderer also honours '\n'; a width of 0 means "break at newlines only".
    SDL_Surface* raw =
        TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), SDL_Color{255, 255, 255, 255},
                                       static_cast<Uint32>(std::max(0, style.wrapWidth)));
    if (!raw) return nullptr;  // e.g. text of only line breaks
    // On a little-endian machine this packed format lies in memory as the bytes R, G, B, A.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    if (!rgba) return nullptr;
    const int w = rgba->w, h = rgba->h;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < h; ++y) {
        // Surfaces are top row first; textures bottom row first.
        const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        // Rows are copied one at a time because the surface's pitch may be larger than w * 4. With
        // h = 3, source row 0 lands in row 2 and row 2 in row 0.
        std::memcpy(&px[static_cast<std::size_t>(h - 1 - y) * w * 4], src, std::size_t(w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    auto tex = Texture::FromPixels(w, h, std::move(px));
    if (tex) {
        tex->wrapMode = TextureWrapMode::Clamp;
        tex->mipmaps = false;
    }
    return tex;
}

TextCache::TextCache() : raster_(std::make_unique<TextRasterizer>()) {}
TextCache::~TextCache() = default;

std::shared_ptr<Texture> TextCache::Get(std::string_view text, const TextStyle& style) {
    if (text.empty() || !raster_->ok()) return nullptr;
    key_.clear();
    key_ += std::to_string(style.pixelSize);
    key_ += style.bold ? 'b' : 'r';
    key_ += std::to_string(style.wrapWidth);
    // One character for the alignment keeps the key unambiguous after the wrap width. Size 24,
    // bold, wrap 300 and alignment value 1 with the text "Hi" give "24b3001|Hi"; the text comes
    // last, so a '|' inside it does no harm.
    key_ += static_cast<char>('0' + static_cast<int>(style.align));
    key_ += '|';
    key_.append(text);
    auto it = entries_.find(key_);
    if (it == entries_.end())
        it = entries_.emplace(key_, Entry{raster_->Render(text, style), frame_}).first;
    // A null texture is stored like any other, so text that failed to render is not tried again
    // until its entry is swept out.
    it->second.lastUsed = frame_;
    return it->second.texture;
}

void TextCache::EndFrame() {
    ++frame_;
    if (frame_ % 30 != 0) return;  // sweeping every frame would cost more than it frees
    // An entry can outlive kKeepFrames by up to 29 frames, until the next sweep.
    std::erase_if(entries_,
                  [this](const auto& kv) { return frame_ - kv.second.lastUsed > kKeepFrames; });
}

}  // namespace engine
