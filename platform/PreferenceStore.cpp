/*
 * Keeps the preferences in a sorted map and moves them between memory and one JSON file. The
 * constructor runs load, which fills the map through loadEntries, moves a damaged file away
 * through setAside, or records in unreadable_ why the file could not be read. Setters change the
 * map and raise dirty_; Save turns the map into text and lowers dirty_ only after the write has
 * succeeded. A non-empty unreadable_ blocks writing for the object's whole life.
 */
#include "platform/PreferenceStore.h"
#include "platform/JsonInt.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "platform/FileBackup.h"
#include "platform/FileIO.h"

namespace platform {

namespace {

using Json = nlohmann::json;

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

PreferenceStore::~PreferenceStore() {
    // Save's result is dropped here: a failure is at most logged, and the unsaved changes go with
    // the object.
    if (dirty_) Save();
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    // dirty_ is raised even when the value equals the old one, so an equal write still leads to a
    // flush.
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
    // An absent key leaves dirty_ alone, so deleting it causes no write.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

bool PreferenceStore::Save() {
    // With nothing changed this is a success even when the file was unreadable at start.
    if (!dirty_) return true;
    if (!unreadable_.empty())
        return fail(unreadable_ + " at start; it is left as it is and not written over");
    std::string error;
    if (!WriteFileAtomically(file_, serialise(), error)) return fail(error);
    // lastError_ is non-empty only after a failed attempt, so ordinary saves log nothing and a
    // recovery is logged once.
    if (!lastError_.empty()) engine::Debug::Log("Preferences saved again to ", file_.string());
    lastError_.clear();
    dirty_ = false;
    return true;
}

// A flush is retried every second while the disk is full or read-only: the reason is logged when
// it first appears or changes, not at every retry.
bool PreferenceStore::fail(std::string error) {
    // Three failures in a row with the same text log one line; a save that works clears
    // lastError_, so the same text is then logged afresh.
    if (error != lastError_) engine::Debug::LogError("Preferences not saved: ", error);
    lastError_ = std::move(error);
    return false;
}

std::string PreferenceStore::serialise() const {
    // Starting as an object makes an empty store come out as {}; a default Json would be written
    // as null, which loadEntries refuses.
    Json out = Json::object();
    for (const auto& entry : values_)
        std::visit([&](const auto& v) { out[entry.first] = v; }, entry.second);
    // Invalid UTF-8 in a string (the store takes any bytes) is written as U+FFFD rather than
    // making the whole save fail.
    return out.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

void PreferenceStore::load() {
    FileRead read = ReadFileBounded(file_, kMaxFileBytes);
    switch (read.status) {
        case ReadStatus::Ok:
            return loadEntries(read.contents);
        case ReadStatus::Missing:
            return;
        case ReadStatus::TooLarge:
            return setAside("it is larger than a preference file can be");
        case ReadStatus::NoAccess:
        case ReadStatus::NotAFile:
        case ReadStatus::Failed:
            // Save and canSave test only whether this text is empty, so it must hold some reason.
            unreadable_ = read.error;
            engine::Debug::LogError("Preference file ", file_.string(), " cannot be read (",
                                    read.error,
                                    "): it is left as it is, and this run's preferences are not "
                                    "saved over it");
            return;
    }
}

void PreferenceStore::loadEntries(const std::string& text) {
    // With exceptions off, bad syntax gives a discarded value instead of a throw, and that has to
    // be tested before the value is used.
    const Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return setAside("it is not valid JSON");
    if (!doc.is_object()) return setAside("it is not a JSON object");
    int dropped = 0;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            values_.emplace(key, Value(value.get<std::string>()));
        } else if (IsInt32(value)) {
            // IsInt32 has to pass first: the cast would cut a larger number down without notice.
            values_.emplace(key, Value(static_cast<std::int32_t>(value.get<std::int64_t>())));
        } else {
            ++dropped;
            engine::Debug::LogError("Preference \"", key, "\" in ", file_.string(),
                                    " is damaged (its value ", value.dump(),
                                    " is neither a 32-bit "
                                    "integer nor a string): dropped, the other entries are kept");
        }
    }
    // A file with no damaged entry leaves dirty_ false, so merely loading it does not cause a
    // rewrite.
    if (dropped == 0) return;
    // The cleaned store goes to disk at the next flush; the file as it was is kept for inspection.
    dirty_ = true;
    const KeptAside kept = KeepAsideCopy(file_, kDamagedSuffix, text);
    if (kept.ok)
        engine::Debug::LogError("Preference file ", file_.string(), " had ", dropped,
                                " damaged entries; the file as it was is kept as ",
                                kept.path.string());
    else
        engine::Debug::LogError("Preference file ", file_.string(), " had ", dropped,
                                " damaged entries and could not be copied aside (", kept.error,
                                ")");
}

void PreferenceStore::setAside(std::string_view reason) {
    // dirty_ stays false, so no new file is written until a preference changes.
    values_.clear();
    const KeptAside kept = KeepAsideByMove(file_, kDamagedSuffix);
    if (!kept.ok)
        engine::Debug::LogError("Preference file ", file_.string(), " is damaged (", reason,
                                ") and could not be moved aside (", kept.error,
                                "); starting with an empty store");
    else
        engine::Debug::LogError("Preference file ", file_.string(), " is damaged (", reason,
                                "); kept as ", kept.path.string(),
                                ", starting with an empty store");
}

}  // namespace platform
