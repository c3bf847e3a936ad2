#pragma once
/// The engine's log. Game code reports through these; tests and the playtest tool listen to it.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

void log(LogLevel level, std::string_view text);
inline void logInfo(std::string_view text) { log(LogLevel::Info, text); }
inline void logWarning(std::string_view text) { log(LogLevel::Warning, text); }
inline void logError(std::string_view text) { log(LogLevel::Error, text); }

template <class... A>
void logInfo(fmt::format_string<A...> f, A&&... a) {
    log(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void logWarning(fmt::format_string<A...> f, A&&... a) {
    log(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void logError(fmt::format_string<A...> f, A&&... a) {
    log(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}

using LogSink = std::function<void(LogLevel, std::string_view)>;
/// Adds a listener; returns an id for removeLogSink. Sinks are called on the logging thread.
int addLogSink(LogSink sink);
void removeLogSink(int id);
/// Whether lines also go to standard error (on by default).
void setLogToStderr(bool on);

}  // namespace engine
