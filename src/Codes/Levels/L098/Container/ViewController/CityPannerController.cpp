/*
 * Turns the hand's presence in two trigger zones into sideways force on the city's body and stops
 * that body at the ends of its range. Start wires four sources: the witness-line count switches
 * the zones, each physics step runs CheckLimits, and each zone's stay events run its push handler.
 * CheckLimits and the handlers share panState: the check sets a limit, and a push from the
 * opposite zone clears it.
 */
#include "Codes/Levels/L098/Container/ViewController/CityPannerController.h"

#include "Codes/Levels/L098/WaitForSunsetMainActorController.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Format.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L098::Container::ViewController {

using MorvLib::Core::Logger::D;

namespace {
// Passes a collider whose object or a parent of it carries the main actor controller; a null
// collider fails before it is dereferenced.
bool IsHand(engine::Collider2D* const& other) {
    return other && other->gameObject().GetComponentInParent<WaitForSunsetMainActorController>(false) != nullptr;
}
}  // namespace

void CityPannerController::Start() {
    // Taken before the subscriptions, so GetXOffset has its origin by the time a handler can run.
    if (auto* group = pannerGroup.get()) initialX = group->localPosition().x;
    WaitForSunsetContainer::StartingModel()->NumActiveWitnessLines.Subscribe(*this, [this](int count) { OnNumActiveWitnessLinesChanged(count); });
    engine::FixedUpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { CheckLimits(); });
    if (auto* left = panLeftTrigger.get())
        engine::OnTriggerStay2DAsObservable(*left).Where(IsHand).Subscribe(*this, [this](engine::Collider2D*) { OnPanLeftStay(); });
    if (auto* right = panRightTrigger.get())
        engine::OnTriggerStay2DAsObservable(*right).Where(IsHand).Subscribe(*this, [this](engine::Collider2D*) { OnPanRightStay(); });
}

float CityPannerController::GetXOffset() const {
    const auto* group = pannerGroup.get();
    return group ? group->localPosition().x - initialX : 0.0f;
}

void CityPannerController::OnNumActiveWitnessLinesChanged(int count) {
    const bool shown = count < 1;
    if (auto* left = panLeftTrigger.get()) left->gameObject().SetActive(shown);
    if (auto* right = panRightTrigger.get()) right->gameObject().SetActive(shown);
}

void CityPannerController::CheckLimits() {
    const auto* group = pannerGroup.get();
    if (!group) return;
    const float x = group->localPosition().x;
    EPanState reached;
    // With the default range, x = 6.2 gives AtLeftLimit and x = -6.2 AtRightLimit, while exactly 6
    // or -6 counts as inside. Inside the range panState is left alone, so a limit lasts until a
    // push clears it.
    if (x < xRange.Min)
        reached = EPanState::AtRightLimit;
    else if (x > xRange.Max)
        reached = EPanState::AtLeftLimit;
    else
        return;
    if (auto* body = pannerRigidbody.get()) body->SetVelocity({0, 0});
    // Compares with the old state before it is overwritten, so a layer resting outside the range
    // logs once and not at every step.
    if (panState != reached)
        D::Info(engine::Format("CityPannerController: the city stops at its {0} limit (offset {1:F1})",
                               reached == EPanState::AtRightLimit ? "right" : "left", GetXOffset()));
    panState = reached;
}

// The direction gives only the sign: with panForce 5, Push(-1) adds the force (-5, 0).
void CityPannerController::Push(float direction) {
    if (auto* body = pannerRigidbody.get()) body->AddForce(engine::Vector2(direction, 0) * panForce);
}

void CityPannerController::OnPanLeftStay() {
    switch (panState) {
        case EPanState::Free:
            Push(1.0f);
            break;
        case EPanState::AtLeftLimit:
            break;
        case EPanState::AtRightLimit:
            Push(1.0f);
            panState = EPanState::Free;
            break;
    }
}

void CityPannerController::OnPanRightStay() {
    switch (panState) {
        case EPanState::Free:
            Push(-1.0f);
            break;
        case EPanState::AtLeftLimit:
            Push(-1.0f);
            panState = EPanState::Free;
            break;
        case EPanState::AtRightLimit:
            break;
    }
}

}  // namespace Codes::Levels::L098::Container::ViewController
