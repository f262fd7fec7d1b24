/*
 * Finds the numbered copies beside a file by scanning its folder, picks the next free number, and
 * moves or writes the file there. Old copies are pruned only after that has worked, so a failed
 * attempt never costs an earlier copy. The folder listing is the only record of the numbers;
 * nothing is cached between calls.
 */
#include "platform/FileBackup.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/FileIO.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// The number of "<name><suffix>.<n>", or nothing for any other name.
std::optional<unsigned long> NumberOf(const std::string& candidate, const std::string& prefix) {
    // The size test demands at least one character after the prefix.
    if (candidate.size() <= prefix.size() || candidate.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    const char* first = candidate.data() + prefix.size();
    const char* last = candidate.data() + candidate.size();
    unsigned long n = 0;
    const auto [end, ec] = std::from_chars(first, last, n);
    // The whole rest must be a number that fits: with prefix "prefs.json.damaged.", ending "3"
    // gives 3, while "3x" is rejected.
    if (ec != std::errc() || end != last) return std::nullopt;
    return n;
}

std::vector<std::pair<unsigned long, fs::path>> Numbered(const fs::path& file,
                                                         std::string_view suffix) {
    std::vector<std::pair<unsigned long, fs::path>> found;
    const std::string prefix = file.filename().string() + std::string(suffix) + ".";
    fs::path folder = file.parent_path();
    // A bare file name has an empty parent, which cannot be iterated; "." means the same folder.
    if (folder.empty()) folder = ".";
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (const auto n = NumberOf(it->path().filename().string(), prefix))
            found.emplace_back(*n, it->path());
    // Pairs sort by number first, so 10 comes after 9, which sorting by name would not give.
    std::sort(found.begin(), found.end());
    return found;
}

fs::path NextName(const fs::path& file, std::string_view suffix) {
    const auto existing = Numbered(file, suffix);
    // Gaps are not filled: with 3 and 7 present the next is 8.
    const unsigned long next = existing.empty() ? 1 : existing.back().first + 1;
    fs::path name = file;
    name += std::string(suffix) + "." + std::to_string(next);
    return name;
}

void RemoveOldest(const fs::path& file, std::string_view suffix) {
    auto existing = Numbered(file, suffix);
    std::error_code ec;
    // With 7 copies, i runs over 0 and 1 and the newest 5 stay. Adding on the left avoids an
    // unsigned underflow when there are fewer than 5.
    for (std::size_t i = 0; i + kKeptAsideCount < existing.size(); ++i)
        fs::remove(existing[i].second, ec);
}

}  // namespace

KeptAside KeepAsideByMove(const fs::path& file, std::string_view suffix) {
    KeptAside out;
    out.path = NextName(file, suffix);
    std::error_code ec;
    fs::rename(file, out.path, ec);
    // On failure path still holds the name that was tried, so callers must check ok first.
    if (ec) {
        out.error = ec.message();
        return out;
    }
    out.ok = true;
    RemoveOldest(file, suffix);
    return out;
}

KeptAside KeepAsideCopy(const fs::path& file, std::string_view suffix, std::string_view contents) {
    KeptAside out;
    out.path = NextName(file, suffix);
    if (!WriteFileAtomically(out.path, contents, out.error)) return out;
    out.ok = true;
    RemoveOldest(file, suffix);
    return out;
}

std::vector<fs::path> KeptAsideFiles(const fs::path& file, std::string_view suffix) {
    std::vector<fs::path> paths;
    for (auto& entry : Numbered(file, suffix)) paths.push_back(std::move(entry.second));
    return paths;
}

}  // namespace platform
