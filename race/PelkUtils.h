// PelkUtils — reads a racer's score string back into a vector.
//
// A score travels as the usual text form of a 3-component vector, "(x, y, z)": an opening
// parenthesis, three numbers separated by a comma and a blank, a closing parenthesis. getVector3
// drops the first and last character, splits the rest at every comma and reads the first three
// parts as decimal numbers. The number format is fixed ("." decimal point, as the score is written)
// and never depends on the user's locale, so a phone set to a comma-decimal language reads scores
// like any other. Blanks around a number are accepted; anything else (too few parts, an empty or
// unreadable part, infinities and NaN) rejects the whole string. The last good result is also kept
// in `tempvec`.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/ClassState.h"
#include "engine/core/Math.h"

class PelkUtils {
  public:
    // Scratch vector holding the last successfully parsed score.
    static inline engine::Vector3 tempvec{0, 0, 0};
    static void ResetClassState() { tempvec = {0, 0, 0}; }
    LR_CLASS_STATE(PelkUtils);

    static std::optional<engine::Vector3> getVector3(std::string_view rString);

    // One number in the fixed format, with optional surrounding blanks; nothing when unreadable.
    static std::optional<float> parseNumber(std::string_view text);
};
