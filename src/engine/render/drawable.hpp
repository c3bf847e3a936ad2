#pragma once
/// Components that put geometry on screen: a plain mesh, a skinned mesh, and the switch that picks
/// a far model by distance. The simulation never reads them back from the renderer.
#include <memory>
#include <vector>

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/component.hpp"

namespace engine {

/// Base of everything the renderer draws from a mesh: one material per submesh.
class Drawable : public Component {
public:
    /// One per submesh; the last is reused when there are fewer. Empty draws nothing.
    std::vector<MaterialPtr> materials;
    bool castShadows = true;
    bool receiveShadows = true;

    /// The first material (null when there is none).
    Material* material() const { return materials.empty() ? nullptr : materials.front().get(); }
    void setMaterial(MaterialPtr m) {
        if (materials.empty())
            materials.push_back(std::move(m));
        else
            materials.front() = std::move(m);
    }
    const MaterialPtr& materialFor(std::size_t submesh) const;
    virtual const MeshPtr& drawnMesh() const = 0;
    /// World-space box that holds what is drawn.
    virtual Bounds worldBounds() const = 0;
};

/// Draws a mesh at its object's transform. On a static object (`GameObject::isStatic`) it may be
/// merged with its neighbours into one batch, so it must not move after the first frame.
class MeshRenderer : public Drawable {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshPtr m, MaterialPtr mat = nullptr) : mesh(std::move(m)) {
        if (mat) materials.push_back(std::move(mat));
    }
    MeshPtr mesh;
    const MeshPtr& drawnMesh() const override { return mesh; }
    Bounds worldBounds() const override;
};

/// Draws a mesh bent by bones: each vertex follows up to four bones by its weights. Skinned on
/// the GPU from the bones' world matrices times their bind poses.
class SkinnedMeshRenderer : public Drawable {
public:
    /// The most bones one mesh may use.
    static constexpr int kMaxBones = 128;
    MeshPtr mesh;
    /// The mesh's bone i follows bones[i]; a missing bone leaves its vertices at the bind pose
    /// of the renderer's object.
    std::vector<Ref<GameObject>> bones;
    /// Inverse of each bone's world matrix in the pose the mesh was modelled in.
    std::vector<Mat4> bindPoses;
    const MeshPtr& drawnMesh() const override { return mesh; }
    /// Around the bones (or the object when it has none), padded for the flesh on them.
    Bounds worldBounds() const override;
    /// Skin matrices for this frame: bone world matrix x bind pose, one per bone.
    void skinMatrices(std::vector<Mat4>& out) const;
};

/// Shows one of several levels by the camera's distance, e.g. a full person near and a block
/// of a few hundred triangles far. Objects keep their state; only drawing changes.
class LodGroup : public Component {
public:
    struct Level {
        /// Shown while the camera is nearer than this (metres, scaled by the quality's LOD bias).
        float maxDistance = 30;
        std::vector<Ref<Drawable>> drawables;
    };
    /// Nearest first. Past the last level's distance nothing is drawn.
    std::vector<Level> levels;
    /// Gathers the drawables under `objects` into a new level.
    void addLevel(float maxDistance, const std::vector<GameObject*>& objects);
    /// The level index for a distance, or -1 when past the last.
    int levelFor(float distance, float bias = 1) const;
};

}  // namespace engine
