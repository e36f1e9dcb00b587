#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* LogLevelName(LogLevel level);

// One log line as sinks receive it. The category is a short area name ("engine",
// "data", ...); the message is the line itself, byte for byte.
struct LogRecord {
    LogLevel level = LogLevel::Info;
    std::string category;
    std::string message;
};

// Receives every line that passes the log's filter. Called on the thread that logged.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogRecord& record) = 0;
};

// Writes "LEVEL message" lines to stderr.
class StderrSink final : public LogSink {
public:
    void Write(const LogRecord& record) override;
};

// Keeps every line in memory; used by tests and tools.
class CapturingSink final : public LogSink {
public:
    void Write(const LogRecord& record) override;
    std::vector<LogRecord> Records() const;
    // Lines at `level` or above whose message contains `needle`.
    size_t Count(LogLevel level, std::string_view needle = {}) const;
    bool Contains(std::string_view needle) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogRecord> _records;
};

// The process log. Thread-safe; sinks are shared so that they may be removed while a
// line is being written elsewhere.
class Log {
public:
    static void Debug(std::string_view message, std::string_view category = "engine");
    static void Info(std::string_view message, std::string_view category = "engine");
    static void Warning(std::string_view message, std::string_view category = "engine");
    static void Error(std::string_view message, std::string_view category = "engine");
    static void Write(LogLevel level, std::string_view category, std::string_view message);

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    // The process log writes to stderr (a StderrSink) until switched off here; tools that
    // report the lines themselves switch it off so that nothing is printed twice.
    static void SetStderrEnabled(bool enabled);
    // Lines below this level are dropped before reaching any sink.
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
};

// The text as printable lines: control bytes, DEL and bytes that are not well-formed UTF-8
// become \xNN, so that they cannot steer a terminal or garble the log; line breaks and tabs
// stay unless `keepLineBreaks` is false (for text read from files, which must not be able to
// start a line of its own). Log::Write applies it, keeping line breaks, to every message.
std::string EscapeLogText(std::string_view text, bool keepLineBreaks = true);

// Concatenates streamable values into one string: Str("speed ", 3.5, " m/s").
template <class... Args>
std::string Str(Args&&... args) {
    std::ostringstream out;
    (out << ... << std::forward<Args>(args));
    return out.str();
}

}  // namespace engine
