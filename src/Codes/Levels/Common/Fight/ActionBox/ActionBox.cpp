/*
 * Switches, fades and scales boxes, and turns trigger contacts into attack frames or handler
 * calls. Awake finds the collider and gizmo, Start sets the type, and SetIdentity stamps the
 * owner's data. The contact code reads the type and identity of the box it touches, so these must
 * be set before the boxes meet.
 */
#include "Codes/Levels/Common/Fight/ActionBox/ActionBox.h"

#include "Codes/Levels/Common/Fight/Actor/ActorIdentity.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::Fight::ActionBox {

void ActionBox::Awake() {
    boxCollider = GetComponent<engine::Collider2D>();
    colliderGizmo = GetComponent<MorvLib::EditorToolbox::ColliderGizmo>();
    initialScale = transform().localScale();
}

void ActionBox::Start() { AssignBoxType(); }

void ActionBox::SetIdentity(Actor::ActorIdentity& identity) {
    // Id and side are copied, so a later change in the identity reaches the box only through
    // another call. The position is read through the transform at each contact and stays current.
    entityID = identity.entityID;
    isEnemy = identity.isEnemy;
    identityTransform = &identity.transform();
}

void ActionBox::SetBoxActive(bool on) {
    SetEnabled(on);
    if (boxCollider) boxCollider->SetEnabled(on);
    if (colliderGizmo) colliderGizmo->SetEnabled(on);
    gameObject().SetActive(on);
}

void ActionBox::CloseCollider() {
    SetEnabled(false);
    if (boxCollider) boxCollider->SetEnabled(false);
    if (colliderGizmo) colliderGizmo->SetEnabled(false);
}

void ActionBox::CloseColliderFadeOut(float duration) {
    // Contacts end at once, not when the fade does. Without a sprite there is no fade and the
    // object stays active.
    CloseCollider();
    auto* sprite = GetComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    // The callback captures this reference instead of the box and tests it, so an object destroyed
    // before the fade ends is passed over.
    engine::Ref<engine::GameObject> object(&gameObject());
    engine::tween::Fade(*sprite, 0.0f, duration).SetUnscaled().OnComplete([object] {
        if (object) object->SetActive(false);
    });
}

void ActionBox::ShowLocalMoveUpAnim(float distance, float duration) {
    // The target is fixed at the call: from a local y of 1, a distance of 0.5 ends at 1.5.
    float target = transform().localPosition().y + distance;
    engine::tween::LocalMoveY(transform(), target, duration).SetUnscaled();
}

void ActionBox::SetBoxScale(float x, float y) {
    // Scaling starts from the size kept in Awake, so calls do not build up: with an initial x of
    // 2, a factor of 1.5 gives 3 however often it is applied.
    transform().SetLocalScale({initialScale.x * x, initialScale.y * y, 1.0f});
}

void ActionBox::SetDebugMode(bool on) {
    isDebugMode = on;
    if (engine::SpriteRenderer* sprite = debugSprite.get()) {
        sprite->SetEnabled(false);
        sprite->gameObject().SetActive(false);
        debugSprite = nullptr;
    }
}

void AttackBox::OnTriggerEnter2D(engine::Collider2D& other) {
    auto* box = other.gameObject().GetComponent<ActionBox>();
    if (!box || box->actionBoxType != EActionBoxType::Hit) return;
    // Both side and id must differ. Boxes without a stamped identity share the default side and an
    // empty id, so they do not hit each other.
    if (box->isEnemy == isEnemy || box->entityID == entityID) return;
    // A fighter without an identity transform stands where its box is.
    engine::Vector3 a = identityTransform ? identityTransform->position() : transform().position();
    engine::Vector3 b = box->identityTransform ? box->identityTransform->position() : box->transform().position();
    // A subclass can refuse the contact here, judging by the fighters' positions rather than the
    // boxes'; the base class accepts each one.
    if (!CanHit(a, b)) return;
    AttackFrame frame;
    frame.sourceEntityID = entityID;
    frame.stateType = currentStateType;
    frame.sourcePosition = a;
    frame.attackBoxPosition = transform().position();
    frame.damageValue = currentDamageValue;
    frame.targetEntityID = box->entityID;
    frame.targetPosition = b;
    frame.hitBoxPosition = box->transform().position();
    OnAttackHit(frame);
}

void InteractableBox::OnTriggerEnter2D(engine::Collider2D& other) {
    auto* box = other.gameObject().GetComponent<ActionBox>();
    if (!box) return;
    switch (box->actionBoxType) {
        case EActionBoxType::FoodItem: OnFoodItemEnter(*box); break;
        case EActionBoxType::WeaponItem: OnWeaponItemEnter(*box); break;
        // Attack, hit and plain item boxes all end up here, so an override that cares about the
        // kind has to check actionBoxType itself.
        default: OnOtherBoxEnter(*box); break;
    }
}

}  // namespace Codes::Levels::Common::Fight::ActionBox
