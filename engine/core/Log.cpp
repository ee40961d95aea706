#include "engine/core/Log.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace engine {
namespace {
// Each sink stays where it is while lines are told (its entry is not moved by a sink added
// meanwhile), and one removed while they are told is kept until the telling is over.
struct SinkEntry {
    Log::SinkId id;
    Log::Sink sink;
    bool removed = false;
};
struct SinkList {
    std::vector<std::unique_ptr<SinkEntry>> entries;
    int telling = 0;  // lines being told (a sink may log in turn)
    bool removedWhileTelling = false;
};
SinkList& Sinks() {
    static SinkList sinks;
    return sinks;
}
Log::SinkId g_nextSink = 1;

// The lines being told, one a depth, kept with their room: telling a line copies its text into
// the kept one, so a line that fits what an earlier one took allocates nothing.
LogLine& KeptLine(size_t depth) {
    thread_local std::vector<std::unique_ptr<LogLine>> lines;
    while (lines.size() <= depth) lines.push_back(std::make_unique<LogLine>());
    return *lines[depth];
}
thread_local size_t t_lineDepth = 0;
}  // namespace

void Log::Write(LogType type, std::string_view text) {
    SinkList& sinks = Sinks();
    if (sinks.entries.empty()) return;
    LogLine& line = KeptLine(t_lineDepth);
    line.type = type;
    line.text.assign(text);
    struct Telling {
        SinkList& sinks;
        Telling(SinkList& s) : sinks(s) {
            ++sinks.telling;
            ++t_lineDepth;
        }
        ~Telling() {
            --t_lineDepth;
            if (--sinks.telling == 0 && sinks.removedWhileTelling) {
                sinks.removedWhileTelling = false;
                std::erase_if(sinks.entries, [](const std::unique_ptr<SinkEntry>& e) { return e->removed; });
            }
        }
    } telling(sinks);
    // The sinks there as the line came; one added meanwhile hears the next line.
    const size_t count = sinks.entries.size();
    for (size_t i = 0; i < count && i < sinks.entries.size(); ++i) {
        SinkEntry& entry = *sinks.entries[i];
        if (!entry.removed) entry.sink(line);
    }
}

Log::SinkId Log::AddSink(Sink sink) {
    SinkId id = g_nextSink++;
    Sinks().entries.push_back(std::make_unique<SinkEntry>(SinkEntry{id, std::move(sink)}));
    return id;
}

void Log::RemoveSink(SinkId id) {
    SinkList& sinks = Sinks();
    for (auto& e : sinks.entries)
        if (e->id == id) e->removed = true;
    if (sinks.telling > 0) {
        sinks.removedWhileTelling = true;
        return;
    }
    std::erase_if(sinks.entries, [](const std::unique_ptr<SinkEntry>& e) { return e->removed; });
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
