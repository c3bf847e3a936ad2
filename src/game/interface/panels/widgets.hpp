#pragma once
/// Small interface widgets: a second toast spawner, an information zone and its panel, a
/// press-and-return button animation, a floating window, a slide-in of menu items, a label that
/// faces the camera, and a panel that hides another object when shown.
#include <string>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Template;
class Camera;
namespace ui {
class Label;
}
}  // namespace engine

/// Sends short messages: each is built under this object and removes itself 2 s later.
class GameMessages : public engine::Component {
public:
    /// The first one created.
    static inline engine::Ref<GameMessages> instance;
    /// Carries a GameMessage and a label on the same object.
    const engine::Template* message = nullptr;

    void Send(const std::string& text);

private:
    void onCreate() override {
        if (!instance) instance = engine::Ref<GameMessages>(this);
    }
};

class GameMessage : public engine::Component {
public:
    void DestroyObj();

private:
    void onStart() override { start(later()); }
    engine::Sequence later();
};

/// The information panel the zones fill.
class InfoUI : public engine::Component {
public:
    engine::Ref<engine::ui::Label> title_TMP;
    engine::Ref<engine::ui::Label> des_TMP;
};

/// A trigger zone that shows the information panel while the player stands in it.
class InfoAlpha : public engine::Component {
public:
    std::string _title;
    std::string _des;

private:
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

/// Buttons that sink and grow when pressed, then come back.
class ButtonOpenClose : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> obj;
    /// Local heights pressed and at rest.
    float clickPos = 0;
    float Pos = 0;
    float time_ = 1;
    float waittimer = 1;
    float openTime = 1;
    engine::Vec3 OpenSize{1.2f, 1.2f, 1};
    bool Aniamtion = false;

    void onClickButton(int index);
    void GoBack(int index);

private:
    engine::Sequence returnLater(int index);
};

/// Floats to a point and back for as long as it lives.
class FoaltingWindow : public engine::Component {
public:
    float x = 270;
    float y = 40;
    float time_ = 1;

private:
    void onStart() override;
};

/// Slides its items across to a local x at start.
class OpenMenus : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> obj;
    float x = 270;
    float y = 40;
    float time_ = 1;

private:
    void onStart() override;
};

/// Keeps a world-space label turned to read from the camera.
class UILookCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> _camera;

private:
    void onCreate() override;
    void onFrame() override;
};

/// Hides another object whenever it is shown.
class DynamicPanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> externalTools;

private:
    void onEnable() override;
};
