#pragma once
/// Why an online request gave nothing usable.
#include <string>

namespace facilities::rest {

enum class ErrorKind {
    /// Not an http or https address (or a redirect to something else).
    BadAddress,
    /// Nobody answered: refused, no route, no such host.
    Unreachable,
    /// The connection or the whole transfer took longer than allowed.
    Timeout,
    /// The server answered with a status outside 200..299.
    Status,
    /// The body went past the size limit.
    TooLarge,
    /// The body ended before its stated length, or the connection dropped.
    CutShort,
    /// TLS failed: the certificate did not check out, or the handshake broke.
    Certificate,
    /// Stopped by its owner or by shutdown.
    Cancelled,
    /// The body is not the JSON document that was asked for.
    NotJson,
    /// No file of that name ships with the game.
    Missing,
    /// Anything else the network did.
    Network,
};

struct Error {
    ErrorKind kind = ErrorKind::Network;
    /// The HTTP status when there was one.
    long status = 0;
    /// A sentence for the log, naming the address.
    std::string message;
};

/// The kind's name, for logs and tests.
const char* kindName(ErrorKind kind);

}  // namespace facilities::rest
