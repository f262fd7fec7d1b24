/*
 * Turns XML text into a tree of plain values that owns its strings, so the parser's document can
 * be dropped on return. ParseXml() checks the size before parsing, then Copy() walks the parsed
 * nodes recursively and applies the depth and element limits. The lookup methods scan linearly and
 * compare names exactly.
 */
#include "platform/XmlDocument.h"

#include <pugixml.hpp>

namespace platform {

namespace {

// Text of only whitespace has no first match and gives "". For "  ab " first is 2 and last is 3,
// so two characters are kept.
std::string Trimmed(std::string s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// count is shared by reference across the whole recursion, so it limits the document's total, not
// one branch. A failure leaves out partly filled; ParseXml() then discards it.
bool Copy(const pugi::xml_node& node, XmlElement& out, int depth, std::size_t& count,
          std::string& error) {
    if (depth > kMaxXmlDepth || ++count > kMaxXmlElements) {
        error = "document nested too deep or too many elements";
        return false;
    }
    out.name = node.name();
    for (const pugi::xml_attribute& a : node.attributes())
        out.attributes.emplace_back(a.name(), a.value());
    std::string text;
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_element) {
            out.children.emplace_back();
            // The reference to back() stays valid because the recursion appends to the child's own
            // vector, not to this one.
            if (!Copy(child, out.children.back(), depth + 1, count, error)) return false;
        } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            // Pieces around child elements are joined before trimming: "x", a child, then "y"
            // gives "xy", without the child's own text.
            text += child.value();
        }
    }
    out.text = Trimmed(std::move(text));
    return true;
}

}  // namespace

// An attribute that is present but empty returns "", not the fallback. With duplicate names the
// first wins.
std::string XmlElement::Attr(std::string_view key, std::string_view fallback) const {
    for (const auto& [k, v] : attributes)
        if (k == key) return v;
    return std::string(fallback);
}

bool XmlElement::HasAttr(std::string_view key) const {
    for (const auto& [k, v] : attributes)
        if (k == key) return true;
    return false;
}

// The pointer refers into children, so it lasts only while this element lives and that vector is
// unchanged.
const XmlElement* XmlElement::Child(std::string_view childName) const {
    for (const XmlElement& c : children)
        if (c.name == childName) return &c;
    return nullptr;
}

std::vector<const XmlElement*> XmlElement::Children(std::string_view childName) const {
    std::vector<const XmlElement*> found;
    for (const XmlElement& c : children)
        if (c.name == childName) found.push_back(&c);
    return found;
}

std::optional<XmlElement> ParseXml(std::string_view text, std::string& error) {
    if (text.size() > kMaxXmlBytes) {
        error = "document larger than " + std::to_string(kMaxXmlBytes) + " bytes";
        return std::nullopt;
    }
    pugi::xml_document doc;
    // No DOCTYPE processing: pugixml never resolves external entities.
    const pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        error = std::string(result.description()) + " at offset " + std::to_string(result.offset);
        return std::nullopt;
    }
    const pugi::xml_node root = doc.document_element();
    if (!root) {
        error = "no root element";
        return std::nullopt;
    }
    XmlElement out;
    std::size_t count = 0;
    if (!Copy(root, out, 0, count, error)) return std::nullopt;
    return out;
}

}  // namespace platform
