/*
 * Runs the hotline from the phone on the desk to the last menu node. Keys and finger moves arrive
 * as events, PhoneController collects the digits and drives PhoneState, and an answered service
 * call sets ActiveNodeId. From then on that one model value ties the rest together: the map lights
 * the node, camera, scroll and bubbles follow it, and the robots read out its options. A menu key
 * sends a traverse command, the camera travels the link, and its arrival sets the next
 * ActiveNodeId. The map's Awake must fill the node registry before the nodes' Start looks
 * destinations up.
 */
#include "Codes/Levels/L053/Phone/Hotline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/L053/WaitForNetworkMainActorController.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/timer/Timer.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L053::Phone {

using Container::EHandState;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
namespace Command = Container::Command;
namespace Event = Container::Event;
namespace tween = engine::tween;

namespace {
// Dereferences the starting model without a check, so the container must have its model before the
// components here run their Start.
Container::Model::WaitForNetworkModel& L053HotlineModel() { return *Container::WaitForNetworkContainer::StartingModel(); }
}  // namespace

// ---- the phone on the desk

void PhoneInteractable::OnInitialize() {
    // phoneTaken follows the pick-up and restore events and not the touch itself, so it changes
    // when the phone really leaves or returns to the desk.
    Listen<Event::NotifyPickupPhoneArgs>(*this, [this] {
        if (auto* r = phoneRenderer.get()) r->gameObject().SetActive(false);
        phoneTaken = true;
        D::Info("L053: the phone is picked up");
    });
    Listen<Event::NotifyRestorePhoneArgs>(*this, [this] {
        if (auto* r = phoneRenderer.get()) r->gameObject().SetActive(true);
        phoneTaken = false;
        D::Info("L053: the phone is back on the desk");
    });
}

// Sends the hand to the phone's position and leaves the pick-up to the controller. While the phone
// is taken a touch still runs the shared step, but the hand is not sent again.
void PhoneInteractable::InteractWith(const engine::RaycastHit2D& hit, HitActor* actor) {
    Container::WaitForNetworkInteractable::InteractWith(hit, actor);
    if (!actor) return;
    auto* hand = actor->GetMainController<WaitForNetworkMainActorController>();
    if (hand && !phoneTaken) hand->MoveToPickupPhone(transform().position());
}

// ---- the handset

void PhoneController::Start() {
    numberString.clear();
    RefreshNumberText();
    // Read before the subscriptions below, because PhoneDown turns the handset back to these
    // angles and the value has to be there by the time a state can arrive.
    restEulerAngles_ = transform().eulerAngles();
    auto& model = L053HotlineModel();
    model.HandState.Subscribe(*this, [this](EHandState s) { OnHandStateChanged(s); });
    model.PhoneState.Subscribe(*this, [this](EPhoneState s) { OnPhoneStateChanged(s); });
    Listen<Event::NotifyPressPhoneKeyArgs>(*this, [this](const Event::NotifyPressPhoneKeyArgs& e) { OnPressPhoneKey(e.button); });
    // The zone reacts to the finger alone: a collider whose object carries no PhoneHandController
    // is ignored, both on entering and on leaving.
    if (auto* zone = leaveZone.get()) {
        engine::OnTriggerEnter2DAsObservable(zone->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<PhoneHandController>()) OnLeaveZoneEnter();
        });
        engine::OnTriggerExit2DAsObservable(zone->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<PhoneHandController>()) OnLeaveZoneExit();
        });
        // Off until the handset has finished rising, so that the finger cannot put the phone down
        // before dialing has begun.
        zone->gameObject().SetActive(false);
    }
    SetShown(backspaceButtonTransform.get(), false);
    SetShown(endCallButtonTransform.get(), false);
    // While a number is typed the back has dialingColor and the text callingColor. PlaceCall swaps
    // the two and ResetAfterCall swaps them back, which keeps the text in contrast with the back.
    if (auto* back = phoneBack.get()) back->SetColor(dialingColor);
    if (auto* text = numberText.get()) text->SetColor(callingColor);
}

void PhoneController::SetShown(engine::Transform* t, bool shown) {
    if (t) t->gameObject().SetActive(shown);
}

// The hand's Dialing state starts the chain: PhoneUp turns the handset, the end of that turn sets
// the phone to Dialing, and PhoneDown later leads through Off back to FreeMoving.
void PhoneController::OnHandStateChanged(EHandState state) {
    if (state == EHandState::Dialing) Send<Command::SwitchPhoneStateCommand>(EPhoneState::PhoneUp);
}

// Reacts to the phone's state and sends the next one when a turn has ended. The calling states
// need nothing from the handset, so they fall to the default.
void PhoneController::OnPhoneStateChanged(EPhoneState state) {
    switch (state) {
        case EPhoneState::PhoneUp:
            tween::Kill(transform());
            tween::Rotate(transform(), {0, 0, activeRotation}, rotationTime).SetEase(engine::Ease::OutBack).OnComplete(*this, [this] {
                Send<Command::SwitchPhoneStateCommand>(EPhoneState::Dialing);
                if (auto* zone = leaveZone.get()) zone->gameObject().SetActive(true);
            });
            break;
        case EPhoneState::EndingCall:
            ResetAfterCall();
            break;
        case EPhoneState::PhoneDown:
            D::Info("L053: the phone is put down");
            // A call still being placed (Call pressed, its number not yet answered or its failure
            // not yet ended) is dropped with the handset: its timers would otherwise connect a
            // call, or end one, with the phone on the desk. A connected call is left as it is.
            if (blockPhoneNumberInputs) {
                clearTextTimer_.Dispose();
                callCheckTimer_.Dispose();
                // The disposed timers were the ones that would have lifted the block, so it has to
                // be lifted here; otherwise the keys would stay dead at the next pick-up.
                blockPhoneNumberInputs = false;
                ResetAfterCall();
            }
            if (auto* zone = leaveZone.get()) zone->gameObject().SetActive(false);
            tween::Kill(transform());
            // The phone becomes Off and the hand free once the handset is back at its rest angles,
            // not when it starts to turn.
            tween::Rotate(transform(), restEulerAngles_, rotationTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] {
                Send<Command::SwitchPhoneStateCommand>(EPhoneState::Off);
                Send<Command::SwitchHandStateCommand>(EHandState::FreeMoving);
            });
            break;
        default:
            break;
    }
}

// Sorts a key by its number: 0 to 9 are the digits themselves, so key 7 appends "7", and the rest
// of the range up to 14 goes through the switch. While a call is being placed the block refuses
// every key, HangUp included.
void PhoneController::OnPressPhoneKey(EPhoneButton button) {
    const int key = static_cast<int>(button);
    if (blockPhoneNumberInputs || key < 0 || key > 14) return;
    static const char* const kDigits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    if (key <= 9) {
        AppendToNumber(kDigits[key]);
        return;
    }
    switch (button) {
        case EPhoneButton::Star: AppendToNumber("*"); break;
        case EPhoneButton::Pound: AppendToNumber("#"); break;
        case EPhoneButton::Call: PlaceCall(); break;
        case EPhoneButton::HangUp: Send<Command::SwitchPhoneStateCommand>(EPhoneState::EndingCall); break;
        case EPhoneButton::Backspace: DeleteLastCharacter(); break;
        default: break;
    }
}

void PhoneController::AppendToNumber(const char* text) {
    numberString += text;
    RefreshNumberText();
    SetShown(backspaceButtonTransform.get(), true);
}

void PhoneController::DeleteLastCharacter() {
    // pop_back on an empty string is undefined, so an empty number leaves early.
    if (numberString.empty()) return;
    numberString.pop_back();
    RefreshNumberText();
    if (numberString.empty()) SetShown(backspaceButtonTransform.get(), false);
}

// Builds the text to show from the raw digits and leaves the number itself untouched. The hyphen
// and the spacing tags exist in the result alone, so they take no part in the comparison of
// dialled numbers.
std::string PhoneController::DisplayText(const std::string& number) const {
    std::string prefix;
    if (useMonoSpace) {
        char spacing[32];
        // Two decimals are written and a leading zero is cut: 0.6 becomes "0.60", then ".60", and
        // the prefix reads <mspace=.60em>. A value such as 1.25 keeps its first digit.
        std::snprintf(spacing, sizeof spacing, "%.2f", static_cast<double>(charSpacing));
        // "#.00": no leading zero before the point.
        std::string s = spacing;
        if (s.rfind("0.", 0) == 0) s.erase(0, 1);
        prefix = "<mspace=" + s + "em>";
    }
    const int length = static_cast<int>(number.size());
    std::string text;
    // Puts the hyphen before the character at index. With index 3, "5551234" becomes "555-1234".
    // The clamp keeps substr within the string, so an index past the end puts the hyphen last and
    // a negative one puts it first.
    auto hyphenAt = [&](int index) {
        const std::size_t at = static_cast<std::size_t>(std::clamp(index, 0, length));
        return prefix + number.substr(0, at) + "-" + number.substr(at);
    };
    // The hyphen appears at exactly two lengths and goes again as soon as one more character is
    // typed. The stars and pounds count towards the length, and if both lengths are equal the
    // first index wins.
    if (length == insertHyphenLength1)
        text = hyphenAt(insertHyphenIndex1);
    else if (length == insertHyphenLength2)
        text = hyphenAt(insertHyphenIndex2);
    else
        text = prefix + number;
    if (useMonoSpace) text += "</mspace>";
    return text;
}

void PhoneController::RefreshNumberText() { SetNumberText(DisplayText(numberString)); }

// Sets what is shown without touching numberString. PlaceCall relies on this to blank the display
// while the number waits to be checked. shownText_ holds the text even when there is no text
// object.
void PhoneController::SetNumberText(const std::string& text) {
    shownText_ = text;
    if (auto* t = numberText.get()) t->SetText(text);
}

// Fades the back and the text to new colours. The running fade on each is killed first, so a call
// that ends in the middle of a fade turns round from the colour reached and the two fades do not
// fight.
void PhoneController::FadeColours(const engine::Color& back, const engine::Color& number, float time) {
    if (auto* b = phoneBack.get()) {
        tween::Kill(*b);
        tween::ToColor(*b, back, time).SetEase(engine::Ease::Linear);
    }
    if (auto* t = numberText.get()) {
        tween::Kill(*t);
        tween::ToColor(*t, number, time).SetEase(engine::Ease::Linear);
    }
}

// Blocks the keys, swaps the colours and the call buttons, and arms two timers. One blanks the
// display halfway through the fade, at 0.2 s for a phoneBackFadeTime of 0.4; the other checks the
// number after callDelay. The keys stay blocked until that check has been dealt with, so
// numberString cannot change in between.
void PhoneController::PlaceCall() {
    blockPhoneNumberInputs = true;
    FadeColours(callingColor, dialingColor, phoneBackFadeTime);
    SetShown(callButtonTransform.get(), false);
    SetShown(endCallButtonTransform.get(), true);
    clearTextTimer_ = engine::AttachTimer(*this, phoneBackFadeTime * 0.5f, [this] { SetNumberText(""); });
    callCheckTimer_ = engine::AttachTimer(*this, callDelay, [this] { CheckDialledNumber(); });
}

// Compares the typed characters with the known numbers exactly, so the known numbers must be set
// without the hyphen that the display adds, and an extra star or pound makes a number unknown.
void PhoneController::CheckDialledNumber() {
    const bool known = numberString == customerServiceNumber || numberString == jessiNumber || numberString == adNumber;
    D::Info(engine::Format(known ? "L053: the call to \"{0}\" is answered" : "L053: nobody answers \"{0}\"", numberString));
    if (numberString == customerServiceNumber) {
        // The node is set before the phone state, so the menu already stands at node 0 when the
        // phone is reported as calling the service.
        Send<Command::SwitchActiveNodeCommand>(0);
        Send<Command::SwitchPhoneStateCommand>(EPhoneState::CallingCustomerService);
    } else if (numberString == jessiNumber) {
        Send<Command::SwitchPhoneStateCommand>(EPhoneState::CallingJessi);
    } else if (numberString == adNumber) {
        Send<Command::SwitchPhoneStateCommand>(EPhoneState::CallingAd);
    } else {
        // An unknown number keeps the keys blocked for invalidNumberTimeout and then ends the
        // call. The return below matters: without it the block would be lifted at once and the
        // player could type during the wait.
        invalidNumberTimer_.Dispose();
        invalidNumberTimer_ = engine::AttachTimer(*this, invalidNumberTimeout, [this] {
            Send<Command::SwitchPhoneStateCommand>(EPhoneState::EndingCall);
            blockPhoneNumberInputs = false;
        });
        return;
    }
    blockPhoneNumberInputs = false;
}

// Returns the handset to typing, for a call that has ended and for one dropped with the phone. The
// empty node id sent here is what closes the map: the camera draws back, the scroll stops, and the
// robots and the bubble go away.
void PhoneController::ResetAfterCall() {
    // A pending timeout would otherwise end whichever call comes next.
    invalidNumberTimer_.Dispose();
    numberString.clear();
    Send<Command::SwitchActiveNodeCommand>(Container::Defines::NoNodeId);
    FadeColours(dialingColor, callingColor, phoneBackFadeTime);
    SetShown(endCallButtonTransform.get(), false);
    SetShown(callButtonTransform.get(), true);
    SetShown(backspaceButtonTransform.get(), false);
}

void PhoneController::OnLeaveZoneEnter() {
    if (!canLeave) return;
    Send<Command::SwitchPhoneStateCommand>(EPhoneState::PhoneDown);
    // Cleared so that one stay in the zone puts the phone down once.
    canLeave = false;
}

// ---- the dialing view

void DialingGameController::Start() { Send<FlowMachine::SubscribeFlowEventCommand>(this); }

// The view follows the hand state from the introduction on; until then its object is left as the
// scene has it. Start asks for the flow events that bring this call.
void DialingGameController::OnIntroductionEnter() {
    L053HotlineModel().HandState.Subscribe(*this, [this](EHandState s) { gameObject().SetActive(s == EHandState::Dialing); });
}

// ---- the press circle

void PressCircleEffect::Start() {
    auto* r = pressCircleRenderer.get();
    if (!r) return;
    engine::Color c = r->color();
    c.a = initialAlpha;
    r->SetColor(c);
    r->transform().SetLocalScale({0, 0, 0});
    // The fade needs both the end of the growth and the release, in either order. A quick tap is
    // released first and fades from here; a long press finishes growing first and fades from
    // Release. So even a short tap shows the full circle.
    tween::Scale(r->transform(), finalScale, scaleTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] {
        scaleFinished = true;
        if (released) StartFade();
    });
}

void PressCircleEffect::Release() {
    released = true;
    if (scaleFinished) StartFade();
}

void PressCircleEffect::StartFade() {
    // The growth's end and a release can both ask for the fade; the flag lets the first through,
    // so the object gets one fade and one Destroy.
    if (fadeStarted) return;
    fadeStarted = true;
    auto* r = pressCircleRenderer.get();
    if (!r) {
        engine::Destroy(gameObject());
        return;
    }
    tween::Fade(*r, 0.0f, fadeTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] { engine::Destroy(gameObject()); });
}

// ---- the keys

void PhoneButtonInteractable::OnInitialize() {
    Listen<Event::NotifyPressPhoneHandArgs>(*this, [this](const Event::NotifyPressPhoneHandArgs& e) {
        // Each key hears the release, but just a key with a circle of its own has something to let
        // go. The reference is dropped afterwards because the circle destroys itself when its fade
        // ends.
        if (e.pressed) return;
        if (auto* effect = pressEffect.get()) effect->Release();
        pressEffect = nullptr;
    });
}

// Sends the key before dealing with the circle, so a key without a template still works. The
// circle goes under pressEffectContainer or, when that is missing, under the key itself.
void PhoneButtonInteractable::InteractWith(const engine::RaycastHit2D& hit, HitActor* actor) {
    Container::WaitForNetworkInteractable::InteractWith(hit, actor);
    Send<Command::PressPhoneKeyCommand>(buttonType);
    if (!pressCircleTemplate) return;
    auto& circle = engine::Instantiate(*pressCircleTemplate, pressEffectContainer ? pressEffectContainer.get() : &transform(), false);
    pressEffect = circle.GetComponentInChildren<PressCircleEffect>();
}

// ---- the finger

void PhoneHandController::Start() {
    // When dialing begins the finger is moved one grid step by (0, 1) without any input from the
    // player; later steps come from the move events.
    L053HotlineModel().PhoneState.Subscribe(*this, [this](EPhoneState s) {
        if (s == EPhoneState::Dialing)
            if (auto* mover = gridMover.get()) mover->TryMove({0, 1});
    });
    Listen<Event::NotifyMovePhoneHandArgs>(*this, [this](const Event::NotifyMovePhoneHandArgs& e) {
        if (auto* mover = gridMover.get()) mover->TryMove(e.MoveInput);
    });
    Listen<Event::NotifyPressPhoneHandArgs>(*this, [this](const Event::NotifyPressPhoneHandArgs& e) { OnPressPhoneHand(e.pressed); });
}

// A press while the finger is sliding between cells is dropped, so a key is hit from a cell and
// not on the way to one. Otherwise the actor touches what lies under it and the finger bends to
// indexRot; the release brings it back to 0.
void PhoneHandController::OnPressPhoneHand(bool pressed) {
    if (auto* mover = gridMover.get(); mover && mover->inTween) return;
    if (pressed)
        if (auto* actor = interactableActor.get()) actor->HandleActorInteractions();
    auto* index = indexTransform.get();
    if (!index) return;
    tween::Kill(*index);
    tween::Rotate(*index, {0, 0, pressed ? indexRot : 0.0f}, pressTweenTime).SetEase(engine::Ease::InOutQuad);
}

// ---- links and nodes

void CustomerServiceLink::Start() {
    state = LinkState::Idle;
    auto* group = linkNumberGroup.get();
    auto* line = lineRenderer.get();
    if (!group || !line) return;
    // The number sits on the link: for two points in the middle, so (0, 0, 0) and (4, 2, 0) give
    // (2, 1, 0), and for a link with waypoints at the first of them. This needs the points that
    // the node passes to SetPositions before this Start runs.
    const auto& points = line->GetPositions();
    if (points.size() == 2)
        group->SetPosition((points[0] + points[1]) * 0.5f);
    else if (points.size() > 2)
        group->SetPosition(points[1]);
}

// Labels the link with its key: 0 to 9 as digits, 10 as a star and 11 as a pound. Other values
// show a question mark, which also keeps the index inside the table.
void CustomerServiceLink::SetKey(int numpadKey) {
    if (auto* label = linkNumberRenderer.get()) {
        static const char* const kKeys[12] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "*", "#"};
        label->SetText(numpadKey >= 0 && numpadKey < 12 ? kKeys[numpadKey] : "?");
    }
}

void CustomerServiceLink::SetPositions(const std::vector<engine::Vector3>& points) {
    if (auto* line = lineRenderer.get()) line->SetPositions(points);
}

std::vector<engine::Vector3> CustomerServiceLink::GetLinkWaypoints() const {
    auto* line = lineRenderer.get();
    return line ? line->GetPositions() : std::vector<engine::Vector3>{};
}

float CustomerServiceLink::GetSegmentLength() const {
    auto* line = lineRenderer.get();
    // The value is read from the material and nothing is changed; the cast is there because
    // material() is called on a non-const renderer.
    return line ? const_cast<engine::LineRenderer*>(line)->material()->GetFloat("_SegmentLength") : 0.0f;
}

void CustomerServiceLink::SetSegmentLength(float value) {
    if (auto* line = lineRenderer.get()) {
        line->material()->SetFloat("_SegmentLength", value);
        // The stand-in line shows the share of it that is drawn through its colour's alpha.
        engine::Color c = line->startColor();
        c.a = value;
        line->SetStartColor(c);
        line->SetEndColor(c);
    }
}

// Grows the number and draws the line out to its full length. The line starts from its present
// length, so a show that interrupts a hide at 0.4 goes on from 0.4 to 1 without a jump. A link
// already being shown is left to finish.
void CustomerServiceLink::ShowLink() {
    if (state == LinkState::Showing) return;
    state = LinkState::Showing;
    if (auto* group = linkNumberGroup.get()) {
        tween::Kill(*group);
        tween::Scale(*group, 1.0f, tweenTime).SetEase(engine::Ease::OutBack).OnComplete(*this, [this] { state = LinkState::Idle; });
    }
    // This tween runs on a number and not on a transform, so killing the group's tweens does not
    // reach it and it is stopped through its own handle.
    if (segmentTween_.IsActive()) segmentTween_.Kill();
    segmentTween_ = tween::Float(GetSegmentLength(), 1.0f, tweenTime, [this](float v) { SetSegmentLength(v); }).SetEase(engine::Ease::OutCubic).SetTarget(*this);
}

// The reverse of ShowLink, with the line again starting from its present length. An immediate hide
// sets the end values directly and leaves the state at Hiding, so a further hide does nothing
// until the link is shown again.
void CustomerServiceLink::HideLink(bool immediate) {
    if (state == LinkState::Hiding) return;
    state = LinkState::Hiding;
    auto* group = linkNumberGroup.get();
    if (group) tween::Kill(*group);
    if (segmentTween_.IsActive()) segmentTween_.Kill();
    if (immediate) {
        if (group) group->SetLocalScale({0, 0, 0});
        SetSegmentLength(0.0f);
        return;
    }
    if (group) tween::Scale(*group, 0.0f, tweenTime).SetEase(engine::Ease::InQuad).OnComplete(*this, [this] { state = LinkState::Idle; });
    segmentTween_ = tween::Float(GetSegmentLength(), 0.0f, tweenTime, [this](float v) { SetSegmentLength(v); }).SetEase(engine::Ease::OutCubic).SetTarget(*this);
}

// Creates one link object for each usable entry of keyLinks, then puts the node and its links into
// their dark, hidden state. Destinations come from the map's registry, so the map must have
// registered its nodes before this runs.
void CustomerServiceNode::Start() {
    links_.clear();
    for (const auto& k : keyLinks) {
        auto* destination = CustomerServiceMapController::GetNode(k.nodeId);
        if (!destination || k.nodeId == nodeId || !linkTemplate) continue;  // refused when the map was made
        auto& object = engine::Instantiate(*linkTemplate, linkContainer ? linkContainer.get() : &transform(), false);
        auto* link = object.GetComponentInChildren<CustomerServiceLink>();
        if (!link) continue;
        link->SetKey(k.numpadKey);
        link->destinationNodeId = k.nodeId;
        // The path is in world space and runs from this node through the waypoints to the
        // destination; an unset waypoint is skipped. One waypoint gives three points. The camera
        // later travels the same list.
        std::vector<engine::Vector3> points{transform().position()};
        for (const auto& w : k.optionalWaypoints)
            if (auto* t = w.get()) points.push_back(t->position());
        points.push_back(destination->transform().position());
        link->SetPositions(points);
        links_.emplace_back(k.numpadKey, link);
    }
    // Kept before a punch can change the scale, because ActivateNode starts each punch from this
    // value.
    if (auto* r = nodeRenderer.get()) initialScale_ = r->transform().localScale();
    DeactivateNode(true);
    HideAllLinks(true);
}

// Takes the first link with the key, so a second entry for the same key is not reached. A null
// result means there is no such link, and callers treat that as a key without effect.
CustomerServiceLink* CustomerServiceNode::LinkFor(int numpadKey) const {
    for (const auto& [key, link] : links_)
        if (key == numpadKey) return link.get();
    return nullptr;
}

void CustomerServiceNode::ShowLink(int numpadKey) {
    if (auto* link = LinkFor(numpadKey)) link->ShowLink();
}

// Shows the chosen link and hides the others. A key that has no link hides them all. Showing the
// chosen one matters when the player presses a key the robot has not read out yet.
void CustomerServiceNode::SingleOutLink(int numpadKey) {
    for (const auto& [key, link] : links_)
        if (auto* l = link.get()) key == numpadKey ? l->ShowLink() : l->HideLink(false);
}

void CustomerServiceNode::HideAllLinks(bool immediate) {
    for (const auto& entry : links_)
        if (auto* l = entry.second.get()) l->HideLink(immediate);
}

void CustomerServiceNode::ActivateNode() {
    auto* r = nodeRenderer.get();
    if (!r) return;
    tween::Kill(r->transform());
    // A punch killed halfway leaves the node at some other scale; without this reset the next
    // punch would take that as its base.
    r->transform().SetLocalScale(initialScale_);
    tween::PunchScale(r->transform(), punchStrength, tweenTime, 10, 1.0f).SetEase(engine::Ease::OutBack);
    tween::Kill(*r);
    tween::ToColor(*r, activatedColor, tweenTime).SetEase(engine::Ease::Linear);
}

void CustomerServiceNode::DeactivateNode(bool immediate) {
    auto* r = nodeRenderer.get();
    if (!r) return;
    // The fade to activatedColor may still be running, and it would paint over the dark colour if
    // it were left alive.
    tween::Kill(*r);
    if (immediate)
        r->SetColor(deactivatedColor);
    else
        tween::ToColor(*r, deactivatedColor, tweenTime).SetEase(engine::Ease::Linear);
}

// Answers for any key number: those without a link, such as the call buttons, give NoNodeId, and
// the map then ignores the press.
int CustomerServiceNode::GetLinkedNodeId(int numpadKey) const {
    auto* link = LinkFor(numpadKey);
    return link ? link->destinationNodeId : Container::Defines::NoNodeId;
}

std::vector<engine::Vector3> CustomerServiceNode::GetLinkWaypoints(int numpadKey) const {
    auto* link = LinkFor(numpadKey);
    return link ? link->GetLinkWaypoints() : std::vector<engine::Vector3>{};
}

// The keys come in the order in which the links were made, which is the order of keyLinks. The
// robot reads them out in this order.
std::vector<int> CustomerServiceNode::GetNumpadKeys() const {
    std::vector<int> keys;
    for (const auto& [key, link] : links_) keys.push_back(key);
    return keys;
}

// ---- the map

std::unordered_map<int, CustomerServiceNode*>& CustomerServiceMapController::Registry() {
    // One registry serves all callers, so a node is found by id without a reference to the map. It
    // holds plain pointers and owns no node; the map that filled it empties it in OnDestroy.
    static std::unordered_map<int, CustomerServiceNode*> registry;
    return registry;
}

CustomerServiceMapController*& CustomerServiceMapController::Owner() {
    static CustomerServiceMapController* owner = nullptr;
    return owner;
}

// Registers the nodes by id and then reports the links that cannot be used. What an earlier map
// left is cleared first. On a duplicate id emplace keeps the first node and the second cannot be
// looked up.
void CustomerServiceMapController::Awake() {
    Registry().clear();
    Owner() = this;
    for (const auto& ref : nodes) {
        auto* node = ref.get();
        if (!node) continue;
        if (!Registry().emplace(node->nodeId, node).second)
            D::Err(engine::Format("L053: the customer-service map has two nodes {0}; the second is left out", node->nodeId));
    }
    // A second pass, because a link may lead to a node that comes later in the list and would look
    // missing while the registry was still being filled. This reports the bad links; the nodes
    // skip them in their own Start.
    for (const auto& [id, node] : Registry())
        for (const auto& k : node->keyLinks) {
            if (k.nodeId == id)
                D::Err(engine::Format("L053: node {0}'s link for key {1} leads back to itself; it is left out", id, k.numpadKey));
            else if (!Registry().count(k.nodeId))
                D::Err(engine::Format("L053: node {0}'s link for key {1} leads to no node ({2}); it is left out", id, k.numpadKey, k.nodeId));
        }
}

void CustomerServiceMapController::OnDestroy() {
    // A new map may have taken over the registry before the old one is destroyed. The old one must
    // then leave it alone, or it would wipe the new map's nodes.
    if (Owner() != this) return;
    Registry().clear();
    Owner() = nullptr;
}

CustomerServiceNode* CustomerServiceMapController::GetNode(int nodeId) {
    auto it = Registry().find(nodeId);
    return it == Registry().end() ? nullptr : it->second;
}

void CustomerServiceMapController::Start() {
    L053HotlineModel().ActiveNodeId.Subscribe(*this, [this](int id) { OnActiveNodeChanged(id); });
    Listen<Event::NotifyPressPhoneKeyArgs>(*this, [this](const Event::NotifyPressPhoneKeyArgs& e) { OnPressPhoneKey(e.button); });
}

// Darkens the node that was active, then lights the new one. Reaching a node ends the transit and
// opens the keys again. With an id that has no node there is no active node, so menu keys do
// nothing until the next one is set.
void CustomerServiceMapController::OnActiveNodeChanged(int id) {
    if (auto* node = activeNode.get()) {
        node->DeactivateNode(false);
        node->HideAllLinks(false);
    }
    if (auto* node = GetNode(id)) {
        D::Info(engine::Format("L053: the hotline's menu is at node {0}", id));
        activeNode = node;
        node->ActivateNode();
        inTransit = false;
    } else {
        activeNode = nullptr;
    }
}

// Takes a key as a menu choice during a service call. The same key event also goes to
// PhoneController, which appends a digit to its number whether or not a call is running.
void CustomerServiceMapController::OnPressPhoneKey(EPhoneButton button) {
    if (L053HotlineModel().PhoneState.Value() != EPhoneState::CallingCustomerService || inTransit) return;
    auto* node = activeNode.get();
    if (!node) return;
    const int destination = node->GetLinkedNodeId(static_cast<int>(button));
    if (destination == Container::Defines::NoNodeId) return;
    // Set before the command goes out, so a second key pressed during the camera's travel is
    // dropped and cannot start another route.
    inTransit = true;
    Send<Command::TraverseMapCommand>(static_cast<int>(button), destination);
}

void CustomerServiceMapBubbleController::Start() {
    L053HotlineModel().ActiveNodeId.Subscribe(*this, [this](int id) {
        auto* bubble = mapBubble.get();
        if (id == Container::Defines::NoNodeId) {
            if (bubble) bubble->CloseBubbles();
            opened = false;
        } else if (!opened) {
            if (bubble) bubble->OpenBubbles();
            opened = true;
        }
    });
}

// ---- the map camera and the scroll

void CustomerServiceMapCameraController::Start() {
    L053HotlineModel().ActiveNodeId.Subscribe(*this, [this](int id) { OnActiveNodeChanged(id); });
    Listen<Event::NotifyTraverseMapArgs>(*this, [this](const Event::NotifyTraverseMapArgs& e) { OnTraverseMap(e.numpadKey, e.destinationNodeId); });
}

// Zooms in when a call reaches its first node and out when the node is cleared. With a zDistRange
// of 5 to 20 the camera stands at z -5 during a call and at -20 outside it.
void CustomerServiceMapCameraController::OnActiveNodeChanged(int nodeId) {
    auto* zoom = camZoomTransform.get();
    auto* pos = camPosTransform.get();
    if (nodeId == Container::Defines::NoNodeId) {
        if (zoom) {
            tween::Kill(*zoom);
            tween::LocalMoveZ(*zoom, -zDistRange.Max, zoomTime).SetEase(engine::Ease::OutSine);
        }
        if (pos) {
            // Also stops a journey along a link, so that a call ended on the way does not arrive
            // at a node afterwards.
            tween::Kill(*pos);
            tween::LocalMove(*pos, {0, 0, 0}, zoomTime).SetEase(engine::Ease::InOutSine);
        }
        zoomedIn = false;
        return;
    }
    // Later nodes are reached by travelling, and the camera already stands there when the id
    // changes, so there is nothing left to move.
    if (zoomedIn) return;
    if (zoom) {
        tween::Kill(*zoom);
        tween::LocalMoveZ(*zoom, -zDistRange.Min, zoomTime).SetEase(engine::Ease::InSine);
    }
    auto* node = CustomerServiceMapController::GetNode(L053HotlineModel().ActiveNodeId.Value());
    if (pos && node) {
        tween::Kill(*pos);
        tween::Move(*pos, node->transform().position(), zoomTime).SetEase(engine::Ease::InOutSine);
    }
    zoomedIn = true;
}

void CustomerServiceMapCameraController::OnTraverseMap(int numpadKey, int destinationNodeId) {
    // The model still holds the node being left, since the id changes on arrival; its link
    // supplies the route.
    auto* node = CustomerServiceMapController::GetNode(L053HotlineModel().ActiveNodeId.Value());
    waypoints = node ? node->GetLinkWaypoints(numpadKey) : std::vector<engine::Vector3>{};
    waypointIndex = 0;
    destinationNode = destinationNodeId;
    if (auto* pos = camPosTransform.get()) tween::Kill(*pos);
    MoveToNextWaypoint();
}

// Travels one leg and calls itself at its end until the route is used up. A leg takes its length
// divided by moveSpeed, so 6 units at speed 3 last 2 s, and a speed of 0 or less jumps. The first
// point is the start node itself, which costs no time when the camera is already there.
void CustomerServiceMapCameraController::MoveToNextWaypoint() {
    auto* pos = camPosTransform.get();
    if (waypointIndex < static_cast<int>(waypoints.size()) && pos) {
        const engine::Vector3 to = waypoints[static_cast<std::size_t>(waypointIndex)];
        const float duration = moveSpeed > 0.0f ? (to - pos->position()).magnitude() / moveSpeed : 0.0f;
        tween::Move(*pos, to, duration).SetEase(engine::Ease::Linear).OnComplete(*this, [this] {
            ++waypointIndex;
            MoveToNextWaypoint();
        });
        return;
    }
    D::Info(engine::Format("L053: the hotline's map camera arrives at node {0}", destinationNode));
    // The arrival sets the node. An empty route or a missing camera transform gets here at once,
    // so the menu moves on even when nothing can be animated.
    Send<Command::SwitchActiveNodeCommand>(destinationNode);
}

void CustomerServiceScrollController::Start() {
    if (scrollSegment0 && scrollSegment1) {
        // The distance between the two segments is the length of the repeating pattern. With
        // either segment missing these fields are not set from the scene here.
        segmentOffset_ = scrollSegment1->localPosition() - scrollSegment0->localPosition();
        segmentLength_ = segmentOffset_.magnitude();
    }
    L053HotlineModel().ActiveNodeId.Subscribe(*this, [this](int id) { scroll = id != Container::Defines::NoNodeId; });
}

void CustomerServiceScrollController::Update() {
    if (scroll) ScrollBy(engine::Time::deltaTime());
}

// Moves the group along the segment offset and steps back by one offset when it has gone further
// than that. With an offset of 4 units, 3.9 plus a step of 0.2 gives 4.1 and wraps to 0.1, where
// the picture looks the same. One offset is taken off per call, so a step should stay shorter than
// a segment.
void CustomerServiceScrollController::ScrollBy(float dt) {
    auto* group = scrollGroup.get();
    if (!group) return;
    engine::Vector3 p = group->localPosition() + segmentOffset_ * (dt * scrollSpeed);
    if (p.magnitude() > segmentLength_) p = p - segmentOffset_;
    group->SetLocalPosition(p);
}

// ---- the bot

void CustomerServiceBotController::Start() {
    if (auto* r = robotRendererTransform.get()) restHeadRotation_ = r->eulerAngles().z;
    L053HotlineModel().ActiveNodeId.Subscribe(*this, [this](int id) { OnActiveNodeChanged(id); });
    Listen<Event::NotifyTraverseMapArgs>(*this, [this](const Event::NotifyTraverseMapArgs& e) { OnTraverseMap(e.numpadKey); });
}

// Starts this robot's reading when its node becomes active and ends it otherwise. A cleared id
// hides the whole object; a move to another node closes the bubble and leaves the object active.
void CustomerServiceBotController::OnActiveNodeChanged(int id) {
    // Both timers are dropped on each change, so a robot whose node has been left does not go on
    // reading or moving its head.
    announceTimer_.Dispose();
    headTimer_.Dispose();
    if (id != nodeId) {
        if (id == Container::Defines::NoNodeId)
            gameObject().SetActive(false);
        else if (auto* b = bubble.get())
            b->HideBubble(0.0f, true);
        activeNode = nullptr;
        return;
    }
    gameObject().SetActive(true);
    if (auto* b = bubble.get()) b->OpenBubble(0.0f, 0.2f);
    activeNode = CustomerServiceMapController::GetNode(id);
    numpadKeys = activeNode ? activeNode->GetNumpadKeys() : std::vector<int>{};
    // Each visit reads the options from the start again, so the indexes go back to 0 and the
    // connection lines shrink back to nothing.
    numpadKeyIndex = blabberTimeIndex = connectionLineIndex = 0;
    for (const auto& line : connectionLines)
        if (auto* l = line.get()) l->SetLocalScale({0, 0, 0});
    ScheduleNextOption();
    ScheduleHeadMove();
}

// Arms the timer for the next option, or does nothing once all have been read. With blabberTimes
// of 2 and 1, a default of 1.5 and three keys, the options appear at 2, 3 and 4.5 s.
void CustomerServiceBotController::ScheduleNextOption() {
    if (numpadKeyIndex >= static_cast<int>(numpadKeys.size())) return;
    const float delay = blabberTimeIndex < static_cast<int>(blabberTimes.size()) ? blabberTimes[static_cast<std::size_t>(blabberTimeIndex)] : defaultBlabberTime;
    announceTimer_ = engine::AttachTimer(*this, delay, [this] { AnnounceNextOption(); });
}

// Shows the link of the current key, grows the next connection line if one is left, and arms the
// timer for the following key. ScheduleNextOption has checked numpadKeyIndex before arming, so the
// index is valid here.
void CustomerServiceBotController::AnnounceNextOption() {
    if (auto* node = activeNode.get()) node->ShowLink(numpadKeys[static_cast<std::size_t>(numpadKeyIndex)]);
    D::Info(engine::Format("L053: the robot of node {0} reads key {1}", nodeId, numpadKeys[static_cast<std::size_t>(numpadKeyIndex)]));
    ++numpadKeyIndex;
    ++blabberTimeIndex;
    if (connectionLineIndex < static_cast<int>(connectionLines.size())) {
        if (auto* l = connectionLines[static_cast<std::size_t>(connectionLineIndex)].get())
            tween::Scale(*l, 1.0f, connectionLineScaleTime).SetEase(engine::Ease::OutBack);
        ++connectionLineIndex;
    }
    ScheduleNextOption();
}

// Swaps the head between its rest angle and robotHeadRotation and arms itself again, so it goes on
// until headTimer_ is disposed. The x and y angles are kept.
void CustomerServiceBotController::ScheduleHeadMove() {
    headTimer_ = engine::AttachTimer(*this, robotHeadMoveDelay, [this] {
        if (auto* r = robotRendererTransform.get()) {
            engine::Vector3 e = r->eulerAngles();
            e.z = robotHeadMoved ? restHeadRotation_ : robotHeadRotation;
            r->SetEulerAngles(e);
        }
        robotHeadMoved = !robotHeadMoved;
        ScheduleHeadMove();
    });
}

void CustomerServiceBotController::OnTraverseMap(int numpadKey) {
    // Each robot hears the traverse event, but activeNode is set just for the one whose node is
    // active, so the others stop here.
    auto* node = activeNode.get();
    if (!node) return;
    // The choice is made, so the remaining options are not read out; a late one would show a link
    // again that is hidden below.
    announceTimer_.Dispose();
    node->SingleOutLink(numpadKey);
}

// ---- the representative

void CustomerServiceRepController::Start() {
    L053HotlineModel().ActiveNodeId.Subscribe(*this, [this](int v) { OnActiveNodeChanged(v); });
}

// Opens the representative's bubble on arrival at its node and then runs two delays in turn. With
// showInstructionsDelay 1 and instructionTime 5, the instructions appear after 1 s and the call
// ends 6 s after the arrival.
void CustomerServiceRepController::OnActiveNodeChanged(int value) {
    if (value != nodeId) return;
    if (auto* b = bubble.get()) {
        b->gameObject().SetActive(true);
        b->OpenBubble(0.0f, 0.2f);
    }
    engine::AttachTimer(*this, showInstructionsDelay, [this] {
        if (auto* a = instructionsAnimator.get()) a->SetTrigger("ShowInstructions");
        D::Info("L053: the representative shows the instructions");
        engine::AttachTimer(*this, instructionTime, [this] {
            // The bubble is looked up again here and once more when it has closed, because it may
            // be gone by the time either callback runs.
            if (auto* b = bubble.get())
                b->HideBubble(0.0f, true, engine::LiveHandler<void()>::Bind(this, [this] {
                    if (auto* bb = bubble.get()) bb->gameObject().SetActive(false);
                }));
            // Only the call that reached the representative is ended: one the player hung up
            // is over already, and ending now would drop the next call being placed.
            if (L053HotlineModel().ActiveNodeId.Value() == nodeId) Send<Command::SwitchPhoneStateCommand>(EPhoneState::EndingCall);
            UnlockAchievement("L053_A2");
        });
    });
}

}  // namespace Codes::Levels::L053::Phone
