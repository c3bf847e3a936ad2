#pragma once
/// The REST client: reads a JSON document over HTTP and answers with a promise.
///
/// A request runs on a thread of its own; its promise is kept or broken on the main loop, and
/// only while the request's owner lives:
///
///     rest.getJson<AppSettings>(url + "/.json", this)
///         .then([this](AppSettings& s) { apply(s); })
///         .fail([this](const facilities::rest::Error& e) { engine::logWarning(e.message); });
///
/// Every transfer has a connect and a total time-out and a size limit, checks certificates,
/// and reaches only http and https, redirects included. An address "shipped:NAME" reads a file
/// that ships with the game instead (see shipped.hpp), through the same promise.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/runtime.hpp"
#include "engine/storage/records.hpp"
#include "facilities/rest/error.hpp"
#include "facilities/rest/main_loop.hpp"

namespace facilities::detail {
class Tasks;
}

namespace facilities::rest {

struct RequestOptions {
    double connectTimeoutSeconds = 10;
    /// The whole request, from connecting to the last byte.
    double totalTimeoutSeconds = 20;
    /// The longest body accepted; a longer one is cut off and the request fails.
    std::int64_t maxBytes = 256 * 1024;
};

namespace detail {
/// What a promise shares between the worker that fills it and the main loop that reads it.
template <class T>
struct PromiseState {
    explicit PromiseState(const engine::Object* owner) : loop(owner) {}
    facilities::MainLoop loop;
    std::atomic<bool> cancelled{false};
    // Written once by the worker, read on the main loop after the hand-over.
    std::mutex mutex;
    std::optional<T> value;
    std::optional<Error> error;
    // Main loop only.
    bool settled = false;
    std::vector<std::function<void(T&)>> onValue;
    std::vector<std::function<void(const Error&)>> onError;

    void settle() {
        settled = true;
        if (cancelled) return;
        std::lock_guard lock(mutex);
        if (value)
            for (auto& fn : onValue) fn(*value);
        else if (error)
            for (auto& fn : onError) fn(*error);
    }
};
}  // namespace detail

/// One request's answer: a value or an error, delivered once, on the main loop.
template <class T>
class Promise {
public:
    explicit Promise(std::shared_ptr<detail::PromiseState<T>> s) : s_(std::move(s)) {}

    /// Runs fn with the value on the main loop, or at once when it has already arrived.
    /// Nothing runs once the owner has gone or the promise was cancelled.
    Promise& then(std::function<void(T&)> fn) {
        if (!s_->settled) {
            s_->onValue.push_back(std::move(fn));
        } else if (!s_->cancelled && s_->loop.ownerAlive()) {
            std::lock_guard lock(s_->mutex);
            if (s_->value) fn(*s_->value);
        }
        return *this;
    }
    /// As `then`, for the error.
    Promise& fail(std::function<void(const Error&)> fn) {
        if (!s_->settled) {
            s_->onError.push_back(std::move(fn));
        } else if (!s_->cancelled && s_->loop.ownerAlive()) {
            std::lock_guard lock(s_->mutex);
            if (s_->error) fn(*s_->error);
        }
        return *this;
    }
    /// Whether the answer has reached the main loop. Main thread only.
    bool settled() const { return s_->settled; }
    /// Stops the transfer and drops the callbacks; safe to call at any time on the main loop.
    void cancel() { s_->cancelled = true; }

private:
    std::shared_ptr<detail::PromiseState<T>> s_;
};

/// The client: an engine system, so its transfers end with the runtime.
class RestClient final : public engine::System {
public:
    explicit RestClient(engine::Runtime& runtime, RequestOptions defaults = {});
    /// Stops and waits for every transfer; answers still on their way are dropped.
    ~RestClient() override;

    /// Adds the client to the runtime (once; later calls return the same one).
    static RestClient& install(engine::Runtime& runtime, RequestOptions defaults = {});
    /// The installed client; throws when there is none.
    static RestClient& get();

    /// GETs a JSON object and reads it into a record: members it lacks keep their defaults,
    /// members it does not know are skipped, and a body that is not a JSON object, or has a
    /// member of the wrong kind, breaks the promise with `ErrorKind::NotJson`.
    template <engine::Record T>
    Promise<T> getJson(std::string address, const engine::Object* owner) {
        return getJson<T>(std::move(address), owner, defaults_);
    }
    template <engine::Record T>
    Promise<T> getJson(std::string address, const engine::Object* owner, const RequestOptions& options) {
        auto state = std::make_shared<detail::PromiseState<T>>(owner);
        start(address, options, &state->cancelled, [state, address](std::string* body, Error* error) {
            {
                std::lock_guard lock(state->mutex);
                if (error) {
                    state->error = std::move(*error);
                } else {
                    T record{};
                    try {
                        engine::fromJson(*body, record);
                        state->value = std::move(record);
                    } catch (const std::exception& e) {
                        state->error = Error{ErrorKind::NotJson, 0, "GET " + address + ": " + e.what()};
                    }
                }
            }
            state->loop.post([state] { state->settle(); });
        });
        return Promise<T>(state);
    }
    /// GETs the body as it is.
    Promise<std::string> getText(std::string address, const engine::Object* owner);
    Promise<std::string> getText(std::string address, const engine::Object* owner,
                                 const RequestOptions& options);

    /// Requests still running on their threads.
    std::size_t inFlight() const;
    const RequestOptions& defaults() const { return defaults_; }

private:
    using Finish = std::function<void(std::string* body, Error* error)>;
    /// Runs the transfer on a worker, then calls finish there with the body or the error.
    void start(std::string address, RequestOptions options, const std::atomic<bool>* cancelled,
               Finish finish);

    RequestOptions defaults_;
    std::unique_ptr<facilities::detail::Tasks> tasks_;
};

/// Whether this machine has a network connection other than loopback that is up.
bool networkReachable();
/// Whether a request to this address could be answered: always for shipped files and loopback
/// hosts, otherwise when the network is reachable.
bool canReach(std::string_view address);
/// An absolute http or https link with a host, safe to hand to the system browser. Anything
/// else (a file, a script, an app scheme, text with spaces or quotes) is refused.
bool isWebLink(std::string_view url);

}  // namespace facilities::rest
