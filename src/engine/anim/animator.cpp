/*
 * Ties a controller to the bones under one object and carries it through each frame. Setting a
 * controller resets the parameters and starts the default states; binding then gives every
 * animated object a slot holding its rest pose, and maps clip tracks to slots. Binding is lazy:
 * the first update or bone query after a controller change does it. An update steps the state
 * machines of all layers, samples them, delivers events, then applies root motion and inverse
 * kinematics. Slot indices are shared by the bone table, the track maps and the per-layer arrays,
 * so these have to be rebuilt together.
 */
#include "engine/anim/animator.hpp"

#include "engine/anim/animator_parts.hpp"

namespace engine {

using namespace animator_detail;

// Compares hashes, so either the short state name or its full path matches.
bool AnimatorStateInfo::isName(std::string_view name) const {
    const int h = animatorHash(name);
    return h == shortNameHash || h == fullPathHash;
}

// -1 marks a human bone that has no slot, which is what the bone queries and track binding test
// for.
Animator::Animator() { std::fill(std::begin(human_), std::end(human_), -1); }
Animator::~Animator() = default;

void Animator::onCreate() { detail::registerAnimator(*this); }
void Animator::onDestroy() { detail::unregisterAnimator(*this); }

// --- set-up ----------------------------------------------------------------------------------

void Animator::setController(ControllerPtr controller) {
    // The old controller's states end, and the bones go back to rest before the new one binds.
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        // In a transition the incoming state has been entered too, so it gets its exit as well as
        // the current one. A layer marked fromSnapshot gets no exit for its current state.
        if (layers_[i].inTransition) exit(static_cast<int>(i), layers_[i].next);
        if (!layers_[i].fromSnapshot) exit(static_cast<int>(i), layers_[i].current);
    }
    layers_.clear();
    // Must run while slots_ still holds the old rest poses. Otherwise the next bind would record
    // the last animated pose as the rest pose.
    restorePose();
    controller_ = std::move(controller);
    if (controller_ && !controller_->finished()) controller_->finish();
    // params_ runs parallel to the controller's parameter list: param() looks up an index in the
    // one and uses it in the other.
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
    // Parameter ids that were already reported may be reported again for the new controller.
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
        // The base layer runs at full weight whatever its defaultWeight says; the setting counts
        // from the second layer on.
        L.weight = i == 0 ? 1.0f : def.defaultWeight;
        L.behaviours.resize(def.states.size());
        for (std::size_t s = 0; s < def.states.size(); ++s)
            for (const auto& make : def.states[s].behaviours) L.behaviours[s].push_back(make());
    }
    // A second pass, so that every layer has its weight and behaviours before any default state is
    // started.
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const AnimatorLayer& def = controller_->layers[i];
        // With no states, defaultState would index an empty list.
        if (def.states.empty()) continue;
        switchTo(static_cast<int>(i), def.defaultState,
                 def.states[static_cast<std::size_t>(def.defaultState)].cycleOffset);
    }
}

// Puts back just the channels that some bound clip animates. A bone with rotation tracks alone
// keeps a position set by other code, and destroyed objects are skipped.
void Animator::restorePose() {
    for (auto& s : slots_) {
        GameObject* o = s.object.get();
        if (!o) continue;
        if (s.channels & kPos) o->transform().setLocalPosition(s.restPosition);
        if (s.channels & kRot) o->transform().setLocalRotation(s.restRotation);
        if (s.channels & kScale) o->transform().setLocalScale(s.restScale);
    }
}

// Binds at once instead of waiting for the next update. The local transforms at this moment become
// the new rest pose.
void Animator::rebind() {
    bound_ = false;
    bind();
}

// One slot per object: a second request for the same object returns the existing index and keeps
// its rest pose and path. Slots are appended, so earlier indices hold until the list is cleared.
int Animator::slotFor(GameObject* object, int human, const std::string& path) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].object.get() == object) {
            // A path track passes -1 and must not erase the bone number given by an earlier
            // request.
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

// Gives the slot of each track, -1 where there is no target. The map is remembered by the clip's
// address, so tracks changed afterwards are not seen until the next bind, which also ends
// references returned here.
const std::vector<int>& Animator::bindingFor(const AnimationClip& clip) {
    for (auto& b : bindings_)
        if (b.first == &clip) return b.second;
    std::vector<int> map(clip.tracks.size(), -1);
    Transform& root = transform();
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const Track& t = clip.tracks[i];
        int slot = -1;
        if (t.human) {
            // Human tracks go through the bone table, so bind() fills that before it visits any
            // clip.
            slot = human_[boneIndex(*t.human)];
        } else {
            // An empty path means the animator's own object.
            Transform* target = t.path.empty() ? &root : root.find(t.path);
            if (target) slot = slotFor(&target->gameObject(), -1, t.path);
        }
        map[i] = slot;
        if (slot < 0) continue;
        Slot& s = slots_[static_cast<std::size_t>(slot)];
        // Channels add up over all clips that use the slot; restorePose() relies on the sum.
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
        // Entries already there are kept and new ones worked out: growing from 20 slots to 22
        // computes 20 and 21. Human bones are masked by bone, other objects by path.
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
    // Set before the clips are visited, so bindingFor() already sizes the arrays whenever it adds
    // a clip.
    bound_ = true;
    slots_.clear();
    bindings_.clear();
    std::fill(std::begin(human_), std::end(human_), -1);
    Transform& root = transform();
    for (int i = 0; i < kHumanBoneCount; ++i) {
        // Bones are found by name at any depth; one that is missing stays -1 and its tracks are
        // ignored.
        Transform* t = root.findDeep(humanBoneName(humanBone(i)));
        if (t) human_[i] = slotFor(&t->gameObject(), i, pathBetween(root, *t));
    }
    // Height of the hips in the animator's own space as posed at bind time, or 0 without hips.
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
        // Blend trees may nest, so their children go back on the stack until each clip has been
        // reached.
        while (!stack.empty()) {
            const Motion* m = stack.back();
            stack.pop_back();
            if (m->clip) bindingFor(*m->clip);
            if (m->tree)
                for (const auto& c : m->tree->children) stack.push_back(&c.motion);
        }
    }
    // Emptied first because sizeSlotArrays() leaves existing entries alone; kept ones could
    // describe slots of the previous binding.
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

// Null when the rig lacks the bone or its object has been destroyed.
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
    // A single missing bone makes the answer false.
    return std::all_of(std::begin(human_), std::end(human_), [](int s) { return s >= 0; });
}

float Animator::hipsHeight() {
    if (!bound_) bind();
    return hipsHeight_;
}

// --- parameters ------------------------------------------------------------------------------

void Animator::warnOnce(int id, std::string_view what) const {
    // One warning per parameter id, so a call repeated each frame does not flood the log. A
    // missing parameter and a wrong type share that one warning.
    if (std::find(warned_.begin(), warned_.end(), id) != warned_.end()) return;
    warned_.push_back(id);
    logWarning("Animator on {}: {}", gameObject().name, what);
}

Animator::Param* Animator::param(int id, ParameterType type, const char* what) {
    // as_const picks the const overload; without it this would call itself forever.
    return const_cast<Param*>(std::as_const(*this).param(id, type, what));
}

const Animator::Param* Animator::param(int id, ParameterType type, const char* what) const {
    const int i = controller_ ? controller_->parameterIndex(id) : -1;
    if (i < 0) {
        warnOnce(id, fmt::format("parameter {} ({}) does not exist", what, id));
        return nullptr;
    }
    const ParameterType actual = controller_->parameters[static_cast<std::size_t>(i)].type;
    // A trigger may be read and written as a bool, but a plain bool is refused where a trigger is
    // asked for.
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
    // The velocity is kept with the parameter between calls, so damping carries on smoothly from
    // frame to frame. With a dampTime of 0 or less the value is written at once.
    if (Param* p = param(id, ParameterType::Float, "float"))
        p->f = dampTime > 0 ? smoothDamp(p->f, v, p->velocity, dampTime, dt) : v;
}
float Animator::getFloat(std::string_view name) const { return getFloat(stringToHash(name)); }
float Animator::getFloat(int id) const {
    const Param* p = param(id, ParameterType::Float, "float");
    // A parameter that is missing or of another type reads as 0, after the warning.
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
    // Triggers share the bool's storage, so setting one twice before it is reset leaves a single
    // pending trigger.
    if (Param* p = param(id, ParameterType::Trigger, "trigger")) p->b = true;
}
void Animator::resetTrigger(std::string_view name) { resetTrigger(stringToHash(name)); }
void Animator::resetTrigger(int id) {
    if (Param* p = param(id, ParameterType::Trigger, "trigger")) p->b = false;
}
// Asks without logging a warning, and does not check the type.
bool Animator::hasParameter(int id) const { return controller_ && controller_->parameterIndex(id) >= 0; }

// --- the update ------------------------------------------------------------------------------

void Animator::update(float dt) {
    if (!controller_ || layers_.empty()) return;
    if (!bound_) bind();
    // Events and root motion belong to one update; left over, they would be applied again.
    events_.clear();
    rootDelta_ = Vec3(0);
    rootYaw_ = 0;
    for (int li = 0; li < layerCount(); ++li) stepStateMachine(li, dt);
    // When unseen, state machines, events and root motion still run, while inverse kinematics is
    // skipped.
    const bool pose = cullingMode == AnimatorCullingMode::AlwaysAnimate || visible_;
    sampleLayers(pose, dt);
    deliverEvents();
    // An event receiver may destroy this animator, so nothing more may be touched then. The same
    // is checked after root motion.
    if (!alive()) return;
    runRootMotion(dt);
    if (!alive() || !pose) return;
    runInverseKinematics();
}

}  // namespace engine
