// What drawing costs: triangles against frame time at 1280x720. Slow, so it runs only when
// KHANPURA_BENCH is set; it prints a table.
#include <chrono>
#include <cstdlib>

#include "render_fixture.hpp"

using namespace engine;

namespace {
// Adds nothing to RenderScene; it only gives the measurement a suite name of its own.
struct DrawingCost : test::RenderScene {};
}  // namespace

TEST_F(DrawingCost, TrianglesAgainstFrameTime) {
    if (!std::getenv("KHANPURA_BENCH")) GTEST_SKIP() << "set KHANPURA_BENCH to measure";
    addCamera({0, 12, -40}, {0, 0, 30});
    addSun({0.4f, -0.8f, 0.5f});
    renderSettings().fogEnd = 250;
    addMesh(art::plane({300, 300}), makeMaterial(Color::hex(0x707070)), {0, 0, 0}).gameObject().isStatic =
        true;
    auto mat = makeMaterial(Color::hex(0xc09060));
    const Mesh ball = art::sphere(1, 24, 16);  // 768 triangles
    // Carried from one target to the next, so the scene only grows: 33 balls for 25,000 triangles
    // (33 * 768 = 25,344), then 33 more for 50,000.
    int placed = 0;
    std::printf("%10s %8s %10s %10s %8s\n", "triangles", "quality", "frame ms", "draws", "shadow");
    for (int target : {25000, 50000, 100000, 150000}) {
        while (placed * 768 < target) {
            auto& r = addMesh(ball, mat, {(placed % 20) * 4.0f - 38, 1, (placed / 20) * 4.0f});
            r.gameObject().isStatic = true;
            ++placed;
        }
        for (int q : {1, 3}) {
            setQualityLevel(q);
            // Left outside the clock: the first picture after new balls or a new quality level
            // carries one-off work that would distort the mean of five.
            renderer->capture({1280, 720});  // merge and send
            const auto t0 = std::chrono::steady_clock::now();
            constexpr int frames = 5;
            for (int i = 0; i < frames; ++i) renderer->capture({1280, 720});
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() /
                frames;
            // These counters belong to the last capture. The triangles column adds the shadow
            // pass, so it can stand well above the target.
            const RenderStats& s = renderer->stats();
            std::printf("%10lld %8d %10.1f %10d %8d\n",
                        static_cast<long long>(s.triangles + s.shadowTriangles), q, ms, s.drawCalls,
                        s.shadowMapSize);
        }
    }
}
