#pragma once
/// The interface system: lays canvases out, hit-tests and delivers pointer events (several
/// fingers at once), routes typing to the focused field, answers "what is on screen", and draws.
///
/// Entry points for the input module: `pointerDown/Move/Up/Cancel(id, position)` with screen
/// pixels from the bottom left (the mouse is `kMousePointer`), `scroll`, `textInput`, `editKey`.
/// Every query and event lays the interface out first, so it always answers for what game code
/// has just set up.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/runtime.hpp"
#include "engine/ui/draw_list.hpp"
#include "engine/ui/pointer.hpp"

namespace engine::ui {

class Canvas;
class InputField;
class RectTransform;
class UiRenderer;

/// A label a player can see, for the playtest's `screen`.
struct VisibleLabel {
    Ref<GameObject> object;
    std::string text;
    /// Its visible part on the screen, pixels from the bottom left.
    Rect rect;
};

/// A control a player could tap, for the playtest's `screen` and `tap`.
struct TappableControl {
    Ref<GameObject> object;
    std::string name;
    /// The text of the first visible label inside it.
    std::string text;
    Rect rect;
    /// Where a tap would land: the middle of its visible part.
    Vec2 tapPoint{0};
    /// Usable (not disabled by itself or a group).
    bool interactable = true;
    /// A tap at `tapPoint` reaches it (nothing covers it).
    bool reachable = true;
};

class UiSystem : public System {
public:
    UiSystem();
    ~UiSystem() override;

    /// The running engine's interface system, or null.
    static UiSystem* find();
    /// The size, in its own units, of a screen canvas at the running interface's screen size.
    /// Known at once, where the canvas learns a new size only when it is next laid out, so the
    /// first frame after the phone turns can already be arranged for it. Without an interface
    /// the canvas's last size; without a canvas, 1280x720.
    static Vec2 screenCanvasSize(const Canvas* canvas);

    /// The screen in pixels; screen canvases lay out for it. Drawing sets it to the drawable size.
    void setScreenSize(IVec2 pixels);
    IVec2 screenSize() const { return screen_; }
    /// Pixels a pressed pointer must move before a drag begins, at a 720-pixel-high screen
    /// (scaled with the screen's shorter side).
    float dragThreshold = 10;

    // --- input -------------------------------------------------------------------------------
    void pointerDown(int id, Vec2 position);
    void pointerMove(int id, Vec2 position);
    void pointerUp(int id, Vec2 position);
    /// The pointer went away without a release (focus lost, touch cancelled): no click.
    void pointerCancel(int id);
    void scroll(Vec2 position, Vec2 lines);
    void textInput(std::string_view utf8);
    void editKey(EditKey key);
    /// A field is focused: the host should have the on-screen keyboard up.
    bool wantsTextInput() const;
    InputField* focusedField() const;
    /// Moves the keyboard focus (fields call this when they activate).
    void setFocus(InputField* field);
    /// Whether the pointer is held down after landing on the interface (so the game should not,
    /// say, turn the camera with it).
    bool pointerOnInterface(int id) const;

    // --- queries -----------------------------------------------------------------------------
    /// Lays out every canvas now.
    void refresh();
    /// Every element hit at a screen point, top-most first.
    std::vector<GameObject*> raycastAll(Vec2 screen);
    GameObject* raycast(Vec2 screen);
    std::vector<VisibleLabel> visibleLabels();
    std::vector<TappableControl> tappableControls();
    /// The showing control whose object is named so, else the one whose text is (or, failing
    /// that, contains) the words given; reachable ones first. Nothing when none matches.
    std::optional<TappableControl> findControl(std::string_view nameOrText);

    // --- drawing -----------------------------------------------------------------------------
    /// The geometry of every canvas in drawing order (world canvases first), at the current size.
    std::vector<CanvasDrawList> paint();
    /// Draws the interface with the current GL context: screen canvases over the picture, world
    /// canvases with the given camera's view-projection and depth test.
    void draw(IVec2 drawableSize, std::span<const Mat4> worldViewProjections = {});
    GlyphAtlas& atlas();

    void sceneUnloading(Scene&) override;

private:
    struct Node;
    struct CanvasState;
    struct Pointer;
    void layoutCanvas(Canvas& c, CanvasState& state);
    void walk(GameObject& o, CanvasState& cs, const Affine2& parentToCanvas, const Rect& parentRect,
              float alpha, bool blocks, const Vec4& clip, bool visible);
    bool hits(const Node& n, Vec2 canvasPoint) const;
    /// The hit test over the last layout.
    std::vector<GameObject*> hitTest(Vec2 screen) const;
    Pointer& pointer(int id);
    Pointer* findPointer(int id);
    void hover(Pointer& p, GameObject* hit);
    void release(Pointer& p, bool click);
    float threshold() const;

    IVec2 screen_{1280, 720};
    std::vector<std::unique_ptr<CanvasState>> canvases_;
    std::vector<std::unique_ptr<Pointer>> pointers_;
    Ref<InputField> focus_;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<UiRenderer> renderer_;
};

}  // namespace engine::ui
