/*
 * Checks which URLs the policy lets a request use: https to any host, plain http to loopback hosts
 * only, and nothing else. Each table row goes through CheckUrlPolicy, and the verdict must carry
 * either a normalized URL or a reason, never both. A separate test looks at the wording of a
 * refusal.
 */
#include "engine/net/UrlPolicy.h"

#include <gtest/gtest.h>

#include <string>
#include "tests/support/CaseNames.h"

namespace engine {
namespace {

struct PolicyCase {
    std::string url;
    bool allowed;
};

// GoogleTest finds this through the parameter's namespace and shows the quoted URL when a case
// fails.
void PrintTo(const PolicyCase& c, std::ostream* out) {
    *out << '"' << c.url << '"';
}

class UrlPolicyTests : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(UrlPolicyTests, AllowsHttpsAnywhereAndHttpOnlyToLoopback) {
    const PolicyCase& c = GetParam();
    const UrlPolicyVerdict verdict = CheckUrlPolicy(c.url);
    EXPECT_EQ(verdict.allowed, c.allowed) << verdict.reason;
    if (verdict.allowed) {
        EXPECT_FALSE(verdict.normalizedUrl.empty());
        EXPECT_TRUE(verdict.reason.empty());
    } else {
        EXPECT_TRUE(verdict.normalizedUrl.empty());
        EXPECT_FALSE(verdict.reason.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Urls, UrlPolicyTests,
    ::testing::Values(
        // https goes anywhere
        PolicyCase{"https://api.example.com/v1/events?key=1", true},
        PolicyCase{"HTTPS://API.EXAMPLE.COM/", true}, PolicyCase{"https://[2001:db8::1]:8443/", true},
        // plain http to loopback only
        PolicyCase{"http://127.0.0.1:8080/collect", true}, PolicyCase{"http://127.200.3.4/", true},
        PolicyCase{"http://localhost:1234/", true}, PolicyCase{"http://LocalHost/", true},
        PolicyCase{"http://[::1]:9000/", true},
        PolicyCase{"http://2130706433/", true},  // 127.0.0.1 written as one number
        PolicyCase{"http://10.1.2.3/", false}, PolicyCase{"http://example.invalid/", false},
        PolicyCase{"http://128.0.0.1/", false}, PolicyCase{"http://[::2]/", false},
        PolicyCase{"http://[::ffff:10.1.2.3]/", false}, PolicyCase{"http://localhost.example.com/", false},
        PolicyCase{"http://127.0.0.1.example.com/", false},
        PolicyCase{"http://127.0.0.1@example.com/", false},   // 127.0.0.1 is only the user name
        PolicyCase{"http://example.com#@127.0.0.1/", false},  // the host is example.com
        // other schemes and malformed input
        PolicyCase{"ftp://127.0.0.1/", false}, PolicyCase{"file:///etc/passwd", false},
        PolicyCase{"ws://127.0.0.1/", false}, PolicyCase{"127.0.0.1/no-scheme", false},
        PolicyCase{"https://", false}, PolicyCase{"not a url", false}, PolicyCase{"", false},
        PolicyCase{"http://127.0.0.1/a b", false},
        PolicyCase{std::string("http://127.0.0.1\0.example.com/", 30), false}),
    tvr::testing::NameFrom([](const PolicyCase& row) { return row.url; }));

// The reason has to name the loopback rule without repeating the query's value, so it can be shown
// or logged.
TEST(UrlPolicyReasonTests, ReasonNamesTheProblemButNotThePathOrQuery) {
    const UrlPolicyVerdict verdict = CheckUrlPolicy("http://10.1.2.3/track?token=secret");
    ASSERT_FALSE(verdict.allowed);
    EXPECT_NE(verdict.reason.find("loopback"), std::string::npos) << verdict.reason;
    EXPECT_EQ(verdict.reason.find("secret"), std::string::npos) << verdict.reason;
}

}  // namespace
}  // namespace engine
