#pragma once
/// Objects with generation-checked handles, and `Ref<T>`, the only way to hold one past a call.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

/// A slot in the object table and the generation that lived there when the handle was made.
struct Handle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    bool null() const { return generation == 0; }
    friend bool operator==(const Handle&, const Handle&) = default;
};

/// Base of everything a `Ref` can point at: scene objects and their components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }
    /// Looks a handle up; null when its object has been destroyed.
    static Object* resolve(Handle h);

private:
    Handle handle_;
};

/// Thrown when an empty or stale `Ref` is used. The engine catches it at the callback boundary.
class StaleReference : public std::logic_error {
public:
    explicit StaleReference(const std::string& what) : std::logic_error(what) {}
};

/// A reference that empties itself when its target is destroyed. T may be an interface that a
/// component implements.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { assign(p); }
    Ref(T& p) { assign(&p); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) { assign(o.get()); }

    /// The target, or null when it has gone.
    T* get() const {
        Object* o = Object::resolve(h_);
        if (!o) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(o);
        else
            return dynamic_cast<T*>(o);
    }
    /// The target; throws StaleReference when it has gone.
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    explicit operator bool() const { return get() != nullptr; }
    bool empty() const { return get() == nullptr; }
    void reset() { h_ = {}; }
    Handle handle() const { return h_; }

    /// The same target seen as U, empty when it is not one.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T& deref() const {
        T* p = get();
        if (!p) throw StaleReference(std::string("empty reference used: ") + typeid(T).name());
        return *p;
    }
    void assign(T* p) {
        if (!p) {
            h_ = {};
            return;
        }
        if constexpr (std::is_base_of_v<Object, T>)
            h_ = static_cast<const Object*>(p)->handle();
        else {
            auto* o = dynamic_cast<const Object*>(p);
            h_ = o ? o->handle() : Handle{};
        }
    }
    Handle h_;
};

}  // namespace engine
