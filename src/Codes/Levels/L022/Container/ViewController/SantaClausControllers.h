#pragma once
// Santa Claus's visits, the father who walks in, and the fire in the fireplace.
//
// SantaClausController counts scaled time from its own first frame, whatever the flow's state.
// The first attempt comes after initialAppearTime (30 s), each later one after a delay drawn in
// retryTimeRange (9 to 18 s). The way in only moves forward: a locked door shakes and sends him
// on to the window, a shut window to the fireplace, which never turns him away. Through an open
// way he watches ("IsWatching" on that way's animation); Adam leaving the bed sends him back to
// waiting (same way), and watchTimeLimit (5 s) with Adam in bed all along sends him in (WalkIn,
// final): the flow goes to "End" first, then that way's father is shown walking in and the view
// is forced to him. Down the fireplace with the fire lit, the fire is put out at once with a puff
// and the father arrives burnt: "L022_A0" (the model's isFireOn stays true).
//
// DadChristmasSpineController: walks his path when first shown ("Walk"); at its end he turns his
// back ("Idle_Back", back skin), 2 s later faces the room ("Idle"), 0.2 s later is shocked
// ("Shock", once) and his end camera shows, and 1.3 s later "To exit manually" and "Exit".
// Burnt or not is read at the end of the path for the whole chain.
//
// FireplaceFireController follows isFireOn (its value at once, then each change): each change
// plays out after its own 0.25 s delay (lit: the rim's colour to fireOnColor in 0.25 s and the
// flames play; out: the flames stop and the rim turns to fireOffColor 0.25 s later); nothing
// scheduled earlier is cancelled.
#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/L022/Container/WaitForGiftContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/animator/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenPath.h"

namespace Codes::Levels::L022::Container::ViewController {

class FireplaceFireController : public WaitForGiftViewController {
public:
    ENGINE_TYPE_NAME(FireplaceFireController)
    engine::Ref<engine::ParticleSystem> poofParticle;
    engine::Ref<engine::ParticleSystem> fireParticle;
    engine::Ref<engine::SpriteRenderer> fireRim;
    engine::Color fireOnColor{1.0f, 0.55f, 0.15f, 1};
    engine::Color fireOffColor{0.25f, 0.22f, 0.22f, 1};
    float fireOnDelay = 0.25f;
    float fireOffDelay = 0.25f;

    void Start() override;
    void FireForceOff();
    void OnFireChanged(bool on);

private:
    void TweenRim(const engine::Color& to, float delay);
};

class DadChristmasSpineController : public WaitForGiftViewController {
public:
    ENGINE_TYPE_NAME(DadChristmasSpineController)
    static constexpr const char* kSkinFront = "Dad_Christmas";
    static constexpr const char* kSkinBack = "Dad_Christmas_Back";
    static constexpr const char* kSkinBurnt = "Dad_Christmas_Burnt";
    static constexpr const char* kSkinBurntBack = "Dad_Christmas_Burnt_Back";
    bool faceLeft = false;
    engine::Ref<Common::Characters::Spine::UnitDefaultSpineController> spineController;
    engine::Ref<engine::TweenPath> path;
    engine::Ref<engine::VirtualCamera> endCamera;
    bool isBurnt = false;

    void Start() override;
    void Burnt();
    void OnCompleteMovement();

private:
    void Play(const char* clip, bool loop);
    void SetSkin(const char* skin);
};

class SantaClausController : public WaitForGiftViewController {
public:
    ENGINE_TYPE_NAME(SantaClausController)
    engine::Ref<engine::Animator> anmDoorAndFather;
    engine::Ref<engine::Animator> anmWindowAndFather;
    engine::Ref<engine::Animator> anmFurnaceAndFather;
    engine::Ref<DadChristmasSpineController> dadFromDoor;
    engine::Ref<DadChristmasSpineController> dadFromWindow;
    engine::Ref<DadChristmasSpineController> dadFromFireplace;
    engine::Ref<FireplaceFireController> fireplaceFireController;
    float watchTimeLimit = 5.0f;
    float initialAppearTime = 30.0f;
    MorvLib::Types::MinMaxFloat retryTimeRange{9.0f, 18.0f};
    float nextAttemptTime = 30.0f;
    float waitTimer = 0.0f;
    float watchTimer = 0.0f;
    std::string isWatchingParameter = "IsWatching";
    std::string walkInTrigger = "WalkIn";

    void Start() override { nextAttemptTime = initialAppearTime; }
    void Update() override;

    // The steps (public for tests).
    void TickWait(float dt);
    void TickWatching(float dt);
    void TryEnter();
    void ChangeState(ESantaClausState state);

private:
    engine::Animator* WayAnimator(ESantaClausTryEnterWay way) const;
    DadChristmasSpineController* WayFather(ESantaClausTryEnterWay way) const;
};

}  // namespace Codes::Levels::L022::Container::ViewController
