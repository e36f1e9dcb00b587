#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "nexari/Utils/QVXmlHandler.h"
#include "tests/support/LogCapture.h"

namespace nexari::testing {
namespace {

namespace fs = std::filesystem;
using H = QVXmlHandler;
using A = H::QVXmlAttribute;
using T = H::QVAttributeType;
using E = H::QVXmlElement;

constexpr const char* kManifest = R"(<?xml version="1.0" encoding="utf-8"?>
<manifest xmlns:android="http://schemas.android.com/apk/res/android" package="com.example.tvremote">
    <uses-permission android:name="android.permission.INTERNET" />
    <uses-permission android:name="android.permission.VIBRATE" />
    <application android:label="TV Remote">
        <meta-data android:name="sdk.key" android:value="old" />
        <activity android:name=".Main" />
    </application>
</manifest>
)";

class XmlHandlerTests : public ::testing::Test {
protected:
    XmlHandlerTests() {
        std::string error;
        EXPECT_TRUE(doc.LoadString(kManifest, error)) << error;
    }
    QVXmlNode root() const { return doc.Root(); }
    // Names and android:name values of the root's (or application's) children, in order.
    static std::vector<std::string> Children(QVXmlNode parent) {
        std::vector<std::string> out;
        for (QVXmlNode c : parent.ChildElements())
            out.push_back(c.name() + ":" + c.Attribute("android:name"));
        return out;
    }
    static QVXmlNode Application(QVXmlNode root) { return root.ChildElements().back(); }

    engine::testing::LogCapture log;
    QVXmlDocument doc;
};

const A kInternet("name", T::Android, "android.permission.INTERNET");
const A kCamera("name", T::Android, "android.permission.CAMERA");

TEST_F(XmlHandlerTests, CreateInsertsBeforeTheFirstOrAfterTheLastOfItsNameOrAppends) {
    struct Case {
        const char* element;
        bool before;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"uses-permission",
         true,
         {"uses-permission:android.permission.CAMERA", "uses-permission:android.permission.INTERNET",
          "uses-permission:android.permission.VIBRATE", "application:"}},
        {"uses-permission",
         false,
         {"uses-permission:android.permission.INTERNET", "uses-permission:android.permission.VIBRATE",
          "uses-permission:android.permission.CAMERA", "application:"}},
        {"uses-feature",
         true,
         {"uses-permission:android.permission.INTERNET", "uses-permission:android.permission.VIBRATE",
          "application:", "uses-feature:android.permission.CAMERA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.element) + (c.before ? " before" : " after"));
        QVXmlDocument d;
        std::string error;
        ASSERT_TRUE(d.LoadString(kManifest, error));
        H::CreateElement(d, d.Root(), E("", c.element, {kCamera}), c.before);
        EXPECT_EQ(Children(d.Root()), c.expected);
    }
}

TEST_F(XmlHandlerTests, CreatingAnExistingElementLeavesTheDocumentUnchanged) {
    const std::string before = doc.ToString();
    H::CreateElement(doc, root(), E("", "uses-permission", {kInternet}), true);
    // matched by local name whatever the prefix or given type
    H::CreateElement(doc, root(), E("", "uses-permission", {A("name", "", "android.permission.VIBRATE")}),
                     false);
    EXPECT_EQ(doc.ToString(), before);
}

TEST_F(XmlHandlerTests, UpdateWritesListedAttributesAndCreatesOnlyWhenAsked) {
    const E metaData("/manifest/application", "meta-data", {A("name", T::Android, "sdk.key")});
    H::UpdateElement(doc, root(), metaData,
                     {A("value", T::Android, "new"), A("replace", T::Tools, "android:value")}, false, false);
    QVXmlNode meta = Application(root()).ChildElements().front();
    EXPECT_EQ(meta.Attribute("android:value"), "new");
    EXPECT_EQ(meta.Attribute("android:name"), "sdk.key");  // unlisted attributes stay
    EXPECT_EQ(meta.Attribute("tools:replace"), "android:value");
    EXPECT_EQ(root().Attribute("xmlns:tools"), H::kToolsNamespace);  // the tools namespace got declared

    const E missing("/manifest/application", "meta-data", {A("name", T::Android, "other.key")});
    const std::string before = doc.ToString();
    H::UpdateElement(doc, root(), missing, {A("name", T::Android, "other.key"), A("value", T::Android, "1")},
                     false, false);
    EXPECT_EQ(doc.ToString(), before);
    H::UpdateElement(doc, root(), missing, {A("name", T::Android, "other.key"), A("value", T::Android, "1")},
                     true, false);
    EXPECT_EQ(Children(Application(root())),
              (std::vector<std::string>{"meta-data:sdk.key", "meta-data:other.key", "activity:.Main"}));
}

TEST_F(XmlHandlerTests, DeleteRemovesOnlyTheMatchingElement) {
    H::DeleteNode(root(), E("", "uses-permission", {A("name", T::None, "android.permission.VIBRATE")}));
    H::DeleteNode(root(), E("", "uses-permission", {A("name", T::None, "android.permission.NONE")}));
    EXPECT_EQ(Children(root()),
              (std::vector<std::string>{"uses-permission:android.permission.INTERNET", "application:"}));
}

TEST_F(XmlHandlerTests, RefusedIdentificationsChangeNothing) {
    const std::string before = doc.ToString();
    log.ExpectError("Root Path must start with a'/'");
    H::CreateElement(doc, root(), E("manifest/application", "activity", {A("name", T::Android, ".Other")}),
                     false);
    log.ExpectError("has no identifying attribute");
    H::CreateElement(doc, root(), E("", "uses-permission", {}), false);
    H::DeleteNode(root(), E("", "uses-permission", {}));
    // a value with an apostrophe is compared as it is, never spliced into a query
    H::DeleteNode(root(), E("", "uses-permission", {A("name", T::Android, "x' or '1'='1")}));
    EXPECT_EQ(doc.ToString(), before);
    EXPECT_FALSE(
        H::GetExistingNode(root(), E("/manifest/nowhere", "activity", {A("name", T::Android, ".Main")})));
}

class XmlDocumentFileTests : public XmlHandlerTests {
protected:
    XmlDocumentFileTests() : dir(fs::temp_directory_path() / ("tvr-xml-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir / "Plugins/Android");
        std::ofstream(dir / "Plugins/Android/AndroidManifest.xml") << kManifest;
        H::SetDataPath(dir);
    }
    ~XmlDocumentFileTests() override {
        H::SetDataPath(".");
        fs::remove_all(dir);
    }
    std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
};

TEST_F(XmlDocumentFileTests, UpdateDocumentSavesTheEditsInPlace) {
    ASSERT_TRUE(H::UpdateDocument("Plugins/Android/AndroidManifest.xml", [](QVXmlDocument& d, QVXmlNode r) {
        H::CreateElement(d, r, E("", "uses-permission", {kCamera}), false);
    }));
    const std::string saved = Read(dir / "Plugins/Android/AndroidManifest.xml");
    EXPECT_NE(saved.find("android.permission.CAMERA"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "Plugins/Android/AndroidManifest.xml.tmp"));
}

// A build step's edit touches only what it edits: comments, processing instructions, the
// document type and the declaration are written back as they were read.
TEST_F(XmlDocumentFileTests, EverySortOfNodeSurvivesASave) {
    const std::string original =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<!DOCTYPE manifest>\n"
        "<?build-step keep=\"yes\"?>\n"
        "<!-- generated: do not edit by hand -->\n"
        "<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\">\n"
        "    <!-- permissions -->\n"
        "    <uses-permission android:name=\"android.permission.INTERNET\" />\n"
        "    <![CDATA[raw <text>]]>\n"
        "</manifest>\n";
    std::ofstream(dir / "kinds.xml") << original;
    ASSERT_TRUE(H::UpdateDocument("kinds.xml", [](QVXmlDocument& d, QVXmlNode r) {
        H::CreateElement(d, r, E("", "uses-permission", {kCamera}), false);
    }));
    const std::string saved = Read(dir / "kinds.xml");
    for (const char* kept :
         {"<?xml version=\"1.0\" encoding=\"utf-8\"?>", "<!DOCTYPE manifest>", "<?build-step keep=\"yes\"?>",
          "<!-- generated: do not edit by hand -->", "<!-- permissions -->", "<![CDATA[raw <text>]]>",
          "android.permission.INTERNET", "android.permission.CAMERA"})
        EXPECT_NE(saved.find(kept), std::string::npos) << kept << " in\n" << saved;
    // an edit that does nothing gives back the same bytes
    ASSERT_TRUE(H::UpdateDocument("kinds.xml", {}));
    EXPECT_EQ(Read(dir / "kinds.xml"), saved);
}

TEST_F(XmlDocumentFileTests, ACheckedEditThatFailsWritesNothing) {
    const fs::path file = dir / "Plugins/Android/AndroidManifest.xml";
    const fs::file_time_type before = fs::last_write_time(file);
    EXPECT_FALSE(
        H::UpdateDocumentIf("Plugins/Android/AndroidManifest.xml", [](QVXmlDocument& d, QVXmlNode r) {
            H::CreateElement(d, r, E("", "uses-permission", {kCamera}), false);
            return false;
        }));
    EXPECT_EQ(Read(file), kManifest);
    EXPECT_EQ(fs::last_write_time(file), before) << "not even rewritten with the same bytes";
}

TEST_F(XmlDocumentFileTests, LoadFailuresAndEscapingPathsAreReportedAndWriteNothing) {
    std::ofstream(dir / "broken.xml") << "<manifest><unclosed></manifest>";
    log.ExpectError("cannot load");
    EXPECT_FALSE(H::UpdateDocument("broken.xml", {}));
    EXPECT_EQ(Read(dir / "broken.xml"), "<manifest><unclosed></manifest>");
    EXPECT_FALSE(H::UpdateDocument("missing.xml", {}));
    log.ExpectError("refused");
    EXPECT_FALSE(H::UpdateDocument("../outside.xml", {}));
    EXPECT_FALSE(H::UpdateDocument((dir / "broken.xml").string(), {}));
}

TEST_F(XmlDocumentFileTests, ASaveThatCannotReplaceTheFileKeepsTheOriginal) {
    fs::create_directories(dir / "locked");
    const fs::path file = dir / "locked/Manifest.xml";
    std::ofstream(file) << kManifest;
    fs::create_directories(dir / "locked/Manifest.xml.tmp");  // the temporary file cannot be written
    log.ExpectError("cannot save");
    EXPECT_FALSE(H::UpdateDocument("locked/Manifest.xml", [](QVXmlDocument& d, QVXmlNode r) {
        H::CreateElement(d, r, E("", "uses-permission", {kCamera}), false);
    }));
    EXPECT_EQ(Read(file), kManifest);
}

}  // namespace
}  // namespace nexari::testing
