#pragma once
/// The phone's web browser: it knows five invented host names and shows one of three built-in
/// pages for them after a random wait of 0 to 5 s; any other address stays on the loading page.
/// Nothing goes over the network.
#include <array>
#include <string_view>

#include "engine/scene/component.hpp"

namespace engine::ui {
class InputField;
}

class Browser : public engine::Component {
public:
    /// [0] the home page, [1] page 1, [2] page 2.
    std::array<engine::Ref<engine::GameObject>, 3> websitepages;
    /// The address bar.
    engine::Ref<engine::ui::InputField> url_text;
    /// The loading page.
    engine::Ref<engine::GameObject> _loadingP;

    /// The host names: the home page's one, then two for each of the other pages. The second of
    /// a pair is the one the address bar shows once its page has loaded.
    static constexpr std::string_view kHome = "khanpedia.example";
    static constexpr std::array<std::string_view, 2> kPage1 = {"kattube.example", "cattube.example"};
    static constexpr std::array<std::string_view, 2> kPage2 = {"dishflux.example", "dishflix.example"};

    /// The go button: loads the address as typed.
    void onEnter();
    /// The home button: back to the home page.
    void onHome();
    /// Hides every page, the last first.
    void DisablingAllWebPage();

    /// The page an address names (exactly "https://" and a host, or the bare host), or -1.
    static int pageFor(std::string_view address);

private:
    void onStart() override;
    engine::Sequence pageSequence();
};
