#pragma once
/// Character appearance: gives a character a look drawn at random from a wardrobe.
///
/// A wardrobe lists slots (skin, hair, dress...), each with options and their odds, and ranges
/// (height, build). An option may require an earlier slot's choice ("sari" only for one body
/// kind). The facility draws a look from the engine's one generator, so the same seed dresses the
/// same crowd, and hands it to the dresser: the art code that makes the model from it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/random.hpp"
#include "engine/scene/component.hpp"

namespace facilities {

struct LookOption {
    std::string name;
    /// Relative odds among the options that are allowed.
    float weight = 1;
    /// Slot and option pairs that must all have been chosen for this option to be allowed.
    std::vector<std::pair<std::string, std::string>> needs;
};

struct LookSlot {
    std::string name;
    std::vector<LookOption> options;
};

struct LookRange {
    std::string name;
    float min = 0, max = 1;
};

/// One drawn look: a choice per slot, a value per range, and a number for small details.
struct Look {
    std::vector<std::pair<std::string, std::string>> choices;
    std::vector<std::pair<std::string, float>> values;
    std::uint32_t detail = 0;

    /// The option chosen for a slot; empty when the slot had none.
    std::string_view choice(std::string_view slot) const;
    bool is(std::string_view slot, std::string_view option) const { return choice(slot) == option; }
    float value(std::string_view range, float fallback = 0) const;
    Look& set(std::string slot, std::string option);
    Look& set(std::string range, float value);
    /// A text that two looks share exactly when they are the same (for caching models).
    std::string key() const;
};

class Wardrobe {
public:
    std::vector<LookSlot> slots;
    std::vector<LookRange> ranges;

    Wardrobe& slot(std::string name, std::vector<LookOption> options);
    Wardrobe& range(std::string name, float min, float max);
    /// Draws every slot in order among its allowed options (a slot with none allowed is left
    /// out), then every range uniformly, then the detail number.
    Look draw(engine::Random& random) const;
    /// Whether a look could have been drawn: each choice allowed, each value in its range.
    bool allows(const Look& look) const;
};

/// The appearance maker on a character: readies the model once, then dresses it in looks.
class CharacterAppearance : public engine::Component {
public:
    std::shared_ptr<const Wardrobe> wardrobe;
    /// Builds what every look shares (bones, the renderer); run once by `prepare`.
    std::function<void(engine::GameObject&)> preparer;
    /// Makes the model for a look on the character.
    std::function<void(engine::GameObject&, const Look&)> dresser;

    /// Gets the model ready; harmless to call again.
    void prepare();
    bool prepared() const { return prepared_; }
    /// Draws a look from the engine's generator and dresses the character in it.
    const Look& randomize();
    const Look& randomize(engine::Random& random);
    /// Dresses the character in a given look (prepares first if needed).
    void apply(Look look);
    /// The look worn now (empty before the first).
    const Look& look() const { return look_; }

private:
    Look look_;
    bool prepared_ = false;
};

}  // namespace facilities
