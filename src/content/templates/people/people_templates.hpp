#pragma once
/// The town's people as templates: pedestrians of the crowd, police officers, the scrapyard's
/// fighters with their shared state graph, the waypoint walkers and the ghost.
///
///     Pedestrian / Officer / Fighter / Walker    the person, its animator and behaviour
///       Armature, Body, Body Far                 the person's bones and models
///       Health Mark                              over the head (pedestrians, officers)
///       Police Icon                              officers: shown on the minimap while chasing
#include "content/art/person/person_look.hpp"
#include "engine/scene/scene.hpp"
#include "game/city/ai/state_machine.hpp"

namespace content {

/// A pedestrian of one kind, dressed at random when it starts.
const engine::Template& pedestrianTemplate(BodyKind kind);
/// An officer in uniform (a standing `NPC` too, so a blow on him counts); each one made gets
/// its own face and build.
const engine::Template& policeOfficerTemplate();
/// A scrapyard fighter: patrols, spots the player, chases and strikes (`fighterGraph`).
const engine::Template& fighterTemplate();
/// A walker for the waypoint chains (the spawner sets its first waypoint).
const engine::Template& waypointWalkerTemplate();
/// The ghost, pale and floating; its targets are the scene's to set.
const engine::Template& ghostTemplate();

/// The fighters' tuning: what they see, how fast they go and how hard they hit.
AIDataPtr fighterData();
/// Patrol until the player is seen, then chase, and strike within reach; back to patrol when
/// the player is lost. The patrol state is the graph's start.
BaseStatePtr fighterGraph();

/// The object names the scenes and bindings look for inside the templates.
inline constexpr const char* kHealthMark = "Health Mark";
inline constexpr const char* kPoliceIcon = "Police Icon";

}  // namespace content
