/*
 * Turns textual bindings into control readings, and those into started, performed and canceled
 * events. Binding, interaction and processor text is parsed once, when set, into an action's
 * State; updateInputActions then walks the registry of live actions, takes the strongest binding
 * of each enabled one and moves its phase on. Readers such as readVec2() return what the last
 * update stored. Listeners run in the middle of an update and may disable or destroy actions, so
 * code after a callback must ask again whether its action is alive. Maps own actions, sets own
 * maps, and both pass enable() and disable() down.
 */
#include "engine/input/actions.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>

#include "engine/input/detail/controls.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/log.hpp"

namespace engine {

using detail::Control;
using detail::ControlValue;

namespace {

// --- "name(a=1,b=2),other" ------------------------------------------------------------------

struct NameAndParams {
    std::string name;
    // The transparent comparator lets number() look up a string_view without building a string.
    std::map<std::string, std::string, std::less<>> params;

    // An absent key gives the fallback, but a key that is there must hold true, false or a number:
    // "a=" with nothing after it throws instead of falling back.
    float number(std::string_view key, float fallback) const {
        auto it = params.find(key);
        if (it == params.end()) return fallback;
        const std::string& t = it->second;
        if (t == "true") return 1;
        if (t == "false") return 0;
        float v = fallback;
        auto r = std::from_chars(t.data(), t.data() + t.size(), v);
        if (r.ec != std::errc()) throw InputActionError(fmt::format("\"{}\" is not a number in {}", t, name));
        return v;
    }
};

// The casts matter: isspace is undefined for a negative char, which bytes beyond ASCII can be. The
// result is a copy, so it may outlive the text it was cut from.
std::string trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

// Splits on commas and semicolons outside parentheses, keeping the order.
// "clamp(min=0,max=2),invert" gives clamp with two parameters, then invert with none. Blank items
// are skipped, so empty text yields an empty list and a trailing comma is harmless.
std::vector<NameAndParams> parseList(std::string_view text) {
    std::vector<NameAndParams> out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t j = i;
        int depth = 0;
        // Depth keeps a parameter comma from ending the item: in "clamp(min=0,max=2),invert" the
        // comma at 11 is passed at depth 1 and the item ends at the one at 18.
        while (j < text.size() && !(depth == 0 && (text[j] == ',' || text[j] == ';'))) {
            if (text[j] == '(') ++depth;
            if (text[j] == ')') --depth;
            ++j;
        }
        std::string item = trim(text.substr(i, j - i));
        i = j + 1;
        if (item.empty()) continue;
        NameAndParams np;
        const auto open = item.find('(');
        np.name = trim(std::string_view(item).substr(0, open));
        if (open != std::string::npos) {
            const auto close = item.rfind(')');
            if (close == std::string::npos || close < open)
                throw InputActionError(fmt::format("\"{}\" has no closing parenthesis", item));
            std::string_view inner = std::string_view(item).substr(open + 1, close - open - 1);
            std::size_t k = 0;
            // The last piece sets k to size + 1, which ends the loop. "Hold()" runs it once with a
            // blank piece, which is skipped.
            while (k <= inner.size()) {
                std::size_t e = inner.find(',', k);
                if (e == std::string_view::npos) e = inner.size();
                std::string_view kv = inner.substr(k, e - k);
                k = e + 1;
                if (trim(kv).empty()) continue;
                const auto eq = kv.find('=');
                // A bare word counts as a switch turned on, read by number() as 1. When a key is
                // repeated, the later value replaces the earlier.
                if (eq == std::string_view::npos)
                    np.params[trim(kv)] = "true";
                else
                    np.params[trim(kv.substr(0, eq))] = trim(kv.substr(eq + 1));
            }
        }
        out.push_back(std::move(np));
    }
    return out;
}

// --- interactions -----------------------------------------------------------------------------

struct Interaction {
    enum class Kind { None, Hold, Press, Tap };
    Kind kind = Kind::None;
    // Compared with differences of Input::now(): the least time for a Hold, the longest for a Tap.
    // Press does not use it.
    float duration = 0;
    float pressPoint = 0.5f;
    // For Press alone: 0 performs when pressed, 1 when released, 2 at both moments.
    int behavior = 0;
    // The views point at string literals, so a context may keep its label after the interaction
    // has changed or gone.
    std::string_view label() const {
        switch (kind) {
            case Kind::Hold:
                return "Hold";
            case Kind::Press:
                return "Press";
            case Kind::Tap:
                return "Tap";
            default:
                return "";
        }
    }
};

// Only the first interaction takes effect; later ones are checked by name and then dropped.
// "Hold(duration=1),Tap" is a one-second Hold. Empty text gives nullopt, which lets a binding fall
// back to its action's interaction.
std::optional<Interaction> parseInteraction(std::string_view text) {
    auto list = parseList(text);
    if (list.empty()) return std::nullopt;
    const NameAndParams& np = list.front();
    Interaction it;
    it.pressPoint = np.number("pressPoint", 0.5f);
    if (np.name == "Hold") {
        it.kind = Interaction::Kind::Hold;
        it.duration = np.number("duration", 0.4f);
    } else if (np.name == "Press") {
        it.kind = Interaction::Kind::Press;
        it.behavior = static_cast<int>(np.number("behavior", 0));
        if (it.behavior < 0 || it.behavior > 2)
            throw InputActionError(fmt::format("Press behavior {} is not 0, 1 or 2", it.behavior));
    } else if (np.name == "Tap") {
        it.kind = Interaction::Kind::Tap;
        it.duration = np.number("duration", 0.2f);
    } else {
        throw InputActionError(fmt::format("unknown interaction \"{}\"", np.name));
    }
    // Every listed interaction must at least be one we know.
    for (std::size_t i = 1; i < list.size(); ++i)
        if (list[i].name != "Hold" && list[i].name != "Press" && list[i].name != "Tap")
            throw InputActionError(fmt::format("unknown interaction \"{}\"", list[i].name));
    return it;
}

// --- processors -------------------------------------------------------------------------------

struct Processor {
    enum class Kind {
        Invert,
        InvertVector2,
        Scale,
        ScaleVector2,
        Normalize,
        NormalizeVector2,
        Clamp,
        AxisDeadzone,
        StickDeadzone
    };
    Kind kind;
    // Their meaning follows the kind: a factor, x and y, or min and max. Kinds without parameters
    // leave both at 0.
    float a = 0, b = 0;
};

// Keeps the listed order, since applyProcessors feeds each result to the next. Names are
// case-sensitive, and one unknown name refuses the whole list.
std::vector<Processor> parseProcessors(std::string_view text) {
    std::vector<Processor> out;
    for (const NameAndParams& np : parseList(text)) {
        using K = Processor::Kind;
        if (np.name == "invert")
            out.push_back({K::Invert});
        else if (np.name == "invertVector2")
            out.push_back({K::InvertVector2, np.number("invertX", 1), np.number("invertY", 1)});
        else if (np.name == "scale")
            out.push_back({K::Scale, np.number("factor", 1)});
        else if (np.name == "scaleVector2")
            out.push_back({K::ScaleVector2, np.number("x", 1), np.number("y", 1)});
        else if (np.name == "normalize")
            out.push_back({K::Normalize, np.number("min", 0), np.number("max", 1)});
        else if (np.name == "normalizeVector2")
            out.push_back({K::NormalizeVector2});
        else if (np.name == "clamp")
            out.push_back({K::Clamp, np.number("min", 0), np.number("max", 1)});
        else if (np.name == "axisDeadzone")
            out.push_back({K::AxisDeadzone, np.number("min", 0.125f), np.number("max", 0.925f)});
        else if (np.name == "stickDeadzone")
            out.push_back({K::StickDeadzone, np.number("min", 0.125f), np.number("max", 0.925f)});
        else
            throw InputActionError(fmt::format("unknown processor \"{}\"", np.name));
    }
    return out;
}

// Rescales what lies between the limits, so the output grows from 0 without a jump at `lo`. With
// 0.125 and 0.925, an input of 0.525 gives 0.4 / 0.8 = 0.5, and -0.525 gives -0.5.
float deadzone(float v, float lo, float hi) {
    const float m = std::fabs(v);
    if (m < lo) return 0;
    if (m > hi) return v < 0 ? -1.0f : 1.0f;
    return (v < 0 ? -1.0f : 1.0f) * (m - lo) / (hi - lo);
}

// Order changes the result: 0.8 through scale(factor=2) then clamp becomes 1.6, then 1; the other
// way round it stays 0.8, then becomes 1.6. One-dimensional values live in x, so normalize, clamp
// and axisDeadzone leave y alone.
ControlValue applyProcessors(ControlValue v, const std::vector<Processor>& ps) {
    for (const Processor& p : ps) {
        using K = Processor::Kind;
        switch (p.kind) {
            case K::Invert:
                v.v = -v.v;
                break;
            case K::InvertVector2:
                // The parameters are switches, not factors: with invertX=0 the x axis keeps its
                // sign, and any other number flips it.
                if (p.a != 0) v.v.x = -v.v.x;
                if (p.b != 0) v.v.y = -v.v.y;
                break;
            case K::Scale:
                v.v *= p.a;
                break;
            case K::ScaleVector2:
                v.v *= Vec2(p.a, p.b);
                break;
            case K::Normalize:
                // Equal limits would divide by zero, so they give 0. The result is not clamped: 3
                // with limits 0 and 2 gives 1.5.
                v.v.x = p.b == p.a ? 0.0f : (v.v.x - p.a) / (p.b - p.a);
                break;
            case K::NormalizeVector2: {
                const float l = glm::length(v.v);
                v.v = l > 1e-6f ? v.v / l : Vec2(0);
                break;
            }
            case K::Clamp:
                v.v.x = std::clamp(v.v.x, p.a, p.b);
                break;
            case K::AxisDeadzone:
                v.v.x = deadzone(v.v.x, p.a, p.b);
                break;
            case K::StickDeadzone: {
                const float l = glm::length(v.v);
                const float d = deadzone(l, p.a, p.b);
                // The dead zone works on the length and keeps the direction. With the default
                // limits (0.315, 0.42) has length 0.525, which becomes 0.5, so the result is (0.3,
                // 0.4). The length test avoids dividing by zero at rest.
                v.v = l > 1e-6f ? v.v * (d / l) : Vec2(0);
                break;
            }
        }
    }
    return v;
}

// --- bindings ---------------------------------------------------------------------------------

struct Binding {
    // The kind decides which fields count: Control reads `control`, the two composites read
    // `parts`.
    enum class Kind { Control, Vector2, Axis1D };
    Kind kind = Kind::Control;
    std::string path;
    Control control;
    // Composite parts: up, down, left, right (2D) or negative, positive (1D).
    std::optional<Control> parts[4];
    // Used by Vector2 alone. 0 keeps the analog amounts, 2 makes the parts digital and scales the
    // result to length 1, and another value is digital without that scaling.
    int mode = 2;
    std::optional<Interaction> interaction;
    std::vector<Processor> processors;

    // Keeps no state between calls, so enable() can read at any time as well as the update. The
    // binding's own processors run here, before the action's.
    ControlValue read(const Input& in) const {
        ControlValue out;
        switch (kind) {
            case Kind::Control:
                out = control.read(in);
                break;
            case Kind::Vector2: {
                // A part that was not bound counts as 0, so a composite works with some of its
                // parts missing.
                auto part = [&](int i) { return parts[i] ? parts[i]->read(in).magnitude() : 0.0f; };
                Vec2 v(part(3) - part(2), part(0) - part(1));
                if (mode != 0) {
                    // Digital modes see each part as on or off.
                    auto on = [&](int i) { return part(i) >= 0.5f ? 1.0f : 0.0f; };
                    // Opposite parts cancel. Up and right together give (1, 1), of length about
                    // 1.41; mode 2 then brings it to about (0.71, 0.71), so diagonals are no
                    // stronger than straight directions.
                    v = Vec2(on(3) - on(2), on(0) - on(1));
                }
                if (mode == 2) {
                    const float l = glm::length(v);
                    if (l > 1e-6f) v /= l;
                }
                out.v = v;
                out.vector = true;
                break;
            }
            case Kind::Axis1D: {
                auto part = [&](int i) { return parts[i] ? parts[i]->read(in).magnitude() : 0.0f; };
                out.v = Vec2(part(1) - part(0), 0);
                break;
            }
        }
        return applyProcessors(out, processors);
    }
};

// The indices must match the order in which Binding::read uses `parts`. Case is ignored, unlike
// the other names parsed here, and -1 stands for an unknown part.
int partIndex(Binding::Kind kind, std::string_view name) {
    std::string n(name);
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (kind == Binding::Kind::Vector2) {
        if (n == "up") return 0;
        if (n == "down") return 1;
        if (n == "left") return 2;
        if (n == "right") return 3;
    } else {
        if (n == "negative") return 0;
        if (n == "positive") return 1;
    }
    return -1;
}

// --- the live actions -------------------------------------------------------------------------

// Every live action, each with a serial, so a report can tell whether its action survived the
// callbacks it ran (they may disable or even destroy it).
std::map<std::uint64_t, InputAction*>& liveActions() {
    // Built on first use, so an action constructed during static initialization already finds it.
    // The ordering by serial makes updates run in order of creation.
    static std::map<std::uint64_t, InputAction*> live;
    return live;
}
// Serials are not reused, so an action built at the address of a destroyed one is still told apart
// from it.
std::uint64_t gNextSerial = 1;

}  // namespace

// The first fields are setup and survive disabling; those from `enabled` on belong to the running
// action, and enable() resets most of them.
struct InputAction::State {
    std::uint64_t serial = 0;
    std::string name;
    InputActionType type = InputActionType::Button;
    std::string expectedControlType;
    // Not owned. Set by InputActionMap::addAction, and null for an action that stands alone.
    InputActionMap* map = nullptr;
    std::vector<Binding> bindings;
    std::optional<Interaction> interaction;
    std::vector<Processor> processors;
    bool initialStateCheck = false;

    bool enabled = false;
    InputActionPhase phase = InputActionPhase::Disabled;
    ControlValue value;
    // The reading that the next update compares with to notice movement. It differs from `value`
    // after a PassThrough is enabled: the held reading goes here without being shown to readers.
    ControlValue last;
    bool lastPressed = false;
    // While set, the update replaces the reading with zero until the control falls below its press
    // point.
    bool waitForRelease = false;
    // Set by enable() and cleared by takeInitialState: at once if there is a current Input,
    // otherwise in the first update.
    bool checkPending = false;
    Interaction active;  // the interaction of the press under way
    double startTime = 0;
    std::int64_t pressedFrame = -1, releasedFrame = -1, performedFrame = -1;
    // A binding being collected part by part.
    int pendingComposite = -1;
};

namespace {

// Picks the binding with the greatest magnitude after its own processors, then applies the
// action's processors to that one. A stick at 0.3 loses to a key at 1. `driver` points into the
// bindings, so it holds only until they change.
ControlValue readBindings(const InputAction::State& s, const Input& in, const Binding** driver) {
    ControlValue best;
    // Gives an action with no bindings a zero of the expected shape; otherwise the chosen binding
    // replaces it.
    best.vector = s.expectedControlType == "Vector2";
    *driver = nullptr;
    // Starts below zero so that the first binding becomes the driver even when all are at rest.
    // The strict comparison leaves ties with the earlier binding.
    float bestMag = -1;
    for (const Binding& b : s.bindings) {
        ControlValue v = b.read(in);
        const float m = v.magnitude();
        if (m > bestMag) {
            bestMag = m;
            best = v;
            *driver = &b;
        }
    }
    return applyProcessors(best, s.processors);
}

float pressPointOf(const std::optional<Interaction>& it) { return it ? it->pressPoint : 0.5f; }

// A control already held when the action is enabled waits for its release, unless the action
// checks its initial state.
void takeInitialState(InputAction::State& s, const ControlValue& v, float pressPoint) {
    s.checkPending = false;
    // A Value acts on what is held from the first update, as does an action asked to check its
    // initial state. For the rest, a held PassThrough reading becomes the baseline for later
    // changes, and a held Button must be let go first.
    const bool check = s.initialStateCheck || s.type == InputActionType::Value;
    if (check) return;
    if (s.type == InputActionType::PassThrough)
        s.last = v;
    else if (v.magnitude() >= pressPoint)
        s.waitForRelease = true;
}

}  // namespace

// --- InputAction ------------------------------------------------------------------------------

InputAction::InputAction(std::string name, InputActionType type, std::string_view binding,
                         std::string_view interactions, std::string_view processors,
                         std::string expectedControlType)
    : s_(std::make_unique<State>()) {
    s_->serial = gNextSerial++;
    s_->name = std::move(name);
    s_->type = type;
    s_->expectedControlType = std::move(expectedControlType);
    // This may throw, and then no destructor runs. Registering the action afterwards keeps a
    // dangling pointer out of the registry.
    if (!binding.empty()) addBinding(binding, interactions, processors);
    liveActions()[s_->serial] = this;
}

// Erasing the entry is what makes the liveness test in a running update fail for this action.
InputAction::~InputAction() { liveActions().erase(s_->serial); }

const std::string& InputAction::name() const { return s_->name; }
InputActionType InputAction::type() const { return s_->type; }
const std::string& InputAction::expectedControlType() const { return s_->expectedControlType; }
InputActionMap* InputAction::map() const { return s_->map; }
int InputAction::bindingCount() const { return static_cast<int>(s_->bindings.size()); }

// Everything is parsed into a local binding before it is added, so bad text throws and leaves the
// action as it was.
InputAction& InputAction::addBinding(std::string_view path, std::string_view interactions,
                                     std::string_view processors) {
    Binding b;
    b.path = std::string(path);
    auto c = Control::parse(path);
    if (!c) throw InputActionError(fmt::format("action \"{}\": unknown control path \"{}\"", s_->name, path));
    b.control = *c;
    try {
        b.interaction = parseInteraction(interactions);
        b.processors = parseProcessors(processors);
    } catch (const InputActionError& e) {
        throw InputActionError(fmt::format("action \"{}\", binding \"{}\": {}", s_->name, path, e.what()));
    }
    s_->bindings.push_back(std::move(b));
    return *this;
}

// The binding is added with no parts and reads as zero until Composite::with() fills them in.
// Exactly one composite name is accepted.
InputAction::Composite InputAction::addCompositeBinding(std::string_view composite,
                                                        std::string_view interactions,
                                                        std::string_view processors) {
    auto list = parseList(composite);
    Binding b;
    b.path = std::string(composite);
    if (list.size() == 1 && (list[0].name == "2DVector" || list[0].name == "Dpad")) {
        b.kind = Binding::Kind::Vector2;
        b.mode = static_cast<int>(list[0].number("mode", 2));
    } else if (list.size() == 1 && (list[0].name == "1DAxis" || list[0].name == "Axis")) {
        b.kind = Binding::Kind::Axis1D;
    } else {
        throw InputActionError(fmt::format("action \"{}\": unknown composite \"{}\"", s_->name, composite));
    }
    try {
        b.interaction = parseInteraction(interactions);
        b.processors = parseProcessors(processors);
    } catch (const InputActionError& e) {
        throw InputActionError(
            fmt::format("action \"{}\", composite \"{}\": {}", s_->name, composite, e.what()));
    }
    s_->bindings.push_back(std::move(b));
    // The handle keeps an index, not a pointer, because a later binding may move the vector's
    // elements.
    return Composite(*this, static_cast<int>(s_->bindings.size()) - 1);
}

// Naming a part again replaces its control. A bad part name or path throws before anything is
// changed.
InputAction::Composite& InputAction::Composite::with(std::string_view part, std::string_view path) {
    Binding& b = action_->s_->bindings.at(static_cast<std::size_t>(binding_));
    const int i = partIndex(b.kind, part);
    if (i < 0)
        throw InputActionError(
            fmt::format("action \"{}\": composite \"{}\" has no part \"{}\"", action_->name(), b.path, part));
    auto c = Control::parse(path);
    if (!c)
        throw InputActionError(
            fmt::format("action \"{}\": unknown control path \"{}\"", action_->name(), path));
    b.parts[i] = *c;
    return *this;
}

// Applies to bindings that have no interaction of their own. Parsing finishes before the
// assignment, so bad text keeps the old setting, and empty text clears it.
void InputAction::setInteractions(std::string_view interactions) {
    try {
        s_->interaction = parseInteraction(interactions);
    } catch (const InputActionError& e) {
        throw InputActionError(fmt::format("action \"{}\": {}", s_->name, e.what()));
    }
}
// Runs on the chosen reading after the binding's own processors: a binding with scale(factor=2)
// and an action with clamp turn 0.8 into 1.6, then 1.
void InputAction::setProcessors(std::string_view processors) {
    try {
        s_->processors = parseProcessors(processors);
    } catch (const InputActionError& e) {
        throw InputActionError(fmt::format("action \"{}\": {}", s_->name, e.what()));
    }
}
// Consulted when the initial state is taken, so a change made later waits for the next enable().
void InputAction::setInitialStateCheck(bool on) { s_->initialStateCheck = on; }

void InputAction::enable() {
    State& s = *s_;
    // Enabling twice must not restart a press under way or lose its pending release.
    if (s.enabled) return;
    s.enabled = true;
    s.phase = InputActionPhase::Waiting;
    s.value = s.last = ControlValue{};
    s.lastPressed = false;
    s.waitForRelease = false;
    s.checkPending = true;
    // The state as it stands now, before any event still waiting for the latch.
    if (const Input* in = Input::current()) {
        const Binding* driver = nullptr;
        const ControlValue v = readBindings(s, *in, &driver);
        // The press point must come from the same interaction the update will choose, or a
        // half-pressed control could be judged differently by the two.
        takeInitialState(s, v,
                         pressPointOf(driver && driver->interaction ? driver->interaction : s.interaction));
    }
}

// Ends a press under way with a canceled event, so listeners that saw it start also see it end. An
// idle action goes quiet without an event.
void InputAction::disable() {
    State& s = *s_;
    if (!s.enabled) return;
    const bool wasActive = s.phase == InputActionPhase::Started || s.phase == InputActionPhase::Performed;
    // Changed before the listeners run: they find the action disabled, and a nested disable()
    // returns at once.
    s.enabled = false;
    s.phase = InputActionPhase::Disabled;
    if (wasActive) {
        InputActionContext ctx;
        ctx.action = this;
        ctx.phase = InputActionPhase::Canceled;
        ctx.time = Input::current() ? Input::current()->now() : 0;
        ctx.startTime = s.startTime;
        ctx.interaction = s.active.label();
        canceled.invoke(ctx);
    }
    // Cleared after the event, so a listener can still read the last value while it handles the
    // cancel.
    s.value = s.last = ControlValue{};
}

bool InputAction::enabled() const { return s_->enabled; }
InputActionPhase InputAction::phase() const { return s_->phase; }
// A vector gives its length, without a sign: (0.3, 0.4) reads as 0.5. Anything else gives x with
// its sign.
float InputAction::readFloat() const { return s_->value.vector ? s_->value.magnitude() : s_->value.v.x; }
Vec2 InputAction::readVec2() const { return s_->value.v; }
// Tells whether the reading reached the press point in the last update, whatever the phase. A Hold
// still counting its time is pressed but not yet performed.
bool InputAction::isPressed() const { return s_->lastPressed; }

namespace {
// Without an Input this gives -2, which differs from the -1 of a mark not yet set, so the three
// queries below do not answer true by accident.
std::int64_t currentFrame() { return Input::current() ? Input::current()->frame() : -2; }
}  // namespace

bool InputAction::wasPressedThisFrame() const { return s_->pressedFrame == currentFrame(); }
bool InputAction::wasReleasedThisFrame() const { return s_->releasedFrame == currentFrame(); }
bool InputAction::wasPerformedThisFrame() const { return s_->performedFrame == currentFrame(); }

// One function hears all three events and tells them apart by the context's phase.
void InputAction::subscribeAll(const std::function<void(const InputActionContext&)>& fn,
                               const Object* owner) {
    started.subscribe(fn, owner);
    performed.subscribe(fn, owner);
    canceled.subscribe(fn, owner);
}

// --- one action's latch -----------------------------------------------------------------------

namespace detail {

void updateInputActions(const Input& in) {
    // Copied because listeners may create or destroy actions, which would upset a walk over the
    // map itself. An action created during the update waits for the next one.
    std::vector<std::pair<std::uint64_t, InputAction*>> snapshot(liveActions().begin(), liveActions().end());
    const double now = in.now();
    for (auto [serial, action] : snapshot) {
        // Looks up the serial before touching the pointer, so a destroyed action is not
        // dereferenced. A disabled action counts as gone too.
        auto alive = [serial = serial, action = action] {
            auto it = liveActions().find(serial);
            return it != liveActions().end() && it->second == action && action->enabled();
        };
        if (!alive()) continue;
        InputAction::State& s = *action->s_;

        const Binding* driver = nullptr;
        ControlValue v = readBindings(s, in, &driver);
        // The driving binding's interaction comes before the action's own. The reference is used
        // only before listeners run, since they could change the bindings.
        const std::optional<Interaction>& chosen =
            driver && driver->interaction ? driver->interaction : s.interaction;
        const float pressPoint = pressPointOf(chosen);

        if (s.checkPending) takeInitialState(s, v, pressPoint);
        if (s.waitForRelease) {
            // The update that sees the release still reads zero; the real value comes through from
            // the next one. A control held since enable() therefore shows no press until it is let
            // go and pressed again.
            if (v.magnitude() < pressPoint) s.waitForRelease = false;
            v = ControlValue{v.v * 0.0f, v.vector};
        }

        const bool pressed = v.magnitude() >= pressPoint;
        // Marks and values are stored before any event is sent, so a listener that asks
        // wasPressedThisFrame() or readVec2() gets this update's answer.
        if (pressed && !s.lastPressed) s.pressedFrame = in.frame();
        if (!pressed && s.lastPressed) s.releasedFrame = in.frame();
        s.lastPressed = pressed;
        // Taken before `last` is overwritten; the movement tests below compare against it.
        const ControlValue previous = s.last;
        s.value = v;
        s.last = v;

        // Sends one event and returns whether the action is still live and enabled. After a false
        // result `s` may be gone, so a caller that goes on must not touch it.
        auto report = [&](InputActionPhase phase) {
            if (!alive()) return false;
            InputActionContext ctx;
            ctx.action = action;
            ctx.phase = phase;
            ctx.vector = v.v;
            ctx.value = v.vector ? v.magnitude() : v.v.x;
            ctx.time = now;
            ctx.startTime = s.startTime;
            ctx.interaction = s.active.label();
            if (phase == InputActionPhase::Performed) s.performedFrame = in.frame();
            // Canceled is not a resting phase: the action is already Waiting when its listeners
            // run, ready for the next press.
            s.phase = phase == InputActionPhase::Canceled ? InputActionPhase::Waiting : phase;
            Event<const InputActionContext&>& ev = phase == InputActionPhase::Started     ? action->started
                                                   : phase == InputActionPhase::Performed ? action->performed
                                                                                          : action->canceled;
            // A listener that throws is logged, and the remaining actions still get their update.
            try {
                ev.invoke(ctx);
            } catch (const std::exception& e) {
                logError("input action \"{}\": {}", action->name(), e.what());
            }
            return alive();
        };
        // Ends a press that finished with performed, without sending a canceled event after it.
        auto backToWaiting = [&] {
            if (alive()) s.phase = InputActionPhase::Waiting;
        };

        // Copied before any event, so the branches below judge the phase at the start of this
        // update. A press begun now cannot also be completed by the time check in the same pass.
        const InputActionPhase phase = s.phase;
        const bool active = phase == InputActionPhase::Started || phase == InputActionPhase::Performed;
        // The interaction is fixed when idle and kept for the whole press. If another binding
        // takes the lead halfway, a Hold does not turn into a Tap.
        if (!active) s.active = chosen ? *chosen : Interaction{};
        using IK = Interaction::Kind;

        // Without an interaction, a PassThrough performs on each change of the reading and sends
        // no started or canceled from here. With one, it goes through the same steps as the other
        // types.
        if (s.active.kind == IK::None && s.type == InputActionType::PassThrough) {
            if (v.v != previous.v) {
                s.startTime = now;
                report(InputActionPhase::Performed);
                if (v.magnitude() == 0) backToWaiting();
            }
            continue;
        }

        switch (s.active.kind) {
            case IK::None: {
                // A Value acts on any movement; a Button at its press point.
                const bool on = s.type == InputActionType::Value ? v.magnitude() > 0 : pressed;
                if (!active && on) {
                    s.startTime = now;
                    // If a listener of started disables or destroys the action, performed is not
                    // sent.
                    if (report(InputActionPhase::Started)) report(InputActionPhase::Performed);
                } else if (active && !on) {
                    report(InputActionPhase::Canceled);
                } else if (active && s.type == InputActionType::Value && v.v != previous.v) {
                    // A Value performs again whenever it moves while active: a stick going from
                    // 0.2 to 0.3 reports, and one held still does not.
                    report(InputActionPhase::Performed);
                }
                break;
            }
            case IK::Hold:
                if (!active && pressed) {
                    s.startTime = now;
                    report(InputActionPhase::Started);
                    // A zero duration holds at once.
                    if (alive() && s.active.duration <= 0) report(InputActionPhase::Performed);
                } else if (active && !pressed) {
                    report(InputActionPhase::Canceled);
                } else if (phase == InputActionPhase::Started && now - s.startTime >= s.active.duration) {
                    report(InputActionPhase::Performed);
                }
                break;
            case IK::Press:
                if (!active && pressed) {
                    s.startTime = now;
                    if (report(InputActionPhase::Started) && s.active.behavior != 1)
                        report(InputActionPhase::Performed);
                } else if (active && !pressed) {
                    // Behavior 0 has already performed at the press, so its release cancels.
                    // Behaviors 1 and 2 perform on release and return to Waiting with no cancel.
                    if (s.active.behavior == 0) {
                        report(InputActionPhase::Canceled);
                    } else {
                        report(InputActionPhase::Performed);
                        backToWaiting();
                    }
                }
                break;
            case IK::Tap:
                if (!active && pressed) {
                    s.startTime = now;
                    report(InputActionPhase::Started);
                } else if (active && !pressed) {
                    // With a duration of 0.2 and a start at 5.0, a release at 5.15 performs. One
                    // first seen at 5.3 cancels, which happens when no update fell between the
                    // limit and the release.
                    if (now - s.startTime <= s.active.duration) {
                        report(InputActionPhase::Performed);
                        backToWaiting();
                    } else {
                        report(InputActionPhase::Canceled);
                    }
                } else if (active && now - s.startTime > s.active.duration) {
                    report(InputActionPhase::Canceled);
                    // Held too long: no new tap until it is let go.
                    if (alive()) s.waitForRelease = true;
                }
                break;
        }
    }
}

}  // namespace detail

// --- maps and sets ----------------------------------------------------------------------------

InputActionMap::InputActionMap(std::string name) : name_(std::move(name)) {}
InputActionMap::~InputActionMap() = default;

InputAction& InputActionMap::addAction(std::string name, InputActionType type, std::string_view binding,
                                       std::string_view interactions, std::string_view processors,
                                       std::string expectedControlType) {
    // Checked before the name is moved into the action. Names are unique within a map, since
    // findAction returns the first match.
    if (findAction(name))
        throw InputActionError(fmt::format("map \"{}\" already has an action \"{}\"", name_, name));
    auto a = std::make_unique<InputAction>(std::move(name), type, std::string_view{}, std::string_view{},
                                           std::string_view{}, std::move(expectedControlType));
    // Set before the binding and the rest are parsed. The action joins the list last, so a throw
    // destroys it and leaves the map unchanged.
    a->s_->map = this;
    if (!binding.empty()) a->addBinding(binding);
    // These go to the action, not to the binding just added, so bindings added later share them.
    a->setInteractions(interactions);
    a->setProcessors(processors);
    actions_.push_back(std::move(a));
    // The list holds pointers, so this reference stays good when more actions are added.
    return *actions_.back();
}

InputAction* InputActionMap::findAction(std::string_view name) const {
    for (auto& a : actions_)
        if (a->name() == name) return a.get();
    return nullptr;
}

InputAction& InputActionMap::action(std::string_view name) const {
    if (auto* a = findAction(name)) return *a;
    throw InputActionError(fmt::format("the input map \"{}\" has no action named \"{}\"", name_, name));
}

// Reaches the actions present now; one added later starts disabled and needs its own enable().
void InputActionMap::enable() {
    for (auto& a : actions_) a->enable();
}
void InputActionMap::disable() {
    for (auto& a : actions_) a->disable();
}
// One enabled action is enough, so true does not mean that all are. An empty map answers false.
bool InputActionMap::enabled() const {
    return std::any_of(actions_.begin(), actions_.end(), [](auto& a) { return a->enabled(); });
}

InputActionAsset::InputActionAsset(std::string name) : name_(std::move(name)) {}
InputActionAsset::~InputActionAsset() = default;

// The reference stays good as more maps are added, because the set holds them by pointer. A name
// already taken throws.
InputActionMap& InputActionAsset::addMap(std::string name) {
    if (findMap(name))
        throw InputActionError(fmt::format("input actions \"{}\" already have a map \"{}\"", name_, name));
    maps_.push_back(std::make_unique<InputActionMap>(std::move(name)));
    return *maps_.back();
}

InputActionMap* InputActionAsset::findMap(std::string_view name) const {
    for (auto& m : maps_)
        if (m->name() == name) return m.get();
    return nullptr;
}

InputActionMap& InputActionAsset::map(std::string_view name) const {
    if (auto* m = findMap(name)) return *m;
    throw InputActionError(fmt::format("input actions \"{}\" have no map named \"{}\"", name_, name));
}

// "Player/Jump" looks in the map Player alone, with no search elsewhere if that fails. Only the
// first slash divides, so an action's own name may contain more. Without a slash, the first map
// added that has the action wins, which hides the same name in later maps.
InputAction* InputActionAsset::findAction(std::string_view path) const {
    const auto slash = path.find('/');
    if (slash != std::string_view::npos) {
        auto* m = findMap(path.substr(0, slash));
        return m ? m->findAction(path.substr(slash + 1)) : nullptr;
    }
    for (auto& m : maps_)
        if (auto* a = m->findAction(path)) return a;
    return nullptr;
}

// For callers that need the action to exist: a failed lookup throws with the set's name and the
// path, where findAction returns null.
InputAction& InputActionAsset::action(std::string_view path) const {
    if (auto* a = findAction(path)) return *a;
    throw InputActionError(fmt::format("input actions \"{}\" have no action named \"{}\"", name_, path));
}

void InputActionAsset::enable() {
    for (auto& m : maps_) m->enable();
}
void InputActionAsset::disable() {
    for (auto& m : maps_) m->disable();
}
// True as soon as one action in one map is enabled; a set without maps answers false.
bool InputActionAsset::enabled() const {
    return std::any_of(maps_.begin(), maps_.end(), [](auto& m) { return m->enabled(); });
}

}  // namespace engine
