#pragma once
/// A loaded scene: its objects, and the ways to make, find and destroy them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.hpp"

namespace engine {

class Runtime;

/// A reusable recipe for an object and its children. The builder adds components and children
/// to the root it is given and sets their fields; the engine then creates them.
class Template {
public:
    using Builder = std::function<void(GameObject& root)>;
    Template(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}
    const std::string& name() const { return name_; }
    void build(GameObject& root) const { build_(root); }

private:
    std::string name_;
    Builder build_;
};

class Scene {
public:
    Scene(Runtime& runtime, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    Runtime& runtime() const { return *runtime_; }

    /// An empty object, at the top level or under parent.
    GameObject& create(std::string name, Transform* parent = nullptr);
    /// Builds a template at a world pose (under parent when given; the pose stays world).
    GameObject& instantiate(const Template& t, const Vec3& position = Vec3(0),
                            const Quat& rotation = identity(), Transform* parent = nullptr);
    /// Builds a template as a child of parent, at the parent's origin.
    GameObject& instantiateUnder(const Template& t, Transform& parent);
    /// A copy of a live object, rebuilt from its template with the same local pose, name and
    /// active state. Null (with a logged error) when the object was not made from a template.
    GameObject* copy(GameObject& live, Transform* parent = nullptr);

    /// Destroys the object and its children at the end of this frame (or after delay seconds of
    /// game time).
    void destroy(GameObject& o, float delaySeconds = 0);
    /// Removes one component at the end of this frame.
    void destroy(Component& c);
    /// Keeps the (top-level) object when another scene loads.
    void surviveLoad(GameObject& o);

    /// The first active object with this name, or null.
    GameObject* find(std::string_view name) const;
    GameObject* findIncludingInactive(std::string_view name) const;
    /// The nearest active object with this name to a point, or null.
    GameObject* findNearest(std::string_view name, const Vec3& to) const;
    /// The first active object with this tag, or null.
    GameObject* findWithTag(std::string_view tag) const;
    /// Every active object with this tag, in creation order. A tag written onto an object
    /// mid-frame is seen from the next frame on (or at once, if anything is created, shown,
    /// hidden, moved between parents or destroyed meanwhile).
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;

    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (auto* o : all())
            if (includeInactive || o->activeInHierarchy())
                if (auto* c = o->template get<T>()) return c;
        return nullptr;
    }
    /// Components of type T (or implementing T) in creation order, active objects only unless asked.
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* o : all())
            if (includeInactive || o->activeInHierarchy())
                for (auto* c : o->template getAll<T>()) out.push_back(c);
        return out;
    }

    /// Top-level objects in creation order.
    std::vector<GameObject*> roots() const;
    /// Every object in creation order.
    std::vector<GameObject*> all() const;
    std::size_t objectCount() const { return objects_.size(); }

private:
    friend class Runtime;
    friend class GameObject;
    GameObject& make(std::string name, Transform* parent);
    void build(GameObject& root, const Template& t);
    const std::vector<GameObject*>& tagged(std::string_view tag) const;

    /// What a look-up by tag found, and the state of the scene it was true of. Cameras and the
    /// player are looked up by tag many times a frame, and each walk passes every bone.
    struct TagMemo {
        std::string tag;
        std::uint64_t frame = 0, hierarchy = 0, live = 0;
        std::size_t count = 0;
        std::vector<GameObject*> found;
    };

    Runtime* runtime_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    mutable std::vector<TagMemo> tagMemos_;
};

}  // namespace engine
