/*
 * Checks how PelkUtils::getVector3 turns text such as "(1.5, 2, 30)" into a vector or refuses it.
 * One shared table of cases runs three times: under the default locales, under a C++ locale with a
 * decimal comma, and under a C locale with one, so the results must not depend on either setting.
 * Both locales are global to the process, so the tests that change them hold a guard that restores
 * them.
 */
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "race/PelkUtils.h"

namespace {

struct ParseCase {
    std::string text;
    // Empty means the text must be refused.
    std::optional<engine::Vector3> expected;
};

void expectParses(const std::vector<ParseCase>& cases) {
    for (const auto& c : cases) {
        const auto got = PelkUtils::getVector3(c.text);
        // Ends the loop at the first mismatch, and ensures that c.expected holds a value wherever
        // got does below.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << "\"" << c.text << "\"";
        if (got) {
            EXPECT_FLOAT_EQ(got->x, c.expected->x) << c.text;
            EXPECT_FLOAT_EQ(got->y, c.expected->y) << c.text;
            EXPECT_FLOAT_EQ(got->z, c.expected->z) << c.text;
        }
    }
}

const std::vector<ParseCase>& standardCases() {
    static const std::vector<ParseCase> cases = {
        {"(1.5, 2, 30)", engine::Vector3{1.5f, 2.f, 30.f}},
        {"(1.5,2,30)", engine::Vector3{1.5f, 2.f, 30.f}},
        {"(-0.25, 1e2, 7.0)", engine::Vector3{-0.25f, 100.f, 7.f}},
        {"(+1, 2 , 3 )", engine::Vector3{1.f, 2.f, 3.f}},
        {"(1, 2, 3, 4)", engine::Vector3{1.f, 2.f, 3.f}},  // parts past the third are not read
        {"(1, 2)", std::nullopt},
        {"(1, , 3)", std::nullopt},
        {"(1,5, 2,0, 30,0)", engine::Vector3{1.f, 5.f, 2.f}},  // comma decimals split as parts
        {"(1.5; 2; 30)", std::nullopt},
        {"(a, b, c)", std::nullopt},
        {"(1.5x, 2, 3)", std::nullopt},
        {"(nan, 1, 2)", std::nullopt},
        {"(inf, 1, 2)", std::nullopt},
        {"", std::nullopt},
        {"(", std::nullopt},
        {"()", std::nullopt},
    };
    return cases;
}

TEST(PelkUtilsScore, ParsesTheVectorTextForm) {
    expectParses(standardCases());
}

TEST(PelkUtilsScore, KeepsTheLastGoodResult) {
    // Zeroed first, so the 4, 5, 6 checked at the end can only come from the successful parse.
    PelkUtils::tempvec = {0, 0, 0};
    ASSERT_TRUE(PelkUtils::getVector3("(4, 5, 6)"));
    EXPECT_FALSE(PelkUtils::getVector3("(x, y, z)"));
    EXPECT_EQ(PelkUtils::tempvec, (engine::Vector3{4, 5, 6}));
}

// Restores the C and C++ global locales however the test ends.
class LocaleGuard {
  public:
    // A null locale name only queries; the answer is copied because later setlocale calls may
    // overwrite it.
    LocaleGuard() : cpp_(std::locale()), c_(std::setlocale(LC_ALL, nullptr)) {}
    ~LocaleGuard() {
        std::locale::global(cpp_);
        // Comes second because setting a named C++ global locale also sets the C one.
        std::setlocale(LC_ALL, c_.c_str());
    }

  private:
    std::locale cpp_;
    std::string c_;
};

struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character value 3, not the digit: groups of three, so 1234.5 prints as 1.234,5.
    std::string do_grouping() const override { return "\3"; }
};

TEST(PelkUtilsScore, IgnoresACommaDecimalCppLocale) {
    LocaleGuard guard;
    // The locale owns the facet and deletes it.
    std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    expectParses(standardCases());
}

// Switches the C library to a comma-decimal locale: an installed one, else one compiled from the
// system's locale sources into a temporary folder. Returns false when neither is possible.
bool useCommaDecimalCLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_ALL, name)) return true;
    // Kept in the build tree between runs: compiling the locale takes a few seconds.
    const auto dir = std::filesystem::path(LANERUSH_BINARY_DIR) / "test-locales";
    std::filesystem::create_directories(dir);
    const std::string target = (dir / "de_DE.UTF-8").string();
    if (!std::filesystem::exists(target)) {
        const std::string cmd = "localedef -i de_DE -f UTF-8 '" + target + "' >/dev/null 2>&1";
        // A non-zero status is accepted if the locale was written anyway.
        if (std::system(cmd.c_str()) != 0 && !std::filesystem::exists(target)) return false;
    }
    // glibc searches this folder during setlocale, so it must be set before the call.
    setenv("LOCPATH", dir.c_str(), 1);
    const bool ok = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    unsetenv("LOCPATH");
    return ok;
}

TEST(PelkUtilsScore, IgnoresACommaDecimalCLocale) {
    LocaleGuard guard;
    if (!useCommaDecimalCLocale()) GTEST_SKIP() << "no comma-decimal C locale on this machine";
    // Proves the switch took effect; otherwise the cases could pass under a decimal point.
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    expectParses(standardCases());
}

}  // namespace
