/*
 * Checks that two ways of ranking a set of parallel player lists agree, and pins the date, week
 * and prize texts at their edge values. Each entry's email, name and picture address carry its
 * starting index, so a list that fails to move with its score shows up as a mismatch. Both
 * rankings reorder their argument in place, so each gets its own copy of the same input.
 */
#include "online/Ranking.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace std::chrono;

online::PlayerLists Lists(const std::vector<int>& scores) {
    online::PlayerLists l;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        l.emails.push_back("e" + std::to_string(i));
        l.usernames.push_back("n" + std::to_string(i));
        l.CandyScores.push_back(scores[i]);
        l.dpUrls.push_back("p" + std::to_string(i));
        l.hasPicture.push_back(i % 2 == 0);
    }
    return l;
}

TEST(Ranking, TheStableSortGivesTheNeighbourSwapOrderWithEveryListInStep) {
    // A fixed seed repeats the same scores on every run with a given standard library.
    std::mt19937 gen(7);
    const std::vector<std::vector<int>> fixed{{},        {4},          {10, 30, 20},
                                              {5, 5, 5}, {1, 2, 3, 4}, {9, -1, 9, 0, -1}};
    std::vector<std::vector<int>> cases = fixed;
    for (int n : {10, 57, 200}) {
        // There are only 13 possible scores, so the runs of 57 and 200 must contain ties, where an
        // unstable sort could order the names differently.
        std::vector<int> v(n);
        for (int& x : v) x = std::uniform_int_distribution<int>(0, 12)(gen);  // many ties
        cases.push_back(v);
    }
    for (const auto& scores : cases) {
        auto a = Lists(scores), b = Lists(scores);
        online::RankByScore(a);
        online::RankByNeighbourSwaps(b);
        EXPECT_EQ(a.CandyScores, b.CandyScores);
        EXPECT_EQ(a.emails, b.emails);
        EXPECT_EQ(a.usernames, b.usernames);
        EXPECT_EQ(a.dpUrls, b.dpUrls);
        EXPECT_EQ(a.hasPicture, b.hasPicture);
    }
    // Highest score first: 30 is entry 1, 20 is entry 2 and 10 is entry 0, hence n1, n2, n0.
    auto abc = Lists({10, 30, 20});
    online::RankByScore(abc);
    EXPECT_EQ(abc.usernames, (std::vector<std::string>{"n1", "n2", "n0"}));
}

TEST(Ranking, DatesWeeksAndPrizes) {
    EXPECT_EQ(online::WinnerDate(sys_days{2020y / December / 6}), "6/12/2020");
    EXPECT_EQ(online::WinnerDate(sys_days{2021y / January / 31}), "31/1/2021");
    struct Case {
        sys_days day;
        const char* week;
    };
    // 30 December 2024 is a Monday whose Thursday is 2 January 2025, so its key already carries
    // 2025.
    const Case weeks[] = {
        {sys_days{2020y / December / 6}, "2020-W49"},  // a Sunday ends its week
        {sys_days{2020y / December / 7}, "2020-W50"},
        {sys_days{2021y / January / 3}, "2020-W53"},  // ISO year of the Thursday
        {sys_days{2024y / December / 30}, "2025-W01"},
    };
    for (const Case& c : weeks) EXPECT_EQ(online::IsoWeekKey(c.day), c.week);
    EXPECT_STREQ(online::PrizeFor(1), "50$");
    EXPECT_STREQ(online::PrizeFor(2), "20$");
    EXPECT_STREQ(online::PrizeFor(3), "10$");
    // Places outside 1 to 3 give a null pointer, not an empty text, so a caller has to test for
    // it.
    EXPECT_EQ(online::PrizeFor(4), nullptr);
    EXPECT_EQ(online::PrizeFor(0), nullptr);
}

}  // namespace
