#pragma once
/// The town's wardrobe: what a person may look like, as the appearance facility draws it, and
/// the translation of a drawn look into a `PersonLook`.
#include <memory>
#include <optional>
#include <string_view>

#include "content/art/person/person_look.hpp"
#include "facilities/appearance/appearance.hpp"

namespace content {

/// Every choice for people of one kind, or of both when none is given.
std::shared_ptr<const facilities::Wardrobe> personWardrobe(std::optional<BodyKind> only = std::nullopt);
/// Reads a drawn look; slots it lacks keep `PersonLook`'s defaults.
PersonLook lookFrom(const facilities::Look& look);
/// The option name of a dress in the wardrobe's "dress" slot.
std::string_view dressName(Dress d);

/// An appearance maker for root (the facility's component, ready to `randomize`): it dresses
/// the person in each look it draws.
facilities::CharacterAppearance& addPersonAppearance(engine::GameObject& root,
                                                     std::optional<BodyKind> only = std::nullopt);

}  // namespace content
