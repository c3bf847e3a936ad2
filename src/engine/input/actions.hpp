#pragma once
/// Input actions: named inputs bound to controls by path, reporting started, performed and
/// canceled.
///
/// An action reads its bindings once per latch of the input system (so its callbacks arrive at
/// the start of a frame). A binding is a control path ("<Keyboard>/w", "<Mouse>/leftButton",
/// "<Gamepad>/leftStick", "<Pointer>/delta", "<Mouse>/scroll/y") or a composite of parts
/// ("2DVector" with up, down, left and right; "1DAxis" with negative and positive). When several
/// bindings move at once, the one pushed furthest drives the action.
///
/// Without an interaction a Button reports started and performed when pressed and canceled when
/// released; a Value does the same, with performed again at every change while it is moved; a
/// PassThrough reports performed at every change and never starts or cancels. Interactions:
///  - "Hold(duration=0.4,pressPoint=0.5)": started on press, performed once held for the
///    duration, canceled on release (before or after performing);
///  - "Press(behavior=0)": 0 press only (started and performed on press, canceled on release),
///    1 release only (started on press, performed on release), 2 both (performed on press and
///    again on release);
///  - "Tap(duration=0.2)": started on press, performed on a release within the duration,
///    canceled when held longer.
/// Only the first interaction listed on a binding (or, failing that, on the action) is used.
/// Processors: "invert", "invertVector2(invertX,invertY)", "scale(factor)",
/// "scaleVector2(x,y)", "normalize", "normalizeVector2", "clamp(min,max)",
/// "axisDeadzone(min,max)", "stickDeadzone(min,max)".
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/scene/event.hpp"

namespace engine {

class Input;
class InputAction;
class InputActionMap;

namespace detail {
/// Reads every enabled action and sends its reports; the input system calls it at each latch.
void updateInputActions(const Input& in);
}  // namespace detail

enum class InputActionType { Button, Value, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

/// A bad action text, path, interaction or processor, or a map or action that is not there. The
/// message names what is wrong.
class InputActionError : public std::runtime_error {
public:
    explicit InputActionError(const std::string& what) : std::runtime_error(what) {}
};

/// What a callback is told.
struct InputActionContext {
    InputAction* action = nullptr;
    InputActionPhase phase = InputActionPhase::Waiting;
    /// The value as a number: an axis or button value, or the length of a vector.
    float value = 0;
    /// The value as a vector (x alone for a number).
    Vec2 vector{0};
    /// When this report and the interaction's start happened, in the input system's seconds.
    double time = 0;
    double startTime = 0;
    /// The interaction that drives the report ("Hold", "Press", "Tap"), or empty.
    std::string_view interaction;

    float readFloat() const { return value; }
    Vec2 readVec2() const { return vector; }
    bool readButton() const { return value >= 0.5f; }
    bool started() const { return phase == InputActionPhase::Started; }
    bool performed() const { return phase == InputActionPhase::Performed; }
    bool canceled() const { return phase == InputActionPhase::Canceled; }
    double duration() const { return time - startTime; }
};

class InputAction {
public:
    /// An action with at most one binding given here (more can be added). Throws
    /// InputActionError for a path, interaction or processor it does not know.
    explicit InputAction(std::string name, InputActionType type = InputActionType::Button,
                         std::string_view binding = {}, std::string_view interactions = {},
                         std::string_view processors = {}, std::string expectedControlType = {});
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const;
    InputActionType type() const;
    const std::string& expectedControlType() const;
    /// The map that holds this action, or null for one made on its own.
    InputActionMap* map() const;

    /// Adds a binding to a control path, with its own interactions and processors.
    InputAction& addBinding(std::string_view path, std::string_view interactions = {},
                            std::string_view processors = {});

    /// Collects the parts of a composite binding; the binding is added when the last part is.
    class Composite {
    public:
        /// Adds one part ("up", "down", "left", "right"; "negative", "positive").
        Composite& with(std::string_view part, std::string_view path);

    private:
        friend class InputAction;
        Composite(InputAction& a, int binding) : action_(&a), binding_(binding) {}
        InputAction* action_;
        int binding_;
    };
    /// Adds a composite binding: "2DVector" (mode=0 analog, 1 digital, 2 digital normalised, the
    /// default) or "1DAxis".
    Composite addCompositeBinding(std::string_view composite, std::string_view interactions = {},
                                  std::string_view processors = {});
    int bindingCount() const;

    /// Interactions and processors of the action as a whole, used by bindings that have none of
    /// their own (interactions) and after each binding's own (processors).
    void setInteractions(std::string_view interactions);
    void setProcessors(std::string_view processors);
    /// When set, a control already held as the action is enabled acts at once. Value actions
    /// always check.
    void setInitialStateCheck(bool on);

    /// Enabled actions are read at every latch. Disabling an action that is started or
    /// performed cancels it.
    void enable();
    void disable();
    bool enabled() const;

    InputActionPhase phase() const;
    float readFloat() const;
    Vec2 readVec2() const;
    /// The driving control is pressed past its press point.
    bool isPressed() const;
    bool wasPressedThisFrame() const;
    bool wasReleasedThisFrame() const;
    bool wasPerformedThisFrame() const;
    bool triggered() const { return wasPerformedThisFrame(); }

    Event<const InputActionContext&> started;
    Event<const InputActionContext&> performed;
    Event<const InputActionContext&> canceled;
    /// Subscribes one callback to all three reports (lapsing with its owner, when given).
    void subscribeAll(const std::function<void(const InputActionContext&)>& fn,
                      const Object* owner = nullptr);

    struct State;

private:
    friend class InputActionMap;
    friend void detail::updateInputActions(const Input& in);
    std::unique_ptr<State> s_;
};

class InputActionMap {
public:
    explicit InputActionMap(std::string name);
    ~InputActionMap();
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return name_; }
    InputAction& addAction(std::string name, InputActionType type = InputActionType::Button,
                           std::string_view binding = {}, std::string_view interactions = {},
                           std::string_view processors = {}, std::string expectedControlType = {});
    /// The action by name, or null.
    InputAction* findAction(std::string_view name) const;
    /// The action by name; throws InputActionError naming the map and the action.
    InputAction& action(std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }

    void enable();
    void disable();
    /// Any of its actions is enabled.
    bool enabled() const;

private:
    std::string name_;
    std::vector<std::unique_ptr<InputAction>> actions_;
};

/// A set of maps, as read from JSON text: {"name", "maps": [{"name", "actions": [{"name",
/// "type", "expectedControlType", "processors", "interactions", "initialStateCheck"}],
/// "bindings": [{"name", "path", "interactions", "processors", "action", "isComposite",
/// "isPartOfComposite"}]}], "controlSchemes"}. Ids and groups are read past.
class InputActionAsset {
public:
    explicit InputActionAsset(std::string name);
    ~InputActionAsset();
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    /// Builds a set from JSON text; throws InputActionError with a message naming the set and
    /// what is wrong in it.
    static std::unique_ptr<InputActionAsset> fromJson(std::string_view json);

    const std::string& name() const { return name_; }
    InputActionMap& addMap(std::string name);
    InputActionMap* findMap(std::string_view name) const;
    /// The map by name; throws InputActionError naming the set and the map.
    InputActionMap& map(std::string_view name) const;
    const std::vector<std::unique_ptr<InputActionMap>>& maps() const { return maps_; }
    /// An action by "Map/Action", or by name in any map; null when absent.
    InputAction* findAction(std::string_view path) const;
    /// The same; throws InputActionError naming the set and the action.
    InputAction& action(std::string_view path) const;

    void enable();
    void disable();
    bool enabled() const;

private:
    std::string name_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
};

}  // namespace engine
