#pragma once
/// The interface's GLES 3 batch renderer: one shader for rounded shapes, pictures and glyphs,
/// clipped per vertex, one draw per texture change. Needs a current GL context.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/ui/draw_list.hpp"

namespace engine::ui {

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Draws the lists into the bound framebuffer. Screen canvases are drawn flat over the
    /// picture; world canvases once per view-projection given, depth-tested against the scene.
    void draw(const std::vector<CanvasDrawList>& lists, IVec2 drawableSize,
              std::span<const Mat4> worldViewProjections);

private:
    struct Gl;
    std::unique_ptr<Gl> gl_;
};

}  // namespace engine::ui
