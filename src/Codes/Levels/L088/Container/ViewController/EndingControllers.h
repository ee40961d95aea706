#pragma once
// The ending of the hospital corridor: the whisper bubbles (Vickey and Julia's, the doctor's), the
// door of the operating theatre with the doctor who walks out of it, and the fade to black.
//
// WhisperBubbleController: Whisper opens the bubble over openBubbleTime, empties the text, draws
// 5 to 7 letters and types them from "ABCDEFGWY" (first after startDelay, then every
// betweenCharDelay); closeDelay after the last it sends FinishWhisperCommand and closes the bubble.
// ForceEndWhisper cancels the pending step and closes the bubble without the report.
//
// EndingDoorController: at "End" plays the ending at once, or, while Adam looks through the door
// window, after the next finished split. The ending sends DoAdamEndWalkCommand, waits
// endSequenceDelay, stretches and swaps the left leaf, settles the opened leaf, walks the doctor
// out in two legs (to where his targets stood when the ending began) and lets him speak, which
// sends FadeToBlackCommand.
//
// FadeToBlackController: the black filter fades in over fadeTime; when it is black "L088_A0" is
// unlocked, and exitDelay later the level flow is sent to "Exit".
#include <string>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/L088/Container/DadInHospitalContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L088::Container::ViewController {

class WhisperBubbleController : public DadInHospitalViewController {
public:
    ENGINE_TYPE_NAME(WhisperBubbleController)
    static constexpr const char* WhisperLetters = "ABCDEFGWY";

    engine::Ref<Common::Bubbles::BaseMangaBubble> bubble;
    engine::Ref<engine::WorldText> bubbleText;
    float startDelay = 0.3f;
    float closeDelay = 0.3f;
    float betweenCharDelay = 0.1f;
    MorvLib::Types::MinMaxInt messageLengthRange{5, 7};
    float openBubbleTime = 0.8f;
    int targetMessageLength = 0;
    TesskUtil::Core::FluentExt::RxTimerInfo pendingTimer;

    void Whisper();
    void ForceEndWhisper();
    void TypeWhisperLetter();
    void FinishWhisper();
    // The letters typed of the current (or last) whisper.
    const std::string& Typed() const { return typed_; }

private:
    void CloseBubble();
    std::string typed_;
};

class EndingDoorController : public DadInHospitalViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(EndingDoorController)
    static constexpr const char* TalkingAnimation = "Talking";

    engine::Ref<engine::Transform> leftClosedDoor;
    engine::Ref<engine::Transform> leftOpenedDoor;
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> doctorSpine;
    engine::Ref<engine::Transform> doctorWalkTarget1;
    engine::Ref<engine::Transform> doctorWalkTarget2;
    engine::Ref<WhisperBubbleController> doctorBubble;
    float scaleTime = 0.2f;
    float punchTime = 0.2f;
    float scaleAmount = 0.5f;
    float punchAmount = 1.1f;
    float endSequenceDelay = 3.0f;
    float doctorMoveTime1 = 5.0f;
    float doctorMoveTime2 = 5.0f;
    bool endingWaitingForSplit = false;

    void Start() override;
    void OnEndEnter() override;
    void OnCutsceneSplitFinished();
    void PlayEndingSequence();
    engine::Tween StretchDoorX();
    void SwapToOpenedDoor();
    engine::Tween SettleDoorScale();
    void StartDoctorWalk();
    void DoctorSpeaks();

private:
    Model::DadInHospitalModel* model_ = nullptr;
    bool splitListened_ = false;
};

class FadeToBlackController : public DadInHospitalViewController {
public:
    ENGINE_TYPE_NAME(FadeToBlackController)

    engine::Ref<engine::SpriteRenderer> filterRenderer;
    float fadeTime = 2.0f;
    float exitDelay = 3.0f;

    void Start() override;
    void OnFadeToBlack();
};

}  // namespace Codes::Levels::L088::Container::ViewController
