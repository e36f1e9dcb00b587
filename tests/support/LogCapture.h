#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::testing {

// Captures the process log for one test. Any error line that no ExpectError call
// announced fails the test when the capture ends.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Announces an error line containing `needle`; error lines matching no announcement fail the test.
    void ExpectError(std::string needle);
    // Checks the captured lines now (also done at destruction) and forgets announced ones.
    void VerifyNoUnexpectedErrors();

    const CapturingSink& sink() const { return *_sink; }
    size_t Count(LogLevel level, std::string_view needle = {}) const { return _sink->Count(level, needle); }
    bool Contains(std::string_view needle) const { return _sink->Contains(needle); }
    void Clear() { _sink->Clear(); }

private:
    std::shared_ptr<CapturingSink> _sink;
    std::vector<std::string> _expected;
    size_t _checked = 0;
};

}  // namespace engine::testing
