// Texture — an RGBA8 picture kept in memory, drawable by the renderer and codable as PNG.
//
//     auto tex = Texture::FromPixels(64, 64, rgba);        // or Texture::LoadFile("a.png")
//     tex->SetPixel(0, 0, Color::Red());                   // the GPU copy follows on the next
//     frame std::vector<std::uint8_t> png = tex->EncodeToPNG();
//
// Pixels are stored bottom row first, like GL and like the game's texture coordinates: GetPixel(0,
// 0) is the lower-left corner, v = 0 is the bottom edge. PNG files are top row first; loading and
// saving flip rows. A RenderTexture is a texture that a camera (or Renderer::Blit) draws into; its
// pixels in memory are filled by Renderer::ReadPixels. Loading bad data never throws: it logs and
// returns null.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GpuAsset.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture : public GpuAsset {
  public:
    // A w x h texture filled with one colour. Sizes are clamped to 1 .. kMaxSize.
    Texture(int width, int height, Color fill = Color::Clear());
    virtual ~Texture() = default;

    static constexpr int kMaxSize = 8192;

    // `rgba` must hold width * height * 4 bytes, bottom row first; otherwise null (logged).
    static std::shared_ptr<Texture> FromPixels(int width, int height,
                                               std::vector<std::uint8_t> rgba);
    // Decodes PNG (or any format stb_image reads) from memory / a file; null (logged) on failure.
    static std::shared_ptr<Texture> FromEncoded(std::span<const std::uint8_t> bytes);
    static std::shared_ptr<Texture> LoadFile(const std::string& path);

    // PNG bytes of the picture (empty on failure, logged).
    std::vector<std::uint8_t> EncodeToPNG() const;
    bool SavePNG(const std::string& path) const;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    Color GetPixel(int x, int y) const;  // clamped to the edges
    void SetPixel(int x, int y, const Color& c);
    // Replaces all pixels; false (and nothing changed) when the size does not match.
    bool SetPixels(std::vector<std::uint8_t> rgba);
    // A new size, filled with one colour (a video player taking the size of its file). Sizes are
    // clamped as in the constructor; the GPU copy follows on the next frame.
    void Reinitialize(int width, int height, Color fill = Color::Clear());
    // Raw access for bulk writers; call MarkChanged() afterwards.
    std::vector<std::uint8_t>& mutablePixels() { return pixels_; }
    void MarkChanged() { touch(); }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    bool mipmaps = true;
    // Anisotropic filtering (1 = off): samples along the long side of a texel footprint seen at a
    // grazing angle (a road's markings far ahead). The back end caps it at what the driver offers.
    int anisoLevel = 1;

    virtual bool isRenderTarget() const { return false; }

  protected:
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
};

// A texture the GPU draws into (a camera's target, a Blit destination).
class RenderTexture final : public Texture {
  public:
    RenderTexture(int width, int height) : Texture(width, height) {
        mipmaps = false;
        wrapMode = TextureWrapMode::Clamp;
    }
    bool isRenderTarget() const override { return true; }
};

}  // namespace engine
