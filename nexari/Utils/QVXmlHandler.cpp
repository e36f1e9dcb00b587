#include "nexari/Utils/QVXmlHandler.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include <pugixml.hpp>

#include "engine/core/Log.h"

namespace nexari {
namespace {
constexpr const char* kCategory = "xml";

pugi::xml_node Node(QVXmlNode node);

// Every node kind is read, so a save writes back the comments, processing instructions,
// document type and declaration the file had.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments |
                                   pugi::parse_pi | pugi::parse_doctype;

std::string_view LocalName(std::string_view qualified) {
    const size_t colon = qualified.find(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

// The prefix bound to `uri` at `element` (its own and its ancestors' declarations); empty when none.
std::string PrefixFor(pugi::xml_node element, const char* uri) {
    for (pugi::xml_node n = element; n && n.type() == pugi::node_element; n = n.parent()) {
        for (pugi::xml_attribute a : n.attributes()) {
            std::string_view name = a.name();
            if (name.rfind("xmlns:", 0) == 0 && std::string_view(a.value()) == uri)
                return std::string(name.substr(6));
        }
    }
    return {};
}

// A prefix for `uri` usable at `element`: the one in scope, else `preferred` (or a numbered
// variant when taken) declared on the document's root element.
std::string EnsurePrefix(pugi::xml_node element, const char* uri, const std::string& preferred) {
    std::string prefix = PrefixFor(element, uri);
    if (!prefix.empty()) return prefix;
    pugi::xml_node root = element;
    while (root.parent() && root.parent().type() == pugi::node_element) root = root.parent();
    prefix = preferred;
    for (int i = 1; root.attribute(("xmlns:" + prefix).c_str()); ++i) prefix = preferred + std::to_string(i);
    root.append_attribute(("xmlns:" + prefix).c_str()).set_value(uri);
    return prefix;
}

void Set(pugi::xml_node element, const std::string& qualifiedName, const std::string& value) {
    pugi::xml_attribute a = element.attribute(qualifiedName.c_str());
    if (!a) a = element.append_attribute(qualifiedName.c_str());
    a.set_value(value.c_str());
}

bool Matches(pugi::xml_node candidate, const std::vector<QVXmlHandler::QVXmlAttribute>& attributes) {
    for (const auto& wanted : attributes) {
        bool found = false;
        for (pugi::xml_attribute a : candidate.attributes()) {
            if (LocalName(a.name()) == wanted.name && wanted.value == a.value()) {
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    return true;
}

bool Identifiable(const QVXmlHandler::QVXmlElement& element) {
    if (!element.attributes.empty()) return true;
    engine::Log::Error("[QVXmlHandler] element '" + element.elementName +
                           "' has no identifying attribute: an empty attribute list matches nothing",
                       kCategory);
    return false;
}

// Refuses absolute paths and any path that leaves `base`.
bool ResolveInside(const std::filesystem::path& base, const std::string& relative, std::filesystem::path& out,
                   std::string& error) {
    const std::filesystem::path rel(relative);
    if (relative.empty() || rel.is_absolute() || rel.has_root_name()) {
        error = "path must be relative to the data path";
        return false;
    }
    for (const auto& part : rel)
        if (part == "..") {
            error = "path must not leave the data path";
            return false;
        }
    std::error_code ec;
    const auto canonicalBase = std::filesystem::weakly_canonical(base, ec);
    const auto full = std::filesystem::weakly_canonical(base / rel, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    auto [baseEnd, fullIt] =
        std::mismatch(canonicalBase.begin(), canonicalBase.end(), full.begin(), full.end());
    if (baseEnd != canonicalBase.end()) {  // a link led outside
        error = "path must not leave the data path";
        return false;
    }
    out = full;
    return true;
}

std::filesystem::path& DataPathStorage() {
    static std::filesystem::path path = ".";
    return path;
}

pugi::xml_node Node(QVXmlNode node) {
    return pugi::xml_node(node.internal());
}
}  // namespace

// ---------------------------------------------------------------- QVXmlNode

std::string QVXmlNode::name() const {
    return pugi::xml_node(_node).name();
}
std::string QVXmlNode::Attribute(std::string_view qualifiedName) const {
    return pugi::xml_node(_node).attribute(std::string(qualifiedName).c_str()).value();
}
bool QVXmlNode::HasAttribute(std::string_view qualifiedName) const {
    return static_cast<bool>(pugi::xml_node(_node).attribute(std::string(qualifiedName).c_str()));
}
int QVXmlNode::attributeCount() const {
    int n = 0;
    for ([[maybe_unused]] pugi::xml_attribute a : pugi::xml_node(_node).attributes()) ++n;
    return n;
}
std::vector<QVXmlNode> QVXmlNode::ChildElements() const {
    std::vector<QVXmlNode> out;
    for (pugi::xml_node c : pugi::xml_node(_node).children())
        if (c.type() == pugi::node_element) out.push_back(QVXmlNode(c.internal_object()));
    return out;
}
QVXmlNode QVXmlNode::Parent() const {
    pugi::xml_node p = pugi::xml_node(_node).parent();
    return p && p.type() == pugi::node_element ? QVXmlNode(p.internal_object()) : QVXmlNode();
}

// ---------------------------------------------------------------- QVXmlDocument

QVXmlDocument::QVXmlDocument() : _doc(std::make_unique<pugi::xml_document>()) {}
QVXmlDocument::~QVXmlDocument() = default;
QVXmlDocument::QVXmlDocument(QVXmlDocument&&) noexcept = default;
QVXmlDocument& QVXmlDocument::operator=(QVXmlDocument&&) noexcept = default;

bool QVXmlDocument::LoadFile(const std::filesystem::path& file, std::string& error) {
    const pugi::xml_parse_result result = _doc->load_file(file.c_str(), kParseOptions);
    if (!result) {
        error = engine::Str(file.string(), ": ", result.description(), " at offset ", result.offset);
        return false;
    }
    return true;
}

bool QVXmlDocument::LoadString(std::string_view text, std::string& error) {
    const pugi::xml_parse_result result = _doc->load_buffer(text.data(), text.size(), kParseOptions);
    if (!result) {
        error = engine::Str(result.description(), " at offset ", result.offset);
        return false;
    }
    return true;
}

bool QVXmlDocument::SaveFile(const std::filesystem::path& file, std::string& error) const {
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write " + temp.string();
            return false;
        }
        _doc->save(out, "    ");
        out.flush();
        if (!out) {
            error = "cannot write " + temp.string();
            out.close();
            std::filesystem::remove(temp);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::string QVXmlDocument::ToString() const {
    std::ostringstream out;
    _doc->save(out, "    ");
    return out.str();
}

QVXmlNode QVXmlDocument::Root() const {
    return QVXmlNode(_doc->document_element().internal_object());
}

// ---------------------------------------------------------------- QVXmlHandler

void QVXmlHandler::SetDataPath(std::filesystem::path folder) {
    DataPathStorage() = std::move(folder);
}
const std::filesystem::path& QVXmlHandler::DataPath() {
    return DataPathStorage();
}

bool QVXmlHandler::UpdateDocument(const std::string& filePath, const Updates& updates) {
    return UpdateDocumentIf(filePath, [&updates](QVXmlDocument& document, QVXmlNode root) {
        if (updates) updates(document, root);
        return true;
    });
}

bool QVXmlHandler::UpdateDocumentIf(const std::string& filePath, const CheckedUpdates& updates) {
    std::filesystem::path file;
    std::string error;
    if (!ResolveInside(DataPath(), filePath, file, error)) {
        engine::Log::Error("[QVXmlHandler] refused '" + filePath + "': " + error, kCategory);
        return false;
    }
    QVXmlDocument document;
    if (!document.LoadFile(file, error)) {
        engine::Log::Error("[QVXmlHandler] cannot load " + error, kCategory);
        return false;
    }
    if (updates && !updates(document, document.Root())) return false;
    if (!document.SaveFile(file, error)) {
        engine::Log::Error("[QVXmlHandler] cannot save: " + error, kCategory);
        return false;
    }
    return true;
}

QVXmlNode QVXmlHandler::GetElementRoot(QVXmlNode documentRoot, const QVXmlElement& qvXmlElement) {
    if (qvXmlElement.rootPath.empty()) return documentRoot;
    if (qvXmlElement.rootPath.front() != '/') {
        engine::Log::Error("Root Path must start with a'/'", kCategory);
        return {};
    }
    try {
        pugi::xpath_node selected = Node(documentRoot).select_node(qvXmlElement.rootPath.c_str());
        pugi::xml_node node = selected.node();
        return node && node.type() == pugi::node_element ? QVXmlNode(node.internal_object()) : QVXmlNode();
    } catch (const pugi::xpath_exception& e) {
        engine::Log::Error("[QVXmlHandler] bad root path '" + qvXmlElement.rootPath + "': " + e.what(),
                           kCategory);
        return {};
    }
}

QVXmlNode QVXmlHandler::GetExistingNode(QVXmlNode documentRoot, const QVXmlElement& qvXmlElement) {
    if (!Identifiable(qvXmlElement)) return {};
    QVXmlNode root = GetElementRoot(documentRoot, qvXmlElement);
    if (!root) return {};
    for (pugi::xml_node child : Node(root).children(qvXmlElement.elementName.c_str()))
        if (child.type() == pugi::node_element && Matches(child, qvXmlElement.attributes))
            return QVXmlNode(child.internal_object());
    return {};
}

void QVXmlHandler::CreateElement(QVXmlDocument& /*xmlDocument*/, QVXmlNode documentRoot,
                                 const QVXmlElement& qvXmlElement, bool insertBefore) {
    if (!Identifiable(qvXmlElement)) return;
    QVXmlNode rootHandle = GetElementRoot(documentRoot, qvXmlElement);
    if (!rootHandle) return;
    if (GetExistingNode(documentRoot, qvXmlElement)) return;
    pugi::xml_node root = Node(rootHandle);
    pugi::xml_node first, last;
    for (pugi::xml_node child : root.children(qvXmlElement.elementName.c_str())) {
        if (child.type() != pugi::node_element) continue;
        if (!first) first = child;
        last = child;
    }
    pugi::xml_node created;
    if (!first) {
        created = root.append_child(qvXmlElement.elementName.c_str());
    } else if (insertBefore) {
        created = root.insert_child_before(qvXmlElement.elementName.c_str(), first);
    } else {
        created = root.insert_child_after(qvXmlElement.elementName.c_str(), last);
    }
    SetAttributes(QVXmlNode(created.internal_object()), qvXmlElement.attributes);
}

void QVXmlHandler::UpdateElement(QVXmlDocument& xmlDocument, QVXmlNode documentRoot,
                                 const QVXmlElement& qvXmlElement,
                                 const std::vector<QVXmlAttribute>& newAttributes, bool createIfNotFound,
                                 bool insertBefore) {
    if (!Identifiable(qvXmlElement)) return;
    if (QVXmlNode existing = GetExistingNode(documentRoot, qvXmlElement)) {
        SetAttributes(existing, newAttributes);
        return;
    }
    if (createIfNotFound)
        CreateElement(xmlDocument, documentRoot,
                      QVXmlElement(qvXmlElement.rootPath, qvXmlElement.elementName, newAttributes),
                      insertBefore);
}

void QVXmlHandler::DeleteNode(QVXmlNode documentRoot, const QVXmlElement& qvXmlElement) {
    if (QVXmlNode existing = GetExistingNode(documentRoot, qvXmlElement)) {
        pugi::xml_node node = Node(existing);
        node.parent().remove_child(node);
    }
}

void QVXmlHandler::SetAttributes(QVXmlNode element, const std::vector<QVXmlAttribute>& attributes) {
    for (const QVXmlAttribute& attribute : attributes) SetAttribute(element, attribute);
}

void QVXmlHandler::SetAttribute(QVXmlNode element, const QVXmlAttribute& attribute) {
    pugi::xml_node node = Node(element);
    if (!node) return;
    switch (attribute.qvAttributeType) {
        case QVAttributeType::Android:
            Set(node, EnsurePrefix(node, kAndroidNamespace, "android") + ":" + attribute.name,
                attribute.value);
            break;
        case QVAttributeType::Xmlns:
            Set(node, "xmlns:" + attribute.name, attribute.value);
            break;
        case QVAttributeType::Tools:
            Set(node, EnsurePrefix(node, kToolsNamespace, "tools") + ":" + attribute.name, attribute.value);
            break;
        default:
            Set(node, attribute.name, attribute.value);
            break;
    }
}

}  // namespace nexari
