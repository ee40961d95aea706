#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {
struct SinkEntry {
    Log::SinkId id;
    Log::Sink sink;
};
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}
Log::SinkId g_nextSink = 1;
}  // namespace

void Log::Write(LogType type, std::string_view text) {
    LogLine line{type, std::string(text)};
    // A sink may add or remove sinks while it runs: walk a copy.
    auto sinks = Sinks();
    for (auto& entry : sinks) entry.sink(line);
}

Log::SinkId Log::AddSink(Sink sink) {
    SinkId id = g_nextSink++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(SinkId id) {
    auto& sinks = Sinks();
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](const SinkEntry& e) { return e.id == id; }),
                sinks.end());
}

const char* Log::Prefix(LogType type) {
    switch (type) {
        case LogType::Info: return "[Info] ";
        case LogType::Warning: return "[Warning] ";
        case LogType::Error: return "[Error] ";
        case LogType::Exception: return "[Exception] ";
    }
    return "[Info] ";
}

LogCapture::LogCapture() {
    id_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    for (auto& l : lines_) out.push_back(l.text);
    return out;
}
std::vector<std::string> LogCapture::Texts(LogType type) const {
    std::vector<std::string> out;
    for (auto& l : lines_)
        if (l.type == type) out.push_back(l.text);
    return out;
}
bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}
bool LogCapture::Contains(LogType type, std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.type == type && l.text.find(fragment) != std::string::npos;
    });
}
size_t LogCapture::Count(LogType type) const {
    return std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.type == type; });
}

}  // namespace engine
