/*
 * Holds pictures as four bytes a pixel, bottom row first, and converts them to and from encoded
 * images. Loading runs from LoadFile through FromEncoded to FromPixels, which checks the size
 * against the byte count; saving runs from SavePNG through EncodeToPNG. Rows are flipped once on
 * each way, because the codecs work top row first. SetPixel, SetPixels and Reinitialize call
 * touch() after a change, so a back end that compares revisions uploads the picture again. Loaders
 * report failure as null, writers as false or an empty vector.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"

// The codecs are compiled into this file only and kept static, so another part of the program that
// also embeds stb cannot clash with these symbols.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_HDR
#define STBI_NO_PIC
#define STBI_NO_PNM
#define STBI_FAILURE_USERMSG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

// Clamps first, so values outside 0..1 cannot wrap around in the byte, then rounds: 0.5 gives
// 127.5, which becomes 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f));
}

// Swaps rows top-first <-> bottom-first in place.
void FlipRows(std::vector<std::uint8_t>& px, int w, int h) {
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> row(stride);
    // Stops at half the height, so an odd middle row stays put: with h = 5, rows 0 and 4 swap,
    // then 1 and 3, and row 2 is left.
    for (int y = 0; y < h / 2; ++y) {
        std::uint8_t* a = px.data() + stride * y;
        std::uint8_t* b = px.data() + stride * (h - 1 - y);
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

// Callback for stb's PNG writer; `context` is the output vector. It appends, so the result is
// right however many pieces the writer hands over.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

Texture::Texture(int width, int height, Color fill)
    : width_(std::clamp(width, 1, kMaxSize)), height_(std::clamp(height, 1, kMaxSize)) {
    // Sized from the clamped members, not the arguments: a request for 0 x 10 gives 1 x 10 pixels,
    // 40 bytes.
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    const std::uint8_t c[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (std::size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], c, 4);
}

void Texture::Reinitialize(int width, int height, Color fill) {
    // Built through the constructor so that clamping and filling follow the same rules as for a
    // new texture; the object itself, and pointers to it, stay valid.
    const Texture fresh(width, height, fill);
    width_ = fresh.width_;
    height_ = fresh.height_;
    pixels_ = fresh.pixels_;
    touch();
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height,
                                             std::vector<std::uint8_t> rgba) {
    // The range tests come before the multiplication, so a negative size is never turned into a
    // huge unsigned one. They also mean the constructor below has nothing to clamp, and the
    // moved-in pixels fit its size.
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize ||
        rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        Debug::LogError("Texture::FromPixels: ", width, "x", height, " needs ",
                        std::size_t(std::max(width, 0)) * std::max(height, 0) * 4, " bytes, got ",
                        rgba.size());
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(width, height);
    tex->pixels_ = std::move(rgba);
    return tex;
}

std::shared_ptr<Texture> Texture::FromEncoded(std::span<const std::uint8_t> bytes) {
    // stb takes the length as an int, so anything above the largest int is refused before the
    // cast.
    if (bytes.empty() || bytes.size() > 0x7fffffff) {
        Debug::LogError("Texture: no image data to decode");
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the image has; `channels` only receives
    // the image's own count.
    stbi_uc* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        Debug::LogError("Texture: cannot decode image: ", stbi_failure_reason());
        return nullptr;
    }
    // Frees stb's buffer on each return below, also if copying the pixels throws.
    std::unique_ptr<stbi_uc, void (*)(void*)> owned(data, stbi_image_free);
    if (w > kMaxSize || h > kMaxSize) {
        Debug::LogError("Texture: image of ", w, "x", h, " is larger than ", kMaxSize);
        return nullptr;
    }
    std::vector<std::uint8_t> px(data, data + static_cast<std::size_t>(w) * h * 4);
    FlipRows(px, w, h);
    return FromPixels(w, h, std::move(px));
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("Texture: cannot open '", path, "'");
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // A bad image logs twice: FromEncoded gives the reason, the next line adds the path, which
    // only this method knows.
    auto tex = FromEncoded(bytes);
    if (!tex) Debug::LogError("Texture: '", path, "' is not a readable image");
    return tex;
}

std::vector<std::uint8_t> Texture::EncodeToPNG() const {
    // Flips a copy, since the method is const and the stored picture must stay bottom row first.
    std::vector<std::uint8_t> topFirst = pixels_;
    FlipRows(topFirst, width_, height_);
    std::vector<std::uint8_t> out;
    if (!stbi_write_png_to_func(AppendBytes, &out, width_, height_, 4, topFirst.data(),
                                width_ * 4)) {
        Debug::LogError("Texture: PNG encoding failed");
        // Drops a partly written picture, as callers such as SavePNG take an empty result as the
        // sign of failure.
        out.clear();
    }
    return out;
}

bool Texture::SavePNG(const std::string& path) const {
    const std::vector<std::uint8_t> png = EncodeToPNG();
    if (png.empty()) return false;
    // Write next to the target and rename, so a reader never sees half a file.
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(reinterpret_cast<const char*>(png.data()),
                               static_cast<std::streamsize>(png.size()))) {
            Debug::LogError("Texture: cannot write '", path, "'");
            std::remove(tmp.c_str());
            return false;
        }
    }
    // Comes after the block above has closed the stream; before that, bytes could still sit in its
    // buffer.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        Debug::LogError("Texture: cannot write '", path, "'");
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // Four bytes a pixel, row after row: in a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 +
    // 1) * 4 = 36.
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, const Color& c) {
    // Writes outside the picture are dropped, unlike reads, which GetPixel moves to the nearest
    // edge.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    touch();
}

bool Texture::SetPixels(std::vector<std::uint8_t> rgba) {
    // Width and height stay as they are, so the byte count must match exactly; use Reinitialize to
    // change the size.
    if (rgba.size() != pixels_.size()) {
        Debug::LogError("Texture::SetPixels: size mismatch (", rgba.size(), " for ", width_, "x",
                        height_, ")");
        return false;
    }
    pixels_ = std::move(rgba);
    touch();
    return true;
}

}  // namespace engine
