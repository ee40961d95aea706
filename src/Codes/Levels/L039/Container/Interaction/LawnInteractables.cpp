/*
 * Runs the props of a lawn scene: drifting clouds, shade detection, an ice cream cart, a professor
 * giving a speech and a bin. They are linked by the model's IceCreamState: the cart turns None
 * into Good, and the professor and the bin turn it back into None, so one ice cream is carried at
 * a time. They read the live model and change it by commands, and give up when there is none. The
 * speech lasts until the paper tail has slid past its target, which sends EndLevelCommand. Delays
 * are timers and tweens whose callbacks are bound to the prop.
 */
#include "Codes/Levels/L039/Container/Interaction/LawnInteractables.h"

#include <vector>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L039::Container::Interaction {

using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;
using Modules::InteractableSystem::Actors::InteractableActor;

namespace {
// An actor or a shade is known by a component on the collider's own object; a component on a
// parent or child is not found.
bool IsActor(engine::Collider2D& other) { return other.gameObject().GetComponent<InteractableActor>() != nullptr; }
bool IsShade(engine::Collider2D& other) { return other.gameObject().GetComponent<ShadingAreaDetector>() != nullptr; }
void SetLocalX(engine::Transform& t, float x) {
    engine::Vector3 p = t.localPosition();
    p.x = x;
    t.SetLocalPosition(p);
}
void SetLocalY(engine::Transform& t, float y) {
    engine::Vector3 p = t.localPosition();
    p.y = y;
    t.SetLocalPosition(p);
}
void SetAlpha(engine::SpriteRenderer& r, float a) {
    engine::Color c = r.color();
    c.a = a;
    r.SetColor(c);
}
}  // namespace

// ---------------------------------------------------------------- areas, shade, clouds

void AdamDetector::OnTriggerEnter2D(engine::Collider2D& other) {
    // Only the flag is kept here; the cart polls its detector in Update.
    if (IsActor(other)) isAdamInArea = true;
}
void AdamDetector::OnTriggerExit2D(engine::Collider2D& other) {
    if (IsActor(other)) isAdamInArea = false;
}

// Stay is used and not just enter: where two shades overlap, leaving one reports NoShading, and
// the next stay in the other sets InShading again. The state is compared first, so the command is
// not sent on every physics step.
void AdamShadingController::OnTriggerStay2D(engine::Collider2D& other) {
    if (!IsShade(other)) return;
    auto* model = WaitOrientationContainer::LiveModel();
    if (model && model->ShadingState.Value() != EShadingState::InShading)
        SendWhileLive(Command::ChangeShadingStateCommand(EShadingState::InShading));
}
void AdamShadingController::OnTriggerExit2D(engine::Collider2D& other) {
    if (IsShade(other)) SendWhileLive(Command::ChangeShadingStateCommand(EShadingState::NoShading));
}

void CloudMovement::Start() { startX = transform().localPosition().x; }
void CloudMovement::Update() {
    // The step follows the cloud's own rotation, and speed is in units per second.
    const engine::Vector3 along = transform().localRotation() * engine::Vector3{speed * engine::Time::deltaTime(), 0, 0};
    transform().SetLocalPosition(transform().localPosition() + along);
    // Only the right side is tested, so speed has to carry the cloud towards larger x. With a
    // start of -10 and a limit of 10, it jumps back to -10 once it has passed 10.
    if (transform().localPosition().x > positionLimitX) SetLocalX(transform(), startX);
}

// ---------------------------------------------------------------- professor

void ProfessorInteractable::OnInitialize() {
    professorState.Subscribe(*this, [this](EProfessorState s) { OnProfessorStateChanged(s); });
    SendWhileLive(FlowMachine::SubscribeFlowEventCommand(this));
}

// Speech is entered again after the ice cream, so its skin and loop are set here each time and the
// first bubble follows one second later.
void ProfessorInteractable::OnProfessorStateChanged(EProfessorState state) {
    auto* spine = spineController.get();
    switch (state) {
        case EProfessorState::Speech:
            if (spine) {
                spine->SetSkin(speechSkin);
                spine->ForcePlayAnimation(speechLoopAnimation, 1.0f, true, false, true);
            }
            RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] { StartSpeech(); });
            break;
        case EProfessorState::IceCream: EatIceCreamAsync(); break;
        case EProfessorState::End:
            if (spine) spine->ForcePlayAnimation(speechEndAnimation, 1.0f, true, false, true);
            SendWhileLive(Command::EndLevelCommand());
            break;
    }
}

// Numbers four bubbles spread over the speech. A speechLength of 20 gives q = 4, so the counts 4,
// 8, 12 and 16 get "1. " to "4. " and the others nothing. Below 5, q is 0 and no bubble is
// numbered; without that test a count of 0 would match k = 1.
std::string ProfessorInteractable::GetSpeechPointPrefix() const {
    const int q = speechLength / 5;
    if (q != 0) {
        for (int k = 1; k <= 4; ++k)
            if (speechBubbleCount == k * q) return std::to_string(k) + ". ";
    }
    return "";
}

// Splits gibberishSymbols at each space and strings random pieces together behind the prefix. The
// list has at least one entry, as even a text without a space is added whole, so there is always
// something to draw from. Two spaces in a row give an empty piece.
void ProfessorInteractable::SetGibberishText(const std::string& prefix) {
    std::vector<std::string> symbols;
    size_t start = 0;
    while (true) {
        const size_t at = gibberishSymbols.find(' ', start);
        symbols.push_back(gibberishSymbols.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    const int n = engine::Random::Range(35, 50);
    std::string text = prefix;
    for (int i = 0; i < n; ++i) text += symbols[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(symbols.size())))];
    if (auto* label = bubbleText.get()) label->SetText(text);
}

void ProfessorInteractable::StartSpeech() { ShowSpeechBubble(1.0f, 3.0f); }
void ProfessorInteractable::ContinueSpeech() { ShowSpeechBubble(3.0f, 1.0f); }

// One bubble: opened at once, hidden `showTime` later, and `pauseTime` after that the next one
// (none once the professor no longer speaks). The steps are timers bound to the professor.
void ProfessorInteractable::ShowSpeechBubble(float showTime, float pauseTime) {
    // This test ends the chain of bubbles when the speech is interrupted. A chain has at most 4 s
    // left to run and the eating takes 10 s, so the old one has stopped before the speech starts a
    // new one.
    if (professorState.Value() != EProfessorState::Speech) return;
    SetGibberishText(GetSpeechPointPrefix());
    OpenSpeechBubble();
    auto hide = RxTimerExtension::AttachRxTimer(*this, showTime, [this] { HideSpeechBubble(); });
    RxTimerExtension::AppendTimer(hide, pauseTime, [this] { ContinueSpeech(); });
    // Counted after the text is made, so GetSpeechPointPrefix sees the number of bubbles shown
    // before this one. The count is not reset by the ice cream, and the numbering goes on where it
    // was.
    speechBubbleCount += 1;
}

void ProfessorInteractable::OpenSpeechBubble() {
    if (auto* bubble = talkingBubble.get()) bubble->OpenBubble(0.0f, 0.2f);
}
void ProfessorInteractable::HideSpeechBubble() {
    if (auto* bubble = talkingBubble.get()) bubble->HideBubble(0.0f, true);
}

// The eating runs on timers bound to the professor: it ends with the professor.
void ProfessorInteractable::EatIceCreamAsync() {
    // The bubble is closed at once, without waiting for the hide timer of the interrupted speech.
    HideSpeechBubble();
    if (auto* spine = spineController.get()) {
        spine->SetSkin(iceCreamSkin);
        spine->ForcePlayAnimation(eatingAnimation, 1.0f, true, false, true);
    }
    // The achievement comes after 2 s of eating and the speech resumes 8 s later, 10 s in all.
    auto unlock = RxTimerExtension::AttachRxTimer(*this, 2.0f, [] { UnlockAchievement("L039_A0"); });
    RxTimerExtension::AppendTimer(unlock, 8.0f, [this] { professorState.SetValue(EProfessorState::Speech); });
}

void ProfessorInteractable::OnInteractionUpdate() { UpdatePaperTail(engine::Time::deltaTime()); }

// The tail moves only in Speech, so an ice cream holds up the end of the level by the time it
// takes to eat. Setting End also stops the movement, and the end is reported once.
void ProfessorInteractable::UpdatePaperTail(float deltaTime) {
    if (professorState.Value() != EProfessorState::Speech) return;
    auto* tail = paperTail.get();
    if (!tail) return;
    const engine::Vector3 along = tail->localRotation() * engine::Vector3{paperTailSpeed * deltaTime, 0, 0};
    tail->SetLocalPosition(tail->localPosition() + along);
    if (tail->localPosition().x > paperTailTargetX) professorState.SetValue(EProfessorState::End);
}

void ProfessorInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    auto* model = WaitOrientationContainer::LiveModel();
    if (!model) return;
    const EIceCreamState s = model->IceCreamState.Value();
    // He accepts only an ice cream that is not melted, and only while speaking. Refused calls
    // return before the base InteractWith, so nothing else happens on them either.
    if (s == EIceCreamState::Melted || s == EIceCreamState::None || professorState.Value() != EProfessorState::Speech) return;
    InteractableItemStatic::InteractWith(hit, actor);
    SendWhileLive(Command::ChangeIceCreamStateCommand(EIceCreamState::None));
    professorState.SetValue(EProfessorState::IceCream);
}

// ---------------------------------------------------------------- cart

void IceCreamCartInteractable::OnInitialize() {
    if (auto* s = seller.get()) {
        // The sprite from the scene is kept before the state is subscribed, because the Idle state
        // puts it back on the seller.
        sellerIdleSprite = s->sprite();
        sellerScaleControl = s->gameObject().GetComponent<Common::IdleScaleControl>();
    }
    isAdamInArea.Subscribe(*this, [this](bool near) { OnAdamInAreaChanged(near); });
    sellerState.Subscribe(*this, [this](ESellerState s) { OnSellerStateChanged(s); });
    WaitOrientationContainer::StartingModel()->CurrentCamera.Subscribe(*this, [this](EVirtualCamera c) { OnCurrentCameraChanged(c); });
    isAdamInArea.SetValue(false);
    sellerState.SetValue(ESellerState::Idle);
}

void IceCreamCartInteractable::Update() {
    if (auto* d = adamDetector.get()) isAdamInArea.SetValue(d->IsAdamInArea());
}

// The seller reacts to Adam coming or going only while Adam carries no ice cream. After a purchase
// he therefore keeps his hands down when Adam walks away.
void IceCreamCartInteractable::OnAdamInAreaChanged(bool near) {
    auto* model = WaitOrientationContainer::LiveModel();
    if (!model || model->IceCreamState.Value() != EIceCreamState::None) return;
    sellerState.SetValue(near ? ESellerState::IceCream : ESellerState::HandsDown);
}

void IceCreamCartInteractable::OnSellerStateChanged(ESellerState state) {
    engine::Log::Info(engine::Format("L039: the seller is {0}", state));
    switch (state) {
        case ESellerState::Idle:
            ChangeSellerSprite(sellerIdleSprite);
            AnimateIceCream(false, nullptr);
            break;
        // The sprite change waits for the ice cream to fade, so the seller does not lower his
        // hands while it is still visible.
        case ESellerState::HandsDown: AnimateIceCream(false, &IceCreamCartInteractable::ShowSellerHandsDown); break;
        case ESellerState::IceCream:
            ChangeSellerSprite(sellerIceCreamSprite);
            AnimateIceCream(true, nullptr);
            break;
    }
}

// A switch to RightCamera returns the seller to Idle whatever he was doing; the other cameras
// change nothing.
void IceCreamCartInteractable::OnCurrentCameraChanged(EVirtualCamera camera) {
    if (camera == EVirtualCamera::RightCamera) sellerState.SetValue(ESellerState::Idle);
}

void IceCreamCartInteractable::ShowSellerHandsDown() { ChangeSellerSprite(sellerHandsDownSprite); }

void IceCreamCartInteractable::ChangeSellerSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    auto* s = seller.get();
    if (!s) return;
    s->SetSprite(sprite);
    // The idle scaling is off while the punch tween drives the seller's scale, and comes back when
    // the punch completes.
    if (auto* sc = sellerScaleControl.get()) sc->SetEnabled(false);
    tween::PunchScale(s->transform(), {0.02f, 0.05f, 0}, 0.2f, 10, 1.0f).OnComplete(*this, [this] {
        if (auto* sc = sellerScaleControl.get()) sc->SetEnabled(true);
    });
}

// Moves and fades the ice cream over 0.3 s, then runs followUp if there is one. Without an ice
// cream renderer followUp runs at once, so the seller's sprite still changes.
void IceCreamCartInteractable::AnimateIceCream(bool show, FollowUp followUp) {
    auto* ice = iceCream.get();
    if (!ice) {
        if (followUp) (this->*followUp)();
        return;
    }
    const float startY = show ? iceCreamHiddenY : iceCreamShownY;
    const float endY = show ? iceCreamShownY : iceCreamHiddenY;
    // Position and alpha are first set to the opposite end, so the animation covers the full way
    // whatever an earlier one left behind.
    SetLocalY(ice->transform(), startY);
    SetAlpha(*ice, show ? 0.0f : 1.0f);
    tween::LocalMoveY(ice->transform(), endY, 0.3f);
    auto fade = tween::Fade(*ice, show ? 1.0f : 0.0f, 0.3f);
    if (followUp) fade.OnComplete(*this, [this, followUp] { (this->*followUp)(); });
}

void IceCreamCartInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    auto* model = WaitOrientationContainer::LiveModel();
    if (!model || model->IceCreamState.Value() != EIceCreamState::None) return;
    InteractableItemStatic::InteractWith(hit, actor);
    // IceCreamState leaves None before the seller's state changes, so from here on a second click
    // is refused.
    SendWhileLive(Command::ChangeIceCreamStateCommand(EIceCreamState::Good));
    sellerState.SetValue(ESellerState::HandsDown);
}

// ---------------------------------------------------------------- bin

void TrashBinInteractable::OnInitialize() {
    // The resting height is read once, and each drop is measured from it. The sprite starts
    // transparent and inactive, as ResetIceCream leaves it, so the first drop looks like the later
    // ones.
    if (auto* ice = iceCream.get()) {
        iceCreamStartY = ice->transform().localPosition().y;
        SetAlpha(*ice, 0.0f);
        ice->gameObject().SetActive(false);
    }
}

// Unlike the professor, the bin also takes a melted ice cream; only None is refused.
void TrashBinInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    auto* model = WaitOrientationContainer::LiveModel();
    if (!model || model->IceCreamState.Value() == EIceCreamState::None) return;
    InteractableItemStatic::InteractWith(hit, actor);
    SendWhileLive(Command::ChangeIceCreamStateCommand(EIceCreamState::None));
    if (auto* bin = trashBin.get()) tween::PunchScale(*bin, {0.1f, 0.2f, 0}, 0.2f, 0, 0.0f);
    DropIceCream();
}

// The sprite fades in over 0.2 s while falling for 0.5 s. From a resting height of 2 it falls to 1
// and is then hidden and put back at 2.
void TrashBinInteractable::DropIceCream() {
    auto* ice = iceCream.get();
    if (!ice) return;
    ice->gameObject().SetActive(true);
    tween::Fade(*ice, 1.0f, 0.2f);
    tween::LocalMoveY(ice->transform(), iceCreamStartY - 1.0f, 0.5f).OnComplete(*this, [this] { ResetIceCream(); });
}

void TrashBinInteractable::ResetIceCream() {
    auto* ice = iceCream.get();
    if (!ice) return;
    SetAlpha(*ice, 0.0f);
    SetLocalY(ice->transform(), iceCreamStartY);
    ice->gameObject().SetActive(false);
}

}  // namespace Codes::Levels::L039::Container::Interaction
