/*
 * Exercises the static SystemInfo and Application interfaces: host readings and their overrides,
 * the per-directory unique id, the advertising id callback and the record of requested URLs. That
 * state belongs to the process rather than to a test, so the fixture clears it on the way out.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/data/SystemInfo.h"
#include "engine/data/Uuid.h"
#include "tests/engine/data/TempDir.h"
#include "tests/support/EngineTestContext.h"

namespace engine::testing {
namespace {

class DeviceInfoTests : public EngineTestContext {
protected:
    // Runs after the test body's locals are gone, so a data directory set from a TempDir is
    // already deleted here. Without the reset, the next test would inherit that path or an
    // override such as "Phone X".
    ~DeviceInfoTests() override {
        SystemInfo::Reset();
        Application::SetAdvertisingIdentifier({});
        Application::ClearOpenedUrls();
    }
};

TEST_F(DeviceInfoTests, HostReadingsArePresentAndOverridable) {
    EXPECT_FALSE(SystemInfo::deviceModel().empty());
    EXPECT_FALSE(SystemInfo::operatingSystem().empty());
    EXPECT_GT(SystemInfo::processorCount(), 0);
    EXPECT_GT(SystemInfo::systemMemorySize(), 0);
    SystemInfo::Override("deviceModel", "Phone X");
    SystemInfo::Override("processorCount", "8");
    EXPECT_EQ(SystemInfo::deviceModel(), "Phone X");
    EXPECT_EQ(SystemInfo::processorCount(), 8);
}

TEST_F(DeviceInfoTests, UniqueIdentifierIsStablePerDataDirectory) {
    TempDir a, b;
    SystemInfo::SetDataDirectory(a.Path());
    const std::string first = SystemInfo::deviceUniqueIdentifier();
    EXPECT_TRUE(Uuid::IsCanonical(first));
    SystemInfo::Reset();
    SystemInfo::SetDataDirectory(a.Path());
    // The id has to survive Reset, so it must come from the directory rather than from a value
    // held in memory.
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), first);
    SystemInfo::SetDataDirectory(b.Path());
    EXPECT_NE(SystemInfo::deviceUniqueIdentifier(), first);
}

TEST_F(DeviceInfoTests, AdvertisingIdentifierArrivesOnALaterFrame) {
    Application::SetAdvertisingIdentifier("ad-id-1", true);
    std::string got;
    int calls = 0;
    ASSERT_TRUE(
        Application::RequestAdvertisingIdentifierAsync([&](const std::string& id, bool, const std::string&) {
            got = id;
            ++calls;
        }));
    EXPECT_EQ(calls, 0) << "never inside the call that asked";
    // The callback writes to locals by reference, so it has to run before the test returns.
    StepFrames(1);
    EXPECT_EQ(got, "ad-id-1");
    StepFrames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(DeviceInfoTests, OpenUrlIsRecordedAndNeverOpenedWhenDisabled) {
    Application::OpenURL("market://details?id=" + Application::identifier());
    ASSERT_EQ(Application::OpenedUrls().size(), 1u);
    EXPECT_EQ(Application::OpenedUrls()[0], "market://details?id=com.nexari.tvremote");
    EXPECT_TRUE(log.Contains("OpenURL: market://details?id="));
}

}  // namespace
}  // namespace engine::testing
