/*
 * Sends each log line to standard error and to the registered sinks, with one mutex guarding the
 * shared state. The state is a function-local static, so it is built on first use, even by another
 * static's constructor. Sink ids start at 1 and are not handed out again after removal.
 */
#include "engine/scene/log.hpp"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, LogSink>> sinks;
    int next = 0;
    bool toStderr = true;
};
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

void log(LogLevel level, std::string_view text) {
    auto& s = state();
    std::vector<LogSink> sinks;
    bool toStderr;
    {
        std::lock_guard lock(s.mutex);
        // Copied so the sinks run without the lock: a sink may itself log or add and remove sinks
        // without deadlock.
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
        toStderr = s.toStderr;
    }
    if (toStderr) {
        const char* tag = level == LogLevel::Error     ? "error: "
                          : level == LogLevel::Warning ? "warning: "
                                                       : "";
        // The view need not end in a zero byte, so its length is passed as the precision.
        std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
    }
    for (auto& sink : sinks) sink(level, text);
}

int addLogSink(LogSink sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.emplace_back(++s.next, std::move(sink));
    return s.next;
}

void removeLogSink(int id) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& e) { return e.first == id; });
}

void setLogToStderr(bool on) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}

}  // namespace engine
