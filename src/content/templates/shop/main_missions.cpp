/*
 * Sets up the opening missions on a mission manager. fillMainMissions writes the table, gives each
 * entry a hidden beacon at its place and then derives the save list from the table, so the ids
 * agree. completeDoneMissions hooks the manager's start event and feeds a mission straight to the
 * success check when its deed is already done.
 */
#include "content/templates/shop/main_missions.hpp"

#include "engine/render/art/shapes.hpp"
#include "engine/render/drawable.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "game/city/missions/vantor_mission_manager.hpp"
#include "game/core/save/game_data.hpp"

namespace content {

using namespace engine;

namespace {

/// Turns and bobs the beacon's arrow, so it is seen from across the square.
class BeaconSpin : public Component {
private:
    void onFrame() override {
        // Angle and height are computed from total time and not added up frame by frame, so they
        // cannot drift. The arrow turns once in 4 seconds and bobs between 2.95 and 3.45 above the
        // beacon's origin.
        const float t = static_cast<float>(time().time);
        transform().setLocalRotation(euler(0, t * 90, 0));
        transform().setLocalPosition({0, 3.2f + 0.25f * std::sin(t * 2.5f), 0});
    }
};

GameObject& beacon(Scene& s, const std::string& name, Vec3 at) {
    GameObject& root = s.create(name);
    root.transform().setPosition(at);
    auto beam = makeMaterial(Color(1.0f, 0.72f, 0.2f, 0.35f));
    beam->unlit = true;
    beam->blend = BlendMode::Alpha;
    // Both faces are drawn, so the beam also shows to someone standing inside it.
    beam->doubleSided = true;
    GameObject& column = s.create("Beacon Light", &root.transform());
    column.transform().setLocalPosition({0, 1.6f, 0});
    column.add<MeshRenderer>(std::make_shared<Mesh>(art::cylinder(0.45f, 3.2f, 20)), beam);
    auto arrowPaint = makeMaterial(Color::hex(0xffb020));
    arrowPaint->unlit = true;
    GameObject& arrow = s.create("Beacon Arrow", &root.transform());
    arrow.add<MeshRenderer>(std::make_shared<Mesh>(art::cone(0.35f, 0.6f, 16)), arrowPaint);
    // The negative y scale turns the cone upside down. BeaconSpin writes rotation and position but
    // not scale, so the flip lasts.
    arrow.transform().setLocalScale({1, -1, 1});
    arrow.add<BeaconSpin>();
    // Stays hidden until something activates it through the mission's Waypoint.
    root.setActive(false);
    return root;
}

}  // namespace

void fillMainMissions(VantorMissionManager& missions, Scene& scene, const MissionPlaces& places) {
    auto mission = [](int id, const char* name, const char* about, MissionReward reward, int pay) {
        MissionData m;
        m.MissionID = id;
        m.MissionName = name;
        m.MissionDescription = about;
        m.MissionReward = reward;
        m.PriceReward = pay;
        return m;
    };
    MissionData bed =
        mission(5, "A bed at home", "Open the inventory and place your new bed on the floor at home.",
                MissionReward::Product, 0);
    // This mission pays in goods, so its money is 0 and the product is named here; kMissionPay has
    // amounts for the first four alone.
    bed.Products = {"Bed"};
    missions.missionDatas = {
        mission(1, "Meet your uncle", "Your uncle is waiting at the tea stall. Go and talk to him.",
                MissionReward::Money, kMissionPay[0]),
        mission(2, "Buy the rickshaw", "Buy the green rickshaw at the showroom with the money he gave you.",
                MissionReward::Money, kMissionPay[1]),
        mission(3, "Your first fare", "Pick up a passenger at a rickshaw stop and take them where they ask.",
                MissionReward::Money, kMissionPay[2]),
        mission(4, "Buy the shop",
                "The shop on the main road is for sale for 1200$. Buy it and give it a name.",
                MissionReward::Money, kMissionPay[3]),
        bed,
    };
    // Runs parallel to the table above. At i = 2, mission 3 gets places.stop and "Mission 3
    // Beacon". A mission added to the table needs a place at the same position here, or the loop
    // reads past the end.
    const Vec3 at[] = {places.uncle, places.showroom, places.stop, places.shop, places.home};
    for (std::size_t i = 0; i < missions.missionDatas.size(); ++i) {
        MissionData& m = missions.missionDatas[i];
        m.Waypoint = beacon(scene, "Mission " + std::to_string(m.MissionID) + " Beacon", at[i]).ref();
    }
    // Cleared first, so a second call leaves one entry per mission and not two. Every mission
    // starts as not done.
    missions.missionsDataSaves.clear();
    for (const MissionData& m : missions.missionDatas)
        missions.missionsDataSaves.push_back({m.MissionID, false});
}

// The function is copied into the handler, but whatever it refers to must live as long as the
// subscription. An empty function completes nothing. Subscribe before the first mission starts, or
// its start goes unchecked.
void completeDoneMissions(VantorMissionManager& missions, std::function<bool(int)> doneBefore) {
    VantorMissionManager* m = &missions;
    missions.missionStarted.subscribe(
        [m, doneBefore](int id) {
            if (doneBefore && doneBefore(id)) m->MissionSuccessChecking(id);
        },
        m);
}

}  // namespace content
