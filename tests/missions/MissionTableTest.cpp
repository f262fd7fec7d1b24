/*
 * Checks the stateless functions behind the mission table: reading a comma list of integers,
 * splitting a word list, naming item kinds and rating stars. No engine is started; literal inputs
 * go in and the results are compared directly.
 */
#include "missions/MissionTable.h"

#include <gtest/gtest.h>

namespace {

TEST(MissionTable, IntListsAreAsLongAsTheirTextAndRefuseNonIntegers) {
    struct Case {
        const char* text;
        bool ok;
        std::vector<int> table;
    };
    // The length of the result follows the characters of the text, not its entries: "10, 5" has
    // five characters, so its two numbers are followed by three zeros.
    const Case cases[] = {
        {"1,2,3", true, {1, 2, 3, 0, 0}},
        {"10, 5", true, {10, 5, 0, 0, 0}},
        {"", true, {}},
        {"7", true, {7}},
        {"1,x,3", false, {}},
        {"1,,3", false, {}},
        {"2.5", false, {}},
        {"4,", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The 99 also shows that a successful parse replaces what the vector held: the empty text
        // has to leave it empty.
        std::vector<int> out{99};
        EXPECT_EQ(missions::ParseIntList(c.text, out), c.ok);
        EXPECT_EQ(out, c.ok ? c.table : std::vector<int>{99});  // untouched on failure
    }
}

TEST(MissionTable, WordsAreTrimmedAndKeepTheirPlaces) {
    EXPECT_EQ(missions::SplitWords(" RUN , ,GO "), (std::vector<std::string>{"RUN", "", "GO"}));
    EXPECT_TRUE(missions::SplitWords("  ").empty());
}

TEST(MissionTable, KindNamesAndItemsWithAndWithoutTheLeadingBlank) {
    EXPECT_STREQ(missions::KindName(6), "Trophies");
    EXPECT_STREQ(missions::KindName(1), " Balls");
    EXPECT_STREQ(missions::KindName(11), "Keys");
    EXPECT_STREQ(missions::KindName(5), "");
    EXPECT_STREQ(missions::KindName(12), "");
    EXPECT_STREQ(missions::KindItem(7), "Hat");
    EXPECT_STREQ(missions::KindItem(10), "Mysterybox");
    EXPECT_STREQ(missions::KindItem(-1), "");
}

TEST(MissionTable, StarsAreThreeOnlyWhenNoOfferWasMissed) {
    EXPECT_EQ(missions::StarsFor(0, 0), 3);  // finished before anything was offered
    EXPECT_EQ(missions::StarsFor(4, 4), 3);
    EXPECT_EQ(missions::StarsFor(3, 4), 2);
}

}  // namespace
