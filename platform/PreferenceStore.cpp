#include "platform/PreferenceStore.h"
#include "platform/JsonInt.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "platform/FileIO.h"

namespace platform {

namespace {

using Json = nlohmann::json;

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

PreferenceStore::~PreferenceStore() {
    if (dirty_) Save();
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    values_.insert_or_assign(std::string(key), Value(value));
    dirty_ = true;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), Value(std::string(value)));
    dirty_ = true;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

bool PreferenceStore::Save() {
    if (!dirty_) return true;
    std::string error;
    if (!WriteFileAtomically(file_, serialise(), error)) {
        engine::Debug::LogError("Preferences not saved: ", error);
        return false;
    }
    dirty_ = false;
    return true;
}

std::string PreferenceStore::serialise() const {
    Json out = Json::object();
    for (const auto& entry : values_)
        std::visit([&](const auto& v) { out[entry.first] = v; }, entry.second);
    // Invalid UTF-8 in a string (the store takes any bytes) is written as U+FFFD rather than
    // making the whole save fail.
    return out.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

void PreferenceStore::load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    const std::optional<std::string> text = ReadWholeFile(file_);
    if (!text) return setAside("it cannot be read");

    const Json doc = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return setAside("it is not valid JSON");
    if (!doc.is_object()) return setAside("it is not a JSON object");
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_string() && !IsInt32(value))
            return setAside("the value of \"" + key +
                            "\" is neither a 32-bit integer nor a string");
    }
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string())
            values_.emplace(key, Value(value.get<std::string>()));
        else
            values_.emplace(key, Value(static_cast<std::int32_t>(value.get<std::int64_t>())));
    }
}

void PreferenceStore::setAside(std::string_view reason) {
    values_.clear();
    std::filesystem::path damaged = file_;
    damaged += kDamagedSuffix;
    std::error_code ec;
    std::filesystem::rename(file_, damaged, ec);
    if (ec)
        engine::Debug::LogError("Preference file ", file_.string(), " is damaged (", reason,
                                ") and could not be moved aside (", ec.message(),
                                "); starting with an empty store");
    else
        engine::Debug::LogError("Preference file ", file_.string(), " is damaged (", reason,
                                "); kept as ", damaged.string(), ", starting with an empty store");
}

}  // namespace platform
