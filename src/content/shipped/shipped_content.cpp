/*
 * Passes the files and addresses compiled in from the two .inc files to the online facilities,
 * with installOnline joining them to the runtime.
 */
#include "content/shipped/shipped_content.hpp"

#include "engine/scene/runtime.hpp"
#include "facilities/ads/advertising.hpp"
#include "facilities/content/content_loader.hpp"
#include "facilities/rest/rest_client.hpp"

namespace content {

namespace {
#include "addresses.inc"

const facilities::ShippedFile kFiles[] = {
#include "files.inc"
};
}  // namespace

std::span<const facilities::ShippedFile> shippedFiles() { return kFiles; }

std::string_view gameVersion() { return kGameVersion; }

std::string settingsAddress() {
    return kSettingsUrl.empty() ? std::string(facilities::shippedScheme) + "settings"
                                : std::string(kSettingsUrl);
}

std::string contentAddress() { return std::string(kContentUrl); }

void installOnline(engine::Runtime& runtime) {
    // The shipped files are set before anything is installed, so they are already in place when
    // the content loader starts.
    facilities::setShippedFiles(shippedFiles());
    facilities::rest::RestClient::install(runtime);
    facilities::content::ContentOptions content;
    content.address = contentAddress();
    facilities::content::ContentLoader::install(runtime, content);
    // The consent scene is registered on the instance that install returns, so this has to come
    // last.
    auto& ads = facilities::ads::Advertising::install(runtime);
    ads.registerConsentScene(kConsentSceneIndex);
}

}  // namespace content
