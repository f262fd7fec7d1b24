// WaveFile — reads the RIFF/WAVE files OpenAL Soft's file output writes, for the audio tests.
//
// Understands 16-bit PCM and 32-bit float data, plain or in the WAVE_FORMAT_EXTENSIBLE wrapper, and
// returns the samples as floats in [-1, 1]. A malformed file gives std::nullopt and a reason.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace audiotest {

struct WaveData {
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;  // interleaved
    // Zero channels gives 0 instead of a division by zero, and an incomplete last frame is not
    // counted: 5 samples in 2 channels are 2 frames.
    std::size_t frames() const { return channels ? samples.size() / channels : 0; }
};

// The caller must ensure that at + 3 is inside b. The top byte is widened to unsigned first,
// because shifting a promoted int of 0x80 or more by 24 would run into the sign bit.
inline std::uint32_t ReadU32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}
inline std::uint16_t ReadU16(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

inline std::optional<WaveData> ReadWave(const std::string& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
    // The size test comes first so that both compares stay inside the buffer. A file that cannot
    // be opened leaves b empty and is reported here as 0 bytes.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) {
        why = "not a RIFF/WAVE file (" + std::to_string(b.size()) + " bytes)";
        return std::nullopt;
    }
    WaveData out;
    int format = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = ReadU32(b, at + 4);
        const std::size_t body = at + 8;
        // A chunk that claims more bytes than remain ends the walk, so a cut-off data chunk is
        // reported as missing.
        if (body + size > b.size()) break;
        if (!std::memcmp(b.data() + at, "fmt ", 4) && size >= 16) {
            format = ReadU16(b, body);
            out.channels = ReadU16(b, body + 2);
            out.sampleRate = static_cast<int>(ReadU32(b, body + 4));
            bits = ReadU16(b, body + 14);
            if (format == 0xFFFE && size >= 26) format = ReadU16(b, body + 24);  // sub-format GUID
        } else if (!std::memcmp(b.data() + at, "data", 4)) {
            // The fmt chunk has to come before data; otherwise both values are still zero and the
            // file is refused as 0/0.
            if (format == 3 && bits == 32) {
                out.samples.resize(size / 4);
                std::memcpy(out.samples.data(), b.data() + body, out.samples.size() * 4);
            } else if (format == 1 && bits == 16) {
                for (std::size_t i = 0; i + 1 < size; i += 2)
                    out.samples.push_back(static_cast<std::int16_t>(ReadU16(b, body + i)) /
                                          32768.f);
            } else {
                why = "unsupported format " + std::to_string(format) + "/" + std::to_string(bits);
                return std::nullopt;
            }
            return out;
        }
        // Chunks start on even offsets: one at 12 with size 5 has its body at 20, and the next
        // starts at 26, not 25.
        at = body + size + (size & 1);
    }
    why = "no data chunk";
    return std::nullopt;
}

}  // namespace audiotest
