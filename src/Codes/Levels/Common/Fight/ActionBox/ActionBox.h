#pragma once
// The fight system's boxes: 2D trigger areas on a fighter's body parts and items, stamped with
// the fighter's identity. An attack box that starts to overlap a hit box of another fighter of
// the other side builds an AttackFrame and hands it to OnAttackHit (once per start of overlap);
// an interactable box hands the item boxes it touches to its handlers. The boxes judge no damage.
#include <string>

#include "Codes/Levels/Common/Fight/ActionBox/ActionBoxFrame.h"
#include "MorvLib/EditorToolbox/ColliderGizmo.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/core/Format.h"

namespace Codes::Levels::Common::Fight::Actor {
class ActorIdentity;
}

namespace Codes::Levels::Common::Fight::ActionBox {

enum class EActionBoxType { None = 0, Interactable = 1, Attack = 2, Hit = 3, WeaponItem = 4, FoodItem = 5, Item = 6 };
ENGINE_ENUM_NAMES(EActionBoxType, "None", "Interactable", "Attack", "Hit", "WeaponItem", "FoodItem", "Item")

class ActionBox : public engine::Component {
public:
    ENGINE_TYPE_NAME(ActionBox)

    bool isDebugMode = false;
    engine::Ref<engine::SpriteRenderer> debugSprite;
    engine::Ref<engine::Collider2D> boxCollider;
    engine::Ref<MorvLib::EditorToolbox::ColliderGizmo> colliderGizmo;
    engine::Vector3 initialScale{1, 1, 1};
    EActionBoxType actionBoxType = EActionBoxType::None;
    std::string entityID;
    bool isEnemy = false;
    engine::Ref<engine::Transform> identityTransform;

    void Awake() override;
    void Start() override;

    void SetIdentity(Actor::ActorIdentity& identity);
    // The component, its collider and gizmo, and the object, all on or all off.
    void SetBoxActive(bool on);
    // Deaf to contacts, still shown.
    void CloseCollider();
    // CloseCollider; a sprite on the object fades out on real time and the object then goes inactive.
    void CloseColliderFadeOut(float duration);
    // The local y rises by distance over the duration, on real time.
    void ShowLocalMoveUpAnim(float distance, float duration);
    // Local scale = (initial x * x, initial y * y, 1).
    void SetBoxScale(float x, float y);
    void SetDebugMode(bool on);
    // The debug look has no behaviour here.
    void SetBoxColor(const engine::Color&) {}
    void SetBoxAlpha(float) {}
    engine::Collider2D* GetCollider2D() const { return boxCollider.get(); }

protected:
    virtual void AssignBoxType() = 0;
};

class AttackBox : public ActionBox {
public:
    ENGINE_TYPE_NAME(AttackBox)
    std::string attackBoxName = "Default";
    int currentStateType = 0;
    int currentDamageValue = 0;

    void SetCurrentDamageValue(int value) { currentDamageValue = value; }
    void SetCurrentStateType(int value) { currentStateType = value; }

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void AssignBoxType() override { actionBoxType = EActionBoxType::Attack; }
    virtual void OnAttackHit(const AttackFrame& frame) { (void)frame; }
    virtual bool CanHit(const engine::Vector3& attackerPosition, const engine::Vector3& targetPosition) {
        (void)attackerPosition;
        (void)targetPosition;
        return true;
    }
};

class HitBox : public ActionBox {
public:
    ENGINE_TYPE_NAME(HitBox)
    std::string hitBoxName = "Default";

protected:
    void AssignBoxType() override { actionBoxType = EActionBoxType::Hit; }
};

class InteractableBox : public ActionBox {
public:
    ENGINE_TYPE_NAME(InteractableBox)
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void AssignBoxType() override { actionBoxType = EActionBoxType::Interactable; }
    virtual void OnWeaponItemEnter(ActionBox& box) { (void)box; }
    virtual void OnFoodItemEnter(ActionBox& box) { (void)box; }
    virtual void OnOtherBoxEnter(ActionBox& box) { (void)box; }
};

}  // namespace Codes::Levels::Common::Fight::ActionBox
