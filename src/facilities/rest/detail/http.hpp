#pragma once
/// Inside the online facilities: one blocking HTTP GET through libcurl, with the checks every
/// transfer gets. Runs on a worker thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "facilities/rest/error.hpp"

namespace facilities::detail {

struct FetchLimits {
    double connectTimeoutSeconds = 10;
    double totalTimeoutSeconds = 30;
    /// The body may not be longer than this.
    std::int64_t maxBytes = 1 << 20;
};

/// Two stop flags: the request's own and its owner's (shutdown); either ends the transfer.
struct StopFlags {
    const std::atomic<bool>* first = nullptr;
    const std::atomic<bool>* second = nullptr;
    bool raised() const {
        return (first && first->load(std::memory_order_relaxed)) ||
               (second && second->load(std::memory_order_relaxed));
    }
};

/// Bytes so far, and the length the server stated (0 when it did not).
using FetchProgress = std::function<void(std::int64_t received, std::int64_t expected)>;

struct FetchResult {
    std::optional<rest::Error> error;
    long status = 0;
    std::string body;
};

/// GETs an http or https address. Redirects are followed to http and https only; the peer's
/// certificate and name are always checked; nothing else a URL could name is ever opened.
FetchResult fetch(const std::string& url, const FetchLimits& limits, StopFlags stop,
                  const FetchProgress& progress = {});

/// An absolute http or https address with a host and nothing that could be read as a command.
bool isWebAddress(std::string_view url);

}  // namespace facilities::detail
