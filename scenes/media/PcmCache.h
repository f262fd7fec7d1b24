// PcmCache — synthesised sound kept on disk between runs, so a later start reads it instead of
// making it again.
//
//     media::PcmCache cache(*media::PcmCache::DefaultFolder());
//     const std::string key = media::PcmCache::KeyFor(bytesThatMadeIt);
//     if (auto pcm = cache.Load(key, 1, 44100, frames)) return *pcm;
//     ... synthesise ..., then cache.Store(key, 1, 44100, samples, error);
//
// One file per sound, named by the key: a SHA-256 of everything that shapes the samples (the
// synthesiser's own version included), so a changed sound never reads an old file. A file holds a
// small header (layout and a SHA-256 of the samples) and the float samples; a file that is short,
// has another layout or does not match its checksum is ignored (and replaced by the next Store),
// never trusted. Writes go to a temporary file of their own and are renamed into place, so two
// processes writing one sound at once leave one whole file. The folder is made (owner-only) on
// first write. Safe to use from any thread: it only reads and writes its own files.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace media {

class PcmCache {
  public:
    explicit PcmCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // $XDG_CACHE_HOME/lanerush when XDG_CACHE_HOME is an absolute path, else
    // $HOME/.cache/lanerush; nothing when neither can be worked out.
    static std::optional<std::filesystem::path> DefaultFolder();
    static std::optional<std::filesystem::path> FolderFor(std::string_view xdgCacheHome,
                                                          std::string_view home);
    // The key for sound made from exactly these bytes: 64 hexadecimal digits.
    static std::string KeyFor(std::string_view description);

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path PathFor(std::string_view key) const;

    // The samples stored under `key`, when the file is whole and holds this layout.
    std::optional<std::vector<float>> Load(std::string_view key, int channels, int sampleRate,
                                           std::size_t frames) const;
    // False with `error` filled when the file could not be written; nothing half-written stays.
    bool Store(std::string_view key, int channels, int sampleRate, std::span<const float> samples,
               std::string& error) const;

  private:
    std::filesystem::path folder_;
};

}  // namespace media
