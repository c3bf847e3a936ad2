#pragma once
/// A drop-down: shows the chosen option; tapped, it opens a list of the options over everything
/// else, and a tap on one chooses it. A tap outside the list closes it.
#include <string>
#include <vector>

#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/selectable.hpp"

namespace engine::ui {

class Canvas;

class Dropdown : public Selectable, public PointerClickHandler, public LayoutDriver {
public:
    struct Option {
        std::string text;
        SpritePtr image;
    };
    /// The open list's look.
    struct ListStyle {
        Color background{0.05f, 0.06f, 0.08f, 0.96f};
        Color item{1, 1, 1, 0};
        Color selected{1, 0.4f, 0.02f, 0.35f};
        Color text{1, 1, 1, 1};
        float itemHeight = 52;
        float fontSize = 24;
        float cornerRadius = 14;
        float padding = 6;
        int maxVisibleItems = 6;
    };

    std::vector<Option> options;
    /// Shows the chosen option's text (and picture).
    Ref<Label> captionText;
    Ref<ImageView> captionImage;
    ListStyle listStyle;
    /// Fires with the new index when a different option is chosen.
    Event<int> onValueChanged;

    int value() const { return value_; }
    /// Chooses an option (clamped to the list); fires onValueChanged when it changes.
    void setValue(int v);
    void setValueWithoutNotify(int v);
    void addOptions(const std::vector<std::string>& texts);

    /// Opens the list.
    void show();
    void hide();
    bool expanded() const { return static_cast<bool>(list_); }
    /// The open list's object, or null.
    GameObject* list() const { return list_.get(); }

    void onPointerClick(PointerEvent& e) override;
    void updateVisuals() override;
    /// Keeps an open list against the control when the screen changes.
    void driveLayout(RectTransform& self) override;

protected:
    void onDisable() override;
    void onDestroy() override;

private:
    void set(int v, bool notify);
    Canvas* rootCanvas() const;
    /// Puts the list under the control, or above it when there is no room below.
    void placeList();
    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace engine::ui
