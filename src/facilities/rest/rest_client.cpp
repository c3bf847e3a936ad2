/*
 * Runs each request as a task on a thread of its own and brings the answer back through shared
 * promise state. start takes the body from the shipped files or from a transfer and calls finish
 * on the worker; finish stores the value or error under the state's mutex, then posts settle to
 * the main loop. The reachability checks stand apart: they look only at the address and the local
 * network interfaces and send nothing.
 */
#include "facilities/rest/rest_client.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <stdexcept>

#include "facilities/rest/detail/http.hpp"
#include "facilities/rest/detail/tasks.hpp"
#include "facilities/rest/shipped.hpp"

namespace facilities::rest {

const char* kindName(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::BadAddress:
            return "bad address";
        case ErrorKind::Unreachable:
            return "unreachable";
        case ErrorKind::Timeout:
            return "timed out";
        case ErrorKind::Status:
            return "status";
        case ErrorKind::TooLarge:
            return "too large";
        case ErrorKind::CutShort:
            return "cut short";
        case ErrorKind::Certificate:
            return "certificate";
        case ErrorKind::Cancelled:
            return "cancelled";
        case ErrorKind::NotJson:
            return "not JSON";
        case ErrorKind::Missing:
            return "missing";
        case ErrorKind::Network:
            return "network";
    }
    // No default case above, so a compiler can warn when a new kind is left out; only a value
    // outside the enumerators gets here.
    return "network";
}

RestClient::RestClient(engine::Runtime&, RequestOptions defaults)
    : defaults_(defaults), tasks_(std::make_unique<facilities::detail::Tasks>()) {}

// Workers reach the runtime through a plain pointer, so they must have finished before it goes.
RestClient::~RestClient() { tasks_->cancelAll(); }

RestClient& RestClient::install(engine::Runtime& runtime, RequestOptions defaults) {
    // On a second call the new defaults are ignored and the first client keeps its own.
    if (auto* c = runtime.findSystem<RestClient>()) return *c;
    return runtime.addSystem(std::make_unique<RestClient>(runtime, defaults));
}

RestClient& RestClient::get() {
    auto* c = engine::Runtime::get().findSystem<RestClient>();
    if (!c) throw std::logic_error("the REST client is not installed");
    return *c;
}

Promise<std::string> RestClient::getText(std::string address, const engine::Object* owner) {
    return getText(std::move(address), owner, defaults_);
}

Promise<std::string> RestClient::getText(std::string address, const engine::Object* owner,
                                         const RequestOptions& options) {
    auto state = std::make_shared<detail::PromiseState<std::string>>(owner);
    // The callback holds the state, and the task holds the callback, so the cancelled flag passed
    // as a plain pointer stays valid even if the caller drops its promise.
    start(std::move(address), options, &state->cancelled, [state](std::string* body, Error* error) {
        {
            std::lock_guard lock(state->mutex);
            if (error)
                state->error = std::move(*error);
            else
                state->value = std::move(*body);
        }
        // Posted after the lock is released, because settle takes the same mutex.
        state->loop.post([state] { state->settle(); });
    });
    return Promise<std::string>(state);
}

void RestClient::start(std::string address, RequestOptions options, const std::atomic<bool>* cancelled,
                       Finish finish) {
    tasks_->run([address = std::move(address), options, cancelled,
                 finish = std::move(finish)](const std::atomic<bool>& shutdown) {
        if (isShippedAddress(address)) {
            // Shipped files take the same road as downloads, so callers see one behaviour.
            if (auto bytes = shippedFile(shippedName(address))) {
                // Copied because finish moves from the string it is given, while the shipped bytes
                // are only a view.
                std::string body(*bytes);
                finish(&body, nullptr);
            } else {
                Error e{ErrorKind::Missing, 0, "GET " + address + ": no such file ships with the game"};
                finish(nullptr, &e);
            }
            return;
        }
        const facilities::detail::FetchLimits limits{options.connectTimeoutSeconds,
                                                     options.totalTimeoutSeconds, options.maxBytes};
        // The transfer watches two flags: this promise's own cancel and the shutdown of all tasks.
        auto result = facilities::detail::fetch(address, limits, {cancelled, &shutdown});
        if (result.error)
            finish(nullptr, &*result.error);
        else
            finish(&result.body, nullptr);
    });
}

std::size_t RestClient::inFlight() const { return tasks_->running(); }

bool networkReachable() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // An interface may be listed without an address, so the pointer is tested before its
        // family is read.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
        if (!(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING)) continue;
        // Entries of other families, such as link-layer ones, do not count as a connection.
        up = a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6;
    }
    freeifaddrs(list);
    return up;
}

bool canReach(std::string_view address) {
    if (isShippedAddress(address)) return true;
    // Comes before the substr below, which relies on "://" being in the address.
    if (!isWebLink(address)) return false;
    // Loopback answers with no network at all (a server on this machine, the tests).
    const auto rest = address.substr(address.find("://") + 3);
    for (std::string_view local : {"127.", "localhost", "[::1]"})
        if (rest.starts_with(local)) return true;
    return networkReachable();
}

bool isWebLink(std::string_view url) { return facilities::detail::isWebAddress(url); }

}  // namespace facilities::rest
