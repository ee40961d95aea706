/*
 * Parses XML text with pugixml and answers queries on the resulting tree. Parse builds the tree
 * and LoadFile feeds it a file's text; both report failure by throwing XmlParseError. The document
 * and the elements taken from it share ownership of that one tree through a type-erased pointer,
 * so an element's raw node pointer stays valid after the XmlDocument is gone. Queries walk the
 * tree anew on each call.
 */
#include "engine/xml/Xml.h"

#include <pugixml.hpp>

#include "engine/platform/FileRead.h"

namespace engine::xml {

namespace {

pugi::xml_node Node(void* p) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(p)); }

// The type test matters most when the name is empty: without it, text and comment nodes would
// match too.
bool Matches(const pugi::xml_node& n, std::string_view name) {
    return n.type() == pugi::node_element && (name.empty() || name == n.name());
}

// Walks depth first, recursing once per nesting level. An empty name is compared literally here,
// not taken as any name. The callback builds the elements because XmlElement's constructor is
// private to this helper.
void Collect(const pugi::xml_node& under, std::string_view name, const std::shared_ptr<const void>& doc,
             std::vector<XmlElement>& out, XmlElement (*make)(const std::shared_ptr<const void>&, pugi::xml_node)) {
    for (pugi::xml_node c = under.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        // Adding an element before its descendants gives document order, and a match is still
        // searched: in <a><b><b/></b></a>, both b elements are found.
        if (name == c.name()) out.push_back(make(doc, c));
        Collect(c, name, doc, out, make);
    }
}

// Line and column of a byte offset.
std::string Where(std::string_view text, std::ptrdiff_t offset) {
    int line = 1, column = 1;
    for (std::ptrdiff_t i = 0; i < offset && i < static_cast<std::ptrdiff_t>(text.size()); ++i) {
        if (text[static_cast<std::size_t>(i)] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::string XmlElement::Name() const { return node_ ? Node(node_).name() : ""; }

std::string XmlElement::Text() const {
    std::string out;
    if (!node_) return out;
    // Only direct children count: <a>x<b>y</b>z</a> gives "xz".
    for (pugi::xml_node c = Node(node_).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    return out;
}

std::optional<std::string> XmlElement::Attribute(std::string_view name) const {
    if (!node_) return std::nullopt;
    for (pugi::xml_attribute a = Node(node_).first_attribute(); a; a = a.next_attribute())
        if (name == a.name()) return std::string(a.value());
    return std::nullopt;
}

XmlElement XmlElement::Child(std::string_view name) const {
    if (!node_) return {};
    for (pugi::xml_node c = Node(node_).first_child(); c; c = c.next_sibling())
        if (Matches(c, name)) return XmlElement(doc_, c.internal_object());
    return {};
}

std::vector<XmlElement> XmlElement::Children(std::string_view name) const {
    std::vector<XmlElement> out;
    if (!node_) return out;
    for (pugi::xml_node c = Node(node_).first_child(); c; c = c.next_sibling())
        if (Matches(c, name)) out.push_back(XmlElement(doc_, c.internal_object()));
    return out;
}

std::vector<XmlElement> XmlElement::Descendants(std::string_view name) const {
    std::vector<XmlElement> out;
    if (!node_) return out;
    Collect(Node(node_), name, doc_, out, [](const std::shared_ptr<const void>& d, pugi::xml_node n) {
        return XmlElement(d, n.internal_object());
    });
    return out;
}

XmlDocument XmlDocument::Parse(std::string_view text, const std::string& source) {
    auto doc = std::make_shared<pugi::xml_document>();
    // load_buffer copies the text, so the caller's buffer need not outlive this call.
    pugi::xml_parse_result parsed = doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        throw XmlParseError(source + ": " + parsed.description() + " at " + Where(text, parsed.offset));
    }
    if (!doc->document_element()) throw XmlParseError(source + ": no root element");
    XmlDocument out;
    out.doc_ = std::move(doc);
    return out;
}

XmlDocument XmlDocument::LoadFile(const std::filesystem::path& file) {
    std::string text, why;
    if (!FileRead::Whole(file, kMaxFileBytes, text, why)) {
        std::error_code ec;
        // A symlink whose target is missing fails exists() but passes is_symlink(), so it is
        // reported as unreadable, not as not found.
        const bool there = std::filesystem::exists(file, ec) || std::filesystem::is_symlink(file, ec);
        throw XmlParseError(file.string() + (there ? ": cannot be read: " + why : std::string(": file not found")));
    }
    return Parse(text, file.string());
}

XmlElement XmlDocument::Root() const {
    if (!doc_) return {};
    // The cast back is valid because Parse alone fills doc_, with a pugi::xml_document.
    auto* doc = static_cast<const pugi::xml_document*>(doc_.get());
    return XmlElement(doc_, doc->document_element().internal_object());
}

std::vector<XmlElement> XmlDocument::Descendants(std::string_view name) const {
    std::vector<XmlElement> out;
    if (!doc_) return out;
    auto* doc = static_cast<const pugi::xml_document*>(doc_.get());
    // Starts at the document node, so the root element itself can match.
    Collect(*doc, name, doc_, out, [](const std::shared_ptr<const void>& d, pugi::xml_node n) {
        return XmlElement(d, n.internal_object());
    });
    return out;
}

}  // namespace engine::xml
