#pragma once
// The hall pot of level L026 and what its shattering brings: the hall pot, the worn pot, the
// shards, the fade to black and Dad's repair visit.
//
// PotController: touching the pot (InteractHallItemCommand(Pot)) by its state: HasPlant → Empty
// (the plant is pulled, "PluckPlant"), Empty → Adam WearingPot, HasHammer → Adam InPot. HasPlant
// (at the start and on every stage reset) regrows the plant with two puffs and "Reset", unless
// the pot shattered while the parents slept (shatteredWithNoFix: it never comes back). WearingPot
// flies the pot onto Adam as the box does (a half turn to 180, the shortest way, in 0.3 s; local
// y to potFloatHeight, out-quart; world x to Adam's x read once, linear; 0.5 s), then hides it
// and sends DropCoverItemCommand(Pot). InPot hides it. Back in DefaultWalk after either, the pot
// is back at local (0, its first local y, 0), unturned, with a puff. Leaving WearingPot while the
// pot still flies stops the flight without its end (no drop on an Adam who is no longer
// disguised, and the hall pot is not hidden for good); a change to another state than
// DefaultWalk meanwhile hides it as the flight's end would, without the drop. A breakout while
// WearingPot: DefaultWalk, Empty, and one more puff. A shatter while the parents are awake
// cracks its picture (for good); while they sleep it marks shatteredWithNoFix.
//
// PotCoverItemController: the worn pot (a CoverBodyItemController of kind Pot); every shatter
// cracks its picture.
//
// ShatterController: a shatter moves it to the pot's place and throws its shards in a ring: the
// first at a random angle in circleOffset (degrees, both ends included), the next ones 2 pi / n
// further each. PotPiece: a shard; Launch resets it, shows it (alpha 1), simulates it and throws
// it at a random speed in velRange and spin in angularVelRange; launched, it fades out (alpha 0
// in fadeTime) once slower than fadeVelThreshold, and is reset: back at its first local place and
// turn, hidden (alpha 0), not simulated, Idle. A relaunch stops a running fade.
//
// FadeToBlackController: a request fades `filter` to black (alpha 1, fadeTime, linear), holds it
// remainBlackTime and fades it back (fadeTime); requests during a fade are ignored. A fade that
// starts logs "The screen fades to black!".
//
// DadController: a shatter while the parents are awake calls Dad: fixDelay, then fixTime later he
// crouches at fixPotPos (hall sorting order, swing and particles on, skin "Dad_Back_Crouching",
// "Back_Crouching" looping), the stage is reset and Adam walks again; fixTime later he walks back
// (skin "Dad", walking, swing and particles off, facing right) at walkSpeed to dadReturnWalk1,
// then in the bedroom's sorting order facing left to dadReturnWalk2 and dadReturnWalk3, idles and
// sends DoIntroWalkCommand(false). The asleep test is made when the shatter arrives only: a visit
// that began runs to its end. Every qualifying shatter starts a visit of its own; two visits
// overlap (they share Dad) and each sends its walk-in. Logged: "Dad is mending the pot!" as he
// crouches, "Dad walks back to the bedroom!" as he sets off, "Dad is back in the bedroom, Adam
// walks in again!" before the walk-in.
#include <memory>
#include <vector>

#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L026/Container/SneakOutContainer.h"
#include "Codes/Levels/L026/Container/ViewController/HallControllers.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L026::Container::ViewController {

class PotController : public SneakOutViewController {
public:
    ENGINE_TYPE_NAME(PotController)

    static constexpr const char* kPluckPlantTrigger = "PluckPlant";
    static constexpr const char* kResetTrigger = "Reset";

    // Scene data.
    engine::Ref<engine::Animator> plantAnimator;
    engine::Ref<engine::ParticleSystem> potPoof;
    engine::Ref<engine::ParticleSystem> plantPoof;
    engine::Ref<engine::ParticleSystem> plantInPotPoof;
    engine::Ref<engine::Transform> plantTransform;
    engine::Ref<engine::Transform> potTransform;
    engine::Ref<engine::SpriteRenderer> potRenderer;
    std::shared_ptr<engine::Sprite> crackedSprite;
    float potFloatHeight = 14.0f;
    float potFloatTime = 0.5f;
    float potRotateTime = 0.3f;

    // Run time.
    bool withAdam = false;
    bool hasPlant = false;
    bool shatteredWithNoFix = false;
    float initialPotLocalY = 0.0f;

    bool IsFlying() const { return slide_.IsActive(); }

    void Start() override;

    // The handlers (public for tests).
    void OnInteractHallItem(EHallItemType type);
    void OnPotStateChanged(EPotState state);
    void OnAdamStateChanged(EAdamState state);
    void OnBreakout();
    void OnPotShattered();

private:
    void FlyOntoAdam();
    void OnFlightComplete();
    void ResetPotTransform();
    void StopFlight();
    void PlayPoof(engine::ParticleSystem* poof, const char* field);

    engine::Tween turn_;
    engine::Tween rise_;
    engine::Tween slide_;
};

class PotCoverItemController : public CoverBodyItemController {
public:
    ENGINE_TYPE_NAME(PotCoverItemController)

    engine::Ref<engine::SpriteRenderer> potRenderer;
    std::shared_ptr<engine::Sprite> crackedSprite;

protected:
    void OnInitialize() override;
};

class PotPiece : public engine::Component {
public:
    ENGINE_TYPE_NAME(PotPiece)

    enum class PieceState { Idle = 0, Launched = 1, Fading = 2 };

    // Scene data.
    engine::Ref<engine::Rigidbody2D> pieceRigidbody;
    engine::Ref<engine::SpriteRenderer> pieceRenderer;
    MorvLib::Types::MinMaxFloat velRange{2.0f, 4.0f};
    MorvLib::Types::MinMaxFloat angularVelRange{-360.0f, 360.0f};
    float fadeVelThreshold = 0.1f;
    float fadeTime = 0.1f;

    PieceState state = PieceState::Idle;

    void Start() override;
    void Launch(engine::Vector2 direction);
    void Reset();
    void FadeWhenSettled();

private:
    engine::Vector3 initialPosition_;
    engine::Quaternion initialRotation_;
    bool recorded_ = false;
};

class ShatterController : public SneakOutViewController {
public:
    ENGINE_TYPE_NAME(ShatterController)

    std::vector<engine::Ref<PotPiece>> pieceList;
    MorvLib::Types::MinMaxFloat circleOffset{0.0f, 360.0f};

    void Start() override;
    void OnPotShattered(const engine::Vector3& position);
    void LaunchPieces();
};

class FadeToBlackController : public SneakOutViewController {
public:
    ENGINE_TYPE_NAME(FadeToBlackController)

    engine::Ref<engine::SpriteRenderer> filter;
    float fadeTime = 0.5f;
    float remainBlackTime = 1.5f;

    bool inFade = false;

    void Start() override;
    void OnFadeToBlack();
};

class DadController : public SneakOutViewController {
public:
    ENGINE_TYPE_NAME(DadController)

    static constexpr const char* kDadSkin = "Dad";
    static constexpr const char* kCrouchingSkin = "Dad_Back_Crouching";
    static constexpr const char* kCrouchingAnimation = "Back_Crouching";

    // Scene data.
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> spineController;
    engine::Ref<engine::Transform> fixPotPos;
    engine::Ref<engine::Transform> dadReturnWalk1;
    engine::Ref<engine::Transform> dadReturnWalk2;
    engine::Ref<engine::Transform> dadReturnWalk3;
    engine::Ref<Common::TweenAnim::IdleSwingControl> fixSwing;
    engine::Ref<engine::ParticleSystem> fixVFX;
    engine::Ref<engine::SortingGroup> dadSortingGroup;
    float fixDelay = 1.0f;
    float fixTime = 4.0f;
    float walkSpeed = 3.0f;
    int hallSortingOrder = 0;
    int bedroomSortingOrder = -10;

    void Start() override;
    void OnPotShattered();
    void RepairPot();
    void WalkBackToBedroom();

private:
    void MoveTo(engine::Transform* target, void (DadController::*next)());
    void EnterBedroom();
    void WalkToBed();
    void FinishReturn();
    void SetSortingOrder(int order);
};

}  // namespace Codes::Levels::L026::Container::ViewController
