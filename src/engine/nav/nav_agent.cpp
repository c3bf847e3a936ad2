/*
 * Ties a scene object to an agent in a shared Detour crowd. Enabling lists it with the navigation
 * and places it on the mesh; after that destinations, stops and warps go to the crowd, and the
 * getters read the crowd's own record back. An index_ below zero means it has no place in the
 * crowd, and new destinations are then refused. The object's position has baseOffset taken off on
 * the way in and added on the way out.
 */
#include "engine/nav/nav_agent.hpp"

#include <cmath>

#include "engine/nav/nav_internal.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"

namespace engine {

namespace {
constexpr int kMaxCorners = 128;
}

// The navigation lists its agents by plain pointer, so one destroyed while still registered has to
// leave that list first.
NavAgent::~NavAgent() {
    if (registered_ && nav_) onDisable();
}

void NavAgent::onEnable() {
    nav_ = &Navigation::get();
    auto& m = nav_->impl();
    m.agents.push_back(this);
    registered_ = true;
    // Mesh height is the origin less baseOffset: an object at y 3 with an offset of 1 is placed at
    // y 2.
    m.place(*this, transform().position() - Vec3(0, baseOffset, 0));
}

void NavAgent::onDisable() {
    if (!registered_ || !nav_) return;
    auto& m = nav_->impl();
    m.unplace(*this);
    std::erase(m.agents, this);
    registered_ = false;
    drawn_ = false;
}

bool NavAgent::setDestination(const Vec3& target) {
    if (!isFinite(target)) {
        logError("navigation: '{}' refused a non-finite destination", gameObject().name);
        return false;
    }
    if (!nav_ || index_ < 0) return false;
    const Vec3 before = destination_;
    // Written before the request because request() takes the target from the agent itself; the old
    // value is kept for a refusal.
    destination_ = target;
    hasPath_ = true;
    if (stopped_) {
        // Keep the path for later; it is planned when the agent walks on.
        auto& m = nav_->impl();
        // Snapped here because nothing is asked of the crowd while stopped. The search box reaches
        // 10 m each way along each axis.
        Vec3 onMesh(0);
        const auto* l = m.layer(crowdType_);
        if (m.nearest(*l, target, Vec3(10, 10, 10), m.filter(areaMask), &onMesh)) {
            destination_ = onMesh;
            return true;
        }
    } else if (nav_->impl().request(*this)) {
        return true;
    }
    // The refused target is rolled back, and with hasPath_ false destination() reports the agent's
    // position instead.
    destination_ = before;
    hasPath_ = false;
    return false;
}

Vec3 NavAgent::destination() const { return hasPath_ ? destination_ : nextPosition(); }

void NavAgent::resetPath() {
    hasPath_ = false;
    arrived_ = false;
    if (!nav_ || index_ < 0) return;
    if (auto* l = nav_->impl().layer(crowdType_)) l->crowd->resetMoveTarget(index_);
}

bool NavAgent::pathPending() const {
    if (!nav_ || !hasPath_) return false;
    const dtCrowdAgent* ag = nav_->impl().crowdAgent(*this);
    if (!ag) return false;
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

NavPathStatus NavAgent::pathStatus() const {
    if (!nav_ || !hasPath_) return NavPathStatus::Invalid;
    const dtCrowdAgent* ag = nav_->impl().crowdAgent(*this);
    // Failure is tested first. A path still being planned then counts as Partial, so Complete
    // means that planning is over.
    if (!ag || ag->targetState == DT_CROWDAGENT_TARGET_FAILED) return NavPathStatus::Invalid;
    if (pathPending() || ag->partial) return NavPathStatus::Partial;
    return NavPathStatus::Complete;
}

float NavAgent::remainingDistance() const {
    if (!nav_ || !hasPath_ || index_ < 0) return 0;
    const Vec3 here = nextPosition() - Vec3(0, baseOffset, 0);
    if (arrived_ || stopped_ || pathPending()) return distance(here, destination_);
    auto& m = nav_->impl();
    // The corridor is walked once per simulation step and the sum kept for later calls.
    // remainingStep_ starts at the largest value, so step 0 does not match it by accident.
    if (remainingStep_ == m.stepCount) return remaining_;
    // DetourCrowd keeps no such figure: walk the corridor's corners.
    float verts[kMaxCorners * 3];
    const int n = m.straightPath(*this, verts, kMaxCorners);
    float sum = 0;
    Vec3 last = here;
    for (int i = 0; i < n; ++i) {
        const Vec3 c = toVec(&verts[i * 3]);
        sum += distance(last, c);
        last = c;
    }
    // A full buffer may have cut the corners short and an empty one gives none, so the rest is
    // taken as a straight line to the target.
    if (n == kMaxCorners || n == 0) {
        const dtCrowdAgent* ag = m.crowdAgent(*this);
        sum += distance(last, ag ? toVec(ag->corridor.getTarget()) : destination_);
    }
    remaining_ = sum;
    remainingStep_ = m.stepCount;
    return sum;
}

void NavAgent::setStopped(bool stopped) {
    if (stopped == stopped_) return;
    stopped_ = stopped;
    if (!nav_ || index_ < 0) return;
    auto& m = nav_->impl();
    if (stopped) {
        const float zero[3] = {0, 0, 0};
        // A velocity request replaces the crowd's move target, which is why walking on has to
        // request the path again from destination_.
        m.layer(crowdType_)->crowd->requestMoveVelocity(index_, zero);
    } else if (hasPath_) {
        m.request(*this);
    }
}

Vec3 NavAgent::velocity() const {
    const dtCrowdAgent* ag = nav_ ? nav_->impl().crowdAgent(*this) : nullptr;
    return ag ? toVec(ag->vel) : Vec3(0);
}

std::vector<Vec3> NavAgent::pathCorners() const {
    std::vector<Vec3> out;
    if (!nav_ || !hasPath_) return out;
    float verts[kMaxCorners * 3];
    const int n = nav_->impl().straightPath(*this, verts, kMaxCorners);
    for (int i = 0; i < n; ++i) out.push_back(toVec(&verts[i * 3]));
    return out;
}

bool NavAgent::warp(const Vec3& p) {
    if (!isFinite(p)) {
        logError("navigation: '{}' refused a non-finite warp", gameObject().name);
        return false;
    }
    if (!nav_) return false;
    auto& m = nav_->impl();
    auto* l = m.layer(agentType);
    // Tested before the agent is taken out, so a point with no mesh near it leaves the agent where
    // it stands.
    if (!l || !m.nearest(*l, p, Vec3(2, 4, 2), m.filter(areaMask), nullptr)) return false;
    // DetourCrowd cannot move an agent: take it out and put it back where asked.
    m.unplace(*this);
    if (!m.place(*this, p)) return false;
    if (updatePosition) {
        transform().setPosition(cur_ + Vec3(0, baseOffset, 0));
        // Read after the write, so that it names the version this move produced.
        writtenVersion_ = transform().version();
    }
    drawn_ = false;
    return true;
}

Vec3 NavAgent::nextPosition() const {
    const dtCrowdAgent* ag = nav_ ? nav_->impl().crowdAgent(*this) : nullptr;
    if (!ag) return transform().position();
    return toVec(ag->npos) + Vec3(0, baseOffset, 0);
}

}  // namespace engine
