/*
 * Turns each record operation into a JSON request to the database's REST interface. The public
 * methods choose path, body and size cap, and send() adds the base address and the account token
 * before it starts the request. Answers come back through callbacks, where they are converted to
 * records.
 */
#include "online/DatabaseHandler.h"

#include "engine/core/Log.h"
#include "online/OnlineSession.h"
#include "platform/Application.h"
#include "platform/firebase/AuthEndpoints.h"
#include "platform/rest/PathKey.h"
#include "platform/rest/RestClient.h"

namespace {

using Json = nlohmann::ordered_json;
using platform::rest::EncodePathKey;

// Undoes the path encoding the Post methods apply to a key. A key that does not decode is passed
// on as it stands, so its record is not lost from the list.
std::string KeyOf(const std::string& key) {
    auto decoded = platform::rest::DecodePathKey(key);
    return decoded ? *decoded : key;
}

template <class Record>
std::optional<std::vector<std::pair<std::string, Record>>> ListOf(const Json& answer) {
    // JSON null, the answer for an empty path, ends here as well as any other non-object. The list
    // callbacks still run then, with nullopt.
    if (!answer.is_object()) return std::nullopt;
    std::vector<std::pair<std::string, Record>> list;
    // Entries that are not objects are skipped, so one stray value does not spoil the rest of the
    // list.
    for (auto it = answer.begin(); it != answer.end(); ++it)
        if (it->is_object()) list.emplace_back(KeyOf(it.key()), Record::FromJson(*it));
    return list;
}

}  // namespace

std::string DatabaseHandler::BaseUrl() {
    if (!databaseURL.empty()) return databaseURL;
    return platform::firebase::DatabaseUrlFromSettings(platform::Application::settings());
}

void DatabaseHandler::send(bool put, const std::string& path, std::string body, std::size_t cap,
                           std::function<void(const Json&)> onAnswer) {
    const std::string base = BaseUrl();
    if (base.empty()) return;  // no online service configured: nothing is sent
    // The lambda owns copies of all it needs, because the token may arrive after send() has
    // returned. The address is fixed here too: a later change of `databaseURL` does not affect
    // this request.
    auto request = [put, url = base + path, body = std::move(body), cap,
                    onAnswer = std::move(onAnswer)](const std::optional<std::string>& token) {
        std::string full = url;
        // Without a token the address carries no "auth" parameter, and the database's own rules
        // decide on the request.
        if (token) full += "?auth=" + platform::rest::UrlEncode(*token);
        platform::rest::RestClient rest;
        platform::rest::RestOptions options;
        options.maxAnswerBytes = cap;
        // Only a put parses `body`. The get calls pass an empty one, which would not parse as
        // JSON.
        auto promise = put ? rest.Put(full, Json::parse(body), options) : rest.Get(full, options);
        // The log gets the address without the token, since `url` is captured rather than `full`.
        promise.Then(onAnswer).Catch([path = url](const platform::rest::RestError& e) {
            engine::Debug::LogWarning("Database request failed (", e.status, "): ", e.message);
        });
    };
    // The request waits for the token only when someone is signed in; otherwise it starts at once.
    if (auto* auth = online::OnlineSession::Auth(); auth && auth->CurrentUser())
        auth->GetIdToken(request);
    else
        request(std::nullopt);
}

void DatabaseHandler::PostUser(const User& user, const std::string& userId,
                               PostUserCallback callback) {
    send(true, "users/" + EncodePathKey(userId) + ".json", user.ToJson().dump(), kRecordCapBytes,
         [callback](const Json&) {
             if (callback) callback();
         });
}

void DatabaseHandler::GetUser(const std::string& userId, GetUserCallback callback) {
    send(false, "users/" + EncodePathKey(userId) + ".json", {}, kRecordCapBytes,
         [callback](const Json& answer) {
             // The type check keeps a null answer from reaching the callback as a blank user.
             if (answer.is_object() && callback) callback(User::FromJson(answer));
         });
}

void DatabaseHandler::GetUsers(GetUsersCallback callback) {
    send(false, "users.json", {}, kListCapBytes, [callback](const Json& answer) {
        if (callback) callback(ListOf<User>(answer));
    });
}

void DatabaseHandler::PostWinner(const winner& user, const std::string& userId,
                                 PostUserCallback callback) {
    send(true, "winners/" + EncodePathKey(userId) + ".json", user.ToJson().dump(), kRecordCapBytes,
         [callback](const Json&) {
             if (callback) callback();
         });
}

void DatabaseHandler::GetWinners(GetWinnersCallback callback) {
    send(false, "winners.json", {}, kListCapBytes, [callback](const Json& answer) {
        if (callback) callback(ListOf<winner>(answer));
    });
}
