/*
 * Turns promotion XML and config settings into field values on the controller. The small readers
 * at the top each take one attribute and write their target only when the attribute exists and
 * passes its checks, so a partial document changes just what it names. ApplyCommonDocument and
 * ApplySettings are tables of such reads over many of the same fields, so whichever runs later
 * wins. Picture and link entries are returned to the caller and not stored here.
 */
#include "promo/PromoDocument.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/core/Log.h"
#include "promo/AdManager.h"

namespace promo {

namespace {

using platform::XmlElement;

// Reads a whole decimal integer, ignoring spaces (not tabs) at both ends: " 12 " gives 12. Blank
// text, trailing characters as in "12a", a leading plus sign and a value too large for int all
// give nothing.
std::optional<int> ParseInt(const std::string& text) {
    std::size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) return std::nullopt;
    std::size_t e = text.find_last_not_of(' ') + 1;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data() + b, text.data() + e, value);
    // from_chars stops quietly at the first character it can't use, so the end pointer must be
    // checked as well as the error code.
    if (ec != std::errc() || end != text.data() + e) return std::nullopt;
    return value;
}

// Reads a time in seconds, from 0 up to but not including 1e6. Spaces are not trimmed here, so "
// 2.5" is refused while "2.5" is read.
std::optional<float> ParseFloat(const std::string& text) {
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The range test is written as a negated "in range" because from_chars accepts "nan", and
    // every comparison with NaN is false; the negation refuses it.
    if (ec != std::errc() || end != text.data() + text.size() || !(value >= 0 && value < 1e6f))
        return std::nullopt;
    return value;
}

// A missing element or attribute is normal and passes silently; only text that is present but
// unreadable is logged. The target keeps its value in both cases.
void Int(const XmlElement* e, const char* key, int& target) {
    if (!e || !e->HasAttr(key)) return;
    if (auto v = ParseInt(e->Attr(key)))
        target = *v;
    else
        engine::Debug::LogWarning("promotion document: ", key, " is not a number");
}

void Float(const XmlElement* e, const char* key, float& target) {
    if (!e || !e->HasAttr(key)) return;
    if (auto v = ParseFloat(e->Attr(key)))
        target = *v;
    else
        engine::Debug::LogWarning("promotion document: ", key, " is not a time in seconds");
}

// Replaces the whole list, never merges. An attribute that is present but blank parses as an empty
// list, so it clears the target without a warning.
void List(const XmlElement* e, const char* key, std::vector<int>& target) {
    if (!e || !e->HasAttr(key)) return;
    if (auto v = ParseIntList(e->Attr(key)))
        target = *v;
    else
        engine::Debug::LogWarning("promotion document: ", key, " is not a list of numbers");
}

// N comes from the target array, so the document must give exactly one number per page. The count
// is checked before copying, and a list that is too short or too long changes nothing.
template <std::size_t N>
void Switches(const XmlElement* e, const char* key, std::array<int, N>& target) {
    if (!e || !e->HasAttr(key)) return;
    auto v = ParseIntList(e->Attr(key));
    if (!v || v->size() != N) {
        engine::Debug::LogWarning("promotion document: ", key, " needs ", N, " numbers");
        return;
    }
    std::copy(v->begin(), v->end(), target.begin());
}

// An attribute that is present but empty overwrites the text; only a missing one keeps it.
void Text(const XmlElement* e, const char* key, std::string& target) {
    if (e && e->HasAttr(key)) target = e->Attr(key);
}

// Collects the direct children with this name in the order Children gives them. A null parent
// gives an empty list, which lets callers pass an optional section unchecked.
std::vector<PromoEntry> Entries(const XmlElement* parent, const char* name) {
    std::vector<PromoEntry> entries;
    if (!parent) return entries;
    for (const XmlElement* g : parent->Children(name))
        entries.push_back({g->Attr("picture"), g->Attr("link")});
    return entries;
}

}  // namespace

// All or nothing: one bad item discards the whole list. For "1, 0,4" the commas at 1 and 4 cut out
// "1", " 0" and "4", and ParseInt drops the space, giving {1, 0, 4}.
std::optional<std::vector<int>> ParseIntList(const std::string& text) {
    std::vector<int> out;
    std::size_t start = 0;
    // Blank text is a valid empty list, which differs from the "nothing" of a malformed one.
    // Without this line the first item would be blank and fail.
    if (text.find_first_not_of(' ') == std::string::npos) return out;
    // The bound includes size() so that a trailing comma is noticed: in "1," the second item
    // starts at 2, the text's length, is empty, and makes the list malformed.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string item =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        auto v = ParseInt(item);
        if (!v) return std::nullopt;
        out.push_back(*v);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

// Each section is looked up once and handed to the readers, which accept a null section. Fields
// are written straight to the controller as they are read, so a bad value in one section doesn't
// hold back the others.
std::vector<PromoEntry> ApplyCommonDocument(AdManager& ads, const XmlElement& root) {
    const XmlElement* pacing = root.Child("Pacing");
    Int(pacing, "adsStartFromSession", ads.AdsStartFromSession);
    Int(pacing, "dailyRewardStartFromSession", ads.DailyRewardStartFromSessionCount);
    Int(pacing, "adDelay", ads.AdDelay);
    Int(pacing, "adStartDelay", ads.AdStartdelay);
    Int(pacing, "menuAdOnlyOnce", ads.IsMenuAdOnlyOnce);
    Float(pacing, "popUpDelay", ads.PopUpDelayTime);
    Float(pacing, "menuAdDelay", ads.menuAdDelay);
    const XmlElement* pages = root.Child("Pages");
    Switches(pages, "interstitial", ads.AdInPages);
    Switches(pages, "menuAdvert", ads.MenuAdInPages);
    const XmlElement* rotation = root.Child("Rotation");
    List(rotation, "interstitial", ads.RotationAdsList);
    List(rotation, "video", ads.RotationVideoAdsList);
    const XmlElement* delays = root.Child("Delays");
    Float(delays, "levelSelection", ads.LsAdDelay);
    Float(delays, "upgrade", ads.UpgradeAdDelay);
    Float(delays, "levelComplete", ads.LcAdDelay);
    Float(delays, "levelFail", ads.LfAdDelay);
    Float(delays, "preFail", ads.PreLfAdDelay);
    const XmlElement* levels = root.Child("Levels");
    List(levels, "rating", ads.RatingPopInLevels);
    List(levels, "sharing", ads.SharingPopInLevels);
    List(levels, "upgradeUnlock", ads.Watchvideoupgradelevelcomplete);
    const XmlElement* coins = root.Child("Coins");
    Int(coins, "rate", ads.RateCoins);
    Int(coins, "share", ads.ShareCoins);
    Int(coins, "welcomeGift", ads.WelcomeGiftReward);
    Int(coins, "watchAgain", ads.RewardToWatchAnotherVideo);
    const XmlElement* texts = root.Child("Texts");
    Text(texts, "rate", ads.RateDesc);
    Text(texts, "share", ads.ShareDesc);
    const XmlElement* more = root.Child("MoreGames");
    Int(more, "on", ads.IsMoreGamesOn);
    // The more-games entries go back to the caller even when the "on" value just read is 0.
    return Entries(more, "Game");
}

// Here the entries sit directly under the root and are named "game" in lower case, unlike the
// "Game" children of the MoreGames section.
std::vector<PromoEntry> MenuAdvertEntries(const XmlElement& root) {
    return Entries(&root, "game");
}

// Each scalar reader passes the field's present value as the default, so a key that is absent
// writes the same value back.
void ApplySettings(AdManager& ads, const platform::Settings& s) {
    auto str = [&s](const char* key, std::string& target) { target = s.GetString(key, target); };
    auto num = [&s](const char* key, int& target) { target = s.GetInt(key, target); };
    auto sec = [&s](const char* key, float& target) {
        target = static_cast<float>(s.GetDouble(key, target));
    };
    // A malformed list is ignored without a log line, unlike in the documents.
    auto list = [&s](const char* key, std::vector<int>& target) {
        // Needed because the default "" would parse as an empty list and wipe the field for a key
        // that isn't set.
        if (!s.Has(key)) return;
        if (auto v = ParseIntList(s.GetString(key, ""))) target = *v;
    };
    // Slashes are trimmed and put back so that exactly one joins the parts and a non-empty folder
    // ends in one: host "h/" with folder "/a/b" becomes "h/a/b/".
    std::string host = s.GetString("promo.host", ""), folder = s.GetString("promo.folder", "");
    while (!host.empty() && host.back() == '/') host.pop_back();
    while (!folder.empty() && folder.front() == '/') folder.erase(0, 1);
    if (!folder.empty() && folder.back() != '/') folder += '/';
    // Without a host the address stays empty, even when a folder is set, so no relative address is
    // formed.
    ads.promotionFolder = host.empty() ? std::string() : host + "/" + folder;
    str("promo.pingEndpoint", ads.PhpEventUrl);
    str("promo.gameName", ads.GameName);
    str("promo.shareUrl", ads.ShareUrl);
    str("promo.privacyUrl", ads.Privacypolicyurl);
    str("promo.termsUrl", ads.Termofserviceurl);
    str("promo.storePage", ads.StorePageUrl);
    str("promo.developerPage", ads.DeveloperPageUrl);
    str("promo.youtube", ads.YoutubeUrl);
    str("promo.twitter", ads.TwitterUrl);
    str("promo.facebook", ads.FacebookUrl);
    str("promo.instagram", ads.InstagramUrl);
    num("promo.rateCoins", ads.RateCoins);
    num("promo.shareCoins", ads.ShareCoins);
    num("promo.welcomeGiftCoins", ads.WelcomeGiftReward);
    num("promo.watchAgainCoins", ads.RewardToWatchAnotherVideo);
    num("promo.adsStartFromSession", ads.AdsStartFromSession);
    num("promo.dailyRewardStartFromSession", ads.DailyRewardStartFromSessionCount);
    num("promo.adDelay", ads.AdDelay);
    num("promo.adStartDelay", ads.AdStartdelay);
    num("promo.menuAdOnlyOnce", ads.IsMenuAdOnlyOnce);
    sec("promo.popUpDelay", ads.PopUpDelayTime);
    sec("promo.menuAdDelay", ads.menuAdDelay);
    list("promo.rotation", ads.RotationAdsList);
    list("promo.videoRotation", ads.RotationVideoAdsList);
    list("promo.ratingLevels", ads.RatingPopInLevels);
    list("promo.sharingLevels", ads.SharingPopInLevels);
    list("promo.upgradeUnlockLevels", ads.Watchvideoupgradelevelcomplete);
}

}  // namespace promo
