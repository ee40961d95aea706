/*
 * Shows Adam's remark on a finished stroke and then Jessi's answer. The finish event makes Adam's
 * bubble judge the graph, fill itself with an icon or a small copy of the figure, and open; once
 * closed, it sends the command for the answer with the same graph. Jessi's bubble judges that
 * graph again, picks an icon and ends the talk as it closes. Both fill their content before
 * testing the flow, open only during "Interaction" and hide on "End".
 */
#include "Codes/Levels/L027/StarGazeBubbles.h"

#include <algorithm>
#include <limits>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/L027/SkyGraph.h"
#include "Codes/Modules/GameManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L027 {

using Container::EResponse;
using Container::EShape;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;

// A missing manager or flow counts as not being in the interaction, so the bubbles stay shut
// instead of reading through null.
bool FlowIsInInteraction() {
    auto* manager = Modules::GameManager::InstanceOrNull();
    auto* flow = manager ? manager->GetCurrentFlow() : nullptr;
    return flow && flow->IsInState(FlowMachine::StateMachineDefaultDefines::Interaction);
}

// ---- Adam's bubble

void AdamBaseMangaBubble::Start() {
    Container::StarGazeContainer::StartingModel();
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
    // The callback captures this bare, so the registration has to end with the bubble; that is why
    // the form that clears on destroy is used.
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyFinishStarLinkingEventArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifyFinishStarLinkingEventArgs& e) { OnFinishStarLinking(e.skyGraph); }));
}

void AdamBaseMangaBubble::OnFinishStarLinking(const std::shared_ptr<SkyGraph>& graph) {
    if (!graph) return;
    // Runs before the flow test, so a figure's achievement is unlocked even if the bubble may not
    // open.
    ChangeBubbleContent(*graph);
    if (!FlowIsInInteraction()) return;
    if (auto* pulse = adamIdleScale.get()) pulse->FadeIn(0.2f, 0.0f);
    OpenAndClose(
        adamTalkTime, engine::LiveHandler<void()>::Bind(this, [this] {
            if (auto* pulse = adamIdleScale.get()) pulse->FadeOut(0.2f, 0.0f);
        }),
        engine::LiveHandler<void()>::Bind(this, [this, graph] { SendWhileLive(Container::Command::ShowJessiResponseCommand(graph)); }), 0.0f);
}

// When the flow has left the interaction, both handlers are dropped unrun, so no answer from Jessi
// is asked for.
void AdamBaseMangaBubble::OpenAndClose(float showTime, engine::LiveHandler<void()> onClosing, engine::LiveHandler<void()> onClosed,
                                       float delay) {
    if (!FlowIsInInteraction()) return;
    BaseMangaBubble::OpenAndClose(showTime, std::move(onClosing), std::move(onClosed), delay);
}

void AdamBaseMangaBubble::HideBubble(float delay, bool killTweens, engine::LiveHandler<void()>) {
    // The base gets a handler that removes the drawn lines, so they are not destroyed at once here
    // but when the base runs it.
    BaseMangaBubble::HideBubble(delay, killTweens, engine::LiveHandler<void()>::Bind(this, [this] { ClearDrawnLines(); }));
}

void AdamBaseMangaBubble::OnEndEnter() { HideBubble(0.0f, true); }

void AdamBaseMangaBubble::ChangeBubbleContent(SkyGraph& graph) {
    const EShape shape = graph.DetectShape();
    HideBubbleIcon();
    switch (shape) {
        case EShape::GreatDipper: ShowIcon(bigDipperIcon.get(), "L027_A0"); break;
        case EShape::Heart: ShowIcon(heartIcon.get(), "L027_A2"); break;
        case EShape::Song: ShowIcon(musicalNotesIcon.get(), "L027_A3"); break;
        // Triangle, two-point line, over-link and no figure have no icon of their own, so the
        // stroke itself is copied into the bubble.
        default: DrawLinkedLines(graph); break;
    }
}

// The three icons are hidden first so that the one from an earlier stroke does not stay beside the
// new one. An unset icon does not hold back the achievement.
void AdamBaseMangaBubble::ShowIcon(engine::Transform* icon, const char* achievement) {
    HideShapeIcons();
    if (icon) icon->gameObject().SetActive(true);
    UnlockAchievement(achievement);
}

void AdamBaseMangaBubble::HideShapeIcons() {
    for (auto* icon : {heartIcon.get(), musicalNotesIcon.get(), bigDipperIcon.get()})
        if (icon) icon->gameObject().SetActive(false);
}

// Maps p linearly from min..max to low..high: 3 in 1..5 onto -1..1 gives -1 + 2 * 2 / 4 = 0. A
// range of zero width, such as the y of a level line, would divide by zero and gets the middle
// instead.
float AdamBaseMangaBubble::Fit(float p, float min, float max, float low, float high) {
    if (max - min == 0.0f) return (low + high) * 0.5f;
    return low + (high - low) * (p - min) / (max - min);
}

void AdamBaseMangaBubble::DrawLinkedLines(SkyGraph& graph) {
    HideShapeIcons();
    const std::vector<engine::Vector3> points = graph.GetLinkedLinePoints();
    // A stroke without links leaves the bubble with neither icon nor lines.
    if (points.size() < 2) return;
    // Each bound starts at the far opposite end, so the first point replaces it. lowest() is
    // needed because min() of a float is a tiny positive number, which would spoil the maximum of
    // negative coordinates.
    float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
    float minY = minX, maxY = maxX;
    for (const engine::Vector3& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    auto* pivotTransform = Pivot();
    if (!pivotTransform || !lineTemplate) {
        if (!lineTemplate) engine::Log::Error(name() + " : lineTemplate is not set");
        return;
    }
    engine::LineRenderer* current = nullptr;
    // Points come in pairs: an even index makes a new line and sets its point 0, the odd one after
    // it sets point 1. Points 2 and 3 thus form the second line.
    for (size_t i = 0; i < points.size(); ++i) {
        if (i % 2 == 0) {
            // The line sits at the pivot's origin and draws in its space, so it scales with the
            // bubble's opening and closing.
            auto& go = engine::Instantiate(*lineTemplate, pivotTransform, false);
            go.transform().SetLocalPosition({0, 0, 0});
            go.transform().SetLocalScale({1, 1, 1});
            go.SetName(kLineName);
            current = go.GetComponent<engine::LineRenderer>();
            // Leaves current null, so the odd point of this pair is skipped as well instead of
            // landing on the previous line.
            if (!current) continue;
            current->SetUseWorldSpace(false);
            current->SetSortingLayerName("Overlay");
            current->SetSortingOrder(100);
            current->SetPositionCount(2);
            drawnLines.emplace_back(current);
        }
        if (!current) continue;
        const engine::Vector3& p = points[i];
        // x and y are fitted separately, so the figure fills the box between the two pivots and
        // its proportions may change.
        current->SetPosition(static_cast<int>(i % 2),
                             {Fit(p.x, minX, maxX, lineLeftDownPivot.x, lineRightTopPivot.x),
                              Fit(p.y, minY, maxY, lineLeftDownPivot.y, lineRightTopPivot.y), 0});
    }
}

// Destroys the whole line object, not just its renderer. A line that is already gone reads as null
// and is passed over.
void AdamBaseMangaBubble::ClearDrawnLines() {
    for (auto& line : drawnLines)
        if (auto* l = line.get()) engine::Destroy(&l->gameObject());
    drawnLines.clear();
}

// ---- Jessi's bubble

EResponse JessiBaseMangaBubble::ResponseFor(EShape shape) {
    // A triangle and an unrecognised figure share the default answer, so a new shape gets Praise
    // until it has its own case.
    switch (shape) {
        case EShape::GreatDipper: return EResponse::Admire;
        case EShape::Heart: return EResponse::Shy;
        case EShape::TwoPointLine: return EResponse::Bored;
        case EShape::OverLink: return EResponse::Confused;
        case EShape::Song: return EResponse::Exited;
        case EShape::None:
        case EShape::Triangle:
        default: return EResponse::Praise;
    }
}

void JessiBaseMangaBubble::Start() {
    Container::StarGazeContainer::StartingModel();
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyShowJessiResponseEventArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifyShowJessiResponseEventArgs& e) { OnShowJessiResponse(e.skyGraph); }));
}

// The flow is tested again because it may have moved on while Adam was talking.
void JessiBaseMangaBubble::OnShowJessiResponse(const std::shared_ptr<SkyGraph>& graph) {
    if (!graph) return;
    ChangeBubbleContent(*graph);
    if (!FlowIsInInteraction()) return;
    if (auto* pulse = jessiIdleScale.get()) pulse->FadeIn(0.2f, 0.0f);
    // The talk ends when the closing begins, so no handler is given for the closed bubble.
    OpenAndClose(jessiTalkTime, engine::LiveHandler<void()>::Bind(this, [this] { OnResponseClosing(); }), {}, 0.0f);
}

void JessiBaseMangaBubble::ChangeBubbleContent(SkyGraph& graph) {
    const EResponse response = ResponseFor(graph.DetectShape());
    engine::Log::Info(std::string("Jessi answers ") + Container::EngineEnumName(response));
    // The response's number is the place in iconList, so the list must follow the order of
    // EResponse.
    ShowResponseIcon(static_cast<int>(response));
}

void JessiBaseMangaBubble::ShowResponseIcon(int response) {
    // With 3 icons, response 3 is refused: the error is logged and the bubble keeps the icon it
    // had.
    if (response < 0 || response >= static_cast<int>(iconList.size())) {
        engine::Log::Error(name() + " : iconList has no icon " + std::to_string(response));
        return;
    }
    ChangeBubbleIcon(iconList[static_cast<size_t>(response)].get());
}

// Outside the interaction the closing handler is dropped too, so OnResponseClosing does not run
// and no talking-end command is sent from here.
void JessiBaseMangaBubble::OpenAndClose(float showTime, engine::LiveHandler<void()> onClosing, engine::LiveHandler<void()> onClosed,
                                        float delay) {
    if (!FlowIsInInteraction()) return;
    BaseMangaBubble::OpenAndClose(showTime, std::move(onClosing), std::move(onClosed), delay);
}

void JessiBaseMangaBubble::OnResponseClosing() {
    if (auto* pulse = jessiIdleScale.get()) pulse->FadeOut(0.2f, 0.0f);
    SendWhileLive(Container::Command::TalkingEndCommand());
}

// Hides without delay and asks for running tweens to be killed, so an opening in progress does not
// carry on into the ending.
void JessiBaseMangaBubble::OnEndEnter() { HideBubble(0.0f, true); }

}  // namespace Codes::Levels::L027
