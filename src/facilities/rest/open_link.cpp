#include "facilities/rest/open_link.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <mutex>
#include <string>
#include <thread>

#include "engine/scene/log.hpp"
#include "facilities/rest/rest_client.hpp"

extern char** environ;

namespace facilities::rest {

namespace {

/// The desktop's opener, started directly with the link as its only argument, so nothing in the
/// link is ever read as a command.
bool desktopOpener(std::string_view url) {
    const std::string link(url);
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(link.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
    // Some openers wait for the browser they start; the game must not, yet no child may be left
    // unreaped, so a thread of its own waits.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

struct Opener {
    std::mutex mutex;
    std::function<bool(std::string_view)> fn;
};
Opener& opener() {
    static Opener o;
    return o;
}

}  // namespace

bool openWebLink(std::string_view url) {
    if (!isWebLink(url)) {
        engine::logWarning("refused to open a link that is not an http or https address: '{}'", url);
        return false;
    }
    std::function<bool(std::string_view)> fn;
    {
        std::lock_guard lock(opener().mutex);
        fn = opener().fn;
    }
    const bool ok = fn ? fn(url) : desktopOpener(url);
    if (!ok) engine::logWarning("could not open {}", url);
    return ok;
}

void setLinkOpener(std::function<bool(std::string_view)> fn) {
    std::lock_guard lock(opener().mutex);
    opener().fn = std::move(fn);
}

}  // namespace facilities::rest
