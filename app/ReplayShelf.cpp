/*
 * Keeps the shelf's whole state in file names, with no index beside them. entries() lists the
 * folder and sorts what it can parse; Put() numbers the new file from the last entry, writes it
 * and only then calls prune(). That lists the folder again, so the new replay counts among the
 * latest.
 */
#include "app/ReplayShelf.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <system_error>

#include "platform/FileIO.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "run-";
constexpr std::string_view kSuffix = "m.replay";

template <class Number>
bool ReadNumber(std::string_view text, Number& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "12x".
    return ec == std::errc() && end == text.data() + text.size();
}

// "run-12-340m.replay" -> 12, 340; false for any other name.
bool ParseName(const std::string& name, ReplayShelf::Entry& e) {
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return false;
    // No tail of "run-" starts "m.replay", so the two cannot overlap: the name has at least 4 + 8
    // characters and the length cannot wrap.
    const std::string_view middle = std::string_view(name).substr(
        kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    const auto dash = middle.find('-');
    // "run-3--5m.replay" splits at the first dash and reads -5, which the last test refuses.
    return dash != std::string_view::npos && ReadNumber(middle.substr(0, dash), e.number) &&
           ReadNumber(middle.substr(dash + 1), e.distance) && e.distance >= 0;
}

}  // namespace

std::vector<ReplayShelf::Entry> ReplayShelf::entries() const {
    std::vector<Entry> out;
    std::error_code ec;
    // A folder that cannot be opened gives an empty loop, hence an empty shelf.
    for (const auto& item : fs::directory_iterator(folder_, ec)) {
        Entry e;
        if (item.is_regular_file(ec) && ParseName(item.path().filename().string(), e)) {
            e.file = item.path();
            out.push_back(e);
        }
    }
    // Directory order is unspecified; Put() and prune() both rely on this one.
    std::sort(out.begin(), out.end(),
              [](const Entry& a, const Entry& b) { return a.number < b.number; });
    return out;
}

std::optional<fs::path> ReplayShelf::Put(const std::string& contents, int distance,
                                         std::string& error) const {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        error = "cannot make the folder " + folder_.string() + ": " + ec.message();
        return std::nullopt;
    }
    const std::vector<Entry> shelf = entries();
    // Gaps are not refilled: with 3 and 7 on the shelf the next is 8.
    const std::uint64_t number = shelf.empty() ? 1 : shelf.back().number + 1;
    const fs::path file = folder_ / (std::string(kPrefix) + std::to_string(number) + '-' +
                                     std::to_string(std::max(distance, 0)) + std::string(kSuffix));
    if (!platform::WriteFileAtomically(file, contents, error)) return std::nullopt;
    prune();
    return file;
}

void ReplayShelf::prune() const {
    const std::vector<Entry> shelf = entries();
    if (shelf.size() <= kKeepLatest) return;
    std::set<std::uint64_t> keep;
    // With 8 entries this keeps indexes 3 to 7; the return above stops the subtraction from
    // wrapping.
    for (std::size_t i = shelf.size() - kKeepLatest; i < shelf.size(); ++i)
        keep.insert(shelf[i].number);
    // The first of the longest runs: max_element keeps the earliest of equals.
    keep.insert(std::max_element(shelf.begin(), shelf.end(), [](const Entry& a, const Entry& b) {
                    return a.distance < b.distance;
                })->number);
    std::error_code ec;
    for (const Entry& e : shelf)
        if (!keep.count(e.number)) fs::remove(e.file, ec);
}

}  // namespace app
