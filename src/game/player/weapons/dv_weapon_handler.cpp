/*
 * Moves weapons between the world, the right hand and four holsters, and takes ammunition into the
 * reserve. A weapon's place is its parent object plus its label, so each move goes through
 * EquipWeapon or DropWeapon, which change both together with layer, colliders and rigid body.
 * Pick-ups enter at DVItemPickUpManager, which passes weapons on to OnWeaponPickUP. Drawing and
 * holstering look at the active children under the anchors at that moment, so each call sees the
 * result of the one before.
 */
#include "game/player/weapons/dv_weapon_handler.hpp"

#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/player/shooter/common_functions.hpp"
#include "game/player/shooter/dv_player_context.hpp"
#include "game/player/weapons/dv_pick_up_ammo.hpp"
#include "game/player/weapons/dv_ui.hpp"
#include "game/player/weapons/dv_weapon.hpp"

namespace Dorvane::ThirdPersonController {

namespace {

// Null for a missing anchor as well as an empty one; a result also proves that the anchor exists.
engine::GameObject* heldBy(const engine::Ref<engine::GameObject>& anchor) {
    engine::GameObject* a = anchor.get();
    engine::Transform* child = a ? CommonFunctions::GetActiveChildTransform(&a->transform()) : nullptr;
    return child ? &child->gameObject() : nullptr;
}

/// Carried weapons of one type: the active weapons below the character.
int carriedOfType(DVPlayerContext& context, DVWeaponType type) {
    engine::GameObject* character = context.Transform();
    if (!character) return 0;
    int n = 0;
    // The weapon in hand counts too, as long as the hand hangs below the character. An item being
    // picked up has no place there yet and is left out.
    for (DVWeapon* w : character->getAllInChildren<DVWeapon>())
        if (w->Data && w->Data->WeaponType == type) ++n;
    return n;
}

/// A carried solid would join the character's own body, so a weapon's colliders rest while it
/// is carried and wake when it is thrown back.
void setCollidersOn(engine::GameObject& weapon, bool on) {
    for (engine::Collider* c : weapon.getAll<engine::Collider>()) c->setEnabled(on);
}

}  // namespace

void DVWeaponHandler::EquipWeapon(DVPlayerContext& context, DVWeapon& weapon,
                                  const DVWeaponPositionData& position, engine::GameObject& anchor,
                                  WeaponSlot label) {
    engine::GameObject& object = weapon.gameObject();
    object.transform().setParent(&anchor.transform(), false);
    // A body left on the weapon would go on simulating it and pull it away from the anchor.
    weapon.RemoveRigidBody();
    setCollidersOn(object, false);
    weapon.WeaponSlot = label;
    object.layer = engine::layerFromName("Weapon");
    object.transform().setLocalPosition(position.Position);
    object.transform().setLocalEulerAngles(position.Rotation);

    // The offer ends here and not in the caller, so a weapon that finds no place keeps its prompt.
    context.CurrentPickUpItem.reset();
    DVUIActions::ShowItemPickUp().invoke(false, nullptr, std::string());

    const std::string ammo = weapon.Data ? weapon.Data->AmmoType : std::string();
    // displaySlotNumber reads the label, so this has to follow its assignment above; a primary
    // still labelled None would report panel 0 instead of 1 or 2.
    DVUIActions::SetPrimaryWeaponUI().invoke(displaySlotNumber(weapon), weapon.GetItemImage(),
                                             weapon.CurrentAmmo(),
                                             context._inventory ? context.Inventory().GetAmmo(ammo) : 0);

    if (&anchor == context.WeaponSlots().RightHandReference.get() && context._animator && weapon.Data)
        context.Animator().SetWeaponIdex(weapon.Data->WeaponIndex);
}

// Reverses EquipWeapon's changes to label, parent, layer, colliders and body. It leaves
// CurrentWeapon and the interface alone; the callers here equip the replacement straight
// afterwards.
void DVWeaponHandler::DropWeapon(DVPlayerContext& context, engine::GameObject& weapon) {
    if (auto* w = weapon.get<DVWeapon>()) w->WeaponSlot = WeaponSlot::None;
    // Passing true keeps the world pose, so the weapon falls from where it was carried instead of
    // jumping to its local pose about the world origin.
    weapon.transform().setParent(nullptr, true);
    weapon.layer = engine::layerFromName("ItemPickUp");
    setCollidersOn(weapon, true);
    auto& body = weapon.add<engine::Rigidbody>();
    const engine::Vec3 up = context.Transform() ? context.Transform()->transform().up() : engine::kUp;
    body.addForce(up * 100.0f * engine::time().deltaTime, engine::ForceMode::Impulse);
}

void DVWeaponHandler::OnWeaponPickUP(DVPlayerContext& context) {
    engine::GameObject* item = context.CurrentPickUpItem.get();
    DVWeapon* w = item ? item->get<DVWeapon>() : nullptr;
    if (!w || !w->Data) return;
    DVWeaponSlots& slots = context.WeaponSlots();
    engine::GameObject* hand = slots.RightHandReference.get();
    if (!hand) return;
    DVWeapon* held = context.CurrentWeapon.get();
    const DVWeaponData& data = *w->Data;
    const DVWeaponType type = data.WeaponType;
    const int count = carriedOfType(context, type);

    // With one primary carried and in hand, count is 1 and the new one hangs in PrimarySlot2 as
    // Second. With the hand empty it goes into the hand, but still as Second, which later sends it
    // to PrimarySlot2.
    if (type == DVWeaponType::Primary) {
        engine::GameObject* slot1 = slots.PrimarySlot1.get();
        engine::GameObject* slot2 = slots.PrimarySlot2.get();
        if (count == 0) {
            if (!held)
                EquipWeapon(context, *w, data.WeaponHandPosition, *hand, WeaponSlot::First);
            else if (slot1)
                EquipWeapon(context, *w, data.WeaponSlotPosition, *slot1, WeaponSlot::First);
        } else if (count == 1) {
            if (!held)
                EquipWeapon(context, *w, data.WeaponHandPosition, *hand, WeaponSlot::Second);
            else if (slot2)
                EquipWeapon(context, *w, data.WeaponSlot2Position, *slot2, WeaponSlot::Second);
        } else if (!held) {
            // At least two primaries are carried and the hand is free, so the one in PrimarySlot1
            // makes room. It leaves first, or the anchor would hold two active children.
            if (engine::GameObject* old = heldBy(slots.PrimarySlot1)) DropWeapon(context, *old);
            if (slot1) EquipWeapon(context, *w, data.WeaponSlotPosition, *slot1, WeaponSlot::First);
        } else {
            // Read before the drop, because DropWeapon resets the label to None. A newcomer that
            // replaces a First weapon becomes First.
            const WeaponSlot label =
                held->WeaponSlot == WeaponSlot::First ? WeaponSlot::First : WeaponSlot::Second;
            DropWeapon(context, held->gameObject());
            EquipWeapon(context, *w, data.WeaponHandPosition, *hand, label);
        }
        return;
    }

    const engine::Ref<engine::GameObject>& holsterRef =
        type == DVWeaponType::Secondary ? slots.SecondarySlot : slots.MeleeSlot;
    engine::GameObject* holster = holsterRef.get();
    engine::GameObject* holstered = heldBy(holsterRef);
    if (count != 1) {
        if (!held)
            EquipWeapon(context, *w, data.WeaponHandPosition, *hand, WeaponSlot::None);
        else if (holster)
            EquipWeapon(context, *w, data.WeaponSlotPosition, *holster, WeaponSlot::None);
    } else if (held && holstered) {
        // A holstered weapon implies that its holster exists, so the anchor needs no test here.
        // The weapon in hand stays there.
        DropWeapon(context, *holstered);
        EquipWeapon(context, *w, data.WeaponSlotPosition, *holster, WeaponSlot::None);
    } else if (held && held->Data && held->Data->WeaponType == type && !holstered) {
        DropWeapon(context, held->gameObject());
        EquipWeapon(context, *w, data.WeaponHandPosition, *hand, WeaponSlot::None);
    }
    // Any other case: the weapon stays where it lies, still offered.
}

// Looks below the right hand instead of at CurrentWeapon, so the answer is right even between the
// two events of one switch.
DVWeapon* DVWeaponHandler::GetCurrentWeapon(DVPlayerContext& context) {
    engine::GameObject* child = heldBy(context.WeaponSlots().RightHandReference);
    engine::GameObject* crosshair = nullptr;
    if (auto* rect = context.CrossHair().CrossHair.get()) crosshair = &rect->gameObject();
    if (!child) {
        if (crosshair) crosshair->setActive(false);
        DVUIActions::SetWeaponUI().invoke(false);
        return nullptr;
    }
    DVWeapon* weapon = child->get<DVWeapon>();
    DVUIActions::SetWeaponUI().invoke(true);
    const bool melee = weapon && weapon->Data && weapon->Data->WeaponType == DVWeaponType::Melee;
    if (crosshair) crosshair->setActive(!melee);
    return weapon;
}

// The hand decides what an index means. Empty, it draws from that holster; full, it puts away, and
// only if the index is the held weapon's own holster. Going from the Second primary to the First
// takes two events: 2 empties the hand, then 1 draws from PrimarySlot1.
void DVWeaponHandler::OnWeaponSwitch(DVPlayerContext& context, int index) {
    DVWeaponSlots& slots = context.WeaponSlots();
    engine::GameObject* hand = slots.RightHandReference.get();
    if (!hand) return;
    DVWeapon* held = GetCurrentWeapon(context);
    const engine::Ref<engine::GameObject>* holsters[] = {&slots.PrimarySlot1, &slots.PrimarySlot2,
                                                         &slots.SecondarySlot, &slots.MeleeSlot};
    if (!held) {
        if (index < 1 || index > 4) return;
        engine::GameObject* drawn = heldBy(*holsters[index - 1]);
        DVWeapon* w = drawn ? drawn->get<DVWeapon>() : nullptr;
        // The label travels with the weapon, so a primary drawn from PrimarySlot2 stays Second and
        // finds its way back.
        if (w && w->Data) EquipWeapon(context, *w, w->Data->WeaponHandPosition, *hand, w->WeaponSlot);
        return;
    }
    if (!held->Data) return;
    const DVWeaponData& d = *held->Data;
    engine::GameObject* to = nullptr;
    const DVWeaponPositionData* pose = &d.WeaponSlotPosition;
    if (index == 1 && held->WeaponSlot == WeaponSlot::First)
        to = slots.PrimarySlot1.get();
    else if (index == 4 && d.WeaponType == DVWeaponType::Melee)
        to = slots.MeleeSlot.get();
    else if (index == 3 && d.WeaponType == DVWeaponType::Secondary)
        to = slots.SecondarySlot.get();
    else if (index == 2 && held->WeaponSlot == WeaponSlot::Second) {
        to = slots.PrimarySlot2.get();
        pose = &d.WeaponSlot2Position;
    }
    if (to) EquipWeapon(context, *held, *pose, *to, held->WeaponSlot);
}

// The smaller of free space and reserve moves. With 12 of 30 rounds loaded and 10 in reserve, 18
// are missing, 10 move, and the counts end at 22 and 0; with 50 in reserve, 18 move and 32 remain.
void DVWeaponHandler::OnMagIn(DVPlayerContext& context) {
    DVWeapon* w = context.CurrentWeapon.get();
    if (!w || !w->Data || !context._inventory) return;
    const int missing = w->Data->MagSize - w->CurrentAmmo();
    const int reserve = context.Inventory().GetAmmo(w->Data->AmmoType);
    const int moved = std::min(reserve, missing);
    w->AddAmmo(moved);
    context.Inventory().UpdateItem({w->Data->AmmoType, DVItemType::Bullet, reserve - moved});
    context.UpdateAmmo(*w);
}

void DVItemPickUpManager::OnItemPickUp(DVPlayerContext& context) {
    engine::GameObject* item = context.CurrentPickUpItem.get();
    if (!item) return;
    if (item->compareTag("Weapon")) {
        // The offer is not cleared on this path: EquipWeapon does that once the weapon has a
        // place.
        context.WeaponHandler().OnWeaponPickUP(context);
        return;
    }
    if (!item->compareTag("Ammo")) return;
    if (auto* box = item->get<DVPickUpAmmo>(); box && context._inventory)
        context.Inventory().AddItem({box->GetItemName(), DVItemType::Bullet, box->Ammount()});
    context.UpdateAmmo();
    // Name and amount have to be read from the box before this, since they go with the object.
    item->scene().destroy(*item);
    context.CurrentPickUpItem.reset();
    DVUIActions::ShowItemPickUp().invoke(false, nullptr, std::string());
}

}  // namespace Dorvane::ThirdPersonController
