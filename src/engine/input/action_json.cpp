// Reading a set of input actions from its JSON text.
#include <nlohmann/json.hpp>

#include "engine/input/actions.hpp"
#include "engine/scene/log.hpp"

namespace engine {

namespace {

using nlohmann::json;

// A missing key and a null both read as empty text, so callers test for empty where a name is
// required. An entry that is not an object has no keys and reads the same way.
std::string text(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return {};
    if (!it->is_string()) throw InputActionError(fmt::format("\"{}\" is not text", key));
    return it->get<std::string>();
}

bool flag(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return false;
    if (!it->is_boolean()) throw InputActionError(fmt::format("\"{}\" is not true or false", key));
    return it->get<bool>();
}

// Returns a reference, either into `j` or to one static empty list, so `j` must outlive the loop
// over the result. A missing or null list is walked zero times.
const json& list(const json& j, const char* key) {
    static const json empty = json::array();
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return empty;
    if (!it->is_array()) throw InputActionError(fmt::format("\"{}\" is not a list", key));
    return *it;
}

// A missing type arrives here as empty text and means Button. The match is case-sensitive:
// "button" is refused.
InputActionType actionType(const std::string& t) {
    if (t == "Button" || t.empty()) return InputActionType::Button;
    if (t == "Value") return InputActionType::Value;
    if (t == "PassThrough") return InputActionType::PassThrough;
    throw InputActionError(fmt::format("unknown action type \"{}\"", t));
}

// Actions are read before bindings, because a binding finds its action by name in the map just
// filled. A throw leaves a half-read map in `set`; fromJson then drops the whole set.
void readMap(InputActionAsset& set, const json& jm) {
    const std::string name = text(jm, "name");
    if (name.empty()) throw InputActionError("a map has no name");
    InputActionMap& map = set.addMap(name);
    try {
        for (const json& ja : list(jm, "actions")) {
            const std::string an = text(ja, "name");
            if (an.empty()) throw InputActionError("an action has no name");
            // The binding is left empty: these interactions and processors belong to the action as
            // a whole, and its bindings come from the list below.
            InputAction& a = map.addAction(an, actionType(text(ja, "type")), {}, text(ja, "interactions"),
                                           text(ja, "processors"), text(ja, "expectedControlType"));
            a.setInitialStateCheck(flag(ja, "initialStateCheck"));
        }
        // Parts follow their composite in the stored order.
        std::optional<InputAction::Composite> composite;
        for (const json& jb : list(jm, "bindings")) {
            const std::string an = text(jb, "action");
            const std::string path = text(jb, "path");
            if (flag(jb, "isPartOfComposite")) {
                if (!composite)
                    throw InputActionError(fmt::format(
                        "the part \"{}\" of action \"{}\" follows no composite", text(jb, "name"), an));
                // A part goes to the open composite, not to the action it names; that name serves
                // the error message alone.
                composite->with(text(jb, "name"), path);
                continue;
            }
            // An entry that is not a part closes the composite: with 2DVector, up, a plain
            // binding, down, the last entry is refused.
            composite.reset();
            InputAction* a = map.findAction(an);
            if (!a)
                throw InputActionError(
                    fmt::format("a binding to \"{}\" names the action \"{}\", which is not there", path, an));
            if (flag(jb, "isComposite"))
                composite = a->addCompositeBinding(path, text(jb, "interactions"), text(jb, "processors"));
            else
                a->addBinding(path, text(jb, "interactions"), text(jb, "processors"));
        }
    } catch (const InputActionError& e) {
        throw InputActionError(fmt::format("map \"{}\": {}", name, e.what()));
    }
}

}  // namespace

std::unique_ptr<InputActionAsset> InputActionAsset::fromJson(std::string_view jsonText) {
    json root;
    try {
        root = json::parse(jsonText);
    } catch (const json::exception& e) {
        throw InputActionError(fmt::format("input actions: the text is not JSON ({})", e.what()));
    }
    if (!root.is_object()) throw InputActionError("input actions: the text is not a JSON object");
    // Declared outside the try so the handler can quote it; it stays empty if reading the name
    // itself fails.
    std::string name;
    try {
        name = text(root, "name");
        auto set = std::make_unique<InputActionAsset>(name);
        for (const json& jm : list(root, "maps")) readMap(*set, jm);
        return set;
    } catch (const InputActionError& e) {
        throw InputActionError(fmt::format("input actions \"{}\": {}", name, e.what()));
    }
}

}  // namespace engine
