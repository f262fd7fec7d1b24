/*
 * Keeps the weekly countdown and settles the week's ranking on a Sunday. OnEnable either resumes
 * the countdown held in DatabaseHandler or requests the time, whose answer goes through
 * ApplyNetTime. On a Sunday not yet settled, that starts a chain of timed steps which fetch the
 * players, rank them, write the winners and reset the player's own score. The steps share the
 * players list, so their order matters. Separately, getReward stores the next day of the claim
 * cycle.
 */
#include "online/dailyreward/DailyReward.h"

#include <ctime>

#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "online/Countdown.h"
#include "online/DatabaseHandler.h"
#include "online/OnlineSession.h"
#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "platform/http/HttpDate.h"
#include "platform/http/HttpService.h"
#include "progress/GameEnums.h"
#include "progress/SaveData.h"
#include "progress/SaveLoadManager.h"

using platform::PlayerPrefs;

void DailyReward::OnEnable() {
    // Non-zero hours mean the countdown is already running, so no request is sent. The direct call
    // fills the label at once instead of after the first 60 seconds.
    if (DatabaseHandler::Internethours != 0) {
        offlineTimer();
        InvokeRepeating("offlineTimer", 60.f, 60.f);
    } else {
        GetNetTime();
    }
}

// The tick runs only while the page is enabled, so at most one runs at a time.
void DailyReward::OnDisable() {
    CancelInvoke("offlineTimer");
}

std::chrono::system_clock::time_point DailyReward::GetNetTime() {
    const std::string page = platform::Application::settings().GetString("online.timePage", "");
    auto* http = platform::http::HttpService::Client();
    // requesting_ allows one request at a time, so enabling the page again while an answer is
    // pending sends nothing.
    if (page.empty() || !http || requesting_) return DatabaseHandler::Todaydate;
    requesting_ = true;
    platform::http::HttpRequest request;
    request.url = page;
    request.maxBodyBytes = 256 * 1024;  // only the header matters
    http->Send(std::move(request), [self = engine::Ref<DailyReward>(this)](const auto& r) {
        if (!self) return;
        // Cleared before the answer is examined, so a failed request does not block the next
        // attempt.
        self->requesting_ = false;
        if (!r.completed()) return;
        const auto header = r.Header("date");
        const auto when = header ? platform::http::ParseHttpDate(*header) : std::nullopt;
        if (!when) return;  // no date: nothing changes, the next enabling tries again
        self->ApplyNetTime(*when);
        self->InvokeRepeating("offlineTimer", 60.f, 60.f);
    });
    return DatabaseHandler::Todaydate;
}

void DailyReward::ApplyNetTime(std::chrono::sys_seconds utc) {
    // Weekday, week and countdown follow the player's local time, while Todaydate keeps the UTC
    // reading.
    const online::LocalDateTime t = online::LocalTime(utc);
    DatabaseHandler::Todaydate = utc;
    DatabaseHandler::daysLeft = online::DaysLeftText(t.weekday);
    if (t.weekday == std::chrono::Sunday) {
        const std::string week = online::IsoWeekKey(t.date);
        // The week is stored before the settlement starts, so a second reading on the same Sunday
        // finds the key and skips it. Sunday 2020-12-06, for example, falls in ISO week 49 and the
        // Monday after it in week 50, which gives the next Sunday a new key.
        if (PlayerPrefs::GetString(kSettledWeekKey) != week) {
            PlayerPrefs::SetString(kSettledWeekKey, week);
            PlayerPrefs::Save();
            LeaderBoardSetup();
        }
    }
    const auto c = online::CountdownFrom(t.hour, t.minute);
    DatabaseHandler::Internethours = c.hours;
    DatabaseHandler::InternetMinutes = c.minutes;
    showTimeLeft();
}

void DailyReward::showTimeLeft() {
    if (TimeLeft)
        TimeLeft->text = online::TimeLeftText(
            DatabaseHandler::daysLeft,
            {DatabaseHandler::Internethours, DatabaseHandler::InternetMinutes});
}

void DailyReward::offlineTimer() {
    const auto next =
        online::Tick({DatabaseHandler::Internethours, DatabaseHandler::InternetMinutes});
    DatabaseHandler::Internethours = next.hours;
    DatabaseHandler::InternetMinutes = next.minutes;
    showTimeLeft();
}

// Starts the request and the timed chain together. Ranking follows after 4 seconds and the winners
// 2 seconds later, so 6 seconds after the request.
void DailyReward::LeaderBoardSetup() {
    DatabaseHandler::GetUsers([self = engine::Ref<DailyReward>(this)](const auto& users) {
        if (self && users) self->players.Append(*users);
    });
    StartCoroutine(ArrangeData());
}

void DailyReward::InsertionSortByShift() {
    online::RankByScore(players);
}

engine::Coroutine DailyReward::ArrangeData() {
    co_await engine::WaitForSeconds(4.f);
    InsertionSortByShift();
    // Started only after the ranking, because the winners are taken from the list in its ranked
    // order.
    StartCoroutine(getTheWinners());
}

engine::Coroutine DailyReward::getTheWinners() {
    co_await engine::WaitForSeconds(2.f);
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    online::WriteWeeklyWinners(players, online::WinnerDate(today),
                               [](int n) { return engine::Random::Range(0, n); });
    // The weekly score reset.
    PlayerPrefs::SetInt(GameEnums::Distance, 0);
    // The local score has to drop as well, since UploadAvatar::OnPicked posts this value as the
    // record's score and would otherwise bring the old one back.
    PlayerPrefs::Save();
    const SaveData& profile = SaveData::Instance();
    auto* auth = online::OnlineSession::Auth();
    if (profile.logedin && auth && auth->CurrentUser())
        DatabaseHandler::PostUser(User(profile.username, profile.email, 0, profile.dpUrl),
                                  auth->CurrentUser()->UserId, nullptr);
}

// Formats the time in UTC. Flooring drops fractions, so 23:30:00.750 becomes 23:30:00, and what
// remains after removing whole days is the time of day.
std::string DailyReward::DateTimeText(std::chrono::system_clock::time_point t) {
    const auto secs = std::chrono::floor<std::chrono::seconds>(t);
    const auto days = std::chrono::floor<std::chrono::days>(secs);
    const std::chrono::year_month_day d{days};
    const std::chrono::hh_mm_ss hms{secs - days};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", int(d.year()),
                  unsigned(d.month()), unsigned(d.day()), int(hms.hours().count()),
                  int(hms.minutes().count()), int(hms.seconds().count()));
    return text;
}

// Stores the day to claim next: day 3 stores 4, and day 7 wraps to 1. Day 7 also stores the
// default date-time, written as "1970-01-01 00:00:00", where other days store the current time.
void DailyReward::getReward(int day) {
    int next = 0;
    if (day == 7) {
        next = 1;
        PlayerPrefs::SetString(pref_dateTime, DateTimeText(_dt_temp));
    } else {
        next = day + 1;
        PlayerPrefs::SetString(pref_dateTime, DateTimeText(std::chrono::system_clock::now()));
    }
    PlayerPrefs::SetInt(pref_dayOfReward, next);
    PlayerPrefs::Save();
    gameObject().SetActive(false);
}
