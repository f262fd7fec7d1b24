/*
 * Changes one key of a JSON settings file through an ordered document, which keeps the other keys
 * in place.
 */
#include "platform/SettingsFile.h"

#include <system_error>

#include "platform/FileIO.h"
#include "platform/Settings.h"

namespace platform {

bool StoreSettingInFile(const std::filesystem::path& file, std::string_view key,
                        const nlohmann::json& value, std::string& error) {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    const FileRead read = ReadFileBounded(file, Settings::kMaxFileBytes);
    if (read.ok()) {
        // A parse failure yields a discarded value, which is not an object, so the next test
        // covers both bad JSON and other kinds.
        doc = nlohmann::ordered_json::parse(read.contents, nullptr, false);
        if (!doc.is_object()) {
            error =
                file.string() + " is not a settings file (one JSON object); it is left as it is";
            return false;
        }
    } else if (read.status != ReadStatus::Missing) {
        error = read.error;
        return false;
    }
    doc[std::string(key)] = value;
    // ec keeps a failed folder creation from throwing; the outcome reported is that of the write.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    return WriteFileAtomically(file, doc.dump(2) + "\n", error);
}

}  // namespace platform
