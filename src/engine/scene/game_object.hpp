#pragma once
/// A scene object: a name, tag, layer, transform, and the components that give it behaviour.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

class Scene;
class Template;

class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    /// Physics layer, 0..31.
    int layer = 0;
    /// Never moves: the renderer may batch it and the navigation bake may use it.
    bool isStatic = false;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Ref<GameObject> ref() { return Ref<GameObject>(this); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    /// Shows or hides the object and its children (enable/disable calls follow).
    void setActive(bool on);
    bool compareTag(std::string_view t) const { return tag == t; }
    /// Requested to be destroyed at the end of this frame.
    bool destroying() const { return destroying_; }

    /// Adds a component. On a live object outside a build it is created (and enabled) at once.
    template <class T, class... A>
    T& add(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    /// The first component of type T (or implementing T), or null.
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
        return out;
    }
    /// This object first, then descendants depth first; inactive ones only when asked.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* p = get<T>()) return p;
        for (Transform* t : transform_.children())
            if (auto* p = t->gameObject().template getInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    /// This object first, then its ancestors.
    template <class T>
    T* getInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* p = t->gameObject().template get<T>()) return p;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// A child (or path of children, "a/b") by name, or null.
    GameObject* child(std::string_view path) const;
    /// The template this object was made from, if any (used to copy a live object).
    const Template* origin() const { return origin_; }

private:
    friend class Scene;
    friend class Component;
    friend class Runtime;
    void attach(std::unique_ptr<Component> c);
    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
        for (Transform* t : transform_.children()) t->gameObject().template collect<T>(out, includeInactive);
    }

    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool destroying_ = false;
    bool survivesLoad_ = false;
    const Template* origin_ = nullptr;
    /// Rises with each object made: the order in which the frame calls their components.
    std::uint64_t serial_;
};

template <class T>
T* Component::get() const {
    return gameObject().template get<T>();
}
template <class T>
T* Component::getInChildren(bool includeInactive) const {
    return gameObject().template getInChildren<T>(includeInactive);
}
template <class T>
T* Component::getInParent() const {
    return gameObject().template getInParent<T>();
}

}  // namespace engine
