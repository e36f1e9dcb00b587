// xml-helper: edits an XML file of the project (such as the Android manifest) by element
// and attribute, the way build steps do through QVXmlHandler.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "nexari/Utils/QVXmlHandler.h"

namespace {

using nexari::QVXmlHandler;
using Attribute = QVXmlHandler::QVXmlAttribute;
using Type = QVXmlHandler::QVAttributeType;

const char kUsage[] =
    "usage: xml-helper [--data-dir DIR] FILE COMMAND ROOT_PATH ELEMENT ATTR... [--set ATTR...] [options]\n"
    "  FILE is relative to DIR (default: the working directory).\n"
    "  ROOT_PATH is '' for the document's root element or an absolute XPath ('/manifest/application').\n"
    "  ATTR is [android:|tools:|xmlns:]name=value; the first list identifies the element.\n"
    "  COMMAND:\n"
    "    create   add ELEMENT with ATTR... unless one matches (--before: before the first of its name)\n"
    "    update   write the --set attributes on the matching element (--create: create it when missing)\n"
    "    delete   remove the matching element\n"
    "  Exit 0: saved; 1: the file could not be loaded or saved, ROOT_PATH selects no element, or an\n"
    "  argument was refused (the file is then left as it was); 2: bad arguments.\n";

// Splits at the first '=', so a value may itself contain '=' or be empty: "android:name=a=b"
// yields name "name", type Android and value "a=b". Returns false without touching out when there
// is no '=' or no name before it.
bool ParseAttribute(const std::string& text, std::vector<Attribute>& out) {
    const size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    std::string name = text.substr(0, eq);
    std::string value = text.substr(eq + 1);
    Type type = Type::None;
    for (auto [prefix, t] :
         {std::pair{"android:", Type::Android}, {"tools:", Type::Tools}, {"xmlns:", Type::Xmlns}}) {
        // rfind with position 0 tests only the start of the name. At most one prefix is stripped;
        // a name with an unlisted prefix keeps it and stays Type::None.
        if (name.rfind(prefix, 0) == 0) {
            type = t;
            name = name.substr(std::strlen(prefix));
            break;
        }
    }
    // Catches input such as "android:=x", which passes the first check but has nothing left once
    // the prefix is gone.
    if (name.empty()) return false;
    out.emplace_back(name, type, value);
    return true;
}

// Counts error lines, so that a refused argument (empty list, bad root path) fails the run.
class ErrorCounter final : public engine::LogSink {
public:
    void Write(const engine::LogRecord& record) override {
        if (record.level == engine::LogLevel::Error) ++errors;
    }
    int errors = 0;
};

}  // namespace

// Parses the arguments, then runs the chosen edit inside the UpdateDocumentIf callback, whose
// result decides whether the file is saved. Bad arguments return 2 before the handler is called.
int main(int argc, char** argv) {
    std::vector<std::string> positional;
    std::vector<Attribute> identify, set;
    bool before = false, create = false, inSet = false;
    std::string dataDir = ".";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--data-dir" && i + 1 < argc) {
            dataDir = argv[++i];
        } else if (arg == "--before") {
            before = true;
        } else if (arg == "--create") {
            // Matters to update alone; create and delete ignore this flag, just as they ignore the
            // --set list.
            create = true;
        } else if (arg == "--set") {
            // Stays on for the rest of the command line, so identifying attributes must come
            // before --set. Options may otherwise be mixed in among the positionals.
            inSet = true;
        } else if (positional.size() < 4) {
            // The first four arguments that are not options are taken as they come, including an
            // empty ROOT_PATH; from the fifth on, each must parse as an attribute.
            positional.push_back(arg);
        } else if (!ParseAttribute(arg, inSet ? set : identify)) {
            std::fprintf(stderr, "xml-helper: '%s' is not name=value\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    if (positional.size() < 4) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string& file = positional[0];
    const std::string& command = positional[1];
    const QVXmlHandler::QVXmlElement element(positional[2], positional[3], identify);
    if (command != "create" && command != "update" && command != "delete") {
        std::fprintf(stderr, "xml-helper: unknown command '%s'\n%s", command.c_str(), kUsage);
        return 2;
    }

    auto counter = std::make_shared<ErrorCounter>();
    // Registered before the first handler call so that errors logged during the edit reach the
    // count the callback reads.
    engine::Log::AddSink(counter);
    QVXmlHandler::SetDataPath(dataDir);
    // Nothing is written unless the edit went through: a root path that selects nothing or a
    // refused argument leaves the file as it was.
    const bool saved = QVXmlHandler::UpdateDocumentIf(file, [&](nexari::QVXmlDocument& document,
                                                                nexari::QVXmlNode root) {
        if (!QVXmlHandler::GetElementRoot(root, element)) {
            // With an error already counted, the log has reported a problem, so this message
            // covers just the silent case of a path that matches nothing.
            if (counter->errors == 0)
                std::fprintf(stderr, "xml-helper: root path '%s' selects no element of %s; nothing written\n",
                             element.rootPath.c_str(), file.c_str());
            return false;
        }
        if (command == "create") {
            QVXmlHandler::CreateElement(document, root, element, before);
        } else if (command == "update") {
            QVXmlHandler::UpdateElement(document, root, element, set, create, before);
        } else {
            QVXmlHandler::DeleteNode(root, element);
        }
        // The error count alone decides here: an edit that changes nothing but logs no error still
        // lets the save go ahead.
        return counter->errors == 0;
    });
    engine::Log::RemoveSink(counter);
    return saved ? 0 : 1;
}
