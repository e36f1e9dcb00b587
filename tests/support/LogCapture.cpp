/*
 * Hooks a sink into the process log for the object's lifetime and turns error records without a
 * matching announcement into gtest failures.
 */
#include "tests/support/LogCapture.h"

namespace engine::testing {

LogCapture::LogCapture() : _sink(std::make_shared<CapturingSink>()) {
    Log::AddSink(_sink);
}

LogCapture::~LogCapture() {
    VerifyNoUnexpectedErrors();
    Log::RemoveSink(_sink);
}

void LogCapture::ExpectError(std::string needle) {
    _expected.push_back(std::move(needle));
}

void LogCapture::VerifyNoUnexpectedErrors() {
    auto records = _sink->Records();
    for (size_t i = _checked; i < records.size(); ++i) {
        const LogRecord& r = records[i];
        if (r.level != LogLevel::Error) continue;
        bool announced = false;
        // A match does not use the announcement up: one needle covers every record that contains
        // it, and an empty one covers all.
        for (const auto& needle : _expected) {
            if (r.message.find(needle) != std::string::npos) {
                announced = true;
                break;
            }
        }
        if (!announced) ADD_FAILURE() << "unexpected error line: " << r.message;
    }
    _checked = records.size();
}

}  // namespace engine::testing
