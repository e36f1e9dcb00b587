/*
 * Filters log lines by level, makes their text printable and hands them to the registered sinks.
 * The level shortcuts go through Log::Write, which drops low levels first, then builds one record
 * and writes it to a snapshot of the sink list. The list and threshold live in a single
 * process-wide state created on first use.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace engine {
namespace {

// The mutex guards the sink list; the threshold is atomic so that a dropped line takes no lock.
// The stderr sink is held separately so that the same object can be taken out of the list and put
// back.
struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    std::shared_ptr<LogSink> stderrSink = std::make_shared<StderrSink>();
    std::atomic<int> minimum{static_cast<int>(LogLevel::Debug)};
};

LogState& State() {
    static LogState* state = [] {
        auto* s = new LogState();  // never destroyed: worker threads may log during exit
        s->sinks.push_back(s->stderrSink);
        return s;
    }();
    return *state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "DEBUG";
        case LogLevel::Info:
            return "INFO";
        case LogLevel::Warning:
            return "WARN";
        case LogLevel::Error:
            return "ERROR";
    }
    return "?";
}

void StderrSink::Write(const LogRecord& record) {
    // The line is built whole and written with one call, so that output from other threads does
    // not land between its parts.
    std::string line = std::string(LogLevelName(record.level)) + " " + record.message + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void CapturingSink::Write(const LogRecord& record) {
    std::lock_guard lock(_mutex);
    _records.push_back(record);
}

// Returns a copy, so the caller can walk it while other threads go on logging.
std::vector<LogRecord> CapturingSink::Records() const {
    std::lock_guard lock(_mutex);
    return _records;
}

size_t CapturingSink::Count(LogLevel level, std::string_view needle) const {
    std::lock_guard lock(_mutex);
    return static_cast<size_t>(std::count_if(_records.begin(), _records.end(), [&](const LogRecord& r) {
        // An empty needle is found in every message, so the default counts by level alone.
        return r.level >= level && r.message.find(needle) != std::string::npos;
    }));
}

bool CapturingSink::Contains(std::string_view needle) const {
    return Count(LogLevel::Debug, needle) > 0;
}

void CapturingSink::Clear() {
    std::lock_guard lock(_mutex);
    _records.clear();
}

void Log::Debug(std::string_view message, std::string_view category) {
    Write(LogLevel::Debug, category, message);
}
void Log::Info(std::string_view message, std::string_view category) {
    Write(LogLevel::Info, category, message);
}
void Log::Warning(std::string_view message, std::string_view category) {
    Write(LogLevel::Warning, category, message);
}
void Log::Error(std::string_view message, std::string_view category) {
    Write(LogLevel::Error, category, message);
}

std::string EscapeLogText(std::string_view text, bool keepLineBreaks) {
    auto plain = [keepLineBreaks](unsigned char c) {
        return (c >= 0x20 && c < 0x7f) || (keepLineBreaks && (c == '\n' || c == '\t'));
    };
    // Text that is already plain, the common case for ASCII messages, is returned without the
    // byte-by-byte pass.
    if (std::all_of(text.begin(), text.end(), plain)) return std::string(text);
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 16);
    auto escape = [&](unsigned char c) {
        out += "\\x";
        // High nibble first: byte 0x1b becomes \x1b.
        out += kHex[c >> 4];
        out += kHex[c & 15];
    };
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (plain(c)) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // a well-formed UTF-8 sequence (no overlong forms, surrogates or values past U+10FFFF) stays
        size_t length = c >= 0xc2 && c <= 0xdf   ? 2
                        : c >= 0xe0 && c <= 0xef ? 3
                        : c >= 0xf0 && c <= 0xf4 ? 4
                                                 : 0;
        // Length 0 covers stray continuation bytes and bytes that cannot begin a sequence. The
        // bound check keeps a sequence cut off at the end of the text from being read past it.
        bool wellFormed = length > 0 && i + length <= text.size();
        for (size_t k = 1; wellFormed && k < length; ++k)
            wellFormed = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
        if (wellFormed && length >= 3) {
            // For these lead bytes the second byte decides: e0 80 80 would spell U+0000 in three
            // bytes, ed a0 80 is the surrogate U+D800 and f4 90 80 80 is U+110000.
            const auto second = static_cast<unsigned char>(text[i + 1]);
            if (c == 0xe0 && second < 0xa0) wellFormed = false;   // overlong
            if (c == 0xed && second >= 0xa0) wellFormed = false;  // surrogate
            if (c == 0xf0 && second < 0x90) wellFormed = false;   // overlong
            if (c == 0xf4 && second >= 0x90) wellFormed = false;  // past U+10FFFF
        }
        if (!wellFormed) {
            // Only the lead byte is consumed, so a valid character right behind a broken sequence
            // survives: e2 82 41 becomes \xe2\x82A.
            escape(c);
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view category, std::string_view message) {
    LogState& state = State();
    // Relaxed order is enough, as the level guards no other data. Testing it first spares dropped
    // lines the copying and escaping.
    if (static_cast<int>(level) < state.minimum.load(std::memory_order_relaxed)) return;
    LogRecord record{level, std::string(category), EscapeLogText(message)};
    std::vector<std::shared_ptr<LogSink>> sinks;
    {
        std::lock_guard lock(state.mutex);
        // Copied so that the lock is free while sinks write: a sink may log or remove itself
        // without deadlock, and the shared pointers keep it alive meanwhile.
        sinks = state.sinks;
    }
    for (auto& sink : sinks) sink->Write(record);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Removes every occurrence, so a sink added twice is gone after one call.
    std::erase(state.sinks, sink);
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Erasing first keeps repeated enabling from listing the sink twice.
    std::erase(state.sinks, state.stderrSink);
    if (enabled) state.sinks.insert(state.sinks.begin(), state.stderrSink);
}

void Log::SetMinimumLevel(LogLevel level) {
    State().minimum.store(static_cast<int>(level));
}
LogLevel Log::MinimumLevel() {
    return static_cast<LogLevel>(State().minimum.load());
}

}  // namespace engine
