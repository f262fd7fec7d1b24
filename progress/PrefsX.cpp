/*
 * Keeps booleans and int arrays in PlayerPrefs as integers and strings. Arrays pass through
 * EncodeIntArray on writing and DecodeIntArray on reading; the two must agree on the byte layout,
 * since changing it would make arrays already saved unreadable or wrong. Decoding logs malformed
 * text against its key and yields an empty array.
 */
#include "progress/PrefsX.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "platform/Crypto.h"
#include "platform/PlayerPrefs.h"

using platform::PlayerPrefs;

static_assert(sizeof(int) == 4, "the stored arrays hold 32-bit elements");

bool PrefsX::SetBool(std::string_view name, bool value) {
    PlayerPrefs::SetInt(name, value ? 1 : 0);
    return true;
}

bool PrefsX::GetBool(std::string_view name) {
    return PlayerPrefs::GetInt(name, 0) == 1;
}

bool PrefsX::SetIntArray(std::string_view key, std::span<const int> intArray) {
    PlayerPrefs::SetString(key, EncodeIntArray(intArray));
    return true;
}

std::vector<int> PrefsX::GetIntArray(std::string_view key) {
    if (!PlayerPrefs::HasKey(key)) return {};
    return DecodeIntArray(key, PlayerPrefs::GetString(key));
}

std::vector<int> PrefsX::GetIntArray(std::string_view key, int defaultValue, int defaultSize) {
    // The default covers an absent key only: a malformed value still gives an empty array,
    // whatever defaultSize asks for.
    if (PlayerPrefs::HasKey(key)) return GetIntArray(key);
    // A negative size would turn into a huge unsigned count, so it is raised to 0 first.
    return std::vector<int>(static_cast<std::size_t>(std::max(defaultSize, 0)), defaultValue);
}

int PrefsX::ElementOr(const std::vector<int>& array, std::size_t index, int fallback) {
    return index < array.size() ? array[index] : fallback;
}

std::string PrefsX::EncodeIntArray(std::span<const int> intArray) {
    // One kind byte plus four per element: {3, -1} takes 9 bytes, 01 03 00 00 00 FF FF FF FF, and
    // an empty array is the kind byte alone.
    std::vector<std::uint8_t> block(1 + 4 * intArray.size());
    block[0] = static_cast<std::uint8_t>(ArrayType::Int32);
    for (std::size_t i = 0; i < intArray.size(); ++i) {
        // Shifting the unsigned image gives least-significant-first on every host.
        const auto bits = static_cast<std::uint32_t>(intArray[i]);
        for (std::size_t b = 0; b < 4; ++b)
            block[1 + 4 * i + b] = static_cast<std::uint8_t>(bits >> (8 * b));
    }
    return platform::Base64Encode(block);
}

std::vector<int> PrefsX::DecodeIntArray(std::string_view key, std::string_view text) {
    // A usable block is 1 + 4n bytes long: 9 bytes give (9 - 1) / 4 = 2 elements, while 8 leave 7
    // % 4 = 3 and are refused.
    const auto block = platform::Base64Decode(text);
    // Text that is not Base64 is as unusable as a block of the wrong length: same report.
    if (!block || block->empty() || (block->size() - 1) % 4 != 0) {
        engine::Debug::LogError("Corrupt preference file for ", key);
        return {};
    }
    if ((*block)[0] != static_cast<std::uint8_t>(ArrayType::Int32)) {
        engine::Debug::LogError(key, " is not a ", ArrayTypeName(ArrayType::Int32), " array");
        return {};
    }
    std::vector<int> out((block->size() - 1) / 4);
    for (std::size_t i = 0; i < out.size(); ++i) {
        std::uint32_t bits = 0;
        // Each byte is widened to unsigned before the shift; as a promoted int, a top byte of 0x80
        // or more shifted by 24 would reach the sign bit.
        for (std::size_t b = 0; b < 4; ++b)
            bits |= static_cast<std::uint32_t>((*block)[1 + 4 * i + b]) << (8 * b);
        out[i] = static_cast<int>(bits);  // two's complement (guaranteed since C++20)
    }
    return out;
}

std::string_view PrefsX::ArrayTypeName(ArrayType type) {
    switch (type) {
        case ArrayType::Float:
            return "Float";
        case ArrayType::Int32:
            return "Int32";
        case ArrayType::Bool:
            return "Bool";
        case ArrayType::String:
            return "String";
        case ArrayType::Vector2:
            return "Vector2";
        case ArrayType::Vector3:
            return "Vector3";
        case ArrayType::Quaternion:
            return "Quaternion";
        case ArrayType::Color:
            return "Color";
    }
    return "Unknown";
}
