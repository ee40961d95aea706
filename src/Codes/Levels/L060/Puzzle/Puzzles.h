#pragma once
// The restroom's close-up puzzles and what they free:
//  - the scissor lock: four number wheels (red, yellow, blue, green); 9386 held for 1 s opens it,
//    the scissors vanish in a puff and go to the inventory; the view closes 2 s later;
//  - the screwdriver strapped down by three zip ties: cut with the scissors; 1 s after the third
//    the screwdriver vanishes in a puff and goes to the inventory; the view closes 2 s later;
//  - the board over the broken cell, held by four screws: unscrewed with the screwdriver; it
//    swings on the last one, falls 0.5 s after the fourth, and the view closes 1 s later; 2 s after
//    that the broken cell's door drops, tips over and lands, and "L060_A3" is unlocked;
//  - the janitor closet's keypad: the last six digits typed are checked on Confirm against
//    "264095"; green opens the closet 1 s later, red frees the keys again after 1 s;
//  - the locker's three dials (black, purple, blue), turned 45 degrees a touch: standing on
//    (135, 270, 45) for 1 s opens the locker door and closes the view.
// Each solve freezes the cursor at its start and reports itself with SolvePuzzleCommand.
#include <array>
#include <string>
#include <vector>

#include "Codes/Levels/L060/Container/ViewController/WaterControllers.h"
#include "Codes/Levels/L060/Puzzle/FirstPersonView.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L060::Puzzle {

enum class EScissorLockNumberColor { Red = 0, Yellow = 1, Blue = 2, Green = 3 };
ENGINE_ENUM_NAMES(EScissorLockNumberColor, "Red", "Yellow", "Blue", "Green")
enum class ERoundPanelColor { Black = 0, Purple = 1, Blue = 2 };
ENGINE_ENUM_NAMES(ERoundPanelColor, "Black", "Purple", "Blue")
enum class EPasswordPanelButton { Zero = 0, One, Two, Three, Four, Five, Six, Seven, Eight, Nine, Confirm = 10, Backspace = 11 };

// A delayed step of its own: starting one disposes the one before.
struct PendingStep {
    TesskUtil::Core::FluentExt::RxTimerInfo timer;
    void Start(engine::Component& owner, float seconds, std::function<void()> step);
    void Cancel();
};

// ---------------------------------------------------------------- the scissor lock

class ScissorLockPuzzleController : public WaitForPoopViewController {
public:
    ENGINE_TYPE_NAME(ScissorLockPuzzleController)
    engine::Ref<engine::Transform> scissorTransform;
    engine::Ref<engine::Transform> numbersGroup;
    engine::Ref<engine::Transform> unlockEffect1;
    engine::Ref<engine::Transform> unlockEffect2;
    engine::Ref<engine::SpriteRenderer> lockSpriteRenderer;
    std::shared_ptr<engine::Sprite> unlockedSprite;
    engine::Ref<engine::ParticleSystem> poofParticle;
    engine::Vector2 numbersPositionOnUnlock;
    bool isPuzzleSolved = false;
    PendingStep delayTimer;
    const std::array<int, 4> correctPassword{9, 3, 8, 6};
    std::array<int, 4> inputPassword{0, 0, 0, 0};

    void Start() override;
    void SetPasswordNumber(EScissorLockNumberColor color, int number);
    bool IsPuzzleSolved() const { return isPuzzleSolved; }

private:
    void OnInputPasswordChanged();
    void PlayUnlockSequence();
};

class ScissorLockNumberInteractable : public PuzzleInteractable {
public:
    ENGINE_TYPE_NAME(ScissorLockNumberInteractable)
    engine::Ref<engine::WorldText> displayText;
    EScissorLockNumberColor scissorLockNumberColor = EScissorLockNumberColor::Red;
    int currentNumber = 0;
    engine::Ref<ScissorLockPuzzleController> scissorLockPuzzle;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

private:
    void OnNumberChanged();
};

// ---------------------------------------------------------------- the screwdriver and its ties

class ScrewDriverPuzzleController : public WaitForPoopViewController {
public:
    ENGINE_TYPE_NAME(ScrewDriverPuzzleController)
    engine::Ref<engine::ParticleSystem> poofParticle;
    engine::Ref<engine::SpriteRenderer> screwDriver;
    std::array<bool, 3> zipTieCutStates{false, false, false};
    PendingStep pendingTimer;

    void CutZipTie(int index);

private:
    void OnZipTiesChanged();
    void ReleaseScrewDriver();
};

class ZipTieInteractable : public PuzzleInteractable {
public:
    ENGINE_TYPE_NAME(ZipTieInteractable)
    engine::Ref<engine::deform::Stretch> zipTieFront;
    engine::Ref<engine::deform::Stretch> zipTieCut;
    engine::Ref<engine::deform::Stretch> zipTieBack;
    int zipTieIndex = 0;
    engine::Ref<ScrewDriverPuzzleController> screwDriverPuzzle;
    const float cutStretchAmount = -0.2f;
    const float pullStretchAmount = 0.1f;
    bool isCut = false;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

private:
    void PlayCutAnimation();
    void ApplyStretch(float amount);
    bool hasSwitchedToCut_ = false;
};

// ---------------------------------------------------------------- the screwed board

class ScrewedBoardPuzzleController : public WaitForPoopViewController {
public:
    ENGINE_TYPE_NAME(ScrewedBoardPuzzleController)
    engine::Ref<engine::Transform> board;
    std::vector<engine::Ref<engine::Transform>> _screwPivots;
    std::array<bool, 4> unscrewedStates{false, false, false, false};

    void Start() override;
    void AddScrewPivot(engine::Transform* pivot);
    void RemoveScrewPivot(engine::Transform* pivot);
    void ScrewAtIndex(int index);

private:
    void OnUnscrewedStatesChanged();
    void DropBoard();
};

class ScrewOnBoardInteractable : public PuzzleInteractable {
public:
    ENGINE_TYPE_NAME(ScrewOnBoardInteractable)
    engine::Ref<engine::Transform> screwObject;
    engine::Ref<engine::Transform> screwTop;
    int screwIndex = 0;
    engine::Vector3 screwMoveTargetPosition;
    engine::Ref<engine::Collider2D> screwCollider;
    engine::Ref<engine::Rigidbody2D> screwBody;
    engine::Ref<ScrewedBoardPuzzleController> boardPuzzle;
    engine::Ref<engine::GameObject> screwPivot;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

private:
    void DropScrew();
};

// The broken cell in the restroom: its door drops 2 s after the board is off.
class BrokenRestroomCellController : public WaitForPoopViewController {
public:
    ENGINE_TYPE_NAME(BrokenRestroomCellController)
    engine::Ref<engine::Transform> door;
    engine::Ref<engine::deform::Skew> fallingDoorSkew;
    engine::Ref<engine::Transform> doorOnGround;
    float doorFirstDropPositionY = 0.0f;
    float targetDoorSkewAmount = 0.0f;
    float targetDoorScaleY = 1.0f;
    engine::Vector3 targetDoorPosition;
    // What the achievement's unlock answered (false until it ran, or when the achievement was
    // already unlocked or is unknown).
    bool achievementUnlocked = false;

    void Start() override;

private:
    void OnSolvePuzzle(EPuzzleType type);
    void DropDoor();
};

// ---------------------------------------------------------------- the closet's keypad

class JanitorClosetPasswordPanelController : public WaitForPoopViewController {
public:
    ENGINE_TYPE_NAME(JanitorClosetPasswordPanelController)
    engine::Ref<engine::WorldText> passwordDisplayText;
    engine::Ref<engine::SpriteRenderer> redLight;
    engine::Ref<engine::SpriteRenderer> greenLight;
    std::shared_ptr<engine::Sprite> redLightOnSprite;
    std::shared_ptr<engine::Sprite> greenLightOnSprite;
    bool isCheckingPassword = false;
    std::shared_ptr<engine::Sprite> redLightOffSprite;
    std::shared_ptr<engine::Sprite> greenLightOffSprite;
    std::string enteredPassword;
    const std::string correctPassword = "264095";
    const int maxPasswordLength = 6;

    void Start() override;
    void InputPasswordLetter(EPasswordPanelButton key);
    bool IsCheckingPassword() const { return isCheckingPassword; }
    const std::string& DisplayedText() const;

private:
    void SetEntered(std::string text);
    void CheckPassword();
    void FinishPasswordCheck(bool right);
};

class PasswordPanelButtonInteractable : public PuzzleInteractable {
public:
    ENGINE_TYPE_NAME(PasswordPanelButtonInteractable)
    EPasswordPanelButton buttonType = EPasswordPanelButton::Zero;
    bool isPressing = false;
    engine::Ref<engine::SpriteRenderer> buttonRenderer;
    engine::Ref<JanitorClosetPasswordPanelController> passwordPanel;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

// ---------------------------------------------------------------- the locker

class LockerDoorPuzzleController : public WaitForPoopViewController {
public:
    ENGINE_TYPE_NAME(LockerDoorPuzzleController)
    engine::Ref<engine::Transform> lockerDoor;
    float lockerDoorOpenX = 0.0f;
    std::array<float, 3> panelRotations{0, 0, 0};
    const std::array<float, 3> targetRotations{135, 270, 45};
    PendingStep pendingTimer;
    bool isSolved = false;

    void SetRoundPanelRotation(ERoundPanelColor color, int degrees);
    bool IsPuzzleSolved() const { return isSolved; }

private:
    void OnPanelRotationsChanged();
    void OpenLockerDoor();
};

class RoundLockerPanelInteractable : public PuzzleInteractable {
public:
    ENGINE_TYPE_NAME(RoundLockerPanelInteractable)
    engine::Ref<engine::Transform> roundPanel;
    ERoundPanelColor targetColor = ERoundPanelColor::Black;
    bool isRotating = false;
    int currentRotation = 0;
    engine::Ref<LockerDoorPuzzleController> lockerDoorPuzzle;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

private:
    void RotateTo(int target);
};

// The locker in the closet: its dial lock opened, the locker door folds open 0.5 s later and the
// screwdriver's trigger inside shows.
class LockerDoorInteractable : public BasePuzzleTriggerInteractable {
public:
    ENGINE_TYPE_NAME(LockerDoorInteractable)
    engine::Ref<BasePuzzleTriggerInteractable> screwDriverInteractable;
    engine::Ref<engine::Transform> lockerDoorClosed;
    engine::Ref<engine::Transform> lockerDoorOpen;

    void OnInitialize() override;

protected:
    void OnPuzzleSolved(EPuzzleType type) override;
};

// ---------------------------------------------------------------- the sink and the urinal

// A push tap of the sink: a touch pushes it down (0.3 s from its rest); the water runs from then
// until the handle has crept back up by itself (0.15 units a second). Touchable only InPuzzle.
class WaterSinkHandleInteractable : public PuzzleInteractable {
public:
    ENGINE_TYPE_NAME(WaterSinkHandleInteractable)
    engine::Ref<engine::Transform> handle;
    bool isWaterRunning = false;
    float handleTopY = 0.0f;
    const float returnSpeed = 0.15f;
    engine::Ref<engine::Collider2D> interactCollider;

    bool IsWaterRunning() const { return isWaterRunning; }
    void OnInitialize() override;
    void Update() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

// The sink under the mirror: hot water alone steams after 1 s, and 5 s more fog the hidden code
// onto the mirror. Coming back to the close-up while a tap still runs sets its water going again.
class WaterSinkPuzzleController : public WaitForPoopViewController {
public:
    ENGINE_TYPE_NAME(WaterSinkPuzzleController)
    enum class EWaterTemperature { None = 0, Cold = 1, Warm = 2, Hot = 3 };

    engine::Ref<WaterSinkHandleInteractable> hotHandle;
    engine::Ref<WaterSinkHandleInteractable> coldHandle;
    engine::Ref<Container::ViewController::RestroomWaterSpawner> waterSpawner;
    engine::Ref<engine::ParticleSystem> vaporParticle;
    // The code fogged onto the mirror (a text here: the keypad's code).
    engine::Ref<engine::WorldText> passwordOnMirror;
    EWaterTemperature waterTemperature = EWaterTemperature::None;
    PendingStep delayTimer;

    void Start() override;
    void Update() override;

private:
    void OnWaterTemperatureChanged(EWaterTemperature t);
    void OnAdamStateChanged(EAdamState state);
    bool started_ = false;
};

// The urinal's flush handle: a touch jiggles it and flushes; the water runs stopSpawnDuration,
// is cleared resetSpawnDuration later; the first flush leaves a dot on the urinal.
class UrinalHandleInteractable : public PuzzleInteractable {
public:
    ENGINE_TYPE_NAME(UrinalHandleInteractable)
    engine::Ref<Container::ViewController::RestroomWaterSpawner> restroomWaterSpawner;
    engine::Ref<engine::Transform> handle;
    engine::Ref<engine::SpriteRenderer> flushedDot;
    float stopSpawnDuration = 2.0f;
    float resetSpawnDuration = 1.0f;
    bool isFlushing = false;
    bool isFlushedDotShown = false;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

}  // namespace Codes::Levels::L060::Puzzle
