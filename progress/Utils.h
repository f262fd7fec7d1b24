// Utils — the sign-in constants: the kinds of sign-in stored under "LOGGED", the password-form
// modes of the account page, and the two preference keys of the sign-in state.
//
//   platform::PlayerPrefs::SetInt(Utils::LOGGED, Utils::EM);   // then PlayerPrefs::Save()
//
// Only the kind of sign-in and the remember-me flag are stored; no credential ever is.
#pragma once

#include <string_view>

struct Utils {
    // Sign-in kinds, the value of the "LOGGED" key (0 = signed out).
    static constexpr int NONE = 0;
    static constexpr int EM = 1;  // e-mail and password
    static constexpr int GG = 2;
    static constexpr int FB = 3;
    static constexpr int TW = 4;
    static constexpr int AM = 5;
    static constexpr int PH = 6;  // phone number and SMS code

    // Modes of the password form (not stored).
    static constexpr int CHANGE_PASS = 1;
    static constexpr int RESET_PASS = 2;

    static constexpr std::string_view REMEMBER_ME = "REMEMBER_ME";
    static constexpr std::string_view LOGGED = "LOGGED";
};
