#pragma once
/// Something the player can use with the interact button: the interaction ray calls `Interact`
/// on the object in front.
class ZT4_IInteractable {
public:
    virtual ~ZT4_IInteractable() = default;
    virtual void Interact() = 0;
};
