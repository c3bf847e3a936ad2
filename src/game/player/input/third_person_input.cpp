/*
 * Carries a two-map action set as JSON text and resolves its maps and actions to typed pointers,
 * so that callers need not look them up by string. The constructor hands the text to the ActionSet
 * base and then finds each name in the resulting set. SetCallbacks later pairs the found actions
 * with the methods of a callback interface. The pointers lead into the set, so they are good only
 * until Dispose, which the destructor also calls.
 */
#include "game/player/input/third_person_input.hpp"

using action_sets::requireAction;
using action_sets::requireMap;

// The view covers a string literal, so it stays valid for the whole run and can serve as the
// constructor's default argument. The json tag in the raw string's delimiter is needed: the text
// has a closing parenthesis followed by a quote in Press(behavior=2), which would end an untagged
// raw string there. A part entry such as Up does not name its composite; only its place after the
// WASD entry ties it to that, so keep those five entries together and in order.
std::string_view ThirdPersonInput::json() {
    // As stored: the "Player" bindings run Move (the keys, then the stick), Jump, Look, Attack;
    // the "Bike" bindings MoveRight, Move, Brake.
    return R"json(
{
    "name": "ThirdPersonInput",
    "maps": [
        {
            "name": "Player",
            "id": "946dd889-aa84-46d2-953d-50bd7b32fabb",
            "actions": [
                {
                    "name": "Move",
                    "type": "Value",
                    "id": "77087fcd-b30e-45b3-8c81-e71b9ead6bde",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Jump",
                    "type": "Button",
                    "id": "a9dec607-c076-494a-abc3-3fa0e6faae7c",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Attack",
                    "type": "Button",
                    "id": "86bade2b-388e-49de-9ccc-3f84299ea215",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Look",
                    "type": "PassThrough",
                    "id": "986c2618-63df-4727-86f3-4b77746d5afe",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                }
            ],
            "bindings": [
                {
                    "name": "WASD",
                    "id": "74bf780d-ba8d-4786-bc78-5ccef6850ee1",
                    "path": "2DVector",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "Up",
                    "id": "31f8c30d-59fe-46e0-8340-517977e7b607",
                    "path": "<Keyboard>/w",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "Down",
                    "id": "ac707834-9a50-4498-bbce-fe113a351627",
                    "path": "<Keyboard>/s",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "Left",
                    "id": "bf1e7b5a-2ad6-49af-b007-b8e9ec829a77",
                    "path": "<Keyboard>/a",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "Right",
                    "id": "6855296e-583f-48be-853b-c37b73c84496",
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
                    "id": "056bf630-4114-4d79-a625-1eb59c086170",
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
                    "id": "39153622-ad2e-4690-9186-94b110b5757d",
                    "path": "<Keyboard>/space",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Jump",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "c8625554-a5a8-473f-a5e7-a44c4e96133d",
                    "path": "<Mouse>/delta",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Look",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "f75724ca-94f5-48d1-9653-2dbee8468fa1",
                    "path": "<Keyboard>/enter",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Attack",
                    "isComposite": false,
                    "isPartOfComposite": false
                }
            ]
        },
        {
            "name": "Bike",
            "id": "03a6e12d-cd76-427e-9417-e19be98ce2cf",
            "actions": [
                {
                    "name": "MoveRight",
                    "type": "Button",
                    "id": "4152de25-3ed0-45c0-b027-f310103098f3",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press(behavior=2)",
                    "initialStateCheck": false
                },
                {
                    "name": "Move",
                    "type": "Button",
                    "id": "f2bd3899-7a72-4c8d-8ff8-fbb7a98cea53",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Brake",
                    "type": "Button",
                    "id": "42154fd4-d24e-4f64-a488-c97c0135528f",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                }
            ],
            "bindings": [
                {
                    "name": "",
                    "id": "d55280af-6f46-46d7-8cd7-ffaca65f42eb",
                    "path": "<Keyboard>/d",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "MoveRight",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "WASD",
                    "id": "4a0ff781-2bbb-48f4-a6a8-9642857d0daa",
                    "path": "2DVector",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "Up",
                    "id": "868f65db-245f-439e-af96-2db78ccf599c",
                    "path": "<Keyboard>/w",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "Down",
                    "id": "197daf77-f11a-4a01-9fcf-441aa9fbff55",
                    "path": "<Keyboard>/s",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "Left",
                    "id": "3c26b31f-43e7-47af-9fb3-f8e4375b6c1c",
                    "path": "<Keyboard>/a",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "Right",
                    "id": "96d1e2d7-e042-4b5f-b1eb-bd81935c40f5",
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
                    "id": "3b884489-6430-44a2-af3e-5c762b4a0cc0",
                    "path": "<Keyboard>/space",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Brake",
                    "isComposite": false,
                    "isPartOfComposite": false
                }
            ]
        }
    ],
    "controlSchemes": []
})json";
}

// The base is built from the text first, then Player and Bike get their null defaults, and only
// then does this body fill them in. If a lookup throws, ~ThirdPersonInput does not run, because
// the object was never completed; the members and the base are unwound by their own destructors.
ThirdPersonInput::ThirdPersonInput(std::string_view text) : ActionSet(text) {
    // asset() is dereferenced without a test, so this relies on the base constructor having either
    // produced a set or thrown.
    engine::InputActionAsset& set = *asset();
    // The map comes before its actions, because the four lookups below dereference Player.map to
    // say where to search.
    Player.map = &requireMap(set, "Player");
    // The map argument tells the two Move actions apart: here it yields the Vector2 action fed by
    // WASD and the left stick, while the Bike lookup further down yields another action of the
    // same name.
    Player.Move = &requireAction(set, *Player.map, "Move");
    Player.Jump = &requireAction(set, *Player.map, "Jump");
    Player.Attack = &requireAction(set, *Player.map, "Attack");
    // In the shipped text Look is fed by the mouse delta alone. The left stick on Player's Move is
    // the only gamepad path in the set.
    Player.Look = &requireAction(set, *Player.map, "Look");
    // The maps share keys in the shipped text: space is bound to Jump and to Brake, and W, A, S
    // and D belong to both Move actions. Code that wants one reaction per key has to keep just one
    // of the maps switched on.
    Bike.map = &requireMap(set, "Bike");
    // D is bound to MoveRight and is also the right part of Bike.Move, so a single key press
    // concerns two actions of this map.
    Bike.MoveRight = &requireAction(set, *Bike.map, "MoveRight");
    Bike.Move = &requireAction(set, *Bike.map, "Move");
    Bike.Brake = &requireAction(set, *Bike.map, "Brake");
}

// The clean-up belongs in the destructor body, since Player and Bike are destroyed right after it
// and the base after them. At this point all three still exist, so they can be let go in the order
// Dispose needs.
ThirdPersonInput::~ThirdPersonInput() { Dispose(); }

void ThirdPersonInput::Dispose() {
    // An empty asset() means that the set is already gone. The destructor depends on this test
    // when the owner has called Dispose by hand before.
    if (!asset()) return;
    // Both map accessors let go while the set still exists, because the maps and actions they
    // refer to belong to it. Moving the base's release() above these two calls would leave them
    // working with a destroyed set.
    Player.release();
    Bike.release();
    // Unqualified, this is the release() inherited from ActionSet, unlike the two calls on the map
    // accessors above.
    release();
    // The actions went with the set, so these pointers would dangle if they kept their addresses.
    // Code that holds on to the object after Dispose can test them for null.
    Player.Move = Player.Jump = Player.Attack = Player.Look = nullptr;
    // An added action has to be entered in several places that must agree: the JSON text, the
    // field in the header, the lookup in the constructor, this reset, and the callback interface
    // with its pair in SetCallbacks.
    Bike.MoveRight = Bike.Move = Bike.Brake = nullptr;
}

// The names in the list are this struct's own pointers, read at the moment of the call. They are
// filled by the ThirdPersonInput constructor and null again after Dispose, so callbacks are to be
// registered between the two.
void ThirdPersonInput::PlayerActions::SetCallbacks(IPlayerActions* c) {
    // Each pair ties an action to a pointer to a virtual method, and a call through such a pointer
    // reaches the override in the object's real class: a report from Jump ends in that class's
    // OnJump. The order of the pairs is free, but a wrong pairing, say Jump with
    // &IPlayerActions::OnAttack, would still compile, because all the methods have the same
    // signature.
    relink(c, {{Move, &IPlayerActions::OnMove},
               {Jump, &IPlayerActions::OnJump},
               {Attack, &IPlayerActions::OnAttack},
               {Look, &IPlayerActions::OnLook}});
}

// IBikeActions and IPlayerActions both declare OnMove with the same signature. A class that
// derives from both and writes one OnMove overrides both, and then gets walking and bike reports
// in the same method; two separate callback objects keep them apart.
void ThirdPersonInput::BikeActions::SetCallbacks(IBikeActions* c) {
    // Move here is the action found in the "Bike" map, not Player.Move. The raw pointer c does not
    // keep its object alive, so the object must stay alive until it is replaced, removed with
    // null, or the set is disposed.
    relink(c, {{MoveRight, &IBikeActions::OnMoveRight},
               {Move, &IBikeActions::OnMove},
               {Brake, &IBikeActions::OnBrake}});
}
