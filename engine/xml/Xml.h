#pragma once
// Reading XML documents (pugixml behind the engine).
//
//   auto doc = xml::XmlDocument::Parse(text, "SoundbanksInfo.xml");   // throws XmlParseError
//   for (xml::XmlElement bank : doc.Descendants("SoundBank")) {
//       std::string name = bank.Child("ShortName").Text();
//       std::optional<std::string> id = bank.Child("Events").Child("Event").Attribute("Id");
//   }
//
// Elements are light handles that keep their document alive. A missing child is an empty
// element (false as a bool); asking an empty element gives empty answers.
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::xml {

// "<source>: <reason> at line L, column C".
class XmlParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class XmlElement {
public:
    XmlElement() = default;
    explicit operator bool() const { return node_ != nullptr; }

    std::string Name() const;
    // The element's text: its character data and CDATA children, joined.
    std::string Text() const;
    std::optional<std::string> Attribute(std::string_view name) const;
    // The first child element of that name (any name when empty).
    XmlElement Child(std::string_view name = {}) const;
    // The child elements of that name (all when empty), in document order.
    std::vector<XmlElement> Children(std::string_view name = {}) const;
    // Every element of that name below this one, in document order.
    std::vector<XmlElement> Descendants(std::string_view name) const;

private:
    friend class XmlDocument;
    XmlElement(std::shared_ptr<const void> doc, void* node) : doc_(std::move(doc)), node_(node) {}
    std::shared_ptr<const void> doc_;
    void* node_ = nullptr;
};

class XmlDocument {
public:
    static XmlDocument Parse(std::string_view text, const std::string& source = "XML text");
    // The error names the file, also when it cannot be read.
    // Only a regular file of at most kMaxFileBytes is read.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;
    static XmlDocument LoadFile(const std::filesystem::path& file);

    // The document element.
    XmlElement Root() const;
    // Every element of that name in the document, in document order.
    std::vector<XmlElement> Descendants(std::string_view name) const;

private:
    std::shared_ptr<const void> doc_;
};

}  // namespace engine::xml
