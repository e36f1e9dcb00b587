#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace nexari {

// A handle to one element of a QVXmlDocument (or none); valid while the document lives
// and the element is not removed.
class QVXmlNode {
public:
    QVXmlNode() = default;
    explicit operator bool() const { return _node != nullptr; }
    friend bool operator==(const QVXmlNode& a, const QVXmlNode& b) { return a._node == b._node; }

    // Qualified name ("uses-permission", "android:name" for attributes).
    std::string name() const;
    // Value of the attribute with this qualified name; "" when absent.
    std::string Attribute(std::string_view qualifiedName) const;
    bool HasAttribute(std::string_view qualifiedName) const;
    int attributeCount() const;
    // Direct child elements, in document order.
    std::vector<QVXmlNode> ChildElements() const;
    QVXmlNode Parent() const;
    // The library's node, for the XML adapter's own code.
    pugi::xml_node_struct* internal() const { return _node; }

private:
    friend class QVXmlDocument;
    friend class QVXmlHandler;
    explicit QVXmlNode(pugi::xml_node_struct* node) : _node(node) {}
    pugi::xml_node_struct* _node = nullptr;
};

// An XML document in memory.
class QVXmlDocument {
public:
    QVXmlDocument();
    ~QVXmlDocument();
    QVXmlDocument(QVXmlDocument&&) noexcept;
    QVXmlDocument& operator=(QVXmlDocument&&) noexcept;

    // False with `error` set when the file cannot be read or does not parse.
    bool LoadFile(const std::filesystem::path& file, std::string& error);
    bool LoadString(std::string_view text, std::string& error);
    // Writes a temporary file beside `file` and renames it over `file`, so a failed save
    // leaves the original whole. False with `error` set on failure.
    bool SaveFile(const std::filesystem::path& file, std::string& error) const;
    std::string ToString() const;
    // The document's root element (none for an empty document).
    QVXmlNode Root() const;

private:
    friend class QVXmlHandler;
    std::unique_ptr<pugi::xml_document> _doc;
};

// Edits XML files of the project (such as the Android manifest) by element and
// attribute, for build steps. Elements are identified by their name and a list of
// attributes matched on local name and value among the direct children of their root.
class QVXmlHandler {
public:
    static constexpr const char* kAndroidNamespace = "http://schemas.android.com/apk/res/android";
    static constexpr const char* kToolsNamespace = "http://schemas.android.com/tools";

    enum class QVAttributeType : int32_t { None = 0, Android = 1, Xmlns = 2, Tools = 3 };

    struct QVXmlAttribute {
        std::string name;
        QVAttributeType qvAttributeType = QVAttributeType::None;
        // Carried for callers; not used when the attribute is written.
        std::string qvAttributeTypeName;
        std::string value;

        QVXmlAttribute(std::string _name, QVAttributeType _qvAttributeType, std::string _value)
            : name(std::move(_name)), qvAttributeType(_qvAttributeType), value(std::move(_value)) {}
        QVXmlAttribute(std::string _name, std::string _qvAttributeTypeName, std::string _value)
            : name(std::move(_name)),
              qvAttributeTypeName(std::move(_qvAttributeTypeName)),
              value(std::move(_value)) {}
    };

    struct QVXmlElement {
        // "" for the document's root element, otherwise an absolute XPath ("/manifest/application").
        std::string rootPath;
        std::string elementName;
        std::vector<QVXmlAttribute> attributes;

        QVXmlElement(std::string _rootPath, std::string _elementName, std::vector<QVXmlAttribute> _attributes)
            : rootPath(std::move(_rootPath)),
              elementName(std::move(_elementName)),
              attributes(std::move(_attributes)) {}
    };

    using Updates = std::function<void(QVXmlDocument& document, QVXmlNode documentRoot)>;

    // The folder that UpdateDocument's paths are relative to (default: the working directory).
    static void SetDataPath(std::filesystem::path folder);
    static const std::filesystem::path& DataPath();

    // Loads `filePath` (relative to the data path; paths that leave it are refused), applies
    // `updates` and saves it back. False, with an error line, when it cannot be loaded or saved.
    static bool UpdateDocument(const std::string& filePath, const Updates& updates);
    // UpdateDocument for build steps that check their work: the file is saved only when
    // `updates` returns true, and left untouched otherwise (the call then returns false).
    using CheckedUpdates = std::function<bool(QVXmlDocument& document, QVXmlNode documentRoot)>;
    static bool UpdateDocumentIf(const std::string& filePath, const CheckedUpdates& updates);
    // Adds the element unless one already matches: before the first / after the last
    // direct child of the same name, or as the root's last child when there is none.
    static void CreateElement(QVXmlDocument& xmlDocument, QVXmlNode documentRoot,
                              const QVXmlElement& qvXmlElement, bool insertBefore);
    // Writes `newAttributes` on the matching element; with `createIfNotFound`, creates it
    // (identified by `newAttributes`) when none matches.
    static void UpdateElement(QVXmlDocument& xmlDocument, QVXmlNode documentRoot,
                              const QVXmlElement& qvXmlElement,
                              const std::vector<QVXmlAttribute>& newAttributes, bool createIfNotFound,
                              bool insertBefore);
    // Removes the matching element, if any.
    static void DeleteNode(QVXmlNode documentRoot, const QVXmlElement& qvXmlElement);
    // The first direct child of the element root named elementName that carries every
    // listed attribute (by local name and value); none otherwise, and none with an error
    // line for an empty attribute list.
    static QVXmlNode GetExistingNode(QVXmlNode documentRoot, const QVXmlElement& qvXmlElement);
    // The node the element lives under: the document root for "", the first node the
    // absolute XPath selects otherwise; none, with an error line, for anything else.
    static QVXmlNode GetElementRoot(QVXmlNode documentRoot, const QVXmlElement& qvXmlElement);
    static void SetAttributes(QVXmlNode element, const std::vector<QVXmlAttribute>& attributes);
    static void SetAttribute(QVXmlNode element, const QVXmlAttribute& attribute);
};

}  // namespace nexari
