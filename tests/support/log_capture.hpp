/*
 * The constructor registers a sink that files each message by level into one of three public
 * lists, which logged() searches by substring; the destructor unregisters it.
 */
#pragma once
// Collects what the engine logs while it lives, and keeps it off the terminal.
#include <string>
#include <vector>

#include "engine/scene/log.hpp"

class LogCapture {
public:
    LogCapture() {
        engine::setLogToStderr(false);
        id_ = engine::addLogSink([this](engine::LogLevel l, std::string_view t) {
            (l == engine::LogLevel::Error     ? errors
             : l == engine::LogLevel::Warning ? warnings
                                              : infos)
                .emplace_back(t);
        });
    }
    ~LogCapture() {
        engine::removeLogSink(id_);
        engine::setLogToStderr(true);
    }
    // The sink holds this object's address, and a copy would carry the same id and unregister the
    // sink early.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool logged(std::string_view text) const {
        for (auto* list : {&infos, &warnings, &errors})
            for (auto& l : *list)
                if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> infos, warnings, errors;

private:
    int id_ = 0;
};
