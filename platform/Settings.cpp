/*
 * Loads flat JSON settings and answers typed lookups from them. Loading runs from file to text to
 * constructor, and a failure comes back as nothing plus a message, not as an exception. The typed
 * getters share one private lookup that checks presence and kind; when it yields null they return
 * the caller's default. Kinds are checked when a value is read, not when it is loaded or set, so
 * one bad entry costs only its own setting.
 */
#include "platform/Settings.h"

#include <limits>

#include "engine/core/Log.h"
#include "platform/FileIO.h"

namespace platform {

using Json = nlohmann::json;

// Keeps values_ an object, which Set() relies on: indexing a JSON array or number by name throws.
Settings::Settings(Json values) {
    if (values.is_object()) values_ = std::move(values);
}

std::optional<Settings> Settings::LoadFile(const std::filesystem::path& file, std::string& error) {
    const FileRead read = ReadFileBounded(file, kMaxFileBytes);
    if (!read.ok()) {
        error = read.error;
        return std::nullopt;
    }
    auto settings = FromText(read.contents, error);
    if (!settings) error = "config file " + file.string() + ": " + error;
    return settings;
}

std::optional<Settings> Settings::FromText(std::string_view text, std::string& error) {
    Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    return Settings(std::move(doc));
}

// True also for a key holding null or the wrong kind, although the typed getters then return their
// default.
bool Settings::Has(std::string_view key) const {
    return values_.contains(key);
}

// An absent key is silent and a wrong kind is logged. The pointer refers into values_, so use it
// before the next Set().
const Json* Settings::find(std::string_view key, bool (Json::*isKind)() const noexcept) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    if (!((*it).*isKind)()) {
        engine::Debug::LogWarning("Setting \"", key, "\" has the wrong type (", it->type_name(),
                                  "); using its default");
        return nullptr;
    }
    return &*it;
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
    const Json* v = find(key, &Json::is_string);
    return v ? v->get<std::string>() : std::string(defaultValue);
}

int Settings::GetInt(std::string_view key, int defaultValue) const {
    const Json* v = find(key, &Json::is_number_integer);
    if (!v) return defaultValue;
    // Unsigned is tested first because a value above the int64 range would turn negative if read
    // as signed. With a 32-bit int, 3000000000 exceeds 2147483647 and gives the default.
    const bool fits =
        v->is_number_unsigned()
            ? v->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
            : v->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                  v->get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) {
        engine::Debug::LogWarning("Setting \"", key, "\" is out of range; using its default");
        return defaultValue;
    }
    return static_cast<int>(v->get<std::int64_t>());
}

// Integers count as numbers here, so 3 reads as 3.0, whereas GetInt() refuses 3.0.
double Settings::GetDouble(std::string_view key, double defaultValue) const {
    const Json* v = find(key, &Json::is_number);
    return v ? v->get<double>() : defaultValue;
}

bool Settings::GetBool(std::string_view key, bool defaultValue) const {
    const Json* v = find(key, &Json::is_boolean);
    return v ? v->get<bool>() : defaultValue;
}

std::vector<std::string> Settings::GetStringList(
    std::string_view key, const std::vector<std::string>& defaultValue) const {
    const Json* v = find(key, &Json::is_array);
    if (!v) return defaultValue;
    std::vector<std::string> out;
    // One non-string item discards the whole list, so no partial list is returned. An empty array
    // is a valid answer and does not give the default.
    for (const auto& item : *v) {
        if (!item.is_string()) {
            engine::Debug::LogWarning("Setting \"", key,
                                      "\" must be a list of strings; using its default");
            return defaultValue;
        }
        out.push_back(item.get<std::string>());
    }
    return out;
}

void Settings::Set(std::string_view key, Json value) {
    values_[std::string(key)] = std::move(value);
}

}  // namespace platform
