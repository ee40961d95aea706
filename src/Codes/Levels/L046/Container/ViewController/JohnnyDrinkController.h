#pragma once
// Johnny with the wine bottle, run as a small state machine from "Interaction" on:
//
//   PourAdamFollow  the hand follows Adam's cup (lowered) and the bottle pours while the gap is
//                   below 1; Adam out of reach: PourAdamWait; his cup full (WinePercent 1 or
//                   more) or Adam drinking: PourAdamStop.
//   PourAdamStop    the bottle upright, the hand raised; 1 s later PourSelf.
//   PourAdamWait    the hand follows raised; Adam back in reach with a cup not full:
//                   PourAdamFollow; else 3 s later PourSelf.
//   PourSelf        the hand to his own cup at 12 units a second, the stream from there, his
//                   cup fills in 5 s; 8 s later Drink.
//   Drink           his count grows, cup and stream hidden; 5 s later the decision: at
//                   notGoodDrinkingNumber the unwell face for good; at maxDrinkingNumber or more
//                   with Adam not drinking WalkAway; else, Adam's cup not full and Adam not
//                   drinking: back to Adam (one frame later); else PourSelf again.
//   WalkAway        JohnnyWalkAwayCommand(6); the bottle put down; 1.2 s, a walk to walkAwayX
//                   in 3.6 s (bobbing), 1.2 s, hidden.
//
// Every state entry first cancels the pending timed change; entering or leaving Drink punches
// the skeleton. The wine stream stands at particlePourSelfPosition only in PourSelf.
#include <string>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L046/Container/PartyDrinkContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"

namespace engine {
class ParticleSystem;
class Renderer;
class Transform;
}  // namespace engine
namespace Codes::Levels::Common::Characters::Spine {
class SpineBaseController;
}
namespace Codes::Levels::Common::TweenAnim {
class IdleFloatControl;
}

namespace Codes::Levels::L046::Container::ViewController {

class JohnnyDrinkController : public PartyDrinkViewController, public FlowMachine::IOnInteractionEnter {
public:
    ENGINE_TYPE_NAME(JohnnyDrinkController)
    enum class EJohnnyState { Intro = 0, PourAdamFollow = 1, PourAdamStop = 2, PourAdamWait = 3, PourSelf = 4, Drink = 5, WalkAway = 6 };

    // Scene data.
    engine::Ref<Common::Characters::Spine::SpineBaseController> spineController;
    engine::Ref<engine::Renderer> spineMesh;
    engine::Ref<engine::Transform> cup;
    engine::Ref<engine::Transform> wineInCup;
    engine::Ref<engine::Transform> bottleTip;
    engine::Ref<engine::Transform> hand;
    engine::Ref<engine::Transform> adamCup;
    engine::Ref<engine::ParticleSystem> wineParticle;
    engine::Ref<Common::TweenAnim::IdleFloatControl> floatControl;
    float handPourAdamY = 0.0f;
    float handPourSelfX = 0.0f;
    float bottleTipIdleY = 0.0f;
    float bottleTipPourAdamY = 0.0f;
    float bottleTipPourSelfY = 0.0f;
    float walkAwayX = 0.0f;
    engine::Vector3 bottleTipPutDownPosition;
    engine::Vector3 handPutDownPosition;
    engine::Vector3 particlePourSelfPosition;
    int maxDrinkingNumber = 3;
    int notGoodDrinkingNumber = 2;

    // Own state.
    engine::ReactiveProperty<EJohnnyState> johnnyState{EJohnnyState::Intro};
    EJohnnyState previousJohnnyState = EJohnnyState::Intro;
    int currentDrinkingNumber = 0;
    engine::Vector2 handRestPosition;
    engine::Vector3 particleRestPosition;
    bool adamInReach = false;
    bool isPouringAdam = false;
    bool feelsNotGood = false;
    std::string currentSkin;
    TesskUtil::Core::FluentExt::RxTimerInfo stateTimer;
    bool hasStateTimer = false;
    std::string faceNormal = "Face_Normal";
    std::string faceSideGlance = "Face_SideGlance";
    std::string faceSmile = "Face_Smile";
    std::string faceNotGood = "Face_NotGood";
    std::string wineBottleSkin = "Johnny_WineBottle";
    std::string drinkSkin = "Johnny_Drink";

    void Start() override;
    void Update() override;
    void OnInteractionEnter() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    void SetState(EJohnnyState s) { johnnyState.SetValue(s); }
    // How many skeleton punches have started (each Drink entry and exit).
    int spinePunches() const { return punches_; }
    const std::string& lastFace() const { return lastFace_; }

private:
    void OnJohnnyStateChanged(EJohnnyState s);
    void UpdatePouring();
    void FollowAdamCup(bool lowered);
    void StartWineStream();
    void StopWineStream();
    void DecideAfterDrink();
    void ResumePouring();
    void PlayFace(const std::string& face);
    void PunchSpine();
    void WalkAway();
    void After(float seconds, EJohnnyState next);
    bool AdamDrinking() const;
    float AdamWinePercent() const;
    void ShowStream(bool on);

    bool pouringStarted_ = false;
    int punches_ = 0;
    std::string lastFace_;
};

ENGINE_ENUM_NAMES(JohnnyDrinkController::EJohnnyState, "Intro", "PourAdamFollow", "PourAdamStop", "PourAdamWait", "PourSelf", "Drink",
                  "WalkAway")

}  // namespace Codes::Levels::L046::Container::ViewController
