/*
 * Turns the text of the address bar into one of three page objects. onHome and onEnter share
 * pageSequence, which reads the address from the bar, so onHome has to write it there first.
 */
#include "game/interface/phone/browser.hpp"

#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/ui/input_field.hpp"

namespace {
constexpr std::string_view kSecure = "https://";

// The whole text has to match: the scheme is 8 characters, so a 15-character host passes only at
// 15 or 23 in all, and a trailing slash fails.
bool names(std::string_view address, std::string_view host) {
    return address == host || (address.size() == kSecure.size() + host.size() &&
                               address.starts_with(kSecure) && address.substr(kSecure.size()) == host);
}
std::string shown(std::string_view host) { return std::string(kSecure) + std::string(host); }
}  // namespace

int Browser::pageFor(std::string_view address) {
    // Page 1's addresses first, then page 2's, then the home page's.
    for (auto host : kPage1)
        if (names(address, host)) return 1;
    for (auto host : kPage2)
        if (names(address, host)) return 2;
    if (names(address, kHome)) return 0;
    return -1;
}

void Browser::onStart() { onHome(); }

void Browser::onHome() {
    if (auto* bar = url_text.get()) bar->setText(shown(kHome));
    start(pageSequence());
}

void Browser::onEnter() { start(pageSequence()); }

void Browser::DisablingAllWebPage() {
    for (int i = static_cast<int>(websitepages.size()) - 1; i >= 0; --i)
        if (auto* page = websitepages[static_cast<std::size_t>(i)].get()) page->setActive(false);
}

engine::Sequence Browser::pageSequence() {
    if (auto* loading = _loadingP.get()) loading->setActive(true);
    // The address is taken before the wait, so typing during it does not change the page.
    const std::string address = url_text ? url_text->text() : std::string();
    const int page = pageFor(address);
    // An unknown address ends here with the loading page still on and the earlier page not hidden.
    if (page < 0) co_return;
    const int wait = engine::random().intRange(0, 5);
    co_await engine::seconds(static_cast<float>(wait));
    if (auto* loading = _loadingP.get()) loading->setActive(false);
    DisablingAllWebPage();
    if (auto* p = websitepages[static_cast<std::size_t>(page)].get()) p->setActive(true);
    // The bar takes the second name of a pair, so an address typed with the first name is
    // rewritten once the page is up.
    const std::string_view host = page == 0 ? kHome : page == 1 ? kPage1[1] : kPage2[1];
    if (auto* bar = url_text.get()) bar->setText(shown(host));
}
