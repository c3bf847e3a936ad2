/*
 * Keeps each object's local pose and works out its world pose on demand. Setters store a local
 * value and mark the transform and its descendants stale; localToWorld() then rebuilds the cached
 * matrices from the ancestors down. Rotation and scale are instead multiplied up the parent chain
 * on each call. World setters convert through the parent and end in the local setters, which
 * refuse non-finite input. Parent and child links must change together, as setParent does, because
 * the upward and downward walks rely on both.
 */
#include "engine/scene/transform.hpp"

#include <algorithm>

#include "engine/scene/detail/hierarchy_changes.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"

namespace engine {

namespace {
// Returns true in every case, so it can follow && in a setter's condition: it runs, and logs, only
// once the finiteness test has failed, and the setter then returns with the old value kept.
bool refuse(const GameObject& o, const char* what) {
    logError("{}: refused a non-finite {}", o.name, what);
    return true;
}
}  // namespace

void Transform::markDirty() {
    // A transform's version counts its ancestors' (see version()), so only its own is bumped.
    ++version_;
    // A dirty transform's descendants are all dirty already: one is only made clean after its
    // ancestors are, so the walk stops at the first dirty one. (A skeleton posed bone by bone
    // would otherwise walk each bone's whole limb again for every bone.)
    auto spread = [](auto& self, Transform& t) -> void {
        if (t.dirty_) return;
        t.dirty_ = true;
        for (Transform* c : t.children_) self(self, *c);
    };
    spread(spread, *this);
}

void Transform::setLocalPosition(const Vec3& p) {
    if (!isFinite(p) && refuse(*owner_, "position")) return;
    localPosition_ = p;
    markDirty();
}
void Transform::setLocalRotation(const Quat& q) {
    if (!isFinite(q) && refuse(*owner_, "rotation")) return;
    localRotation_ = glm::normalize(q);
    markDirty();
}
void Transform::setLocalScale(const Vec3& s) {
    if (!isFinite(s) && refuse(*owner_, "scale")) return;
    localScale_ = s;
    markDirty();
}

// Returns a reference to the cache, which a later call overwrites in place once something has
// moved. Copy the matrix to compare poses over time.
const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        const Mat4 local = trs(localPosition_, localRotation_, localScale_);
        // The parent's call cleans the parent first, which keeps the rule markDirty() relies on: a
        // clean transform has only clean ancestors.
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

// Built from the local rotations, not taken out of the matrix, so no ancestor's scale or skew can
// leak into it.
Quat Transform::rotation() const {
    Quat q = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::setPosition(const Vec3& p) {
    if (!isFinite(p) && refuse(*owner_, "position")) return;
    // The local setter checks again, so a result made non-finite by a parent's zero scale is
    // refused there.
    setLocalPosition(parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1)) : p);
}

void Transform::setRotation(const Quat& q) {
    if (!isFinite(q) && refuse(*owner_, "rotation")) return;
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

// Each half is checked by itself: a refused position still leaves the new rotation applied.
void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    setRotation(q);
    setPosition(p);
}

void Transform::setForward(const Vec3& dir) {
    if (glm::length(dir) < 1e-6f) return;
    setRotation(lookRotation(dir, kUp));
}

Vec3 Transform::transformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1)); }
Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocal() * Vec4(world, 1));
}

// A local delta is turned by the rotation but not scaled: one unit forward on an object scaled by
// 5 is still one world unit.
void Transform::translate(const Vec3& delta, bool worldSpace) {
    setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::rotate(const Vec3& eulerDegrees, bool worldSpace) {
    const Quat r = euler(eulerDegrees);
    // The side of the product picks the axes: r on the left turns about world axes, on the right
    // about the object's own.
    if (worldSpace)
        setRotation(r * rotation());
    else
        setLocalRotation(localRotation_ * r);
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
    const Vec3 d = target - position();
    if (glm::length(d) < 1e-6f) return;
    setRotation(lookRotation(d, up));
}

namespace {
// Only ever grows, so comparing it with a remembered value tells whether any parent has changed
// since.
std::uint64_t gHierarchyChanges = 1;
std::uint64_t gLiveChanges = 1;
}  // namespace

std::uint64_t detail::hierarchyChanges() { return gHierarchyChanges; }
std::uint64_t detail::liveChanges() { return gLiveChanges; }
void detail::noteLiveChange() { ++gLiveChanges; }

void Transform::setParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so parenting to oneself is refused too. A cycle
    // would make every upward walk endless.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) {
            logError("{}: cannot become a child of its own descendant", owner_->name);
            return;
        }
    // The world pose and version must be read before the links change, while they still follow the
    // old ancestors.
    const Vec3 wp = position();
    const Quat wr = rotation();
    const Vec3 ws = lossyScale();
    const std::uint64_t before = version();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    ++gHierarchyChanges;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPose) {
        if (parent_) {
            localPosition_ = Vec3(parent_->worldToLocal() * Vec4(wp, 1));
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * wr);
            const Vec3 ps = parent_->lossyScale();
            // Divides per axis: world scale 6 under a parent scale of 2 becomes 3. Where the
            // parent's is 0, the world value is stored as it is.
            localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                               ps.z != 0 ? ws.z / ps.z : ws.z);
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    // Under new ancestors the version still moves on by one, here and below, never back.
    version_ = before - (version() - version_);
    markDirty();
}

// For "arm/hand" it takes the first child named "arm", then looks for "hand" below it. It doesn't
// go back to try a second "arm". An empty path gives null.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->owner_->name == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

Transform* Transform::findDeep(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->owner_->name == name) return c;
        if (Transform* d = c->findDeep(name)) return d;
    }
    return nullptr;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(int i) {
    if (!parent_) return;
    auto& v = parent_->children_;
    // Taken out first, so the index counts the remaining siblings: in A, B, C, moving A to 2 gives
    // B, C, A.
    std::erase(v, this);
    i = std::clamp(i, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + i, this);
}

// A transform counts as a child of itself, since the walk starts at this.
bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// A sum over the chain, so a change to an ancestor shows here without any descendant being
// written.
std::uint64_t Transform::version() const {
    std::uint64_t v = version_;
    for (const Transform* p = parent_; p; p = p->parent_) v += p->version_;
    return v;
}

}  // namespace engine
