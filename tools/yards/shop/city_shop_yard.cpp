#include "yards/shop/city_shop_yard.hpp"

#include "content/scenes/city_scene.hpp"
#include "content/templates/trade/trade_people.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/outline.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/city/missions/vantor_mission_manager.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/time/time_manager.hpp"
#include "game/player/interaction/zt4_default_event.hpp"
#include "game/player/vehicles/showroom.hpp"

namespace yards {

using namespace engine;

void buildCityShopYard(Scene& s) {
    content::buildCityScene(s);
    // The showroom's third entry is the rickshaw; the hub's flags follow what it says is owned.
    if (auto* showroom = s.findObjectOfType<ScriptableObjChanger>(true);
        showroom && showroom->vehicles.size() > 2)
        showroom->vehicles[2].isOwned = true;
    // A working day at a fifth of the city's pace, so a whole day of the shop happens by daylight.
    if (auto* ticks = s.findObjectOfType<TimeManager>()) ticks->timeScale = 0.2f;
    auto* missions = s.findObjectOfType<VantorMissionManager>();
    if (!missions) return;
    // The third mission's beacon marks the stop where the first fare is found.
    Vec3 stop{0};
    for (const MissionData& m : missions->missionDatas)
        if (m.MissionID == 3 && m.Waypoint) stop = m.Waypoint->transform().position();
    GameObject& p = s.create("Waiting Fare");
    p.transform().setPosition(stop + Vec3(1.2f, 0, 0));
    content::dressSeller(p, 13);
    auto& body = p.add<BoxCollider>();
    body.size = {0.7f, 1.8f, 0.7f};
    body.center = {0, 0.9f, 0};
    p.add<Outline>().setEnabled(false);
    p.add<ZT4DefaultEvent>().OnEvent.subscribe([missions] { missions->MissionSuccessChecking(3); }, missions);
}

}  // namespace yards
