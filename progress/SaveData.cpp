/*
 * Builds, serialises and restores the profile record by walking kSaveDataFields and visiting each
 * row's member pointer, so no function here names a field of its own. ToJson and ApplyJson use the
 * values of rows flagged as stored, while ClassObject copies those flagged for the snapshot.
 * Accepts and Read form a pair for each member type: what Accepts lets through, Read must be able
 * to convert.
 */
#include "progress/SaveData.h"

#include <type_traits>

#include "platform/Application.h"
#include "platform/JsonInt.h"
#include "progress/SaveDataFields.h"

using Json = nlohmann::ordered_json;
using progress::kSaveDataFields;

namespace {

bool IsBoolList(const Json& v) {
    if (!v.is_array()) return false;
    // An empty array passes, so isPlayerUnlocked can be loaded with no entries.
    for (const auto& item : v)
        if (!item.is_boolean()) return false;
    return true;
}

// Whether `v` can be read into a member of type T.
template <class T>
bool Accepts(const Json& v) {
    if constexpr (std::is_same_v<T, std::string>)
        return v.is_string() || v.is_null();  // another program may write null for ""
    else if constexpr (std::is_same_v<T, int>)
        return platform::IsInt32<Json>(v);
    else if constexpr (std::is_same_v<T, bool>)
        return v.is_boolean();
    else
        return IsBoolList(v);
}

template <class T>
T Read(const Json& v) {
    if constexpr (std::is_same_v<T, std::string>)
        return v.is_string() ? v.get<std::string>() : std::string();
    else
        return v.get<T>();
}

// The value type of a member pointer of the table.
template <class M>
struct MemberValue;
// Visitors take the pointer by value, so decltype(member) is a plain type such as int SaveData::*,
// which this specialization matches to give int.
template <class T>
struct MemberValue<T SaveData::*> {
    using type = T;
};
template <class M>
using MemberValueOf = typename MemberValue<M>::type;

}  // namespace

SaveData& SaveData::Instance() {
    static SaveData live;
    return live;
}

SaveData SaveData::ClassObject() {
    const SaveData& live = Instance();
    SaveData copy;
    for (const auto& field : kSaveDataFields)
        if (field.inSnapshot())
            std::visit([&](auto member) { copy.*member = live.*member; }, field.member);
    return copy;
}

std::string SaveData::DefaultPassword() {
    return platform::Application::settings().GetString(kPasswordSetting, kDefaultPassword);
}

Json SaveData::ToJson() const {
    Json out = Json::object();
    for (const auto& field : kSaveDataFields) {
        // The slot is created for unstored members too: ordered_json keeps insertion order, and
        // both the file and the hashed text depend on each member's place.
        Json& slot = out[std::string(field.name)];
        if (field.stored())
            std::visit([&](auto member) { slot = this->*member; }, field.member);
        else
            slot = "";
    }
    return out;
}

bool SaveData::ApplyJson(const Json& json, std::string& error) {
    if (!json.is_object()) {
        error = "the file does not hold a JSON object";
        return false;
    }
    // Every member is checked before any is changed, so a bad file leaves the record whole.
    for (const auto& field : kSaveDataFields) {
        const auto it = json.find(field.name);
        // The end test has to come before *it is read. A wrong type under "password" passes unseen
        // here, because that row is not stored.
        if (!field.stored() || it == json.end()) continue;
        const bool accepted =
            std::visit([&](auto member) { return Accepts<MemberValueOf<decltype(member)>>(*it); },
                       field.member);
        if (!accepted) {
            error = "member \"" + std::string(field.name) + "\" has the wrong type";
            return false;
        }
    }
    // Reached only when each stored member present has passed: {"UserCoins": 5, "texWidth": "x"}
    // has already returned false with UserCoins unchanged.
    for (const auto& field : kSaveDataFields) {
        const auto it = json.find(field.name);
        if (!field.stored() || it == json.end()) continue;
        std::visit([&](auto member) { this->*member = Read<MemberValueOf<decltype(member)>>(*it); },
                   field.member);
    }
    return true;
}
