// XmlDocument — reading a small XML document (a downloaded promotion document) into plain values.
//
// ParseXml parses text with pugixml and copies it into an XmlElement tree that the game can keep
// and read without the parser: element names, attributes, the element's own text and children.
// Input is untrusted: above kMaxXmlBytes, kMaxXmlDepth levels or kMaxXmlElements elements the
// document is refused, and a parse error is reported with its reason and offset, never thrown.
//
//   std::string error;
//   if (auto root = platform::ParseXml(text, error)) { if (root->name == "GameData") ... }
//   root->Attr("adDelay", "90");   root->Child("Coins");   root->Children("Game");
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

inline constexpr std::size_t kMaxXmlBytes = 1u << 20;
inline constexpr int kMaxXmlDepth = 32;
inline constexpr std::size_t kMaxXmlElements = 20000;

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;  // the element's own character data, trimmed
    std::vector<XmlElement> children;

    // The attribute's value, or `fallback` when the element has none of that name.
    std::string Attr(std::string_view key, std::string_view fallback = {}) const;
    bool HasAttr(std::string_view key) const;
    // The first child of that name, or null.
    const XmlElement* Child(std::string_view childName) const;
    std::vector<const XmlElement*> Children(std::string_view childName) const;
};

// The document's root element, or nothing with `error` filled.
std::optional<XmlElement> ParseXml(std::string_view text, std::string& error);

}  // namespace platform
