#pragma once
/// Notification pop-ups addressed by style id: a component sets a style, two texts and a picture,
/// then shows; the style placed in the interface decides how the pop-up looks and how long it
/// stays.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"

namespace engine {
class Template;
}

namespace facilities::popups {

/// One pop-up as asked for.
struct Popup {
    std::string styleId;
    int variation = 0;
    std::string title;
    std::string text;
    engine::TexturePtr picture;
};

/// The pop-up component a game object carries. Set the style, texts and picture, then `show`.
class NotificationHelper : public engine::Component {
public:
    std::string styleId;
    int styleVariation = 0;
    std::string title;
    std::string description;
    engine::TexturePtr picture;

    void setStyle(std::string_view id) { styleId = std::string(id); }
    void setStyleVariation(int v) { styleVariation = v; }
    void setTitle(std::string_view t) { title = std::string(t); }
    void setDescription(std::string_view t) { description = std::string(t); }
    void setTexts(std::string_view t, std::string_view d) {
        setTitle(t);
        setDescription(d);
    }
    void setPicture(engine::TexturePtr p) { picture = std::move(p); }
    /// Shows the pop-up in the live style of that id. False, with a logged warning, when the
    /// scene has no such style.
    bool show();
};

/// Where the pop-ups of one style appear: an interface container with one template per
/// variation. Each pop-up is built from its template under this object and removed after
/// `seconds`; beyond `maxShown` the oldest goes first.
class PopupStyle : public engine::Component {
public:
    std::string styleId;
    /// Templates by variation; a variation beyond the list uses the first.
    std::vector<const engine::Template*> variations;
    /// Seconds a pop-up stays (real time, so it also counts down while the game is paused).
    float seconds = 2.5f;
    int maxShown = 3;

    /// Builds and shows the pop-up; false when there is no template.
    bool present(const Popup& p);
    /// The live style of that id, or null.
    static PopupStyle* find(std::string_view styleId);

private:
    void onEnable() override;
    void onDisable() override;
    std::vector<engine::Ref<engine::GameObject>> shown_;
};

/// On a pop-up template's root: receives the pop-up's texts and picture. The interface layer
/// fills its labels and image from it.
class PopupView : public engine::Component {
public:
    virtual void fill(const Popup& p);
    /// What it was given last.
    const Popup& popup() const { return popup_; }

private:
    Popup popup_;
};

/// Every pop-up that was shown, in order: for the playtest tool and for tests.
engine::Event<Popup>& shown();

}  // namespace facilities::popups
