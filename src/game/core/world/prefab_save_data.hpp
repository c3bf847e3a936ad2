#pragma once
/// The object-template registry: placed objects are re-created, and placement mode and the scene
/// hub create theirs, from the template registered under an id.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.hpp"

namespace engine {
class Template;
}

struct PrefabItem {
    const engine::Template* Prefab_GameObject = nullptr;
    std::string Prefab_ID;
};

class PrefabSaveDATA : public engine::Component {
public:
    /// The scene's registry; the last one created.
    static inline engine::Ref<PrefabSaveDATA> Instance;

    std::vector<PrefabItem> prefabItems;

    /// The template of the first entry with that id (exact, case-sensitive); none, with the id
    /// and "Is null" logged, when there is no such entry.
    const engine::Template* RequestPrefab(std::string_view Prefab_ID) const;

private:
    void onCreate() override { Instance = engine::Ref<PrefabSaveDATA>(this); }
};
