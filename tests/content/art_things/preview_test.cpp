// Pictures of every model for a person to look at: set KHANPURA_ART_PREVIEW to a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/art/vehicles/vehicle_model.hpp"
#include "preview.hpp"

namespace {

const char* previewDir() { return std::getenv("KHANPURA_ART_PREVIEW"); }

std::vector<preview::Item> vehicleItems(const content::art::VehicleModel& m, bool far) {
    std::vector<preview::Item> items;
    const engine::Image* tex = m.paint.get();
    if (far) return {{m.far.get(), engine::Mat4(1), tex}};
    items.push_back({m.body.get(), engine::Mat4(1), tex});
    for (const auto& w : m.wheels)
        items.push_back({w.part.mesh.get(), glm::translate(engine::Mat4(1), w.part.pivot), tex});
    items.push_back({m.steering.mesh.get(), glm::translate(engine::Mat4(1), m.steering.pivot), tex});
    return items;
}

TEST(Preview, Vehicles) {
    if (!previewDir()) GTEST_SKIP() << "set KHANPURA_ART_PREVIEW to a folder to get pictures";
    std::filesystem::create_directories(previewDir());
    for (auto kind : content::art::allVehicleKinds()) {
        const auto m = content::art::vehicleModel(kind);
        const auto items = vehicleItems(m, false);
        const auto sheet =
            preview::sheet({preview::render(items, 180, 8, 360), preview::render(items, -90, 8, 360),
                            preview::render(items, 0, 8, 360), preview::render(items, 145, 22, 360),
                            preview::render(vehicleItems(m, true), 145, 22, 360)});
        EXPECT_TRUE(preview::savePng(sheet, std::string(previewDir()) + "/" + m.name + ".png"));
    }
    const auto& paint = *content::art::rickshaw().paint;
    EXPECT_TRUE(preview::savePng(paint, std::string(previewDir()) + "/vehicle_atlas.png"));
}

}  // namespace
