/*
 * Posts functions to the runtime's main loop and drops those whose owner no longer resolves when
 * their turn comes.
 */
#include "facilities/rest/main_loop.hpp"

#include "engine/scene/runtime.hpp"

namespace facilities {

MainLoop::MainLoop(const engine::Object* owner) : MainLoop(engine::Runtime::get(), owner) {}

// Whether an owner was given is kept apart from the handle, since a call made without one must
// still run.
MainLoop::MainLoop(engine::Runtime& runtime, const engine::Object* owner)
    : runtime_(&runtime), owner_(owner ? owner->handle() : engine::Handle{}), owned_(owner != nullptr) {}

void MainLoop::post(std::function<void()> fn) const {
    runtime_->post([owner = owner_, owned = owned_, fn = std::move(fn)] {
        if (owned && !engine::Object::resolve(owner)) return;
        fn();
    });
}

bool MainLoop::ownerAlive() const { return !owned_ || engine::Object::resolve(owner_) != nullptr; }

}  // namespace facilities
