/*
 * Turns PNG or JPEG bytes into an owned RGBA buffer through stb_image. The byte count is checked
 * first, then the size declared in the header, and pixels are decoded only once both pass. Each
 * refusal returns nothing and puts its reason in error, which is left untouched on success.
 */
#include "platform/PictureDecoder.h"

// The decoder is compiled into this file only and kept static (the renderer has its own copy),
// limited to the two formats promotion pictures come in.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_FAILURE_USERMSG
// Equal to kMaxPictureSide; raising that constant alone would leave stb_image refusing the larger
// pictures.
#define STBI_MAX_DIMENSIONS 2048
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <cstring>

namespace platform {

std::optional<Picture> DecodePicture(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.empty() || bytes.size() > kMaxPictureBytes) {
        error = bytes.empty() ? "no picture data" : "picture file too large";
        return std::nullopt;
    }
    // The 4 MiB cap above keeps this cast to int from overflowing.
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) {
        error = std::string("not a picture: ") + stbi_failure_reason();
        return std::nullopt;
    }
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
        error = "picture size " + std::to_string(w) + "x" + std::to_string(h) + " out of range";
        return std::nullopt;
    }
    // The final 4 asks for RGBA whatever the file holds; channels still receives the file's own
    // count, so the copy below multiplies by 4 instead.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string("picture could not be decoded: ") + stbi_failure_reason();
        return std::nullopt;
    }
    Picture pic;
    pic.width = w;
    pic.height = h;
    pic.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return pic;
}

}  // namespace platform
