#pragma once
// The engine log: every line has a severity and an exact text; sinks receive each line.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Info = 0, Warning = 1, Error = 2, Exception = 3 };

struct LogLine {
    LogType type;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;
    using SinkId = int;

    static void Info(std::string_view text) { Write(LogType::Info, text); }
    static void Warning(std::string_view text) { Write(LogType::Warning, text); }
    static void Error(std::string_view text) { Write(LogType::Error, text); }
    static void Exception(std::string_view text) { Write(LogType::Exception, text); }
    static void Write(LogType type, std::string_view text);

    static SinkId AddSink(Sink sink);
    static void RemoveSink(SinkId id);

    // "[Info] ", "[Warning] ", "[Error] " or "[Exception] ".
    static const char* Prefix(LogType type);
};

// Collects every line logged while it lives (tests read them back exactly).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(LogType type) const;
    bool Contains(std::string_view text) const;
    bool Contains(LogType type, std::string_view fragment) const;
    size_t Count(LogType type) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    Log::SinkId id_;
};

}  // namespace engine
