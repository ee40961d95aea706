/*
 * Runs the control room's puzzle, monitors, whites and lights as separate controllers that meet
 * through the level's model, commands and events. The colour game is a state machine: setting
 * currentState runs OnStateChanged, whose timers and sequences set the next state, while button
 * presses move it on from the input states. Monitor displays supply the spotlight angles that are
 * sent as a command, and the stage pivots turn when an event brings four angles. Beam contacts on
 * the ball ask for disco mode, and the model's IsDiscoOn then recolours both ball and cones. A
 * time travel starts the monitor and white-screen effects side by side, timed to meet at the
 * restart.
 */
#include "Codes/Levels/L085/Container/ViewController/ControlRoomControllers.h"

#include <cmath>

#include "Codes/Modules/Transition/LevelTransitionManager.h"
#include "MorvLib/Core/Base/FluentExtension/Engine/EngineExtensions.h"
#include "MorvLib/Core/Base/FluentExtension/Standard/ListExtensions.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L085::Container::ViewController {

namespace tween = engine::tween;
using Command::ChangeDiscoBallCommand;
using Command::OpenDrawerCommand;
using Command::SynchronizeSpotlightRotationsCommand;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using ESimonState = SimonGroupController::ESimonState;

namespace {

void SetWhiteAlpha(engine::SpriteRenderer& r, float a) { MorvLib::Core::Base::FluentExtension::Engine::ColorExtensions::SetAlpha(r, a); }

void SetPivotZ(engine::Transform* t, float z) {
    if (t) MorvLib::Core::Base::FluentExtension::Engine::TransformExtensions::SetLocalEulerAnglesZ(*t, z);
}

}  // namespace

// ---- the colour-memory game

const char* SimonGroupController::StateName(ESimonState state) {
    switch (state) {
        case ESimonState::Idle: return "Idle";
        case ESimonState::Starting1: return "Starting1";
        case ESimonState::Blinking1: return "Blinking1";
        case ESimonState::Input1: return "Input1";
        case ESimonState::Starting2: return "Starting2";
        case ESimonState::Blinking2: return "Blinking2";
        case ESimonState::Input2: return "Input2";
        case ESimonState::Starting3: return "Starting3";
        case ESimonState::Blinking3: return "Blinking3";
        case ESimonState::Input3: return "Input3";
        case ESimonState::Finish: return "Finish";
        case ESimonState::Wrong: return "Wrong";
    }
    // A value outside the enum gets an empty name, which IsInputState takes as not an input state.
    return "";
}

void SimonGroupController::Start() {
    // Filled before the subscription, because OnStateChanged walks this list.
    allButtons = {redButton, greenButton, blueButton, yellowButton};
    // Only a warning: for a missing light, Light() returns null, and the success flash still runs
    // its 0.8 s and counts the round.
    if (static_cast<int>(lightRenderers.size()) < roundsToWin)
        D::Warning(engine::Format("L085: the colour game has {0} round lights for {1} rounds; a round without one blinks nothing",
                                  static_cast<int>(lightRenderers.size()), roundsToWin));
    currentState.Subscribe(*this, [this](ESimonState s) { OnStateChanged(s); });
}

bool SimonGroupController::IsInputState() const {
    // The test is on the text from StateName, so changing those names also changes which states
    // accept input.
    return std::string_view(StateName(currentState.Value())).find("Input") != std::string_view::npos;
}

void SimonGroupController::ForEachButton(const std::function<void(Interaction::SimonButtonInteractable&)>& action) {
    for (auto& ref : allButtons)
        if (auto* b = ref.get()) action(*b);
}

engine::SpriteRenderer* SimonGroupController::Light(int index) {
    if (index < 0 || index >= static_cast<int>(lightRenderers.size())) return nullptr;
    return lightRenderers[static_cast<size_t>(index)].get();
}

void SimonGroupController::StartGame() {
    if (!IsIdle()) return;
    // The rounds won so far pick the next one: after one win completedRounds is 1 and the game
    // goes to Starting2. A count of 3 or more starts nothing.
    switch (completedRounds) {
        case 0: currentState.SetValue(ESimonState::Starting1); return;
        case 1: currentState.SetValue(ESimonState::Starting2); return;
        case 2: currentState.SetValue(ESimonState::Starting3); return;
        default: return;
    }
}

void SimonGroupController::OnStateChanged(ESimonState state) {
    D::Info(std::string("L085: the colour game is at ") + StateName(state));
    switch (state) {
        case ESimonState::Idle:
            ForEachButton([](auto& b) { b.TurnWhite(); });
            if (auto* m = middleButton.get()) m->ReleaseButton(true);
            return;
        case ESimonState::Starting1:
        case ESimonState::Starting2:
        case ESimonState::Starting3:
            ForEachButton([](auto& b) { b.TurnColor(false); });
            // Relies on each BlinkingN following its StartingN in the enum: Starting2 is 4, so the
            // timer sets 5, Blinking2. Keep that order when adding states.
            RxTimerExtension::AttachRxTimer(*this, 1.0f, [this, state] { currentState.SetValue(static_cast<ESimonState>(static_cast<int>(state) + 1)); });
            return;
        case ESimonState::Blinking1: PlayMemorySequence(memoryButtonSet1, ESimonState::Input1); return;
        case ESimonState::Blinking2: PlayMemorySequence(memoryButtonSet2, ESimonState::Input2); return;
        case ESimonState::Blinking3: PlayMemorySequence(memoryButtonSet3, ESimonState::Input3); return;
        // Entering an input state does nothing by itself; the game waits for InputButton.
        case ESimonState::Input1:
        case ESimonState::Input2:
        case ESimonState::Input3: return;
        case ESimonState::Finish:
            ForEachButton([](auto& b) { b.TurnWhite(); });
            SendWhileLive(OpenDrawerCommand());
            return;
        case ESimonState::Wrong:
            ForEachButton([](auto& b) { b.TurnWhite(); });
            FlashWrongAsync();
            // FlashWrongAsync has only queued its sequence when this runs, so the count is 0 well
            // before the flash ends in Idle, and the next StartGame begins at Starting1.
            completedRounds = 0;
            return;
    }
}

void SimonGroupController::PlayMemorySequence(const std::vector<ESimonButton>& sequence, ESimonState nextState) {
    // Bound to the group: a reload that destroys it ends the sequence with it.
    blinkSequence = tween::NewSequence();
    blinkSequence.SetTarget(*this);
    // A lead-in of 1 s, then 0.5 s for each colour: a set of three reaches its input state after
    // 2.5 s.
    blinkSequence.AppendInterval(1.0f);
    for (ESimonButton colour : sequence) {
        blinkSequence.AppendCallback(*this, [this, colour] { HighlightButton(colour); });
        blinkSequence.AppendInterval(0.5f);
    }
    blinkSequence.AppendCallback(*this, [this, nextState] {
        ForEachButton([](auto& b) { b.TurnColor(false); });
        // InputButton stores presses in any state, so what came in during the blinking is dropped
        // here, before the input state is set and entries start to count.
        inputList.clear();
        currentState.SetValue(nextState);
    });
}

void SimonGroupController::HighlightButton(ESimonButton buttonType) {
    Interaction::SimonButtonInteractable* taken = nullptr;
    switch (buttonType) {
        case ESimonButton::Red: taken = redButton.get(); break;
        case ESimonButton::Yellow: taken = yellowButton.get(); break;
        case ESimonButton::Green: taken = greenButton.get(); break;
        case ESimonButton::Blue: taken = blueButton.get(); break;
        default:
            // Raised here, the error would escape from the blink sequence's callback: it is
            // logged and the colour shows nothing.
            D::Err(engine::Format("L085: the colour game's sequence holds {0}, which is none of the four colours (buttonType)",
                                  static_cast<int>(buttonType)));
            return;
    }
    // Turns the chosen button on and the others off in one pass. If the chosen button's reference
    // is empty, taken is null and all of them go off.
    ForEachButton([taken](auto& b) { b.TurnColor(&b == taken); });
}

void SimonGroupController::InputButton(ESimonButton buttonType) {
    inputList.push_back(buttonType);
    CheckInput();
}

void SimonGroupController::CheckInput() {
    if (!IsInputState()) return;
    const std::vector<ESimonButton>* sequence = &memoryButtonSet1;
    if (currentState.Value() == ESimonState::Input2) sequence = &memoryButtonSet2;
    if (currentState.Value() == ESimonState::Input3) sequence = &memoryButtonSet3;
    // Nothing is judged until as many colours are in as the set holds, so a wrong first colour
    // shows only at the end. During the success flash the state is still InputN, but a further
    // press makes the list longer, say 4 against 3, and is not judged again.
    if (inputList.size() != sequence->size()) return;
    if (IsInputMatching(*sequence)) FlashSuccessAsync();
    else currentState.SetValue(ESimonState::Wrong);
}

// Compares only as far as the input goes, so a shorter input that agrees so far, or an empty one,
// also counts as matching. CheckInput compares the sizes first for that reason.
bool SimonGroupController::IsInputMatching(const std::vector<ESimonButton>& sequence) const {
    for (size_t i = 0; i < inputList.size(); ++i)
        if (i >= sequence.size() || inputList[i] != sequence[i]) return false;
    return true;
}

void SimonGroupController::FlashSuccessAsync() {
    isFlashingLights = true;
    // Chosen now, while completedRounds is still the index of the round being played: the first
    // round uses light 0. The last callback raises the count.
    engine::Ref<engine::SpriteRenderer> light = Light(completedRounds);
    auto show = [light](const std::shared_ptr<engine::Sprite>& sprite) {
        if (auto* l = light.get()) l->SetSprite(sprite);
    };
    auto flash = tween::NewSequence();
    flash.SetTarget(*this);
    flash.AppendCallback(*this, [show, this] { show(greenLightSprite); });
    flash.AppendInterval(0.2f);
    flash.AppendCallback(*this, [show, this] { show(darkGreenLightSprite); });
    flash.AppendInterval(0.2f);
    flash.AppendCallback(*this, [show, this] { show(greenLightSprite); });
    flash.AppendInterval(0.2f);
    flash.AppendCallback(*this, [show, this] { show(darkGreenLightSprite); });
    flash.AppendInterval(0.2f);
    // At 0.8 s the light stays green and the count goes up before it is compared: 0 becomes 1 and
    // the game returns to Idle, 2 becomes 3 and, with roundsToWin at 3, it goes to Finish.
    // isFlashingLights is cleared last, after the state change.
    flash.AppendCallback(*this, [show, this] {
        show(greenLightSprite);
        ++completedRounds;
        currentState.SetValue(completedRounds < roundsToWin ? ESimonState::Idle : ESimonState::Finish);
        isFlashingLights = false;
    });
}

void SimonGroupController::FlashWrongAsync() {
    isFlashingLights = true;
    auto flash = tween::NewSequence();
    flash.SetTarget(*this);
    // Three blinks of 0.2 s bright and 0.2 s dark make 1.2 s, and the game stays in Wrong until
    // they are over.
    for (int i = 0; i < 3; ++i) {
        flash.AppendCallback(*this, [this] { SetAllLights(redLightSprite); });
        flash.AppendInterval(0.2f);
        flash.AppendCallback(*this, [this] { SetAllLights(darkRedLightSprite); });
        flash.AppendInterval(0.2f);
    }
    flash.AppendCallback(*this, [this] {
        // All lights go dark green, those of rounds already won included, in step with
        // completedRounds being back at 0.
        SetAllLights(darkGreenLightSprite);
        currentState.SetValue(ESimonState::Idle);
        isFlashingLights = false;
    });
}

void SimonGroupController::SetAllLights(const std::shared_ptr<engine::Sprite>& sprite) {
    for (auto& ref : lightRenderers)
        if (auto* l = ref.get()) l->SetSprite(sprite);
}

// ---- the monitors

void MonitorGroupController::Start() {
    ResetMonitors();
    MorvLib::MVCContainer::Listen<Event::NotifyTimeTravelArgs>(*this, [this](const Event::NotifyTimeTravelArgs&) { OnTimeTravel(); });
    // The subscription itself waits, so a change of the close-up in the first 0.1 s causes no sync
    // from here.
    RxTimerExtension::AttachRxTimer(*this, 0.1f, [this] { ObserveControlPanel(); });
}

void MonitorGroupController::ResetMonitors() {
    for (auto& ref : whiteMasks)
        if (auto* mask = ref.get()) {
            SetWhiteAlpha(*mask, 0.0f);
            mask->gameObject().SetActive(false);
        }
    // Emptied first, so that a second reset does not list the same clocks twice.
    clocks.clear();
    if (auto* holder = clocksHolder.get()) {
        for (auto* clock : holder->gameObject().GetComponentsInChildren<Gameplay::BackwardClock>(false)) clocks.emplace_back(clock);
    }
    for (auto& ref : clocks)
        if (auto* clock = ref.get()) {
            clock->gameObject().SetActive(false);
            // Scale 0 is where the pop-up in OnTimeTravel starts from.
            clock->transform().SetLocalScale({0, 0, 0});
        }
    // The order of this list sets each clock's delay in OnTimeTravel, so shuffling it makes the
    // clocks appear in a random order.
    MorvLib::Core::Base::FluentExtension::Standard::ListExtensions::Shuffle(clocks);
    // The holder goes off after its clocks have been gathered. OnTimeTravel has to switch on both
    // the holder and each clock, since both are off.
    if (auto* holder = clocksHolder.get()) holder->gameObject().SetActive(false);
}

void MonitorGroupController::ObserveControlPanel() {
    // The new value is ignored: opening and closing both send the current angles.
    AwardCeremonyContainer::StartingModel()->IsInControlPanel.Subscribe(*this, [this](bool) { SynchronizeSpotlights(); });
}

void MonitorGroupController::SynchronizeSpotlights() {
    // A display that is missing counts as 0 degrees, so the command still carries four angles.
    auto angle = [](const engine::Ref<Gameplay::SpotlightDisplay>& d) { return d.get() ? d->CurrentEulerAngle() : 0.0f; };
    SendWhileLive(SynchronizeSpotlightRotationsCommand(angle(spotlight1), angle(spotlight2), angle(spotlight3), angle(spotlight4)));
}

void MonitorGroupController::OnTimeTravel() {
    D::Info("L085: time travel: the monitors turn white");
    for (auto& ref : whiteMasks)
        if (auto* mask = ref.get()) {
            mask->gameObject().SetActive(true);
            tween::Fade(*mask, 1.0f, 0.2f);
        }
    if (auto* holder = clocksHolder.get()) holder->gameObject().SetActive(true);
    for (size_t i = 0; i < clocks.size(); ++i)
        if (auto* clock = clocks[i].get()) {
            clock->gameObject().SetActive(true);
            // Starts are 0.05 s apart: clock 0 pops at once, clock 10 after 0.5 s, each taking
            // 0.15 s. An empty entry leaves its slot in the rhythm unused.
            tween::Scale(clock->transform(), engine::Vector3{1, 1, 1}, 0.15f).SetEase(engine::Ease::OutBack).SetDelay(static_cast<float>(i) * 0.05f);
        }
    // These 5 s match WhiteScreenController::OnTimeTravel, whose fade waits 4 s and takes 1 s, so
    // the restart comes as the screen reaches full white. Change the two together.
    RxTimerExtension::AttachRxTimer(*this, 5.0f, [] {
        if (auto* transitions = Modules::Transition::LevelTransitionManager::Instance()) transitions->RestartCurrentLevel().Forget();
    });
}

// ---- the white screen

bool WhiteScreenController::hasTimeTravelled = false;

void WhiteScreenController::Awake() {
    if (auto* white = whiteScreenCutscene2.get()) {
        SetWhiteAlpha(*white, 0.0f);
        white->gameObject().SetActive(false);
    }
    if (auto* white = whiteScreenCutscene1.get()) {
        // True only when a time travel came before this scene: the flag is static and so outlives
        // the controller that set it.
        if (hasTimeTravelled) {
            SetWhiteAlpha(*white, 1.0f);
            white->gameObject().SetActive(true);
            D::Info("L085: the level starts under white after the time travel");
            // The completion callback holds a Ref and tests it, as the renderer may be gone when
            // the fade ends.
            engine::Ref<engine::SpriteRenderer> fading(white);
            tween::Fade(*white, 0.0f, 1.0f).OnComplete(*this, [fading] {
                if (auto* w = fading.get()) w->gameObject().SetActive(false);
            });
        } else {
            SetWhiteAlpha(*white, 0.0f);
            white->gameObject().SetActive(false);
        }
    }
    // Cleared after the test above, so the flag serves one start only and a later ordinary load
    // begins without the white.
    hasTimeTravelled = false;
    MorvLib::MVCContainer::Listen<Event::NotifyTimeTravelArgs>(*this, [this](const Event::NotifyTimeTravelArgs&) { OnTimeTravel(); });
}

void WhiteScreenController::OnTimeTravel() {
    if (auto* white = whiteScreenCutscene2.get()) {
        // Switched on at once but still at the alpha 0 set in Awake, so nothing shows until the
        // delayed fade begins.
        white->gameObject().SetActive(true);
        tween::Fade(*white, 1.0f, 1.0f).SetDelay(4.0f);
    }
    // Set right away and not when the fade ends; it is read by the Awake of the next controller.
    hasTimeTravelled = true;
}

// ---- the stage lights

void StageLightController::Awake() {
    // Subscribed in Awake, while MonitorGroupController sends its first angles only after its
    // Start and a further 0.1 s.
    MorvLib::MVCContainer::Listen<Event::NotifySynchronizeSpotlightRotationsArgs>(
        *this, [this](const Event::NotifySynchronizeSpotlightRotationsArgs& e) { OnSynchronizeSpotlightRotations(e); });
    AwardCeremonyContainer::StartingModel()->IsDiscoOn.Subscribe(*this, [this](bool on) { OnDiscoChanged(on); });
}

void StageLightController::OnSynchronizeSpotlightRotations(const Event::NotifySynchronizeSpotlightRotationsArgs& e) {
    SetPivotZ(light1Pivot.get(), e.Light1Angle);
    SetPivotZ(light2Pivot.get(), e.Light2Angle);
    SetPivotZ(light3Pivot.get(), e.Light3Angle);
    SetPivotZ(light4Pivot.get(), e.Light4Angle);
    // Rounding is for the log line only, 44.5 being written as 45; the pivots have already been
    // given the exact angles.
    auto whole = [](float a) { return static_cast<int>(std::lround(a)); };
    D::Info(engine::Format("L085: the stage spotlights turn to {0}, {1}, {2} and {3} degrees", whole(e.Light1Angle), whole(e.Light2Angle),
                           whole(e.Light3Angle), whole(e.Light4Angle)));
}

void StageLightController::OnDiscoChanged(bool isOn) {
    const engine::Color& c = isOn ? lightConeUnderDarkColor : lightConeNormalColor;
    for (auto& ref : lightCones)
        if (auto* cone = ref.get()) cone->SetColor(c);
}

// ---- the disco ball

void DiscoBallController::Start() {
    // Looked up on the animator's own object before the subscription below, because OnDiscoChanged
    // needs the renderer to change the ball's material and colour.
    if (auto* animator = discoBallAnimator.get()) discoBallRenderer = animator->gameObject().GetComponent<engine::SpriteRenderer>();
    auto* model = AwardCeremonyContainer::StartingModel();
    model->IsDiscoOn.Subscribe(*this, [this](bool on) { OnDiscoChanged(on); });
    // No beam is counted on a new ball: a mode kept from the scene before (a restart) would
    // otherwise stay on with no exit ever to come.
    if (model->IsDiscoOn.Value()) SendWhileLive(ChangeDiscoBallCommand(false));
}

void DiscoBallController::OnDiscoChanged(bool isOn) {
    // One choice serves both the ball and its outline, so the two keep the same material.
    auto& material = isOn ? discoUnderDarkMaterial : discoNormalMaterial;
    if (auto* ball = discoBallRenderer.get()) {
        ball->SetSharedMaterial(material);
        ball->SetColor(isOn ? discoUnderDarkColor : discoNormalColor);
    }
    if (auto* outline = discoBallOutlineRenderer.get()) outline->SetSharedMaterial(material);
    if (auto* overlay = discoReflectionOverlay.get()) overlay->gameObject().SetActive(isOn);
    if (auto* animator = discoBallAnimator.get()) animator->Play(isOn ? rotateAnimName : idleAnimName);
    D::Info(isOn ? "L085: disco mode is on" : "L085: disco mode is off");
}

void DiscoBallController::OnSpotlightContact(engine::Collider2D& other, bool isOn) {
    // Colliders without a SpotlightDetector are ignored on entry and exit alike, which keeps the
    // count to beams.
    if (!other.gameObject().GetComponent<Gameplay::SpotlightDetector>()) return;
    spotlightContacts += isOn ? 1 : -1;
    // An exit whose entry was not counted would leave -1, and the next beam would then only bring
    // the count to 0 and not turn disco mode on.
    if (spotlightContacts < 0) spotlightContacts = 0;
    // Sent on every beam contact, not only on a change of mode. With two beams in, one leaving
    // takes the count from 2 to 1 and sends true again; the second leaving gives 0 and sends
    // false.
    SendWhileLive(ChangeDiscoBallCommand(spotlightContacts > 0));
}

}  // namespace Codes::Levels::L085::Container::ViewController
