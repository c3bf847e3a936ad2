// The state machine: what a layer plays, its transitions, and what can be asked of it.
#include "engine/anim/animator_parts.hpp"

namespace engine {

using namespace animator_detail;

// --- state queries ---------------------------------------------------------------------------

const AnimatorState* Animator::stateOf(int layer, const Playback& p) const {
    // Gives null for an unset or out-of-range state, and callers rely on that to treat the layer
    // as playing nothing. The layer index itself is not checked here, so it must already be in
    // range.
    if (!controller_ || !p.valid()) return nullptr;
    const auto& states = controller_->layers[static_cast<std::size_t>(layer)].states;
    if (p.state >= static_cast<int>(states.size())) return nullptr;
    return &states[static_cast<std::size_t>(p.state)];
}

float Animator::floatParameter(int hash) const {
    // Hash 0 means no parameter is assigned. That case and a hash the controller doesn't know both
    // read as 0, so blend trees can pass their axes without checking them.
    const int i = hash && controller_ ? controller_->parameterIndex(hash) : -1;
    return i >= 0 ? params_[static_cast<std::size_t>(i)].f : 0.0f;
}

// Walks the blend tree depth first and appends one entry per clip that contributes. Weights and
// time scales multiply on the way down: a clip weighted 0.4 inside a subtree weighted 0.5 comes
// out at 0.2. The output is appended to, not cleared.
void Animator::flatten(const Motion& m, float weight, float timeScale, std::vector<FlatClip>& out,
                       int depth) const {
    if (m.clip) {
        out.push_back({m.clip.get(), m.clip, weight, timeScale});
        return;
    }
    if (!m.tree) return;
    const BlendTree& t = *m.tree;
    std::vector<float>& w = treeWeights(depth);
    t.weights(floatParameter(t.hashX), floatParameter(t.hashY), w);
    for (std::size_t i = 0; i < t.children.size(); ++i)
        if (w[i] > 0)
            flatten(t.children[i].motion, weight * w[i], timeScale * t.children[i].timeScale, out, depth + 1);
}

std::vector<float>& Animator::treeWeights(int depth) {
    // One buffer per nesting level, kept between frames: trees are weighed many times a frame.
    // (A fixed set, so a level's buffer never moves while a deeper level is being weighed.)
    static thread_local std::array<std::vector<float>, 16> pool;
    return pool[static_cast<std::size_t>(std::min(depth, 15))];
}

// Length in seconds at the current parameter values, so it can change from frame to frame while a
// tree's inputs move. An empty motion gives 0, which callers must handle before dividing by it.
float Animator::motionLength(const Motion& m, int depth) const {
    if (m.clip) return m.clip->length;
    if (!m.tree) return 0;
    const BlendTree& t = *m.tree;
    std::vector<float>& w = treeWeights(depth);
    t.weights(floatParameter(t.hashX), floatParameter(t.hashY), w);
    // Each child adds its weighted length as played at its own time scale. With weights of 0.5
    // each, a 1 s child at scale 1 and a 2 s child at scale 2 give 0.5 + 0.5 = 1 s. The lower
    // bound on the scale keeps a zero from dividing.
    float len = 0;
    for (std::size_t i = 0; i < t.children.size(); ++i)
        if (w[i] > 0)
            len += w[i] * motionLength(t.children[i].motion, depth + 1) /
                   std::max(1e-4f, t.children[i].timeScale);
    return len;
}

bool Animator::motionLoops(const Motion& m) const {
    if (m.clip) return m.clip->loop;
    if (!m.tree) return false;
    // The first child that has a motion decides for the whole tree, whatever its present weight,
    // so the answer doesn't flip as the parameters move.
    for (const auto& c : m.tree->children)
        if (!c.motion.empty()) return motionLoops(c.motion);
    return false;
}

AnimatorStateInfo Animator::infoOf(int layer, const Playback& p) const {
    AnimatorStateInfo info;
    const AnimatorState* s = stateOf(layer, p);
    if (!s) return info;
    info.shortNameHash = s->nameHash;
    info.fullPathHash = s->fullPathHash;
    info.tagHash = s->tagHash;
    info.normalizedTime = static_cast<float>(p.time);
    info.length = motionLength(s->motion);
    // Must stay the same product as in advance(), so that the reported speed is the one the time
    // really moves by. A state without a speed parameter uses a factor of 1; one whose parameter
    // isn't found gets 0 and stands still.
    info.speed = s->speed * speed * (s->speedParameterHash ? floatParameter(s->speedParameterHash) : 1.0f);
    info.loop = motionLoops(s->motion);
    return info;
}

AnimatorStateInfo Animator::currentStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    // During a fade from a frozen pose this still describes the state that was interrupted, with
    // its time standing still, because stepStateMachine() no longer advances it.
    return infoOf(layer, layers_[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo Animator::nextStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount() || !layers_[static_cast<std::size_t>(layer)].inTransition)
        return {};
    return infoOf(layer, layers_[static_cast<std::size_t>(layer)].next);
}

bool Animator::isInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<std::size_t>(layer)].inTransition;
}

AnimatorTransitionInfo Animator::transitionInfo(int layer) const {
    if (!isInTransition(layer)) return {};
    const LayerRun& L = layers_[static_cast<std::size_t>(layer)];
    // A duration of zero counts as complete and also avoids the division.
    return {L.transitionDuration > 0 ? clamp01(L.transitionTime / L.transitionDuration) : 1.0f,
            L.transitionDuration};
}

std::vector<AnimatorClipInfo> Animator::currentClipInfo(int layer) const {
    std::vector<AnimatorClipInfo> out;
    if (layer < 0 || layer >= layerCount()) return out;
    const AnimatorState* s = stateOf(layer, layers_[static_cast<std::size_t>(layer)].current);
    if (!s) return out;
    std::vector<FlatClip> flat;
    // Weights here are shares within the state's own motion; neither the layer weight nor a
    // running cross-fade scales them.
    flatten(s->motion, 1, 1, flat);
    for (auto& f : flat) out.push_back({f.owner, f.weight});
    return out;
}

bool Animator::hasState(int layer, int stateHash) const {
    if (!controller_ || layer < 0 || layer >= layerCount()) return false;
    return controller_->layers[static_cast<std::size_t>(layer)].indexOf(stateHash) >= 0;
}

std::string Animator::layerName(int layer) const {
    if (!controller_ || layer < 0 || layer >= layerCount()) return {};
    return controller_->layers[static_cast<std::size_t>(layer)].name;
}

int Animator::layerIndex(std::string_view name) const {
    if (!controller_) return -1;
    for (std::size_t i = 0; i < controller_->layers.size(); ++i)
        if (controller_->layers[i].name == name) return static_cast<int>(i);
    return -1;
}

float Animator::layerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    return layers_[static_cast<std::size_t>(layer)].weight;
}

void Animator::setLayerWeight(int layer, float weight) {
    // The base layer is refused because stepStateMachine() runs it at full weight whatever is
    // stored.
    if (layer <= 0 || layer >= layerCount()) return;
    layers_[static_cast<std::size_t>(layer)].weight = clamp01(weight);
}

// --- state changes ---------------------------------------------------------------------------

void Animator::callBehaviours(int layer, const Playback& p, int which) {
    if (!p.valid()) return;
    auto& all = layers_[static_cast<std::size_t>(layer)].behaviours;
    // The behaviour lists are indexed by state and can be shorter than the controller's state
    // list.
    if (static_cast<std::size_t>(p.state) >= all.size()) return;  // a state added after set-up
    auto& list = all[static_cast<std::size_t>(p.state)];
    if (list.empty()) return;
    // Taken once before the loop, so each behaviour in the list sees the same values even if an
    // earlier one switches the layer and changes the playback.
    const AnimatorStateInfo info = infoOf(layer, p);
    for (std::size_t i = 0; i < list.size(); ++i) {
        StateBehaviour* b = list[i].get();
        auto call = [&] {
            if (which == 0) b->onStateEnter(*this, info, layer);
            if (which == 1) b->onStateUpdate(*this, info, layer);
            if (which == 2) b->onStateExit(*this, info, layer);
        };
        // With a runtime present the call goes through its guard under the callback's name;
        // otherwise a standard exception is logged here, and the remaining behaviours still get
        // their call.
        if (Runtime::exists()) {
            runtime().guarded(*this,
                              which == 0   ? "onStateEnter"
                              : which == 1 ? "onStateUpdate"
                                           : "onStateExit",
                              call);
        } else {
            try {
                call();
            } catch (const std::exception& e) {
                logError("Animator on {}: state behaviour threw: {}", gameObject().name, e.what());
            }
        }
    }
}

void Animator::enter(int layer, Playback& p) {
    if (!p.valid() || p.entered) return;
    // Set before the callbacks run. Together with the check above it gives one enter call per
    // playback, even when a behaviour changes states from inside it.
    p.entered = true;
    callBehaviours(layer, p, 0);
}

void Animator::exit(int layer, Playback& p) {
    if (!p.valid() || !p.entered) return;
    // Cleared before the callbacks, so a behaviour that calls play() from its exit handler reaches
    // switchTo() without this state being exited a second time.
    p.entered = false;
    callBehaviours(layer, p, 2);
}

void Animator::switchTo(int layer, int state, float normalizedTime) {
    LayerRun& L = layers_[static_cast<std::size_t>(layer)];
    if (L.inTransition) exit(layer, L.next);
    // When fading from a frozen pose, the current state was already exited by startTransition(),
    // so only the incoming one needs its exit call.
    if (!L.fromSnapshot) exit(layer, L.current);
    L.inTransition = false;
    L.fromSnapshot = false;
    L.next = {};
    L.current = {};
    L.current.state = state;
    L.current.time = L.current.previous = normalizedTime;
    enter(layer, L.current);
}

void Animator::startTransition(int layer, int destination, float durationSeconds, float offset,
                               bool snapshot) {
    LayerRun& L = layers_[static_cast<std::size_t>(layer)];
    if (snapshot || L.inTransition) {
        // Freeze what the layer showed last and fade from that: no pop, whatever was blending.
        L.snapPosition = L.lastPosition;
        L.snapRotation = L.lastRotation;
        L.snapScale = L.lastScale;
        L.snapHas = L.lastHas;
        // If the layer was already fading from a frozen pose, the current state had its exit call
        // when that fade began.
        if (!L.fromSnapshot) exit(layer, L.current);
        if (L.inTransition) {
            exit(layer, L.next);
            // The interrupted destination becomes the nominal current state. It has been exited
            // and is no longer played, but queries and the any-state checks still have a state to
            // refer to.
            L.current = L.next;
        }
        L.fromSnapshot = true;
    }
    L.next = {};
    L.next.state = destination;
    L.next.time = L.next.previous = offset;
    enter(layer, L.next);
    // The state's own enter call may have switched the layer elsewhere (a behaviour that plays
    // another state): that switch stands.
    if (!L.next.valid() || L.next.state != destination || !L.next.entered) return;
    // With no time to fade, the destination becomes current at once. It is copied with its entered
    // flag set, so it gets no second enter call.
    if (durationSeconds <= 0) {
        if (!L.fromSnapshot) exit(layer, L.current);
        L.current = L.next;
        L.next = {};
        L.inTransition = false;
        L.fromSnapshot = false;
        return;
    }
    L.inTransition = true;
    L.transitionTime = 0;
    L.transitionDuration = durationSeconds;
}

int Animator::findLayerFor(int stateHash, int layer) const {
    if (!controller_) return -1;
    // An explicit layer is the only one looked at; a negative layer searches from the base layer
    // up, and the first that has the state wins.
    if (layer >= 0) return layer < layerCount() && hasState(layer, stateHash) ? layer : -1;
    for (int i = 0; i < layerCount(); ++i)
        if (hasState(i, stateHash)) return i;
    return -1;
}

void Animator::play(std::string_view state, int layer, float normalizedTime) {
    play(stringToHash(state), layer, normalizedTime);
}

void Animator::play(int stateHash, int layer, float normalizedTime) {
    const int li = findLayerFor(stateHash, layer);
    if (li < 0) {
        warnOnce(stateHash, fmt::format("play: state {} could not be found", stateHash));
        return;
    }
    if (!bound_) bind();
    const int s = controller_->layers[static_cast<std::size_t>(li)].indexOf(stateHash);
    const LayerRun& L = layers_[static_cast<std::size_t>(li)];
    if (normalizedTime == kKeepTime) {
        // Without an explicit time, playing the state that already runs alone leaves it untouched,
        // so play() can be called every frame. In a transition, or for a different state, it
        // starts at the state's cycle offset.
        if (L.current.state == s && !L.inTransition) return;
        normalizedTime =
            controller_->layers[static_cast<std::size_t>(li)].states[static_cast<std::size_t>(s)].cycleOffset;
    }
    switchTo(li, s, normalizedTime);
}

void Animator::crossFade(std::string_view state, float normalizedDuration, int layer,
                         float normalizedOffset) {
    const int hash = stringToHash(state);
    const int li = findLayerFor(hash, layer);
    if (li < 0) {
        warnOnce(hash, fmt::format("crossFade: state {} could not be found", state));
        return;
    }
    const AnimatorState* cur = stateOf(li, layers_[static_cast<std::size_t>(li)].current);
    // The duration is a fraction of the current state's length: 0.25 of a 2 s motion fades for 0.5
    // s. With no current state the length is 0, so the switch is immediate.
    const float len = cur ? motionLength(cur->motion) : 0.0f;
    crossFadeInFixedTime(hash, normalizedDuration * len, li, normalizedOffset);
}

void Animator::crossFadeInFixedTime(std::string_view state, float seconds, int layer,
                                    float normalizedOffset) {
    crossFadeInFixedTime(stringToHash(state), seconds, layer, normalizedOffset);
}

void Animator::crossFadeInFixedTime(int stateHash, float seconds, int layer, float normalizedOffset) {
    const int li = findLayerFor(stateHash, layer);
    if (li < 0) {
        warnOnce(stateHash, fmt::format("crossFade: state {} could not be found", stateHash));
        return;
    }
    if (!bound_) bind();
    const int s = controller_->layers[static_cast<std::size_t>(li)].indexOf(stateHash);
    const LayerRun& L = layers_[static_cast<std::size_t>(li)];
    // Fading into the state already playing restarts it over the fade from a frozen pose.
    const bool snapshot = L.inTransition || L.current.state == s;
    startTransition(li, s, seconds, normalizedOffset, snapshot);
}

// --- the state machine -----------------------------------------------------------------------

void Animator::advance(int layer, Playback& p, float dt) {
    const AnimatorState* s = stateOf(layer, p);
    p.previous = p.time;
    if (!s) return;
    const float sp =
        s->speed * speed * (s->speedParameterHash ? floatParameter(s->speedParameterHash) : 1.0f);
    float len = motionLength(s->motion);
    if (len <= 1e-6f) len = 1;  // an empty state counts its time in seconds
    // Time is counted in passes and isn't wrapped: 0.5 s of a 2 s motion at speed 1 adds 0.25, and
    // 2.25 means a quarter into the third pass. exitTimeReached() depends on the whole part.
    p.time += static_cast<double>(dt) * sp / len;
}

// All conditions must hold, so an empty list passes. A condition on a parameter the controller
// lacks blocks the transition.
bool Animator::conditionsHold(const Transition& t) const {
    for (const auto& c : t.conditions) {
        const int i = controller_->parameterIndex(c.hash);
        if (i < 0) return false;
        const Param& p = params_[static_cast<std::size_t>(i)];
        const ParameterType type = controller_->parameters[static_cast<std::size_t>(i)].type;
        // Every type is compared as a float; bools and triggers read as 1 or 0, so If and IfNot
        // work on them as well as on numbers.
        const float v = type == ParameterType::Float ? p.f
                        : type == ParameterType::Int ? static_cast<float>(p.i)
                                                     : (p.b ? 1.0f : 0.0f);
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v != 0;
                break;
            case ConditionMode::IfNot:
                ok = v == 0;
                break;
            case ConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case ConditionMode::Less:
                ok = v < c.threshold;
                break;
            case ConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case ConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Call this only once the transition is certain to be taken. A trigger cleared earlier would be
// lost while its transition still waits for the exit time.
void Animator::consumeTriggers(const Transition& t) {
    for (const auto& c : t.conditions) {
        const int i = controller_->parameterIndex(c.hash);
        if (i >= 0 && controller_->parameters[static_cast<std::size_t>(i)].type == ParameterType::Trigger)
            params_[static_cast<std::size_t>(i)].b = false;
    }
}

bool Animator::exitTimeReached(int layer, const Playback& p, const Transition& t) const {
    if (!t.hasExitTime) return true;
    const AnimatorState* s = stateOf(layer, p);
    if (!s) return false;
    const double e = t.exitTime;
    if (motionLoops(s->motion) && e < 1) {
        // Tried once a loop, as the time passes the exit point: the first pass k + e after the
        // previous time (or at it, on the state's first advance).
        const double before = p.previous - e;
        // With an exit time of 0.75, going from 0.5 to 0.8 gives k = 0 and passes since 0.75 <=
        // 0.8. Going on from 0.8 gives k = 1, so the next chance is at 1.75. Starting exactly on
        // 0.75 also waits for 1.75, unless this is the first advance, where k drops back to 0.
        double k = std::floor(before) + 1;
        if (p.fresh && std::floor(before) == before) k -= 1;
        if (k < 0) k = 0;
        return k + e <= p.time;
    }
    // Motions that don't loop, and exit times of 1 or more, are tested against the total time, so
    // once reached the test stays true as time runs on.
    return p.time >= e;
}

void Animator::stepStateMachine(int layer, float dt) {
    LayerRun& L = layers_[static_cast<std::size_t>(layer)];
    const AnimatorLayer& def = controller_->layers[static_cast<std::size_t>(layer)];

    // The order in this method matters: move time, collect events and root motion for the span
    // just covered, finish a completed fade, try transitions, then send updates.
    if (!L.fromSnapshot) advance(layer, L.current, dt);
    if (L.inTransition) {
        advance(layer, L.next, dt);
        L.transitionTime += dt;
    }
    // Share of the incoming state: 0.1 s into a 0.25 s fade gives 0.4, leaving 0.6 for the
    // outgoing one.
    const float tw =
        L.inTransition ? clamp01(L.transitionTime / std::max(1e-6f, L.transitionDuration)) : 0.0f;
    const float layerWeight = layer == 0 ? 1.0f : L.weight;
    if (!L.fromSnapshot) {
        if (layerWeight > 0) collectEvents(layer, L.current, 1 - tw);
        // Only the base layer moves the root.
        if (layer == 0) collectRootMotion(L.current, 1 - tw, layer);
    }
    if (L.inTransition) {
        if (layerWeight > 0) collectEvents(layer, L.next, tw);
        if (layer == 0) collectRootMotion(L.next, tw, layer);
    }
    // Exit-time checks below still see whether this advance was the state's first.
    const bool curFresh = L.current.fresh;
    // Cleared before transitions are tried, so a state started below keeps the flag its new
    // playback begins with.
    L.current.fresh = false;
    L.next.fresh = false;

    // Done after collecting, so the last stretch of the fade still reports events for both states.
    // The destination keeps its time and entered flag when it becomes current.
    if (L.inTransition && L.transitionTime >= L.transitionDuration) {
        if (!L.fromSnapshot) exit(layer, L.current);
        L.current = L.next;
        L.next = {};
        L.inTransition = false;
        L.fromSnapshot = false;
    }

    // Any-state transitions first (they may interrupt a cross-fade), then the current state's.
    auto tryTransition = [&](const Transition& t, bool anyState) -> bool {
        if (t.destinationIndex < 0) return false;
        if (anyState && !t.canTransitionToSelf) {
            // A state that is only the frozen source of a fade isn't playing, so returning to it
            // doesn't count as a transition to itself.
            if (t.destinationIndex == L.current.state && !L.fromSnapshot) return false;
            if (L.inTransition && t.destinationIndex == L.next.state) return false;
        }
        if (!conditionsHold(t)) return false;
        if (!anyState || t.hasExitTime) {
            Playback probe = L.current;
            probe.fresh = curFresh;
            if (!exitTimeReached(layer, probe, t)) return false;
        }
        consumeTriggers(t);
        const AnimatorState* src = stateOf(layer, L.current);
        // Measured before startTransition() can replace the current playback, since a relative
        // duration is a fraction of the source's length.
        const float srcLen = src ? motionLength(src->motion) : 0.0f;
        const float seconds = t.fixedDuration ? t.duration : t.duration * srcLen;
        startTransition(layer, t.destinationIndex, seconds, t.offset, L.inTransition);
        return true;
    };
    bool taken = false;
    // List order is priority: the first transition that passes wins, and at most one is taken per
    // step, so one trigger can't drive two changes.
    for (const auto& t : def.anyState)
        if (!taken && tryTransition(t, true)) taken = true;
    if (!taken && !L.inTransition && !L.fromSnapshot) {
        if (const AnimatorState* s = stateOf(layer, L.current))
            for (const auto& t : s->transitions)
                if (!taken && tryTransition(t, false)) taken = true;
    }

    // A state entered in this step gets its update right after its enter call. A frozen source has
    // already been exited and gets none.
    if (!L.fromSnapshot) callBehaviours(layer, L.current, 1);
    if (L.inTransition) callBehaviours(layer, L.next, 1);
}

}  // namespace engine
