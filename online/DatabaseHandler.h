// DatabaseHandler — the realtime database of the players' records and the weekly winners.
//
//   DatabaseHandler::PostUser(User("Ann", "ann@x.org", 420, ""), accountId, [] { ... });
//   DatabaseHandler::GetUsers([](const std::optional<DatabaseHandler::UserMap>& users) { ... });
//
// Each operation sends one request under `databaseURL` (the setting "online.databaseUrl" when
// left empty) and calls back on the main thread only when the request succeeded; a failure of any
// kind (no service, no connection, HTTP error, unreadable answer, too large) calls nothing. The
// lists arrive in the order of the answer, and null when the database holds nothing there.
// GetUser on a missing record (the database answers null) calls nothing either.
//
// Keys (account ids, winner keys) pass through platform::rest::EncodePathKey, so no name can reach
// another path. With a signed-in account every request carries its ID token as "auth", refreshed
// first when it is about to run out. Caps per answer: the user and winner lists 64 MB (pictures
// ride in the records), one record 1 MB.
//
// Class-level state also holds the weekly countdown, which the daily reward keeps here so that it
// lives across scene loads: daysLeft, Internethours, InternetMinutes, Todaydate.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ClassState.h"
#include "online/User.h"

class DatabaseHandler {
  public:
    using UserMap = std::vector<std::pair<std::string, User>>;
    using WinnerMap = std::vector<std::pair<std::string, winner>>;
    using PostUserCallback = std::function<void()>;
    using GetUserCallback = std::function<void(const User&)>;
    using GetUsersCallback = std::function<void(const std::optional<UserMap>&)>;
    using GetWinnersCallback = std::function<void(const std::optional<WinnerMap>&)>;

    static constexpr std::size_t kListCapBytes = 64u * 1024 * 1024;
    static constexpr std::size_t kRecordCapBytes = 1024u * 1024;

    static inline std::string databaseURL;
    static inline std::string daysLeft;
    static inline int Internethours = 0;
    static inline int InternetMinutes = 0;
    static inline std::chrono::system_clock::time_point Todaydate{};
    static void ResetClassState() {
        databaseURL.clear();
        daysLeft.clear();
        Internethours = 0;
        InternetMinutes = 0;
        Todaydate = {};
    }
    LR_CLASS_STATE(DatabaseHandler);

    static void PostUser(const User& user, const std::string& userId, PostUserCallback callback);
    static void GetUser(const std::string& userId, GetUserCallback callback);
    static void GetUsers(GetUsersCallback callback);
    static void PostWinner(const winner& user, const std::string& userId,
                           PostUserCallback callback);
    static void GetWinners(GetWinnersCallback callback);

    // The base address in use ("" when none is configured: then nothing is sent).
    static std::string BaseUrl();

  private:
    static void send(bool put, const std::string& path, std::string body, std::size_t cap,
                     std::function<void(const nlohmann::ordered_json&)> onAnswer);
};
