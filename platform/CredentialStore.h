// CredentialStore — where the game keeps the one secret that signs a player in again at the next
// launch: the account service's refresh token (never the password).
//
//   platform::FileCredentialStore store(dataFolder);
//   store.Save(token);  store.Load();  store.Clear();
//
// The desktop implementation is a file "credential" in the data folder, readable and writable by
// the user alone (mode 0600 from the moment it exists, written atomically). Nothing is logged.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class CredentialStore {
  public:
    virtual ~CredentialStore() = default;
    virtual bool Save(const std::string& secret) = 0;
    virtual std::optional<std::string> Load() = 0;
    virtual void Clear() = 0;
};

class FileCredentialStore final : public CredentialStore {
  public:
    explicit FileCredentialStore(std::filesystem::path folder)
        : path_(std::move(folder) / "credential") {}
    bool Save(const std::string& secret) override;
    std::optional<std::string> Load() override;
    void Clear() override;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace platform
