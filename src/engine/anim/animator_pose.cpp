// Posing: events and root motion collected from the clips, layers sampled and blended onto the
// bones, then inverse kinematics.
#include "engine/anim/animator_parts.hpp"

namespace engine {

using namespace animator_detail;

namespace {

/// Folds a layer's weighted sum of one vector channel (position or scale) into the pose, and
/// keeps what the layer gave. An additive layer adds its sum; any other blends towards the
/// clips' value, where clips that cover less than the whole weight leave the rest to the pose.
void foldVector(const Vec3& sum, float weight, bool additive, float layerWeight, Vec3& pose, Vec3& last) {
    if (additive) {
        last = sum;
        pose += sum * layerWeight;
        return;
    }
    // Below full weight the pose underneath fills the gap: a value of 8 at weight 0.75 (sum 6)
    // over a pose of 4 gives 6 + 4 * 0.25 = 7. At 1 or more the sum is divided back to an average.
    last = weight >= 1 ? sum / weight : sum + pose * (1 - weight);
    // The kept value has no layer weight in it, because a snapshot fade feeds it through this fold
    // again and the layer weight would otherwise count twice.
    pose = engine::lerp(pose, last, layerWeight);
}

}  // namespace

// --- events and root motion ------------------------------------------------------------------

void Animator::collectEvents(int layer, const Playback& p, float stateWeight) {
    if (stateWeight <= 0) return;
    const AnimatorState* s = stateOf(layer, p);
    if (!s) return;
    // collectRootMotion and sampleLayers use the same scratch list, so its contents hold only
    // until the next of them runs.
    scratch_.clear();
    flatten(s->motion, stateWeight, 1, scratch_);
    const double lo = p.previous, hi = p.time;
    if (hi < lo) return;  // played backwards: events are for forward play only
    // Events already queued by earlier calls lie before this index and keep their place; only the
    // ones added below are sorted.
    const std::size_t first = events_.size();
    AnimatorStateInfo info;
    bool haveInfo = false;
    for (const auto& fc : scratch_) {
        const AnimationClip& clip = *fc.clip;
        if (clip.events.empty() || fc.weight <= 0) continue;
        // A clip of practically no length counts as one second long, which keeps the division
        // below finite.
        const double len = clip.length > 1e-6f ? clip.length : 1.0;
        for (const auto& e : clip.events) {
            const double f = std::clamp(e.time / len, 0.0, 1.0);
            // The state info is worked out once, for the first event that fires, and shared by the
            // rest. The queued entry points into the clip's own event list, so the clip's owner is
            // stored beside the pointer.
            auto fire = [&](double at) {
                if (!haveInfo) {
                    info = infoOf(layer, p);
                    haveInfo = true;
                }
                events_.push_back({&e, fc.owner, fc.weight, layer, info, at});
            };
            if (clip.loop) {
                // Every pass k + f inside (lo, hi]; the first advance of a state includes lo.
                double k = std::ceil(lo - f);
                // With f = 0.25 and a step from 1.2 to 3.1, k starts at 1 and the event fires at
                // 1.25 and 2.25. Had the last step ended exactly on 1.25, that pass was already
                // delivered, so k moves on to 2.
                if (!p.fresh && k + f <= lo) k += 1;
                // An event at the very end (f = 1) of a state freshly started at 0 gives k = -1,
                // which would fire it at time 0. Starting from pass 0 puts it at 1, where the
                // first pass ends.
                if (k < 0) k = 0;
                // The guard bounds how many passes one event can fire for in a single step,
                // however long the step or short the clip.
                for (int guard = 0; guard < 256 && k + f <= hi; ++guard, k += 1)
                    if (k + f > lo || (p.fresh && k + f >= lo)) fire(k + f);
            } else if ((f > lo || (p.fresh && f >= lo)) && f <= hi) {
                // A clip that does not loop fires an event once, as time passes it. Later steps
                // start beyond f and no longer match, even while the state's time runs on past 1.
                fire(f);
            }
        }
    }
    // A blend tree queues its events clip by clip; sorting puts them in time order, and the stable
    // sort keeps clip order for events at the same moment.
    std::stable_sort(events_.begin() + static_cast<std::ptrdiff_t>(first), events_.end(),
                     [](const PendingEvent& a, const PendingEvent& b) { return a.order < b.order; });
}

// Adds the motion of one playing state to rootDelta_ and rootYaw_. Neither this nor runRootMotion
// clears those sums, so they must be zeroed before an update starts collecting.
void Animator::collectRootMotion(const Playback& p, float weight, int layer) {
    if (weight <= 0) return;
    const AnimatorState* s = stateOf(layer, p);
    if (!s || p.time <= p.previous) return;
    scratch_.clear();
    flatten(s->motion, weight, 1, scratch_);
    for (const auto& fc : scratch_) {
        const AnimationClip& clip = *fc.clip;
        if (!clip.hasRootMotion()) continue;
        Vec3 dp;
        float dy;
        // The times are seconds that are not wrapped to one pass: 0.9 to 1.1 of a 2 second clip is
        // asked for as 1.8 to 2.2, so crossing the loop point remains a forward step.
        clip.rootDelta(p.previous * clip.length, p.time * clip.length, dp, dy);
        // Strides follow body size: hips at 0.5 with a clip made for hips at 1.0 halve the
        // distance. When either height is unknown the motion is used as it is. Turning is not
        // scaled.
        const float scale =
            clip.referenceHipsHeight > 0 && hipsHeight_ > 0 ? hipsHeight_ / clip.referenceHipsHeight : 1;
        rootDelta_ += dp * (scale * fc.weight);
        rootYaw_ += dy * fc.weight;
    }
}

// Asked around callbacks into game code, which may destroy the object, disable the animator or
// take its controller away.
bool Animator::alive() const {
    return !gameObject().destroying() && isActiveAndEnabled() && controller_ != nullptr;
}

void Animator::deliverEvents() {
    if (events_.empty()) return;
    // The receivers may add or remove components, or destroy the object: work on a copy of the
    // list, by reference, and stop once the object is going.
    std::vector<Ref<Component>> receivers;
    for (auto& c : gameObject().components()) receivers.emplace_back(c.get());
    std::vector<PendingEvent> pending;
    // The queue is emptied before game code runs, so anything a receiver causes to be queued does
    // not change the list being walked.
    pending.swap(events_);
    for (const auto& pe : pending) {
        AnimationEvent e;
        e.functionName = pe.event->functionName;
        e.stringParameter = pe.event->stringParameter;
        e.floatParameter = pe.event->floatParameter;
        e.intParameter = pe.event->intParameter;
        e.objectParameter = pe.event->objectParameter;
        e.time = pe.event->time;
        e.clip = pe.clip;
        e.weight = pe.weight;
        e.layer = pe.layer;
        e.stateShortNameHash = pe.info.shortNameHash;
        e.stateFullPathHash = pe.info.fullPathHash;
        e.stateNormalizedTime = pe.info.normalizedTime;
        for (auto& r : receivers) {
            // Leaving here also drops the events not yet delivered.
            if (!alive()) return;
            if (Component* c = r.get(); c && c != this) c->sendAnimationEvent(e);
        }
    }
}

void Animator::runRootMotion(float dt) {
    const Transform& t = transform();
    // The collected delta is in the object's own space, so it is scaled and then turned into world
    // space. This happens before the receivers run, so they can read deltaPosition and velocity or
    // call applyBuiltinRootMotion.
    deltaPosition_ = t.rotation() * (rootDelta_ * t.lossyScale());
    deltaRotation_ = angleAxis(rootYaw_, kUp);
    velocity_ = dt > 0 ? deltaPosition_ / dt : Vec3(0);
    bool handled = false;
    std::vector<Ref<Component>>& receivers = receivers_;
    receivers.clear();
    for (auto& c : gameObject().components())
        if (c.get() != this) receivers.emplace_back(c.get());
    for (auto& r : receivers) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // The loop goes on after a component has taken the motion, so the others are still told;
        // one taker is enough to suppress the default below.
        if (c->sendAnimatorMove()) handled = true;
        if (!alive()) return;
    }
    if (!handled && applyRootMotion) applyBuiltinRootMotion();
}

void Animator::applyBuiltinRootMotion() {
    Transform& t = transform();
    if (deltaPosition_ == Vec3(0) && rootYaw_ == 0) return;
    // The yaw multiplies from the left, so it turns about the world's up axis even when the object
    // is tilted. Normalising stops rounding errors from building up over many frames.
    t.setPositionAndRotation(t.position() + deltaPosition_, glm::normalize(deltaRotation_ * t.rotation()));
}

// --- posing ----------------------------------------------------------------------------------

void Animator::sampleClip(const AnimationClip& clip, double normalizedTime, float weight, int layer,
                          bool additive) {
    // The binding has one entry per track of the clip, in track order: the slot it drives, or a
    // negative number when there is none.
    const std::vector<int>& map = bindingFor(clip);
    const LayerRun& L = layers_[static_cast<std::size_t>(layer)];
    const float len = clip.length;
    // A looping clip at 2.25 samples a quarter of the way in; any other clip at 2.25 holds its
    // last frame.
    const float t = static_cast<float>(clip.loop ? fraction(normalizedTime) * len
                                                 : std::clamp(normalizedTime, 0.0, 1.0) * len);
    const float scale =
        clip.referenceHipsHeight > 0 && hipsHeight_ > 0 ? hipsHeight_ / clip.referenceHipsHeight : 1;
    for (std::size_t k = 0; k < clip.tracks.size(); ++k) {
        const int si = map[k];
        if (si < 0 || !L.mask[static_cast<std::size_t>(si)]) continue;
        const Track& tr = clip.tracks[k];
        const Slot& s = slots_[static_cast<std::size_t>(si)];
        Accum& a = accum_[static_cast<std::size_t>(si)];
        const bool human = tr.human.has_value();
        if (!tr.rotation.empty()) {
            Quat q = tr.rotation.sample(t, clip.loop, len);
            // All rotations added to a slot in one layer must be aligned to the same reference. q
            // and -q are the same rotation, yet as 4-vectors they would cancel out.
            Quat ref = s.restRotation;
            if (additive) {
                // An additive clip gives its change since its own first frame, so that frame adds
                // nothing. Such changes lie near identity, which is why identity becomes the
                // reference.
                q = glm::inverse(tr.rotation.sample(0, clip.loop, len)) * q;
                ref = identity();
            } else if (human) {
                // Humanoid tracks hold offsets from the rest pose, so they are put on top of this
                // character's rest; path tracks hold the local value itself.
                q = s.restRotation * q;
            }
            a.rotation += asVec(aligned(q, ref)) * weight;
            a.wr += weight;
        }
        if (!tr.position.empty()) {
            Vec3 v = tr.position.sample(t, clip.loop, len);
            if (additive)
                v = (v - tr.position.sample(0, clip.loop, len)) * (human ? scale : 1.0f);
            else if (human)
                v = s.restPosition + v * scale;
            a.position += v * weight;
            // Position, rotation and scale keep separate weights because a clip may move only some
            // of them, and the fold fills in what is lacking per channel.
            a.wp += weight;
        }
        if (!tr.scale.empty()) {
            Vec3 v = tr.scale.sample(t, clip.loop, len);
            if (additive) v -= tr.scale.sample(0, clip.loop, len);
            a.scale += v * weight;
            a.ws += weight;
        }
    }
}

void Animator::sampleLayers(bool pose, float /*dt*/) {
    const std::size_t n = slots_.size();
    // Start from rest: a channel that no playing state moves goes back to its rest value.
    for (auto& s : slots_) {
        s.position = s.restPosition;
        s.rotation = s.restRotation;
        s.scale = s.restScale;
    }
    // When not posing, the bones keep the transforms last written and the layers keep their last
    // blended pose.
    if (!pose) return;
    for (int li = 0; li < layerCount(); ++li) {
        LayerRun& L = layers_[static_cast<std::size_t>(li)];
        const AnimatorLayer& def = controller_->layers[static_cast<std::size_t>(li)];
        // The first layer is the ground the others build on: it has full weight and is never
        // additive, whatever its settings say.
        const float layerWeight = li == 0 ? 1.0f : L.weight;
        const bool additive = li > 0 && def.blending == LayerBlending::Additive;
        for (auto& a : accum_) a.clear();

        // Being 0.1 seconds into a 0.4 second fade gives 0.25, so the old side weighs 0.75 and the
        // new one 0.25. The lower bound on the duration avoids dividing by zero.
        const float tw =
            L.inTransition ? clamp01(L.transitionTime / std::max(1e-6f, L.transitionDuration)) : 0.0f;
        auto sampleState = [&](const Playback& p, float w) {
            if (w <= 0) return;
            const AnimatorState* s = stateOf(li, p);
            if (!s) return;
            scratch_.clear();
            flatten(s->motion, w, 1, scratch_);
            for (const auto& fc : scratch_) sampleClip(*fc.clip, p.time, fc.weight, li, additive);
        };
        // A fade that starts from a snapshot blends out a frozen pose in place of the current
        // state, which is not sampled at all.
        if (L.fromSnapshot) {
            const float w = 1 - tw;
            for (std::size_t i = 0; i < n; ++i) {
                if (!L.snapHas[i]) continue;
                Accum& a = accum_[i];
                if (L.snapHas[i] & kPos) {
                    a.position += L.snapPosition[i] * w;
                    a.wp += w;
                }
                if (L.snapHas[i] & kRot) {
                    // The reference has to match the one sampleClip uses for this kind of layer,
                    // since the next state's rotations are added to the same sum.
                    a.rotation +=
                        asVec(aligned(L.snapRotation[i], additive ? identity() : slots_[i].restRotation)) * w;
                    a.wr += w;
                }
                if (L.snapHas[i] & kScale) {
                    a.scale += L.snapScale[i] * w;
                    a.ws += w;
                }
            }
        } else {
            sampleState(L.current, L.inTransition ? 1 - tw : 1.0f);
        }
        if (L.inTransition) sampleState(L.next, tw);

        // Fold the layer into the pose.
        for (std::size_t i = 0; i < n; ++i) {
            Slot& s = slots_[i];
            const Accum& a = accum_[i];
            char has = 0;
            if (a.wr > 1e-6f) {
                has |= kRot;
                if (additive) {
                    // Missing weight is filled with identity, meaning no change. Multiplying the
                    // result on the right applies the offset in the bone's own frame.
                    const Quat d = asQuat(a.rotation + asVec(identity()) * std::max(0.0f, 1 - a.wr));
                    L.lastRotation[i] = d;
                    s.rotation = glm::normalize(s.rotation * slerp(identity(), d, layerWeight));
                } else {
                    // The pose so far is brought to the rest pose's hemisphere, where the clips
                    // were summed, before it fills the missing weight.
                    const Quat fill = aligned(s.rotation, s.restRotation);
                    const Quat v = asQuat(a.rotation + asVec(fill) * std::max(0.0f, 1 - a.wr));
                    L.lastRotation[i] = v;
                    s.rotation = layerWeight >= 1 ? v : slerp(s.rotation, v, layerWeight);
                }
            }
            if (a.wp > 1e-6f) {
                has |= kPos;
                foldVector(a.position, a.wp, additive, layerWeight, s.position, L.lastPosition[i]);
            }
            if (a.ws > 1e-6f) {
                has |= kScale;
                foldVector(a.scale, a.ws, additive, layerWeight, s.scale, L.lastScale[i]);
            }
            // Written even when empty, so a later snapshot does not pick up values left in the
            // arrays by an earlier frame.
            L.lastHas[i] = has;
        }
    }
    for (auto& s : slots_) {
        // Bones are written once, after all layers. Channels that no clip moves stay under the
        // control of other code, and unchanged values are not set again.
        if (!s.channels) continue;
        GameObject* o = s.object.get();
        if (!o) continue;
        Transform& t = o->transform();
        if ((s.channels & kPos) && t.localPosition() != s.position) t.setLocalPosition(s.position);
        if ((s.channels & kRot) && t.localRotation() != s.rotation) t.setLocalRotation(s.rotation);
        if ((s.channels & kScale) && t.localScale() != s.scale) t.setLocalScale(s.scale);
    }
}

// --- inverse kinematics ----------------------------------------------------------------------

void Animator::setIKPosition(AvatarIKGoal g, const Vec3& p) { goals_[static_cast<int>(g)].position = p; }
void Animator::setIKRotation(AvatarIKGoal g, const Quat& q) { goals_[static_cast<int>(g)].rotation = q; }
// A goal's position or rotation has no effect until its weight is above 0. runInverseKinematics
// zeroes the weights after solving, so they must be set again in the next pass.
void Animator::setIKPositionWeight(AvatarIKGoal g, float w) {
    goals_[static_cast<int>(g)].positionWeight = clamp01(w);
}
void Animator::setIKRotationWeight(AvatarIKGoal g, float w) {
    goals_[static_cast<int>(g)].rotationWeight = clamp01(w);
}
float Animator::getIKPositionWeight(AvatarIKGoal g) const {
    return goals_[static_cast<int>(g)].positionWeight;
}

void Animator::setLookAtPosition(const Vec3& p) { lookAtPosition_ = p; }
// The slots of lookAt_ are overall, body, head, eyes and clamp, in that order; solveLookAt reads
// them by index.
void Animator::setLookAtWeight(float weight, float body, float head, float eyes, float clampWeight) {
    lookAt_[0] = clamp01(weight);
    lookAt_[1] = clamp01(body);
    lookAt_[2] = clamp01(head);
    lookAt_[3] = clamp01(eyes);
    lookAt_[4] = clamp01(clampWeight);
}

// The index selects both the goal and the limb, so kLimbs must stay in the order of AvatarIKGoal,
// with legs at 0 and 1.
void Animator::solveLimb(int g) {
    IKGoal& goal = goals_[g];
    if (goal.positionWeight <= 0 && goal.rotationWeight <= 0) return;
    Transform* upper = boneTransform(kLimbs[g].upper);
    Transform* lower = boneTransform(kLimbs[g].lower);
    Transform* end = boneTransform(kLimbs[g].end);
    if (!upper || !lower || !end) return;
    // A straight limb bends the natural way: knees forward, elbows back (about the bone's x).
    const Vec3 bendAxis = upper->rotation() * (g < 2 ? kRight : -kRight);
    solveTwoBone(*upper, *lower, *end, goal.position, goal.positionWeight, &goal.rotation,
                 goal.rotationWeight, nullptr, 0, bendAxis);
}

void Animator::solveLookAt() {
    const float w = lookAt_[0];
    if (w <= 0) return;
    Transform* head = boneTransform(HumanBone::Head);
    if (!head) return;
    const float limit = (1 - lookAt_[4]) * 180.0f;
    // Each bone takes a share of what is left, from the spine up; the head finishes the turn.
    const struct {
        HumanBone bone;
        float share;
    } chain[] = {{HumanBone::Spine, lookAt_[1] * 0.3f},
                 {HumanBone::Chest, lookAt_[1] * 0.5f},
                 {HumanBone::Neck, lookAt_[2] * 0.4f},
                 {HumanBone::Head, lookAt_[2]}};
    for (const auto& c : chain) {
        if (c.share <= 0) continue;
        Transform* bone = boneTransform(c.bone);
        if (!bone) continue;
        // The head is read again for every bone because turning a bone above it carries it along.
        // With full weights and a target 60 degrees away, the spine leaves about 42, the chest 21,
        // the neck 12.6, and the head closes the rest.
        const Vec3 fwd = head->forward();
        Vec3 dir = normalizeSafe(lookAtPosition_ - head->position());
        // A target at the head's own position gives no direction to turn to.
        if (dir == Vec3(0)) return;
        const float ang = angleBetween(fwd, dir);
        if (limit <= 0) return;
        // With a limit of 90 and a target 120 degrees away, the aim is moved to 90 / 120 = 0.75 of
        // the way there.
        if (ang > limit) dir = engine::slerp(fwd, dir, limit / ang);
        const Quat turn = fromToRotation(fwd, dir);
        bone->setRotation(glm::normalize(slerp(identity(), turn, w * c.share) * bone->rotation()));
    }
}

void Animator::runInverseKinematics() {
    bool any = false;
    for (int li = 0; li < layerCount(); ++li) {
        if (!controller_->layers[static_cast<std::size_t>(li)].ikPass) continue;
        any = true;
        std::vector<Ref<Component>>& receivers = receivers_;
        receivers.clear();
        for (auto& c : gameObject().components())
            if (c.get() != this) receivers.emplace_back(c.get());
        inIK_ = true;
        for (auto& r : receivers) {
            Component* c = r.get();
            if (c && c->isActiveAndEnabled()) c->sendInverseKinematics(li);
            if (!alive()) {
                // The flag marks the time inside the callbacks, so it has to be cleared on this
                // way out too.
                inIK_ = false;
                return;
            }
        }
        inIK_ = false;
    }
    if (!any) return;
    // Looking comes before the limbs: it may turn the spine and chest, which would carry hands
    // already placed away from their goals.
    solveLookAt();
    for (int g = 0; g < 4; ++g) solveLimb(g);
    // Goals are set afresh in every pass.
    for (auto& g : goals_) g.positionWeight = g.rotationWeight = 0;
    lookAt_[0] = 0;
}

}  // namespace engine
