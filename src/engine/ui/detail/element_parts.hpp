#pragma once
// What an element is made of, sorted once: layout and hit testing visit every element on every
// refresh, and asking each component what it is each time would cost more than the layout.
#include <cstdint>
#include <vector>

#include "engine/scene/game_object.hpp"

namespace engine::ui {

class Graphic;
class Label;
class Selectable;
class CanvasGroup;
class RectMask;
class ContentSizeFitter;
class LayoutElement;
class LayoutGroup;
class LayoutDriver;
class RectTransform;

struct ElementParts {
    std::uintptr_t key = 0;
    bool sorted = false;
    std::vector<Graphic*> graphics;
    std::vector<Label*> labels;
    std::vector<Selectable*> selectables;
    std::vector<std::pair<Component*, LayoutDriver*>> drivers;
    /// Components that take taps, presses or drags.
    std::vector<Component*> handlers;
    CanvasGroup* group = nullptr;
    RectMask* mask = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* layoutElement = nullptr;
    LayoutGroup* layoutGroup = nullptr;
};

/// The element's parts, sorted again whenever its components changed.
const ElementParts& partsOf(RectTransform& rt);

}  // namespace engine::ui
