#include "engine/physics/character_mover.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_impl.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"

namespace engine {

using detail::bt;
using detail::vec;

namespace {

/// One move of one capsule: sweeps that keep a skin's gap and report what stopped them.
class Sweeper {
public:
    Sweeper(detail::PhysicsImpl& impl, const CharacterMover& m, float r, float h, const Vec3& centre)
        : impl_(impl), capsule_(r, h - 2 * r), centre_(centre), skin_(std::max(1e-4f, m.skinWidth)) {
        scope_.self = &m.gameObject();
        scope_.matrixLayer = m.gameObject().layer;
        capsule_.setMargin(0.0f);
    }

    /// Moves pos by motion, stopping a skin short of the first surface in the way (one found
    /// within a skin past the end counts as touched).
    std::optional<detail::SweepHit> travel(Vec3& pos, const Vec3& motion) {
        const float len = length(motion);
        if (len < 1e-6f) return std::nullopt;
        const Vec3 dir = motion / len;
        const float reach = len + skin_;
        const btTransform from(btQuaternion::getIdentity(), bt(pos + centre_));
        const btTransform to(btQuaternion::getIdentity(), bt(pos + centre_ + dir * reach));
        auto hit = impl_.sweep(capsule_, from, to, scope_, false);
        if (!hit) {
            pos += motion;
            return std::nullopt;
        }
        const float d = hit->fraction * reach;
        pos += dir * std::clamp(d - skin_, 0.0f, len);
        return hit;
    }

    /// Whether the surface just beyond a contact, along the way walked, is floor.
    bool walkableAhead(const detail::SweepHit& h, const Vec3& along, float minGroundY) {
        const Vec3 ahead = normalizeSafe(Vec3(along.x, 0, along.z)) * 0.02f;
        const Vec3 from = h.point + ahead + Vec3(0, 0.05f, 0);
        auto hits = impl_.rayHits(from, from - Vec3(0, 0.15f, 0), scope_, false);
        return !hits.empty() && hits.front().normal.y >= minGroundY;
    }

    /// Pushes pos out of whatever the capsule overlaps; false if it could not get free.
    bool depenetrate(Vec3& pos) {
        for (int i = 0; i < 4; ++i) {
            const btTransform at(btQuaternion::getIdentity(), bt(pos + centre_));
            auto found = impl_.overlaps(capsule_, at, scope_);
            const detail::PhysicsImpl::Overlap* deepest = nullptr;
            for (auto& o : found)
                if (o.depth > 1e-4f && (!deepest || o.depth > deepest->depth)) deepest = &o;
            if (!deepest) return true;
            pos += deepest->normal * (deepest->depth + skin_ * 0.5f);
        }
        return false;
    }

private:
    detail::PhysicsImpl& impl_;
    btCapsuleShape capsule_;
    Vec3 centre_;
    float skin_;
    detail::QueryScope scope_;
};

}  // namespace

std::uint32_t CharacterMover::move(const Vec3& delta) {
    if (!isFinite(delta)) {
        logError("physics: mover on '{}' refused a non-finite move", gameObject().name);
        return flags_;
    }
    detail::PhysicsImpl* impl = proxy_ ? detail::implOf(world_) : nullptr;
    if (!impl) return flags_;  // not in the world: a disabled mover does not move
    impl->flush();
    Transform& t = transform();
    const Vec3 start = t.position();
    if (!isFinite(start)) {
        logError("physics: mover on '{}' stands at a non-finite position", gameObject().name);
        return flags_;
    }
    const float dist = length(delta);
    if (dist < minMoveDistance) {
        velocity_ = Vec3(0);
        return flags_;
    }
    const Vec3 s = t.lossyScale();
    const float r = std::max(1e-3f, radius * std::max(std::fabs(s.x), std::fabs(s.z)));
    const float h = std::max(2 * r + 1e-3f, height * std::fabs(s.y));
    const Vec3 centre = t.rotation() * (center * s);
    const float minGroundY = std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * kDeg2Rad);
    Sweeper sw(*impl, *this, r, h, centre);

    Vec3 pos = start;
    sw.depenetrate(pos);
    std::uint32_t flags = moverHit::None;
    const bool wasGrounded = isGrounded();

    // The move goes in legs no longer than the radius: each sweep is exact, but short ones keep
    // the recovery from penetration from ever pushing the capsule out beyond a thin wall.
    const int legs = std::clamp(static_cast<int>(std::ceil(dist / r)), 1, 32);
    const Vec3 flatAll(delta.x, 0, delta.z);
    const Vec3 flat = flatAll / static_cast<float>(legs);
    const float rise = delta.y / static_cast<float>(legs);
    for (int leg = 0; leg < legs; ++leg) {
        // Up by a step first, so kerbs and stairs are walked over.
        float climbed = 0;
        const float footAtStart = pos.y;
        if (stepOffset > 0 && length(flat) > 1e-6f && rise <= 0 &&
            (wasGrounded || (flags & moverHit::Below))) {
            const float before = pos.y;
            sw.travel(pos, Vec3(0, stepOffset, 0));
            climbed = pos.y - before;
        }
        // Along, sliding on what is met; walls push back level, so they are never climbed.
        Vec3 remaining = flat;
        Vec3 firstNormal(0);
        for (int i = 0; i < 4 && length(remaining) > 1e-6f; ++i) {
            const Vec3 before = pos;
            auto hit = sw.travel(pos, remaining);
            if (!hit) break;
            remaining -= pos - before;
            Vec3 n = hit->normal;
            if (n.y < minGroundY) {
                flags |= moverHit::Sides;
                n = normalizeSafe(Vec3(n.x, 0, n.z));
                if (n == Vec3(0)) break;
            }
            remaining -= n * glm::dot(remaining, n);
            if (firstNormal != Vec3(0) && glm::dot(remaining, firstNormal) < 0) {
                // Caught in a corner: only the line both walls share is left.
                const Vec3 crease = normalizeSafe(glm::cross(firstNormal, n));
                remaining = crease * glm::dot(remaining, crease);
            }
            if (glm::dot(remaining, flat) <= 0) break;
            firstNormal = n;
        }
        // Up, when jumping.
        if (rise > 0) {
            if (sw.travel(pos, Vec3(0, rise, 0))) flags |= moverHit::Above;
        }
        // Down again by the step, and by the fall asked for.
        const float down = climbed + std::max(0.0f, -rise);
        if (down > 0) {
            auto hit = sw.travel(pos, Vec3(0, -down, 0));
            if (hit) {
                // Coming down on the edge of a kerb the sweep sees a slanted normal; the face
                // just ahead of the contact tells an edge (stand on it) from a steep slope.
                if (hit->normal.y >= minGroundY || (climbed > 0 && hit->point.y <= footAtStart + stepOffset &&
                                                    sw.walkableAhead(*hit, flat, minGroundY))) {
                    flags |= moverHit::Below;
                } else {
                    // Too steep to stand on: slide down along it.
                    flags |= moverHit::Sides;
                    Vec3 slide(0, -down, 0);
                    slide -= hit->normal * glm::dot(slide, hit->normal);
                    slide *= 0.5f;
                    if (auto h2 = sw.travel(pos, slide); h2 && h2->normal.y >= minGroundY)
                        flags |= moverHit::Below;
                }
            }
        }
    }

    if (pos != start) t.setPosition(pos);
    if (proxy_ && proxy_->object) {
        proxy_->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(pos + centre)));
        impl->world->updateSingleAabb(proxy_->object.get());
        proxy_->seenVersion = t.version();
        proxy_->lastGood = {pos, t.rotation()};
    }
    const float dt = time().deltaTime;
    velocity_ = dt > 0 ? (pos - start) / dt : Vec3(0);
    flags_ = flags;
    return flags;
}

bool CharacterMover::simpleMove(const Vec3& speed) {
    if (!isFinite(speed)) {
        logError("physics: mover on '{}' refused a non-finite speed", gameObject().name);
        return isGrounded();
    }
    const float dt = time().deltaTime;
    const float g = world_ ? world_->gravity().y : -9.81f;
    fallSpeed_ += g * dt;
    move(Vec3(speed.x, 0, speed.z) * dt + Vec3(0, fallSpeed_ * dt, 0));
    if (isGrounded()) fallSpeed_ = 0;
    return isGrounded();
}

}  // namespace engine
