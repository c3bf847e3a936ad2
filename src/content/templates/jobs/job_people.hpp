#pragma once
/// The people and things of the town's jobs: rickshaw passengers (waiting with a speech bubble,
/// or just dropped off), rickshaw stops, the garbage man, his bags and the puff a bag leaves.
#include <string>

#include "engine/math/math.hpp"
#include "engine/scene/scene.hpp"

class RickshawPoint;
class CollectorJob;

namespace content::templates {

/// A passenger waiting at a stop. The bubble's label lies at child 0, its child 0, its child 1,
/// its child 0 (the stop writes the destination there).
const engine::Template& waitingPassengerTemplate();
/// A passenger who has just got off, standing by the stop.
const engine::Template& droppedPassengerTemplate();
/// A bag of rubbish that the garbage job collects by using it.
const engine::Template& garbageBagTemplate();
/// The puff of dust and flies a collected bag leaves.
const engine::Template& garbagePuffTemplate();

/// A rickshaw stop named "Stop " + `name`: a post with its board, a trigger volume over the
/// kerbside lane and a spot for its passenger. `destination` is the name a ride from here goes
/// to; its marker target is set once every stop exists (`linkStops`).
RickshawPoint& rickshawStop(engine::Scene& scene, const std::string& name, const std::string& destination,
                            bool pickUp, engine::Vec3 at, float yaw);
/// Points each stop's marker target at the stop of its destination.
void linkStops(engine::Scene& scene);

/// The garbage man with his trigger volume and the job's quest for `bags` bags.
CollectorJob& garbageMan(engine::Scene& scene, engine::Vec3 at, float yaw, int bags);

}  // namespace content::templates
