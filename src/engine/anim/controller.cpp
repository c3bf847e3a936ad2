/*
 * Builds the data an animator plays and prepares it for lookup by number instead of by name. The
 * builder calls fill layers, states, transitions and blend trees, hashing names as they go and
 * returning references for chaining. A transition keeps its destination as text, so it may name a
 * state that is added later; finish() then turns the text into an index within the same layer.
 * Adding a parameter or layer clears the finished flag, but edits made through a layer or state
 * reference do not, so finish() must be called again after those. BlendTree::weights() stands
 * apart: it turns parameter values into child weights without changing the tree.
 */
#include "engine/anim/controller.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/log.hpp"

namespace engine {

int animatorHash(std::string_view name) {
    // FNV-1a: cheap, and the same on every machine, so hashes can be kept in fields.
    std::uint32_t h = 2166136261u;
    // Reading bytes as unsigned keeps those above 127 from being sign-extended, which would make
    // the hash depend on whether char is signed.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // The upper half of the unsigned range comes out negative, so a negative hash is an ordinary
    // value.
    return static_cast<int>(h);
}

// --- masks -------------------------------------------------------------------------------------

AvatarMask AvatarMask::of(std::initializer_list<HumanBone> bones) {
    AvatarMask m;
    for (HumanBone b : bones) m.include(b);
    return m;
}

// The hips are left out, so a layer with this mask leaves them to the layers below.
AvatarMask AvatarMask::upperBody() {
    AvatarMask m = arms();
    for (HumanBone b : {HumanBone::Spine, HumanBone::Chest, HumanBone::Neck, HumanBone::Head}) m.include(b);
    return m;
}

AvatarMask AvatarMask::arm(Side s) {
    const bool left = s == Side::Left;
    return of({left ? HumanBone::LeftShoulder : HumanBone::RightShoulder,
               left ? HumanBone::LeftUpperArm : HumanBone::RightUpperArm,
               left ? HumanBone::LeftLowerArm : HumanBone::RightLowerArm,
               left ? HumanBone::LeftHand : HumanBone::RightHand});
}

AvatarMask AvatarMask::arms() {
    AvatarMask m = arm(Side::Left);
    // Merging the bone bits is enough, because arm() lists no paths.
    m.human |= arm(Side::Right).human;
    return m;
}

AvatarMask AvatarMask::legs() {
    return of({HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot, HumanBone::LeftToes,
               HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot,
               HumanBone::RightToes});
}

AvatarMask& AvatarMask::include(HumanBone b) {
    human.set(static_cast<std::size_t>(boneIndex(b)));
    return *this;
}
AvatarMask& AvatarMask::exclude(HumanBone b) {
    human.reset(static_cast<std::size_t>(boneIndex(b)));
    return *this;
}
AvatarMask& AvatarMask::includePath(std::string path) {
    paths.push_back(std::move(path));
    return *this;
}

// The slash test stops a match in the middle of a name: an entry "Body/Arm" covers "Body/Arm/Hand"
// but not "Body/Armour". Entries must have no trailing slash, or neither the object nor its
// children match. An empty entry covers the animator's own object and not the objects below it.
bool AvatarMask::includesPath(std::string_view path) const {
    for (const auto& p : paths) {
        if (path == p) return true;
        if (path.size() > p.size() && path.starts_with(p) && path[p.size()] == '/') return true;
    }
    return false;
}

// --- blend trees -------------------------------------------------------------------------------

BlendTreePtr BlendTree::linear(std::string parameter, std::vector<LinearChild> children) {
    auto t = std::make_shared<BlendTree>();
    t->type = Type::Linear;
    // Hash before the move on the next line, which leaves the string's content unspecified.
    t->hashX = animatorHash(parameter);
    t->parameterX = std::move(parameter);
    // weights() relies on ascending thresholds. The stable sort keeps children with equal
    // thresholds in the order they were given.
    std::stable_sort(children.begin(), children.end(),
                     [](const LinearChild& a, const LinearChild& b) { return a.threshold < b.threshold; });
    // The position is a placeholder here, since a linear tree is weighted by threshold alone.
    for (auto& c : children) t->children.push_back({std::move(c.motion), c.threshold, Vec2(0), c.timeScale});
    return t;
}

BlendTreePtr BlendTree::planar(std::string parameterX, std::string parameterY,
                               std::vector<PlanarChild> children) {
    auto t = std::make_shared<BlendTree>();
    t->type = Type::Planar;
    t->hashX = animatorHash(parameterX);
    t->hashY = animatorHash(parameterY);
    t->parameterX = std::move(parameterX);
    t->parameterY = std::move(parameterY);
    for (auto& c : children) t->children.push_back({std::move(c.motion), 0, c.position, c.timeScale});
    return t;
}

// Overwrites out with one entry per child, in child order, so a caller can reuse the same vector
// between calls.
void BlendTree::weights(float x, float y, std::vector<float>& out) const {
    const std::size_t n = children.size();
    out.assign(n, 0.0f);
    if (n == 0) return;
    if (n == 1) {
        out[0] = 1;
        return;
    }
    if (type == Type::Linear) {
        // Children are sorted by threshold at construction.
        if (x <= children.front().threshold) {
            out.front() = 1;
            return;
        }
        if (x >= children.back().threshold) {
            out.back() = 1;
            return;
        }
        // Finds the segment around x and splits the weight between its two ends. With thresholds
        // 0, 1.4 and 4, x = 2.7 gives t = 1.3 / 2.6 = 0.5, so the weights are 0, 0.5 and 0.5. When
        // x equals a threshold shared by two inner children, the segment below them matches first
        // and the earlier child gets the full weight.
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const float a = children[i].threshold, b = children[i + 1].threshold;
            if (x >= a && x <= b) {
                const float t = b > a ? (x - a) / (b - a) : 0.0f;
                out[i] = 1 - t;
                out[i + 1] = t;
                return;
            }
        }
        return;
    }
    // Gradient band interpolation: each child's influence falls off linearly towards every other
    // child; the smallest of those bands is its weight.
    const Vec2 p{x, y};
    float total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 pi = children[i].position;
        float w = 1;
        // A weight that has reached zero or less cannot rise again, so the loop stops early.
        for (std::size_t j = 0; j < n && w > 0; ++j) {
            if (j == i) continue;
            const Vec2 d = children[j].position - pi;
            const float dd = glm::dot(d, d);
            // Children at practically the same position have no direction between them; skipping
            // the pair avoids a division by zero and lets them share the weight.
            if (dd < 1e-12f) continue;
            // The quotient is how far p has moved from this child towards the other: 0 at this
            // child, 1 at the other. With children at 0 and 2 on the x axis and p at 0.5, the
            // first gets 1 - 1/4 = 0.75 and the second 1 - 3/4 = 0.25.
            w = std::min(w, 1 - glm::dot(p - pi, d) / dd);
        }
        out[i] = std::max(0.0f, w);
        total += out[i];
    }
    // The smallest bands need not sum to 1. For children at (0,0), (1,0) and (0,1) with p at
    // (0.5,0.5) each gets 0.5, and dividing by the total of 1.5 makes each a third.
    if (total > 1e-8f) {
        for (auto& w : out) w /= total;
    } else {
        // Outside every band (cannot happen for finite input, but keep a pose): nearest child.
        std::size_t best = 0;
        for (std::size_t i = 1; i < n; ++i)
            if (glm::length(children[i].position - p) < glm::length(children[best].position - p)) best = i;
        out[best] = 1;
    }
}

// --- transitions -------------------------------------------------------------------------------

namespace {
// Shared by the transition builders below. If and IfNot pass a threshold of 0 as filler.
Condition condition(ConditionMode m, std::string p, float threshold) {
    Condition c;
    c.mode = m;
    c.hash = animatorHash(p);
    c.parameter = std::move(p);
    c.threshold = threshold;
    return c;
}
}  // namespace

Transition& Transition::when(std::string p) {
    conditions.push_back(condition(ConditionMode::If, std::move(p), 0));
    return *this;
}
Transition& Transition::whenNot(std::string p) {
    conditions.push_back(condition(ConditionMode::IfNot, std::move(p), 0));
    return *this;
}
Transition& Transition::greater(std::string p, float v) {
    conditions.push_back(condition(ConditionMode::Greater, std::move(p), v));
    return *this;
}
Transition& Transition::less(std::string p, float v) {
    conditions.push_back(condition(ConditionMode::Less, std::move(p), v));
    return *this;
}
// The integer is stored in the float threshold, which is exact for magnitudes up to 16777216.
Transition& Transition::equals(std::string p, int v) {
    conditions.push_back(condition(ConditionMode::Equals, std::move(p), static_cast<float>(v)));
    return *this;
}
Transition& Transition::notEqual(std::string p, int v) {
    conditions.push_back(condition(ConditionMode::NotEqual, std::move(p), static_cast<float>(v)));
    return *this;
}
// The flag has to be set along with the time, because exitTime has a non-zero default that does
// not show whether an exit time is wanted.
Transition& Transition::exitAt(float t) {
    hasExitTime = true;
    exitTime = t;
    return *this;
}
// Shares the duration field with share(), so the later of the two calls decides both the value and
// its unit.
Transition& Transition::seconds(float s) {
    duration = s;
    fixedDuration = true;
    return *this;
}
Transition& Transition::share(float d) {
    duration = d;
    fixedDuration = false;
    return *this;
}
Transition& Transition::toSelf(bool allowed) {
    canTransitionToSelf = allowed;
    return *this;
}

// --- states and layers -------------------------------------------------------------------------

Transition& AnimatorState::transitionTo(std::string state) {
    transitions.emplace_back();
    transitions.back().destination = std::move(state);
    return transitions.back();
}
AnimatorState& AnimatorState::setSpeed(float s) {
    speed = s;
    return *this;
}
AnimatorState& AnimatorState::multiplySpeedBy(std::string parameter) {
    speedParameterHash = animatorHash(parameter);
    speedParameter = std::move(parameter);
    return *this;
}

AnimatorState& AnimatorLayer::addState(std::string stateName, Motion motion) {
    states.emplace_back();
    AnimatorState& s = states.back();
    s.nameHash = animatorHash(stateName);
    // The full path joins layer and state with a dot, so "Move" in "Base Layer" hashes as "Base
    // Layer.Move". That tells apart states with the same name in different layers.
    s.fullPathHash = animatorHash(name + "." + stateName);
    s.name = std::move(stateName);
    s.motion = std::move(motion);
    return s;
}

// State names should be unique within a layer: with duplicates, this and indexOf() find the first,
// while setDefault() and finish() settle on the last.
AnimatorState& AnimatorLayer::state(std::string_view stateName) {
    for (auto& s : states)
        if (s.name == stateName) return s;
    throw std::out_of_range("no animator state named " + std::string(stateName));
}

// As with transitionTo(), the reference holds until the next any-state transition is added to this
// layer.
Transition& AnimatorLayer::anyStateTo(std::string stateName) {
    anyState.emplace_back();
    anyState.back().destination = std::move(stateName);
    return anyState.back();
}

// The state must already have been added; an unknown name leaves the default as it was, without an
// error.
AnimatorLayer& AnimatorLayer::setDefault(std::string_view stateName) {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) defaultState = static_cast<int>(i);
    return *this;
}

// Accepts either hash, so callers need not say which kind they hold.
int AnimatorLayer::indexOf(int hash) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

// --- the controller ----------------------------------------------------------------------------

AnimatorController::AnimatorController(std::string n) : name(std::move(n)) { addLayer("Base Layer"); }

namespace {
AnimatorParameter parameter(std::string name, ParameterType type) {
    AnimatorParameter p;
    p.hash = animatorHash(name);
    p.name = std::move(name);
    p.type = type;
    return p;
}
}  // namespace

// Names are not checked for duplicates; parameterIndex() finds the first one added.
AnimatorController& AnimatorController::addFloat(std::string n, float v) {
    parameters.push_back(parameter(std::move(n), ParameterType::Float));
    parameters.back().defaultFloat = v;
    finished_ = false;
    return *this;
}
AnimatorController& AnimatorController::addInt(std::string n, int v) {
    parameters.push_back(parameter(std::move(n), ParameterType::Int));
    parameters.back().defaultInt = v;
    finished_ = false;
    return *this;
}
AnimatorController& AnimatorController::addBool(std::string n, bool v) {
    parameters.push_back(parameter(std::move(n), ParameterType::Bool));
    parameters.back().defaultBool = v;
    finished_ = false;
    return *this;
}
AnimatorController& AnimatorController::addTrigger(std::string n) {
    parameters.push_back(parameter(std::move(n), ParameterType::Trigger));
    finished_ = false;
    return *this;
}

AnimatorLayer& AnimatorController::addLayer(std::string n, float weight, LayerBlending blending) {
    layers.emplace_back();
    layers.back().name = std::move(n);
    // The new layer is already counted here, so size 1 means the base layer, which gets full
    // weight whatever was passed.
    layers.back().defaultWeight = layers.size() == 1 ? 1.0f : weight;
    layers.back().blending = blending;
    finished_ = false;
    return layers.back();
}

int AnimatorController::parameterIndex(int hash) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash) return static_cast<int>(i);
    return -1;
}

// Can be run repeatedly, since each index and hash is worked out afresh from the names. Problems
// are logged and do not stop the rest from being resolved.
void AnimatorController::finish() {
    auto resolve = [&](AnimatorLayer& layer, Transition& t, std::string_view from) {
        // Cleared first so that a destination renamed or mistyped since the last run does not keep
        // its old index.
        t.destinationIndex = -1;
        for (std::size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == t.destination) t.destinationIndex = static_cast<int>(i);
        if (t.destinationIndex < 0)
            logError("Animator controller {}: transition from {} to unknown state '{}'", name, from,
                     t.destination);
        for (auto& c : t.conditions) {
            // Rehashing picks up a parameter name that was edited directly after the condition was
            // built.
            c.hash = animatorHash(c.parameter);
            if (parameterIndex(c.hash) < 0)
                logError("Animator controller {}: transition from {} tests unknown parameter '{}'", name,
                         from, c.parameter);
        }
    };
    for (auto& layer : layers) {
        for (auto& s : layer.states) {
            s.nameHash = animatorHash(s.name);
            s.fullPathHash = animatorHash(layer.name + "." + s.name);
            for (auto& t : s.transitions) resolve(layer, t, s.name);
        }
        for (auto& t : layer.anyState) resolve(layer, t, "any state");
        // A default past the end falls back to the first state. In a layer without states it is 0
        // as well, so check that states exist before indexing with it.
        if (layer.defaultState >= static_cast<int>(layer.states.size())) layer.defaultState = 0;
    }
    finished_ = true;
}

}  // namespace engine
