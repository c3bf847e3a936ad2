#include "engine/anim/animator.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/anim/ik.hpp"
#include "engine/anim/registry.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"

namespace engine {

namespace {

constexpr char kPos = 1, kRot = 2, kScale = 4;

// Component-wise quaternion sums are blended on the reference's hemisphere; see Accum.
Vec4 asVec(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Quat asQuat(const Vec4& v) {
    const float n = glm::length(v);
    return n > 1e-8f ? Quat(v.w / n, v.x / n, v.y / n, v.z / n) : identity();
}
Quat aligned(const Quat& q, const Quat& ref) { return glm::dot(q, ref) < 0 ? -q : q; }

double fraction(double t) { return t - std::floor(t); }

std::string pathBetween(const Transform& root, const Transform& t) {
    std::string path;
    for (const Transform* p = &t; p && p != &root; p = p->parent())
        path = path.empty() ? p->gameObject().name : p->gameObject().name + "/" + path;
    return path;
}

struct LimbBones {
    HumanBone upper, lower, end;
};
constexpr LimbBones kLimbs[4] = {
    {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot},
    {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot},
    {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand},
    {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand},
};

}  // namespace

/// A bone (or any animated object) and its rest pose.
struct Animator::Slot {
    Ref<GameObject> object;
    std::string path;
    int human = -1;
    Vec3 restPosition{0};
    Quat restRotation = identity();
    Vec3 restScale{1};
    /// Channels some clip of the controller moves; only these are written.
    char channels = 0;
    Vec3 position{0};
    Quat rotation = identity();
    Vec3 scale{1};
};

/// Weighted sums for one layer. Rotations are summed as 4-vectors on the reference's
/// hemisphere and normalised: for the close poses that blend, that is a proper average.
struct Animator::Accum {
    Vec3 position{0};
    Vec4 rotation{0};
    Vec3 scale{0};
    float wp = 0, wr = 0, ws = 0;
    void clear() { *this = Accum{}; }
};

bool AnimatorStateInfo::isName(std::string_view name) const {
    const int h = animatorHash(name);
    return h == shortNameHash || h == fullPathHash;
}
bool AnimatorStateInfo::isTag(std::string_view tag) const { return animatorHash(tag) == tagHash; }

Animator::Animator() { std::fill(std::begin(human_), std::end(human_), -1); }
Animator::~Animator() = default;

void Animator::onCreate() { detail::registerAnimator(*this); }
void Animator::onDestroy() { detail::unregisterAnimator(*this); }

// --- set-up ----------------------------------------------------------------------------------

void Animator::setController(ControllerPtr controller) {
    // The old controller's states end, and the bones go back to rest before the new one binds.
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        if (layers_[i].inTransition) exit(static_cast<int>(i), layers_[i].next);
        if (!layers_[i].fromSnapshot) exit(static_cast<int>(i), layers_[i].current);
    }
    layers_.clear();
    restorePose();
    controller_ = std::move(controller);
    if (controller_ && !controller_->finished()) controller_->finish();
    params_.clear();
    if (controller_) {
        for (const auto& p : controller_->parameters) {
            Param v;
            v.f = p.defaultFloat;
            v.i = p.defaultInt;
            v.b = p.defaultBool;
            params_.push_back(v);
        }
    }
    warned_.clear();
    bound_ = false;
    slots_.clear();
    bindings_.clear();
    resetLayers();
}

void Animator::resetLayers() {
    layers_.clear();
    if (!controller_) return;
    layers_.resize(controller_->layers.size());
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const AnimatorLayer& def = controller_->layers[i];
        LayerRun& L = layers_[i];
        L.weight = i == 0 ? 1.0f : def.defaultWeight;
        L.behaviours.resize(def.states.size());
        for (std::size_t s = 0; s < def.states.size(); ++s)
            for (const auto& make : def.states[s].behaviours) L.behaviours[s].push_back(make());
    }
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const AnimatorLayer& def = controller_->layers[i];
        if (def.states.empty()) continue;
        switchTo(static_cast<int>(i), def.defaultState,
                 def.states[static_cast<std::size_t>(def.defaultState)].cycleOffset);
    }
}

void Animator::restorePose() {
    for (auto& s : slots_) {
        GameObject* o = s.object.get();
        if (!o) continue;
        if (s.channels & kPos) o->transform().setLocalPosition(s.restPosition);
        if (s.channels & kRot) o->transform().setLocalRotation(s.restRotation);
        if (s.channels & kScale) o->transform().setLocalScale(s.restScale);
    }
}

void Animator::rebind() {
    bound_ = false;
    bind();
}

int Animator::slotFor(GameObject* object, int human, const std::string& path) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].object.get() == object) {
            if (human >= 0) slots_[i].human = human;
            return static_cast<int>(i);
        }
    }
    Slot s;
    s.object = Ref<GameObject>(object);
    s.path = path;
    s.human = human;
    s.restPosition = object->transform().localPosition();
    s.restRotation = object->transform().localRotation();
    s.restScale = object->transform().localScale();
    slots_.push_back(std::move(s));
    return static_cast<int>(slots_.size()) - 1;
}

const std::vector<int>& Animator::bindingFor(const AnimationClip& clip) {
    for (auto& b : bindings_)
        if (b.first == &clip) return b.second;
    std::vector<int> map(clip.tracks.size(), -1);
    Transform& root = transform();
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const Track& t = clip.tracks[i];
        int slot = -1;
        if (t.human) {
            slot = human_[boneIndex(*t.human)];
        } else {
            Transform* target = t.path.empty() ? &root : root.find(t.path);
            if (target) slot = slotFor(&target->gameObject(), -1, t.path);
        }
        map[i] = slot;
        if (slot < 0) continue;
        Slot& s = slots_[static_cast<std::size_t>(slot)];
        if (!t.position.empty()) s.channels |= kPos;
        if (!t.rotation.empty()) s.channels |= kRot;
        if (!t.scale.empty()) s.channels |= kScale;
    }
    bindings_.emplace_back(&clip, std::move(map));
    if (bound_) sizeSlotArrays();
    return bindings_.back().second;
}

void Animator::sizeSlotArrays() {
    // Normally sized once at bind; a controller edited while playing may bring new slots.
    const std::size_t n = slots_.size();
    accum_.resize(n);
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        LayerRun& L = layers_[li];
        const auto& mask = controller_->layers[li].mask;
        const std::size_t from = L.mask.size();
        L.mask.resize(n, 1);
        if (mask)
            for (std::size_t s = from; s < n; ++s)
                L.mask[s] = slots_[s].human >= 0 ? mask->includes(humanBone(slots_[s].human))
                                                 : mask->includesPath(slots_[s].path);
        L.lastPosition.resize(n, Vec3(0));
        L.lastRotation.resize(n, identity());
        L.lastScale.resize(n, Vec3(1));
        L.lastHas.resize(n, 0);
        L.snapPosition.resize(n, Vec3(0));
        L.snapRotation.resize(n, identity());
        L.snapScale.resize(n, Vec3(1));
        L.snapHas.resize(n, 0);
    }
}

void Animator::bind() {
    bound_ = true;
    slots_.clear();
    bindings_.clear();
    std::fill(std::begin(human_), std::end(human_), -1);
    Transform& root = transform();
    for (int i = 0; i < kHumanBoneCount; ++i) {
        Transform* t = root.findDeep(humanBoneName(humanBone(i)));
        if (t) human_[i] = slotFor(&t->gameObject(), i, pathBetween(root, *t));
    }
    hipsHeight_ = 0;
    if (human_[0] >= 0) {
        if (GameObject* hips = slots_[static_cast<std::size_t>(human_[0])].object.get())
            hipsHeight_ = root.inverseTransformPoint(hips->transform().position()).y;
    }
    if (controller_) {
        // Every clip the controller can play is bound now, so the slots never change in play.
        std::vector<const Motion*> stack;
        for (const auto& layer : controller_->layers)
            for (const auto& state : layer.states) stack.push_back(&state.motion);
        while (!stack.empty()) {
            const Motion* m = stack.back();
            stack.pop_back();
            if (m->clip) bindingFor(*m->clip);
            if (m->tree)
                for (const auto& c : m->tree->children) stack.push_back(&c.motion);
        }
    }
    accum_.clear();
    for (auto& L : layers_) {
        L.mask.clear();
        L.lastPosition.clear();
        L.lastRotation.clear();
        L.lastScale.clear();
        L.lastHas.clear();
        L.snapPosition.clear();
        L.snapRotation.clear();
        L.snapScale.clear();
        L.snapHas.clear();
    }
    sizeSlotArrays();
}

Transform* Animator::boneTransform(HumanBone bone) {
    if (!bound_) bind();
    const int slot = human_[boneIndex(bone)];
    if (slot < 0) return nullptr;
    GameObject* o = slots_[static_cast<std::size_t>(slot)].object.get();
    return o ? &o->transform() : nullptr;
}

Transform* Animator::boneTransform(std::string_view name) {
    const auto b = humanBoneFromName(name);
    return b ? boneTransform(*b) : nullptr;
}

bool Animator::isHuman() {
    if (!bound_) bind();
    return std::all_of(std::begin(human_), std::end(human_), [](int s) { return s >= 0; });
}

float Animator::hipsHeight() {
    if (!bound_) bind();
    return hipsHeight_;
}

// --- parameters ------------------------------------------------------------------------------

void Animator::warnOnce(int id, std::string_view what) const {
    if (std::find(warned_.begin(), warned_.end(), id) != warned_.end()) return;
    warned_.push_back(id);
    logWarning("Animator on {}: {}", gameObject().name, what);
}

Animator::Param* Animator::param(int id, ParameterType type, const char* what) {
    return const_cast<Param*>(std::as_const(*this).param(id, type, what));
}

const Animator::Param* Animator::param(int id, ParameterType type, const char* what) const {
    const int i = controller_ ? controller_->parameterIndex(id) : -1;
    if (i < 0) {
        warnOnce(id, fmt::format("parameter {} ({}) does not exist", what, id));
        return nullptr;
    }
    const ParameterType actual = controller_->parameters[static_cast<std::size_t>(i)].type;
    const bool ok = actual == type || (type == ParameterType::Bool && actual == ParameterType::Trigger);
    if (!ok) {
        warnOnce(id, fmt::format("parameter {} is of another type",
                                 controller_->parameters[static_cast<std::size_t>(i)].name));
        return nullptr;
    }
    return &params_[static_cast<std::size_t>(i)];
}

// A non-finite value would stall every blend and clock it feeds, for good: keep the last one.
void Animator::refuseFloat(int id) const {
    const int i = controller_ ? controller_->parameterIndex(id) : -1;
    logError("animator on '{}': refused a non-finite value for float {}", gameObject().name,
             i < 0 ? std::to_string(id) : controller_->parameters[static_cast<std::size_t>(i)].name);
}

void Animator::setFloat(std::string_view name, float v) { setFloat(stringToHash(name), v); }
void Animator::setFloat(int id, float v) {
    if (!std::isfinite(v)) return refuseFloat(id);
    if (Param* p = param(id, ParameterType::Float, "float")) p->f = v;
}
void Animator::setFloat(std::string_view name, float v, float dampTime, float dt) {
    setFloat(stringToHash(name), v, dampTime, dt);
}
void Animator::setFloat(int id, float v, float dampTime, float dt) {
    if (!std::isfinite(v) || !std::isfinite(dampTime) || !std::isfinite(dt)) return refuseFloat(id);
    if (Param* p = param(id, ParameterType::Float, "float"))
        p->f = dampTime > 0 ? smoothDamp(p->f, v, p->velocity, dampTime, dt) : v;
}
float Animator::getFloat(std::string_view name) const { return getFloat(stringToHash(name)); }
float Animator::getFloat(int id) const {
    const Param* p = param(id, ParameterType::Float, "float");
    return p ? p->f : 0.0f;
}
void Animator::setInt(std::string_view name, int v) { setInt(stringToHash(name), v); }
void Animator::setInt(int id, int v) {
    if (Param* p = param(id, ParameterType::Int, "int")) p->i = v;
}
int Animator::getInt(std::string_view name) const { return getInt(stringToHash(name)); }
int Animator::getInt(int id) const {
    const Param* p = param(id, ParameterType::Int, "int");
    return p ? p->i : 0;
}
void Animator::setBool(std::string_view name, bool v) { setBool(stringToHash(name), v); }
void Animator::setBool(int id, bool v) {
    if (Param* p = param(id, ParameterType::Bool, "bool")) p->b = v;
}
bool Animator::getBool(std::string_view name) const { return getBool(stringToHash(name)); }
bool Animator::getBool(int id) const {
    const Param* p = param(id, ParameterType::Bool, "bool");
    return p && p->b;
}
void Animator::setTrigger(std::string_view name) { setTrigger(stringToHash(name)); }
void Animator::setTrigger(int id) {
    if (Param* p = param(id, ParameterType::Trigger, "trigger")) p->b = true;
}
void Animator::resetTrigger(std::string_view name) { resetTrigger(stringToHash(name)); }
void Animator::resetTrigger(int id) {
    if (Param* p = param(id, ParameterType::Trigger, "trigger")) p->b = false;
}
bool Animator::hasParameter(int id) const { return controller_ && controller_->parameterIndex(id) >= 0; }

// --- state queries ---------------------------------------------------------------------------

const AnimatorState* Animator::stateOf(int layer, const Playback& p) const {
    if (!controller_ || !p.valid()) return nullptr;
    const auto& states = controller_->layers[static_cast<std::size_t>(layer)].states;
    if (p.state >= static_cast<int>(states.size())) return nullptr;
    return &states[static_cast<std::size_t>(p.state)];
}

float Animator::floatParameter(int hash) const {
    const int i = hash && controller_ ? controller_->parameterIndex(hash) : -1;
    return i >= 0 ? params_[static_cast<std::size_t>(i)].f : 0.0f;
}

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

float Animator::motionLength(const Motion& m, int depth) const {
    if (m.clip) return m.clip->length;
    if (!m.tree) return 0;
    const BlendTree& t = *m.tree;
    std::vector<float>& w = treeWeights(depth);
    t.weights(floatParameter(t.hashX), floatParameter(t.hashY), w);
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
    info.speed = s->speed * speed * (s->speedParameterHash ? floatParameter(s->speedParameterHash) : 1.0f);
    info.loop = motionLoops(s->motion);
    return info;
}

AnimatorStateInfo Animator::currentStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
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
    return {L.transitionDuration > 0 ? clamp01(L.transitionTime / L.transitionDuration) : 1.0f,
            L.transitionDuration};
}

std::vector<AnimatorClipInfo> Animator::currentClipInfo(int layer) const {
    std::vector<AnimatorClipInfo> out;
    if (layer < 0 || layer >= layerCount()) return out;
    const AnimatorState* s = stateOf(layer, layers_[static_cast<std::size_t>(layer)].current);
    if (!s) return out;
    std::vector<FlatClip> flat;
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
    if (layer <= 0 || layer >= layerCount()) return;
    layers_[static_cast<std::size_t>(layer)].weight = clamp01(weight);
}

// --- state changes ---------------------------------------------------------------------------

void Animator::callBehaviours(int layer, const Playback& p, int which) {
    if (!p.valid()) return;
    auto& all = layers_[static_cast<std::size_t>(layer)].behaviours;
    if (static_cast<std::size_t>(p.state) >= all.size()) return;  // a state added after set-up
    auto& list = all[static_cast<std::size_t>(p.state)];
    if (list.empty()) return;
    const AnimatorStateInfo info = infoOf(layer, p);
    for (std::size_t i = 0; i < list.size(); ++i) {
        StateBehaviour* b = list[i].get();
        auto call = [&] {
            if (which == 0) b->onStateEnter(*this, info, layer);
            if (which == 1) b->onStateUpdate(*this, info, layer);
            if (which == 2) b->onStateExit(*this, info, layer);
        };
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
    p.entered = true;
    callBehaviours(layer, p, 0);
}

void Animator::exit(int layer, Playback& p) {
    if (!p.valid() || !p.entered) return;
    p.entered = false;
    callBehaviours(layer, p, 2);
}

void Animator::switchTo(int layer, int state, float normalizedTime) {
    LayerRun& L = layers_[static_cast<std::size_t>(layer)];
    if (L.inTransition) exit(layer, L.next);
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
        if (!L.fromSnapshot) exit(layer, L.current);
        if (L.inTransition) {
            exit(layer, L.next);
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
    p.time += static_cast<double>(dt) * sp / len;
}

bool Animator::conditionsHold(const Transition& t) const {
    for (const auto& c : t.conditions) {
        const int i = controller_->parameterIndex(c.hash);
        if (i < 0) return false;
        const Param& p = params_[static_cast<std::size_t>(i)];
        const ParameterType type = controller_->parameters[static_cast<std::size_t>(i)].type;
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
        double k = std::floor(before) + 1;
        if (p.fresh && std::floor(before) == before) k -= 1;
        if (k < 0) k = 0;
        return k + e <= p.time;
    }
    return p.time >= e;
}

void Animator::stepStateMachine(int layer, float dt) {
    LayerRun& L = layers_[static_cast<std::size_t>(layer)];
    const AnimatorLayer& def = controller_->layers[static_cast<std::size_t>(layer)];

    if (!L.fromSnapshot) advance(layer, L.current, dt);
    if (L.inTransition) {
        advance(layer, L.next, dt);
        L.transitionTime += dt;
    }
    const float tw =
        L.inTransition ? clamp01(L.transitionTime / std::max(1e-6f, L.transitionDuration)) : 0.0f;
    const float layerWeight = layer == 0 ? 1.0f : L.weight;
    if (!L.fromSnapshot) {
        if (layerWeight > 0) collectEvents(layer, L.current, 1 - tw);
        if (layer == 0) collectRootMotion(L.current, 1 - tw, layer);
    }
    if (L.inTransition) {
        if (layerWeight > 0) collectEvents(layer, L.next, tw);
        if (layer == 0) collectRootMotion(L.next, tw, layer);
    }
    // Exit-time checks below still see whether this advance was the state's first.
    const bool curFresh = L.current.fresh;
    L.current.fresh = false;
    L.next.fresh = false;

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
        const float srcLen = src ? motionLength(src->motion) : 0.0f;
        const float seconds = t.fixedDuration ? t.duration : t.duration * srcLen;
        startTransition(layer, t.destinationIndex, seconds, t.offset, L.inTransition);
        return true;
    };
    bool taken = false;
    for (const auto& t : def.anyState)
        if (!taken && tryTransition(t, true)) taken = true;
    if (!taken && !L.inTransition && !L.fromSnapshot) {
        if (const AnimatorState* s = stateOf(layer, L.current))
            for (const auto& t : s->transitions)
                if (!taken && tryTransition(t, false)) taken = true;
    }

    if (!L.fromSnapshot) callBehaviours(layer, L.current, 1);
    if (L.inTransition) callBehaviours(layer, L.next, 1);
}

// --- events and root motion ------------------------------------------------------------------

void Animator::collectEvents(int layer, const Playback& p, float stateWeight) {
    if (stateWeight <= 0) return;
    const AnimatorState* s = stateOf(layer, p);
    if (!s) return;
    scratch_.clear();
    flatten(s->motion, stateWeight, 1, scratch_);
    const double lo = p.previous, hi = p.time;
    if (hi < lo) return;  // played backwards: events are for forward play only
    const std::size_t first = events_.size();
    AnimatorStateInfo info;
    bool haveInfo = false;
    for (const auto& fc : scratch_) {
        const AnimationClip& clip = *fc.clip;
        if (clip.events.empty() || fc.weight <= 0) continue;
        const double len = clip.length > 1e-6f ? clip.length : 1.0;
        for (const auto& e : clip.events) {
            const double f = std::clamp(e.time / len, 0.0, 1.0);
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
                if (!p.fresh && k + f <= lo) k += 1;
                if (k < 0) k = 0;
                for (int guard = 0; guard < 256 && k + f <= hi; ++guard, k += 1)
                    if (k + f > lo || (p.fresh && k + f >= lo)) fire(k + f);
            } else if ((f > lo || (p.fresh && f >= lo)) && f <= hi) {
                fire(f);
            }
        }
    }
    std::stable_sort(events_.begin() + static_cast<std::ptrdiff_t>(first), events_.end(),
                     [](const PendingEvent& a, const PendingEvent& b) { return a.order < b.order; });
}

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
        clip.rootDelta(p.previous * clip.length, p.time * clip.length, dp, dy);
        const float scale =
            clip.referenceHipsHeight > 0 && hipsHeight_ > 0 ? hipsHeight_ / clip.referenceHipsHeight : 1;
        rootDelta_ += dp * (scale * fc.weight);
        rootYaw_ += dy * fc.weight;
    }
}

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
            if (!alive()) return;
            if (Component* c = r.get(); c && c != this) c->sendAnimationEvent(e);
        }
    }
}

void Animator::runRootMotion(float dt) {
    const Transform& t = transform();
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
        if (c->sendAnimatorMove()) handled = true;
        if (!alive()) return;
    }
    if (!handled && applyRootMotion) applyBuiltinRootMotion();
}

void Animator::applyBuiltinRootMotion() {
    Transform& t = transform();
    if (deltaPosition_ == Vec3(0) && rootYaw_ == 0) return;
    t.setPositionAndRotation(t.position() + deltaPosition_, glm::normalize(deltaRotation_ * t.rotation()));
}

// --- posing ----------------------------------------------------------------------------------

void Animator::sampleClip(const AnimationClip& clip, double normalizedTime, float weight, int layer,
                          bool additive) {
    const std::vector<int>& map = bindingFor(clip);
    const LayerRun& L = layers_[static_cast<std::size_t>(layer)];
    const float len = clip.length;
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
            Quat ref = s.restRotation;
            if (additive) {
                q = glm::inverse(tr.rotation.sample(0, clip.loop, len)) * q;
                ref = identity();
            } else if (human) {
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
    if (!pose) return;
    for (int li = 0; li < layerCount(); ++li) {
        LayerRun& L = layers_[static_cast<std::size_t>(li)];
        const AnimatorLayer& def = controller_->layers[static_cast<std::size_t>(li)];
        const float layerWeight = li == 0 ? 1.0f : L.weight;
        const bool additive = li > 0 && def.blending == LayerBlending::Additive;
        for (auto& a : accum_) a.clear();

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
                    const Quat d = asQuat(a.rotation + asVec(identity()) * std::max(0.0f, 1 - a.wr));
                    L.lastRotation[i] = d;
                    s.rotation = glm::normalize(s.rotation * slerp(identity(), d, layerWeight));
                } else {
                    const Quat fill = aligned(s.rotation, s.restRotation);
                    const Quat v = asQuat(a.rotation + asVec(fill) * std::max(0.0f, 1 - a.wr));
                    L.lastRotation[i] = v;
                    s.rotation = layerWeight >= 1 ? v : slerp(s.rotation, v, layerWeight);
                }
            }
            if (a.wp > 1e-6f) {
                has |= kPos;
                if (additive) {
                    L.lastPosition[i] = a.position;
                    s.position += a.position * layerWeight;
                } else {
                    const Vec3 v = a.wp >= 1 ? a.position / a.wp : a.position + s.position * (1 - a.wp);
                    L.lastPosition[i] = v;
                    s.position = engine::lerp(s.position, v, layerWeight);
                }
            }
            if (a.ws > 1e-6f) {
                has |= kScale;
                if (additive) {
                    L.lastScale[i] = a.scale;
                    s.scale += a.scale * layerWeight;
                } else {
                    const Vec3 v = a.ws >= 1 ? a.scale / a.ws : a.scale + s.scale * (1 - a.ws);
                    L.lastScale[i] = v;
                    s.scale = engine::lerp(s.scale, v, layerWeight);
                }
            }
            L.lastHas[i] = has;
        }
    }
    for (auto& s : slots_) {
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
void Animator::setIKPositionWeight(AvatarIKGoal g, float w) {
    goals_[static_cast<int>(g)].positionWeight = clamp01(w);
}
void Animator::setIKRotationWeight(AvatarIKGoal g, float w) {
    goals_[static_cast<int>(g)].rotationWeight = clamp01(w);
}
float Animator::getIKPositionWeight(AvatarIKGoal g) const {
    return goals_[static_cast<int>(g)].positionWeight;
}
float Animator::getIKRotationWeight(AvatarIKGoal g) const {
    return goals_[static_cast<int>(g)].rotationWeight;
}

Vec3 Animator::getIKPosition(AvatarIKGoal g) {
    const IKGoal& goal = goals_[static_cast<int>(g)];
    if (goal.positionWeight > 0) return goal.position;
    Transform* end = boneTransform(kLimbs[static_cast<int>(g)].end);
    return end ? end->position() : transform().position();
}

Quat Animator::getIKRotation(AvatarIKGoal g) {
    const IKGoal& goal = goals_[static_cast<int>(g)];
    if (goal.rotationWeight > 0) return goal.rotation;
    Transform* end = boneTransform(kLimbs[static_cast<int>(g)].end);
    return end ? end->rotation() : transform().rotation();
}

void Animator::setIKHintPosition(AvatarIKHint h, const Vec3& p) { goals_[static_cast<int>(h)].hint = p; }
void Animator::setIKHintPositionWeight(AvatarIKHint h, float w) {
    goals_[static_cast<int>(h)].hintWeight = clamp01(w);
}
void Animator::setLookAtPosition(const Vec3& p) { lookAtPosition_ = p; }
void Animator::setLookAtWeight(float weight, float body, float head, float eyes, float clampWeight) {
    lookAt_[0] = clamp01(weight);
    lookAt_[1] = clamp01(body);
    lookAt_[2] = clamp01(head);
    lookAt_[3] = clamp01(eyes);
    lookAt_[4] = clamp01(clampWeight);
}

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
                 goal.rotationWeight, goal.hintWeight > 0 ? &goal.hint : nullptr, goal.hintWeight, bendAxis);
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
        const Vec3 fwd = head->forward();
        Vec3 dir = normalizeSafe(lookAtPosition_ - head->position());
        if (dir == Vec3(0)) return;
        const float ang = angleBetween(fwd, dir);
        if (limit <= 0) return;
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
                inIK_ = false;
                return;
            }
        }
        inIK_ = false;
    }
    if (!any) return;
    solveLookAt();
    for (int g = 0; g < 4; ++g) solveLimb(g);
    // Goals are set afresh in every pass.
    for (auto& g : goals_) g.positionWeight = g.rotationWeight = g.hintWeight = 0;
    lookAt_[0] = 0;
}

// --- the update ------------------------------------------------------------------------------

void Animator::update(float dt) {
    if (!controller_ || layers_.empty()) return;
    if (!bound_) bind();
    events_.clear();
    rootDelta_ = Vec3(0);
    rootYaw_ = 0;
    for (int li = 0; li < layerCount(); ++li) stepStateMachine(li, dt);
    const bool pose = cullingMode == AnimatorCullingMode::AlwaysAnimate || visible_;
    sampleLayers(pose, dt);
    deliverEvents();
    if (!alive()) return;
    runRootMotion(dt);
    if (!alive() || !pose) return;
    runInverseKinematics();
}

}  // namespace engine
