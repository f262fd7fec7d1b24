// A small test video made on the spot: `frames` flat grey pictures of level 20 * i (mod 256) at
// `fps`, with as long a quiet stereo tone, so that a texture tells which picture is shown.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/video/VideoWriter.h"

namespace videotest {

inline void WriteClip(const std::filesystem::path& path, int frames, int fps, int w = 32,
                      int h = 16) {
    std::string error;
    auto out = engine::VideoWriter::Create(
        path.string(), {.width = w, .height = h, .fps = fps, .sound = true}, error);
    ASSERT_TRUE(out) << error;
    for (int i = 0; i < frames; ++i) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4,
                                       static_cast<std::uint8_t>(20 * i));
        ASSERT_TRUE(out->AddFrame(rgba));
    }
    ASSERT_TRUE(out->AddSound(
        std::vector<float>(static_cast<std::size_t>(44100 * 2) * frames / fps, 0.25f)));
    ASSERT_TRUE(out->Finish(error)) << error;
}

}  // namespace videotest
