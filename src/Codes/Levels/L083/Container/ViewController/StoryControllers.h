#pragma once
// The components that open and close the scolding and show its cutscene panels.
//
// IntroCradleController: wakeDelay into "Introduction" the cradle's animator gets "Wake" and the
// snoring stops; introSplitDelay later it asks for the intro split (IntroSplitCommand), after
// which the flow starts play.
//
// JuliaController: Julia sits up ("SitUp") when the level enters "End".
//
// CutsceneManagerController: the three panels beside the room (intro, head space, escape). At
// start they are put at local x and y 0; "Interaction" hides all three. A stun or the head space
// lines the head-space panel up with the room camera's sideways move since start (a linear move
// of syncTime; only its completion asks the word paths to resync) and shows it, hiding the escape
// panel; an escape hides the head-space panel and shows the escape panel; Crawling leaves them.
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L083/Container/WaitForScoldingContainer.h"
#include "engine/animator/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L083::Container::ViewController {

class IntroCradleController : public WaitForScoldingViewController, public FlowMachine::IOnIntroductionEnter {
public:
    ENGINE_TYPE_NAME(IntroCradleController)
    static const int WakeHash;

    // Scene data.
    engine::Ref<engine::Animator> introAnimator;
    engine::Ref<engine::ParticleSystem> snoreParticles;
    float wakeDelay = 2.0f;
    float introSplitDelay = 1.5f;

    void Start() override;
    void OnIntroductionEnter() override;
    void Wake();
    void SendIntroSplit();
};

class JuliaController : public WaitForScoldingViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(JuliaController)
    static const int SitUpHash;

    // Scene data.
    engine::Ref<engine::Animator> juliaAnimator;

    void Start() override;
    void OnEndEnter() override;
};

class CutsceneManagerController : public WaitForScoldingViewController, public FlowMachine::IOnInteractionEnter {
public:
    ENGINE_TYPE_NAME(CutsceneManagerController)

    // Scene data.
    engine::Ref<engine::Transform> introCutscene;
    engine::Ref<engine::Transform> headSpaceCutscene;
    engine::Ref<engine::Transform> escapeCutscene;
    engine::Ref<engine::VirtualCamera> interactionCam;
    float syncTime = 0.2f;
    // Run time.
    float initialCamX = 0.0f;

    void Start() override;
    void OnInteractionEnter() override;
    void OnAdamStateChanged(EAdamState state);
    void OnHeadSpaceCutsceneSynced();
};

}  // namespace Codes::Levels::L083::Container::ViewController
