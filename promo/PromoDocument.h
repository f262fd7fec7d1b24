// PromoDocument — what the promotion documents and the config file set on the controller.
//
// The common document (root "GameData") carries the pacing, page switches, rotations, delays,
// level lists, coin amounts, texts and the more-games entries; the menu-advert document (root
// "games") the menu adverts. The format is written down in docs/promotion-documents.md. Every
// value is optional: what a document leaves out keeps the value it had. Numbers that do not read
// as numbers are ignored (and logged), lists are comma-separated integers.
//
// The config file's "promo.*" keys (ApplySettings) are applied when the controller is created;
// a document that arrives later wins over them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Settings.h"
#include "platform/XmlDocument.h"

class AdManager;

namespace promo {

struct PromoEntry {
    std::string picture;  // address of the picture
    std::string link;     // where a click leads
};

// "1, 0,4" -> {1, 0, 4}; nothing when any item is not an integer.
std::optional<std::vector<int>> ParseIntList(const std::string& text);

void ApplySettings(AdManager& ads, const platform::Settings& settings);
// Applies a "GameData" root; returns the more-games entries it lists (empty without any).
std::vector<PromoEntry> ApplyCommonDocument(AdManager& ads, const platform::XmlElement& root);
// The menu adverts of a "games" root.
std::vector<PromoEntry> MenuAdvertEntries(const platform::XmlElement& root);

}  // namespace promo
