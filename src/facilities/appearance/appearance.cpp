/*
 * Draws looks from a wardrobe, checks given looks against one, and dresses characters in them.
 * Slots are settled in list order into a growing Look, and an option's needs are tested against
 * what that Look holds so far, so a slot can depend only on slots listed before it.
 * CharacterAppearance hands the finished look to its dresser once the one-time preparer has had
 * its turn.
 */
#include "facilities/appearance/appearance.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/scene/log.hpp"

namespace facilities {

std::string_view Look::choice(std::string_view slot) const {
    for (const auto& [s, o] : choices)
        if (s == slot) return o;
    return {};
}

float Look::value(std::string_view range, float fallback) const {
    for (const auto& [r, v] : values)
        if (r == range) return v;
    return fallback;
}

// Replaces the option of a slot already present, so a slot keeps the place it was first given;
// key() writes the choices in that order.
Look& Look::set(std::string slot, std::string option) {
    for (auto& [s, o] : choices)
        if (s == slot) {
            o = std::move(option);
            return *this;
        }
    choices.emplace_back(std::move(slot), std::move(option));
    return *this;
}

Look& Look::set(std::string range, float value) {
    for (auto& [r, v] : values)
        if (r == range) {
            v = value;
            return *this;
        }
    values.emplace_back(std::move(range), value);
    return *this;
}

// With hair set to bun, height at 1.7 and detail 7 the text is hair=bun;height=1.700;7.
std::string Look::key() const {
    std::string k;
    for (const auto& [s, o] : choices) k += s + "=" + o + ";";
    // Ranges to a millimetre's worth: closer values make the same model anyway.
    for (const auto& [r, v] : values) k += fmt::format("{}={:.3f};", r, v);
    k += std::to_string(detail);
    return k;
}

Wardrobe& Wardrobe::slot(std::string name, std::vector<LookOption> options) {
    slots.push_back({std::move(name), std::move(options)});
    return *this;
}

Wardrobe& Wardrobe::range(std::string name, float min, float max) {
    ranges.push_back({std::move(name), std::min(min, max), std::max(min, max)});
    return *this;
}

namespace {
bool allowed(const LookOption& o, const Look& so_far) {
    // all_of holds for an empty list, so an option without needs is allowed from the start.
    return std::all_of(o.needs.begin(), o.needs.end(),
                       [&](const auto& r) { return so_far.is(r.first, r.second); });
}
}  // namespace

Look Wardrobe::draw(engine::Random& random) const {
    Look look;
    for (const auto& s : slots) {
        float total = 0;
        for (const auto& o : s.options)
            if (o.weight > 0 && allowed(o, look)) total += o.weight;
        if (total <= 0) continue;
        // One draw per slot whatever the odds, so a wardrobe change moves later draws little.
        float pick = random.value() * total;
        // Walks the weights. With weights 1 and 3 and pick at 2.5, the first option fails 2.5 < 1
        // and leaves 1.5, which the second takes. chosen is set before the test, so if rounding
        // carries pick past every weight, the last allowed option stands.
        const LookOption* chosen = nullptr;
        for (const auto& o : s.options) {
            if (o.weight <= 0 || !allowed(o, look)) continue;
            chosen = &o;
            if (pick < o.weight) break;
            pick -= o.weight;
        }
        if (chosen) look.set(s.name, chosen->name);
    }
    for (const auto& r : ranges) look.set(r.name, random.floatRange(r.min, r.max));
    look.detail = static_cast<std::uint32_t>(random.next() & 0xffffffffu);
    return look;
}

bool Wardrobe::allows(const Look& look) const {
    Look so_far;
    for (const auto& s : slots) {
        const std::string_view c = look.choice(s.name);
        if (c.empty()) continue;
        // The same option may be listed twice under different conditions; one that holds will do.
        const bool ok = std::any_of(s.options.begin(), s.options.end(), [&](const LookOption& o) {
            return o.name == c && o.weight > 0 && allowed(o, so_far);
        });
        if (!ok) return false;
        // Added only after the slot has passed, so later needs are judged against earlier slots
        // alone, as in draw.
        so_far.set(s.name, std::string(c));
    }
    for (const auto& r : ranges) {
        const float v = look.value(r.name, r.min);
        if (v < r.min || v > r.max) return false;
    }
    return true;
}

void CharacterAppearance::prepare() {
    if (prepared_) return;
    // Set before the preparer runs, so a preparer that itself calls prepare or apply does not
    // start again.
    prepared_ = true;
    if (preparer) preparer(gameObject());
}

const Look& CharacterAppearance::randomize() { return randomize(engine::random()); }

const Look& CharacterAppearance::randomize(engine::Random& random) {
    if (!wardrobe) {
        engine::logWarning("Character appearance on {} has no wardrobe", gameObject().name);
        return look_;
    }
    apply(wardrobe->draw(random));
    return look_;
}

void CharacterAppearance::apply(Look look) {
    prepare();
    // Stored before the dresser is called, so look() already gives the new look inside it.
    look_ = std::move(look);
    if (dresser) dresser(gameObject(), look_);
}

}  // namespace facilities
