/*
 * Supplies the JSON text of a single-map action set and gives each of its nine actions a typed
 * pointer. Control runs from the text through the ActionSet base, which builds the set, to the
 * constructor, which finds the map and then the actions by name. SetCallbacks hands those actions
 * to the base accessor together with the interface methods that should hear them. Dispose undoes
 * this in reverse, accessor first and set last, and leaves null pointers behind.
 */
#include "game/player/input/tpp_input_zt4.hpp"

using action_sets::requireAction;
using action_sets::requireMap;

// The returned view refers to static storage, so callers may keep it. The constructor finds things
// by name and not by id, and a binding names its action the same way. Renaming Reload, for
// example, means changing its action entry, the "action" field of the R binding and the
// constructor's lookup together. The entries up, down, left and right must stay right behind the
// "2D Vector" entry, as nothing else in them says which composite they are part of.
std::string_view TppInputZT4::json() {
    // As stored: Move (the keys, then the stick), Shoot, Aim, Reload, HotBar, MouseWheel,
    // UseItem, HotBar2, Interact. Shoot and Aim wait for a hold of the input system's default
    // length.
    return R"json(
{
    "name": "TppInputZT4",
    "maps": [
        {
            "name": "Player",
            "id": "be602f91-2a1e-49df-b2f3-23a59aef9707",
            "actions": [
                {
                    "name": "Move",
                    "type": "Value",
                    "id": "ae4dc0d0-bf71-470b-9096-c98d11affde0",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Shoot",
                    "type": "Button",
                    "id": "182ce8d6-9489-4d86-9795-7a2d9f4c312f",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Aim",
                    "type": "Button",
                    "id": "c7fd7e61-1a53-461a-90bf-21bf8bb32e9c",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Reload",
                    "type": "Button",
                    "id": "f13fc339-7cb3-4650-99d5-09947b054a95",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "HotBar",
                    "type": "Button",
                    "id": "4363ae8f-29c2-4696-8158-d82d83bb30ec",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "HotBar2",
                    "type": "Button",
                    "id": "b272f763-8417-4920-8131-ef93116e87a8",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "MouseWheel",
                    "type": "PassThrough",
                    "id": "5522f7fd-aae2-4d4e-8051-782bb221f797",
                    "expectedControlType": "Axis",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "UseItem",
                    "type": "Button",
                    "id": "46f7ee8a-5f11-430f-a7d1-d837efd97e31",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Interact",
                    "type": "Button",
                    "id": "d02a9619-5498-4d89-b834-1419641d2f97",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                }
            ],
            "bindings": [
                {
                    "name": "2D Vector",
                    "id": "4f7d19d4-ab60-4e19-b473-7cc1814c5f70",
                    "path": "2DVector",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "up",
                    "id": "cb52f34e-17b1-4283-9564-9249dd2f7ddd",
                    "path": "<Keyboard>/w",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "down",
                    "id": "e9b146ae-c45d-4b06-a264-19df934f81e2",
                    "path": "<Keyboard>/s",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "left",
                    "id": "c375854b-6e4c-4d2a-a98a-6f5cbfe51b33",
                    "path": "<Keyboard>/a",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "right",
                    "id": "6799c66e-5290-429a-a33f-3cc11247ec09",
                    "path": "<Keyboard>/d",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "",
                    "id": "dce1e09f-c745-4e8e-8d54-56d698a66f28",
                    "path": "<Gamepad>/leftStick",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "64c433c9-5340-4bc2-a957-ee7837bd85e2",
                    "path": "<Keyboard>/enter",
                    "interactions": "Hold",
                    "processors": "",
                    "groups": "",
                    "action": "Shoot",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "6ebad938-0d59-4611-a694-69425e0c25e2",
                    "path": "<Mouse>/rightButton",
                    "interactions": "Hold",
                    "processors": "",
                    "groups": "",
                    "action": "Aim",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "c7897d63-5a19-4f3f-8864-34d7f8f37b83",
                    "path": "<Keyboard>/r",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Reload",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "8a446bc6-f823-4bff-8a7f-370a70f7ee97",
                    "path": "<Keyboard>/1",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "HotBar",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "4f08d0d9-4654-4f13-886c-994cc8261b8b",
                    "path": "<Mouse>/scroll/y",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "MouseWheel",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "05ab5ba6-d352-46d2-961f-4159f0e62a1b",
                    "path": "<Mouse>/leftButton",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "UseItem",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "7d62bbda-712d-4626-9738-6cd8909c16eb",
                    "path": "<Keyboard>/2",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "HotBar2",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "47cfa2c6-ebdb-4773-b0bc-8004d951b248",
                    "path": "<Keyboard>/e",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Interact",
                    "isComposite": false,
                    "isPartOfComposite": false
                }
            ]
        }
    ],
    "controlSchemes": []
})json";
}

// A different text may be passed in, for instance with other keys, as long as it keeps the map
// name "Player" and all nine action names. When one is missing, the exception leaves before the
// object is complete, so neither the destructor nor Dispose runs for it, and the base's own
// destructor is what cleans up.
TppInputZT4::TppInputZT4(std::string_view text) : ActionSet(text) {
    // This needs a non-null asset(), which the base constructor must have provided by now; a text
    // it cannot read has to end in an exception before this line.
    engine::InputActionAsset& set = *asset();
    // The map is found once and reused for the nine lookups below, which search for their action
    // in this map.
    engine::InputActionMap& m = requireMap(set, "Player");
    // Taking the address of the reference m gives the address of the map itself, so Player.map
    // stays good after the constructor ends, for as long as the set lives.
    Player.map = &m;
    // Move is the one action here with two sources in the shipped text, the WASD composite and the
    // gamepad's left stick. Both arrive at the same OnMove.
    Player.Move = &requireAction(set, m, "Move");
    // Shoot is bound to Enter, while the left mouse button goes to UseItem. The Hold is written on
    // the binding and not on the action, so another binding added for Shoot would need its own.
    Player.Shoot = &requireAction(set, m, "Shoot");
    // With Hold on the right mouse button, a click shorter than the hold length does not perform
    // Aim. OnAim also hears started and canceled reports, so a handler must tell the phases apart
    // instead of treating each call as aiming.
    Player.Aim = &requireAction(set, m, "Aim");
    Player.Reload = &requireAction(set, m, "Reload");
    // The quick slots are separate actions, key 1 for HotBar and key 2 for HotBar2, so a handler
    // knows the slot from the method called and not from a value.
    Player.HotBar = &requireAction(set, m, "HotBar");
    Player.HotBar2 = &requireAction(set, m, "HotBar2");
    // The binding reads scroll/y, one component of the wheel's movement, so the value is a single
    // number and not a Vector2 like that of Move.
    Player.MouseWheel = &requireAction(set, m, "MouseWheel");
    Player.UseItem = &requireAction(set, m, "UseItem");
    Player.Interact = &requireAction(set, m, "Interact");
}

// Calling Dispose here, and not leaving the work to the base destructor, matters because Player is
// a member and is destroyed before the base. In this body both are still whole.
TppInputZT4::~TppInputZT4() { Dispose(); }

void TppInputZT4::Dispose() {
    // Makes Dispose repeatable: after a manual call asset() is empty, and the call from the
    // destructor returns at once.
    if (!asset()) return;
    // The accessor goes first, since its map and actions belong to the set that the next line
    // destroys.
    Player.release();
    // This is the base's release(), which ends the set; from here on the nine action pointers are
    // stale until the lines below clear them.
    release();
    // The assignment runs from right to left, so the null passes through all six pointers. This
    // line and the next together cover the nine fields, and a new action field has to join one of
    // them or it would keep a dangling address.
    Player.Move = Player.Shoot = Player.Aim = Player.Reload = Player.HotBar = Player.HotBar2 = nullptr;
    Player.MouseWheel = Player.UseItem = Player.Interact = nullptr;
}

// Call this on a constructed, undisposed set: before the lookups and after Dispose the pointers
// read here are null. Passing a raw pointer does not extend the life of the callback object, so
// its owner should call SetCallbacks(nullptr) before destroying it while the set is still in use.
void TppInputZT4::PlayerActions::SetCallbacks(IPlayerActions* c) {
    using I = IPlayerActions;
    // The list has one pair for each of the nine interface methods. Leaving a pair out would still
    // compile, and that method would then hear nothing through this registration. Look-alike names
    // deserve care too: HotBar paired with &I::OnHotBar2 is valid C++, and key 1 would then act as
    // key 2.
    relink(c, {{Move, &I::OnMove},
               {Shoot, &I::OnShoot},
               {Aim, &I::OnAim},
               {Reload, &I::OnReload},
               {HotBar, &I::OnHotBar},
               {HotBar2, &I::OnHotBar2},
               {MouseWheel, &I::OnMouseWheel},
               {UseItem, &I::OnUseItem},
               {Interact, &I::OnInteract}});
}
