#include <gtest/gtest.h>

#include "app/AppOptions.h"

namespace {

std::optional<app::AppOptions> Parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "tvremote");
    return app::ParseOptions(static_cast<int>(args.size()), args.data(), error);
}

TEST(AppOptionsTests, ParsesFlagsAndRejectsBadValues) {
    std::string error;
    auto o = Parse({"--headless", "--frames", "30", "--set", "URL_PROD=http://127.0.0.1:9/v", "--size", "300x600"},
                   error);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 30);
    ASSERT_EQ(o->settings.size(), 1u);
    EXPECT_EQ(o->settings[0].second, "http://127.0.0.1:9/v");
    EXPECT_EQ(o->width, 300);

    const std::vector<std::vector<const char*>> bad = {
        {"--frames", "-1"}, {"--frames"}, {"--set", "=x"}, {"--size", "10"}, {"--seconds", "abc"}, {"--bogus"}};
    for (const auto& args : bad) {
        error.clear();
        EXPECT_FALSE(Parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
