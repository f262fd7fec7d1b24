/*
 * Converts the two database records to and from JSON. The ToJson methods fill an ordered_json,
 * which keeps the members in the order they are added. The FromJson methods start from a default
 * record and let the Read overloads overwrite a field only when the member has the right JSON
 * type, so input that is not an object yields plain defaults.
 */
#include "online/User.h"

#include <limits>

namespace {

using Json = nlohmann::ordered_json;

void Read(const Json& j, const char* key, std::string& out) {
    if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
}

// Whole numbers in int range only; 12.5, "12" or 1e30 leave the default.
void Read(const Json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_number_integer()) {
        const auto v = it->get<long long>();
        // 3000000000 fits long long but exceeds 2147483647, so out keeps its value.
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            out = static_cast<int>(v);
    }
}

}  // namespace

Json User::ToJson() const {
    Json j = Json::object();
    j["Name"] = Name;
    j["EmailID"] = EmailID;
    j["CandiScore"] = CandiScore;
    j["dpUrl"] = dpUrl;
    return j;
}

User User::FromJson(const Json& j) {
    User u;
    if (!j.is_object()) return u;
    Read(j, "Name", u.Name);
    Read(j, "EmailID", u.EmailID);
    Read(j, "CandiScore", u.CandiScore);
    Read(j, "dpUrl", u.dpUrl);
    // contains must come first, because operator[] on a const object requires the key to exist.
    u.dpUrlPresent = j.contains("dpUrl") && j["dpUrl"].is_string();
    return u;
}

Json winner::ToJson() const {
    Json j = Json::object();
    j["Name"] = Name;
    j["EmailID"] = EmailID;
    j["position"] = position;
    j["dates"] = dates;
    j["candies"] = candies;
    j["winnerdp"] = winnerdp;
    return j;
}

winner winner::FromJson(const Json& j) {
    winner w;
    if (!j.is_object()) return w;
    Read(j, "Name", w.Name);
    Read(j, "EmailID", w.EmailID);
    Read(j, "position", w.position);
    Read(j, "dates", w.dates);
    Read(j, "candies", w.candies);
    Read(j, "winnerdp", w.winnerdp);
    return w;
}
