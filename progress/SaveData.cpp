#include "progress/SaveData.h"
#include "platform/JsonInt.h"

#include <cstdint>
#include <functional>
#include <limits>

#include "platform/Application.h"

using Json = nlohmann::ordered_json;

namespace {

bool IsBoolList(const Json& v) {
    if (!v.is_array()) return false;
    for (const auto& item : v)
        if (!item.is_boolean()) return false;
    return true;
}

// One field of the record as the file holds it: its JSON test and how to copy it in.
struct FieldReader {
    const char* name;
    bool (*accepts)(const Json&);
    std::function<void(SaveData&, const Json&)> assign;
};

template <class T>
FieldReader Field(const char* name, bool (*accepts)(const Json&), T SaveData::*member) {
    return {name, accepts, [member](SaveData& r, const Json& v) { r.*member = v.get<T>(); }};
}

// A string member written by another program may be null; it reads as "".
FieldReader TextField(const char* name, std::string SaveData::*member) {
    return {name, [](const Json& v) { return v.is_string() || v.is_null(); },
            [member](SaveData& r, const Json& v) {
                r.*member = v.is_string() ? v.get<std::string>() : std::string();
            }};
}

bool IsBool(const Json& v) {
    return v.is_boolean();
}

// `password` is deliberately absent: it is never read back from the file.
const std::vector<FieldReader>& Readers() {
    static const std::vector<FieldReader> readers = {
        TextField("Password", &SaveData::Password),
        Field("UserCoins", platform::IsInt32<Json>, &SaveData::UserCoins),
        Field("HighScore", platform::IsInt32<Json>, &SaveData::HighScore),
        Field("LevelUnlocked", platform::IsInt32<Json>, &SaveData::LevelUnlocked),
        Field("isPlayerUnlocked", IsBoolList, &SaveData::isPlayerUnlocked),
        Field("logedin", IsBool, &SaveData::logedin),
        TextField("email", &SaveData::email),
        TextField("username", &SaveData::username),
        TextField("avatarPicPath", &SaveData::avatarPicPath),
        Field("texWidth", platform::IsInt32<Json>, &SaveData::texWidth),
        Field("texHeight", platform::IsInt32<Json>, &SaveData::texHeight),
        TextField("dpUrl", &SaveData::dpUrl),
        Field("firstTimeUpload", IsBool, &SaveData::firstTimeUpload),
        TextField("hashedSaveData", &SaveData::hashedSaveData),
    };
    return readers;
}

}  // namespace

SaveData& SaveData::Instance() {
    static SaveData live;
    return live;
}

SaveData SaveData::ClassObject() {
    const SaveData& live = Instance();
    SaveData copy;
    copy.UserCoins = live.UserCoins;
    copy.LevelUnlocked = live.LevelUnlocked;
    copy.HighScore = live.HighScore;
    copy.logedin = live.logedin;
    copy.email = live.email;
    copy.password = live.password;
    copy.username = live.username;
    copy.avatarPicPath = live.avatarPicPath;
    copy.texWidth = live.texWidth;
    copy.texHeight = live.texHeight;
    copy.dpUrl = live.dpUrl;
    copy.firstTimeUpload = live.firstTimeUpload;
    return copy;
}

std::string SaveData::DefaultPassword() {
    return platform::Application::settings().GetString(kPasswordSetting, kDefaultPassword);
}

Json SaveData::ToJson() const {
    Json out = Json::object();
    out["Password"] = Password;
    out["UserCoins"] = UserCoins;
    out["HighScore"] = HighScore;
    out["LevelUnlocked"] = LevelUnlocked;
    out["isPlayerUnlocked"] = isPlayerUnlocked;
    out["logedin"] = logedin;
    out["email"] = email;
    out["password"] = "";  // never persisted
    out["username"] = username;
    out["avatarPicPath"] = avatarPicPath;
    out["texWidth"] = texWidth;
    out["texHeight"] = texHeight;
    out["dpUrl"] = dpUrl;
    out["firstTimeUpload"] = firstTimeUpload;
    out["hashedSaveData"] = hashedSaveData;
    return out;
}

bool SaveData::ApplyJson(const Json& json, std::string& error) {
    if (!json.is_object()) {
        error = "the file does not hold a JSON object";
        return false;
    }
    for (const auto& field : Readers()) {
        const auto it = json.find(field.name);
        if (it != json.end() && !field.accepts(*it)) {
            error = std::string("member \"") + field.name + "\" has the wrong type";
            return false;
        }
    }
    for (const auto& field : Readers()) {
        const auto it = json.find(field.name);
        if (it != json.end()) field.assign(*this, *it);
    }
    return true;
}
