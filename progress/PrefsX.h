// PrefsX — booleans and integer arrays on top of the preference store.
//
// Booleans are stored as the integer 1 (true) or 0 (false); anything but 1 reads as false.
// An integer array is one string value: the Base64 text of a byte block made of the kind byte
// (ArrayType::Int32 = 1) followed by each element as four bytes, least significant first. The
// layout is fixed byte for byte and independent of the host, so stores move between machines.
//
//   PrefsX::SetIntArray(GameEnums::missionStars, std::vector<int>{3, 1, 0});
//   std::vector<int> locks = PrefsX::GetIntArray(GameEnums::charsLockStatus, 0, 11);
//   int stars = PrefsX::ElementOr(PrefsX::GetIntArray(GameEnums::missionStars), level - 1, 0);
//
// A stored array that does not decode (not Base64, a block of the wrong length, another kind)
// is reported to the error log and reads as an empty array; the stored value stays as it is until
// the next write. Arrays can therefore be shorter than a caller expects: index them through
// ElementOr or check the size first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct PrefsX {
    enum class ArrayType : std::uint8_t {
        Float = 0,
        Int32 = 1,
        Bool = 2,
        String = 3,
        Vector2 = 4,
        Vector3 = 5,
        Quaternion = 6,
        Color = 7,
    };

    static bool SetBool(std::string_view name, bool value);
    static bool GetBool(std::string_view name);

    static bool SetIntArray(std::string_view key, std::span<const int> intArray);
    // The stored array; empty when the key is absent or its value is malformed.
    static std::vector<int> GetIntArray(std::string_view key);
    // As above when the key exists; otherwise `defaultSize` copies of `defaultValue`, which are not
    // written to the store.
    static std::vector<int> GetIntArray(std::string_view key, int defaultValue, int defaultSize);

    // Element `index` of `array`, or `fallback` when the array is too short.
    static int ElementOr(const std::vector<int>& array, std::size_t index, int fallback);

    // The stored text form of an array, and its decoding (errors are logged against `key`).
    static std::string EncodeIntArray(std::span<const int> intArray);
    static std::vector<int> DecodeIntArray(std::string_view key, std::string_view text);

    static std::string_view ArrayTypeName(ArrayType type);
};
