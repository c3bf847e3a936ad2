#pragma once
/// Opening a link in the system browser: only http and https links with a host, handed over as
/// one argument to the desktop's opener, never through a shell.
#include <functional>
#include <string_view>

namespace facilities::rest {

/// Opens the link, or refuses it (with a warning in the log) when `isWebLink` says no. True when
/// the opener took it.
bool openWebLink(std::string_view url);

/// Replaces what actually opens a checked link (the scripted player and the tests record it
/// instead of starting a browser). An empty function puts the desktop's opener back.
void setLinkOpener(std::function<bool(std::string_view url)> opener);

}  // namespace facilities::rest
