/*
 * Owns the objects of one scene in a single vector, appended in creation order, and every look-up
 * walks that order, so "first" means first made. Template-based calls make a bare root, place it,
 * then run the template's builder inside a begin/end pair on the runtime. Destruction is only
 * passed on to the runtime, so an object marked as going stays in the vector for a while and
 * look-ups by name or tag have to skip it. Tag look-ups share a small memo checked against the
 * runtime's frame number and two change counters.
 */
#include "engine/scene/scene.hpp"

#include <algorithm>

#include "engine/scene/detail/hierarchy_changes.hpp"
#include "engine/scene/log.hpp"
#include "engine/scene/runtime.hpp"

namespace engine {

Scene::Scene(Runtime& runtime, std::string name, int buildIndex)
    : runtime_(&runtime), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Children before parents is not needed: transforms hold plain pointers that die together.
    objects_.clear();
}

// Each object has its own heap allocation, so references handed out here stay good when the vector
// grows. Appending is what keeps creation order; inserting elsewhere would change what the
// look-ups return first.
GameObject& Scene::make(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    if (parent) o.transform().setParent(parent, false);
    return o;
}

GameObject& Scene::create(std::string name, Transform* parent) { return make(std::move(name), parent); }

void Scene::build(GameObject& root, const Template& t) {
    // Only the address is kept, and copy() builds from it later, so the template must outlive the
    // objects made from it.
    root.origin_ = &t;
    runtime_->beginBuild();
    try {
        t.build(root);
    } catch (const std::exception& e) {
        // A builder that throws a standard exception is logged here, so endBuild() still pairs
        // with beginBuild(). The root stays in the scene with whatever the builder had added by
        // then.
        logError("template '{}' failed to build: {}", t.name(), e.what());
    }
    runtime_->endBuild();
}

GameObject& Scene::instantiate(const Template& t, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
    // The root is made without a parent so the pose is set in world space; attaching it afterwards
    // with true keeps that pose. Building comes last, so the builder already sees the final place
    // and parent.
    GameObject& root = make(t.name(), nullptr);
    root.transform().setPositionAndRotation(position, rotation);
    if (parent) root.transform().setParent(parent, true);
    build(root, t);
    return root;
}

GameObject& Scene::instantiateUnder(const Template& t, Transform& parent) {
    GameObject& root = make(t.name(), &parent);
    build(root, t);
    return root;
}

GameObject* Scene::copy(GameObject& live, Transform* parent) {
    if (!live.origin_) {
        logError("cannot copy '{}': it was not made from a template", live.name);
        return nullptr;
    }
    // Without a parent the copy becomes a sibling of the live object. The local pose is carried
    // over as plain numbers, so under another parent it gives another world pose: local (0,1,0)
    // below an unrotated, unscaled parent at (5,0,0) lands at (5,1,0).
    GameObject& root = make(live.name, parent ? parent : live.transform().parent());
    root.transform().setLocalPosition(live.transform().localPosition());
    root.transform().setLocalRotation(live.transform().localRotation());
    root.transform().setLocalScale(live.transform().localScale());
    runtime_->beginBuild();
    root.setActive(live.activeSelf());
    runtime_->endBuild();
    // Reruns the builder instead of cloning components, so field values changed on the live object
    // since its own build are not carried over.
    build(root, *live.origin_);
    // Set again because the builder is free to rename the root it is given.
    root.name = live.name;
    return &root;
}

void Scene::destroy(GameObject& o, float delaySeconds) { runtime_->requestDestroy(o, delaySeconds); }
void Scene::destroy(Component& c) { runtime_->requestDestroy(c); }

void Scene::surviveLoad(GameObject& o) {
    // The flag goes on the topmost ancestor, so passing a child keeps its whole tree.
    Transform& root = o.transform().root();
    root.gameObject().survivesLoad_ = true;
}

GameObject* Scene::find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->name == name && !o->destroying_ && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Scene::findIncludingInactive(std::string_view name) const {
    for (auto& o : objects_)
        if (o->name == name && !o->destroying_) return o.get();
    return nullptr;
}

GameObject* Scene::findNearest(std::string_view name, const Vec3& to) const {
    GameObject* best = nullptr;
    float bestD = INFINITY;
    for (auto& o : objects_)
        if (o->name == name && !o->destroying_ && o->activeInHierarchy()) {
            const float d = distance(o->transform().position(), to);
            // Strictly less, so a tie goes to the object made earlier: distances 7, 4, 4 pick the
            // second.
            if (d < bestD) {
                bestD = d;
                best = o.get();
            }
        }
    return best;
}

// Returns a reference into the memo, which a later call may refill or evict. Callers must copy the
// list or finish with it before looking up another tag; both callers below do so. An empty result
// is remembered too, so a missing tag costs one walk, not one per call.
const std::vector<GameObject*>& Scene::tagged(std::string_view tag) const {
    const std::uint64_t frame = static_cast<std::uint64_t>(runtime_->time().frameCount);
    const std::uint64_t hierarchy = detail::hierarchyChanges();
    const std::uint64_t live = detail::liveChanges();
    TagMemo* memo = nullptr;
    for (TagMemo& m : tagMemos_)
        if (m.tag == tag) memo = &m;
    if (memo && memo->frame == frame && memo->hierarchy == hierarchy && memo->live == live &&
        memo->count == objects_.size()) {
        // Objects only go at the end of a frame, and any that goes changes the count, so the
        // pointers are live; a tag taken off an object since is still honoured.
        if (std::all_of(memo->found.begin(), memo->found.end(),
                        [&](const GameObject* o) { return o->tag == tag; }))
            return memo->found;
    }
    if (!memo) {
        // A handful of tags are looked up each frame; an odd one-off replaces the oldest.
        if (tagMemos_.size() >= 8) tagMemos_.erase(tagMemos_.begin());
        memo = &tagMemos_.emplace_back();
        memo->tag = std::string(tag);
    }
    memo->found.clear();
    for (auto& o : objects_)
        if (o->tag == tag && !o->destroying_ && o->activeInHierarchy()) memo->found.push_back(o.get());
    memo->frame = frame;
    memo->hierarchy = hierarchy;
    memo->live = live;
    memo->count = objects_.size();
    return memo->found;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    const auto& found = tagged(tag);
    return found.empty() ? nullptr : found.front();
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const { return tagged(tag); }

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform().parent()) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::all() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_) out.push_back(o.get());
    return out;
}

}  // namespace engine
