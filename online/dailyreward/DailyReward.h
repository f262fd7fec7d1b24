// DailyReward — the weekly prize countdown on internet time, and the day of the claim cycle.
//
// Enabled for the first time in a run, it reads the "date" header of the time page (the setting
// "online.timePage"; without one nothing is sent), shows how long remains until the weekly result
// ("1 Day 1 Hours 30 Minutes" on a Saturday at 23:30 local time) and then counts down once a
// minute without further requests while it is enabled; the countdown lives in DatabaseHandler's
// class-level fields, so a later page continues it. A failed or unreadable answer changes nothing
// and the next enabling tries again.
//
// On the result day (Sunday) it ranks all players and writes the three weekly winners, then resets
// the player's weekly score ("Distanceata" 0 and the record written with 0). Each week is settled
// once: the ISO week of the settlement is kept in "WeeklyWinnersWeek", so opening the page again
// that Sunday writes nothing more.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "online/Ranking.h"

namespace engine {
class Text;
}

class DailyReward : public engine::Behaviour {
  public:
    static constexpr const char* kSettledWeekKey = "WeeklyWinnersWeek";

    engine::Ref<engine::Text> TimeLeft;
    std::vector<engine::Ref<engine::GameObject>> btn_allDay;
    std::chrono::system_clock::time_point _dt_temp{};  // never assigned: the default date-time
    std::string pref_dateTime = "DailyRewardTime";
    std::string pref_dayOfReward = "DailyRewardDay";
    online::PlayerLists players;

    // Sends the time request; the answer is applied in a later frame. The date it returns is
    // the last reading (callers ignore it).
    std::chrono::system_clock::time_point GetNetTime();
    void offlineTimer();
    void LeaderBoardSetup();
    void InsertionSortByShift();
    void getReward(int day);
    void turnOffExcept(int) {}

    engine::Coroutine ArrangeData();
    engine::Coroutine getTheWinners();

    void OnEnable() override;
    void OnDisable() override;

    // The time text of a date-time in the form the claim day keeps ("2020-12-05 23:30:00").
    static std::string DateTimeText(std::chrono::system_clock::time_point t);
    // Applies a date header read from the time page (what GetNetTime's answer does).
    void ApplyNetTime(std::chrono::sys_seconds utc);

    LR_METHODS(DailyReward, {"offlineTimer", &DailyReward::offlineTimer})

  private:
    void showTimeLeft();
    bool requesting_ = false;
};
