#pragma once
// The opening of the gallery: old Adam's pain pulses, then the glass door he walks in through.
//
// PainPulseController plays its pulses from "Introduction": each after its delay blurs and darkens
// the screen's edges to its peak over inOutTime, holds (the last pulse dissolves the opening
// picture meanwhile) and returns to the scene's values; after the last one it sends
// DoAdamIntroWalkCommand. Between pulses a volume whose rest values are nothing is left out of the
// frame, and the opening picture once dissolved whole. An empty pulse list logs an error and starts the walk at once, so the
// level still goes on.
//
// IntroDoorController answers the walk: the closed wing stretches and gives way to the opened one,
// Adam is walked in, the door closes after remainOpenTime (3.8 s in all), then its glass, its wings
// one after another and its frame fade out, each group after fadeDelay; then "Interaction".
#include <memory>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L100/Container/LookBackLifeContainer.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/postfx/Volume.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L100::Container::ViewController {

struct PulseValues {
    float delay = 0.0f;
    float blurAmount = 0.0f;
    float vignetteIntensity = 0.0f;
    float inOutTime = 0.0f;
    float holdTime = 0.0f;
};

class PainPulseController : public LookBackLifeViewController, public FlowMachine::IOnIntroductionEnter {
public:
    ENGINE_TYPE_NAME(PainPulseController)
    static constexpr const char* kDissolve = "_Dissolve";

    engine::Ref<engine::postfx::Volume> postProcessingVolume;
    engine::Ref<engine::SpriteRenderer> dissolvingRenderer;
    std::vector<PulseValues> pulseValueList;
    int pulseValueIndex = 0;
    std::shared_ptr<engine::Material> dissolveMaterial;
    engine::postfx::BoxBlur* blur = nullptr;
    engine::postfx::Vignette* vignette = nullptr;
    float baseBlurAmount = 0.0f;
    float baseVignetteIntensity = 0.0f;

    void Start() override;
    void OnIntroductionEnter() override;
    void SchedulePulse();
    void PlayPulse(PulseValues v, bool isLast);
    void OnPulseFinished();
    // Whether the volume takes part in the frame (always while its rest values show something).
    void ShowVolume(bool show);
};

class IntroDoorController : public LookBackLifeViewController {
public:
    ENGINE_TYPE_NAME(IntroDoorController)

    engine::Ref<engine::Transform> leftClosedDoor;
    engine::Ref<engine::Transform> leftOpenedDoor;
    engine::Ref<Modules::InteractableSystem::Core::InteractableMoveTarget> introWalk;
    std::vector<engine::Ref<engine::SpriteRenderer>> glassRenderers;
    std::vector<engine::Ref<engine::SpriteRenderer>> doorRenderers;
    std::vector<engine::Ref<engine::SpriteRenderer>> doorFrameRenderers;
    float scaleTime = 0.2f;
    float punchTime = 0.2f;
    float scaleAmount = 0.5f;
    float punchAmount = 1.1f;
    float remainOpenTime = 3.0f;
    float fadeDelay = 1.0f;
    float fadeTime = 2.0f;

    void Awake() override;
    void OnDoAdamIntroWalk() { PlayIntroDoorSequence(); }
    void PlayIntroDoorSequence();
    void FadeOutDoor();
    void AppendRendererFades(engine::Sequence& sequence, const std::vector<engine::Ref<engine::SpriteRenderer>>& renderers,
                             bool oneAfterAnother);
    void OnDoorFaded();
};

}  // namespace Codes::Levels::L100::Container::ViewController
