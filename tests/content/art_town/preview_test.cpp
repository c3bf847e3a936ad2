// Pictures of the town kit for a person to look at. Skipped unless ART_PREVIEW names a folder.
#include <gtest/gtest.h>

#include "content/art/town/atlas.hpp"
#include "content/art/town/building.hpp"
#include "preview.hpp"

using namespace content::art;
using engine::Vec3;

namespace {

const TownAtlas& atlas() {
    static const TownAtlas a = paintTownAtlas(1, 2048);
    return a;
}

}  // namespace

TEST(Preview, Atlas) {
    const std::string dir = preview::folder();
    if (dir.empty()) GTEST_SKIP() << "set ART_PREVIEW to a folder to get pictures";
    preview::savePng(atlas().albedo, dir + "/atlas.png");
    preview::savePng(atlas().emission, dir + "/atlas_emission.png");
}

TEST(Preview, StreetRow) {
    const std::string dir = preview::folder();
    if (dir.empty()) GTEST_SKIP() << "set ART_PREVIEW to a folder to get pictures";
    for (bool night : {false, true}) {
        preview::Picture pic(1280, 720);
        pic.setNight(night);
        pic.lookAt(Vec3(4, 1.7f, -14), Vec3(16, 6, 2), 60);
        std::vector<float> offsets;
        const auto row = streetRow(5, 48, offsets);
        for (std::size_t i = 0; i < row.size(); ++i) {
            const Model m = buildBuilding(row[i]);
            pic.draw(*m.near, {&atlas().albedo, nullptr, &atlas().emission},
                     engine::trs(Vec3(offsets[i], 0, 0), engine::identity(), Vec3(1)));
        }
        pic.save(dir + (night ? "/street_night.png" : "/street.png"));
    }
}
