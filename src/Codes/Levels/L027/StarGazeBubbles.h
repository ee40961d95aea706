#pragma once
// The two speech bubbles of L027.
//
// AdamBaseMangaBubble: Adam says what he sees in a finished stroke. A great dipper, a heart or
// the song shows its icon and asks for its achievement ("L027_A0", "L027_A2", "L027_A3") on
// every such drawing; any other figure is drawn in the bubble: each line of the sky becomes a
// two-point line under the bubble's pivot (named "bubble_line", on the "Overlay" layer at order
// 100, drawn in the pivot's space), the whole figure stretched separately in x and in y to fill
// the box from lineLeftDownPivot to lineRightTopPivot. A figure with no width (or no height) is
// placed at the middle of the box in that direction. The bubble opens for adamTalkTime with
// Adam's pulse on; once closed, its drawn lines go and Jessi is asked (ShowJessiResponseCommand).
// It opens only while the flow is in "Interaction": the content and the achievement come
// first, then the gate; the pulse fades in only when the bubble opens, so a gated turn leaves
// nobody pulsing. "End" starts its closing at once (tweens killed).
//
// JessiBaseMangaBubble: Jessi answers with the icon of iconList that her response table gives
// for the figure, for jessiTalkTime; when it starts to close her pulse fades out and the talk
// ends (TalkingEndCommand). Gated like Adam's (her pulse too), and closed at once on "End".
#include <memory>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/Common/IdleScaleControl.h"
#include "Codes/Levels/L027/Container/StarGazeContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Prefab.h"

namespace Codes::Levels::L027 {

// Whether the game's current flow is in "Interaction".
bool FlowIsInInteraction();

class AdamBaseMangaBubble : public Common::Bubbles::BaseMangaBubble,
                            public Container::StarGazeContainerUser,
                            public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(AdamBaseMangaBubble)
    static constexpr const char* kLineName = "bubble_line";

    engine::Ref<Common::IdleScaleControl> adamIdleScale;
    engine::Vector3 lineLeftDownPivot{-1, -1, 0};
    engine::Vector3 lineRightTopPivot{1, 1, 0};
    engine::Ref<engine::Transform> heartIcon;
    engine::Ref<engine::Transform> musicalNotesIcon;
    engine::Ref<engine::Transform> bigDipperIcon;
    std::shared_ptr<const engine::Prefab> lineTemplate;
    float adamTalkTime = 3.0f;


    void Start() override;
    void HideBubble(float delay, bool killTweens, engine::LiveHandler<void()> onHidden = {}) override;
    void OpenAndClose(float showTime, engine::LiveHandler<void()> onClosing = {}, engine::LiveHandler<void()> onClosed = {},
                      float delay = 0.0f) override;
    void OnEndEnter() override;

    void OnFinishStarLinking(const std::shared_ptr<SkyGraph>& graph);
    void ChangeBubbleContent(SkyGraph& graph);
    void DrawLinkedLines(SkyGraph& graph);
    void ClearDrawnLines();
    void HideShapeIcons();
    const std::vector<engine::Ref<engine::LineRenderer>>& DrawnLines() const { return drawnLines; }
    // The fitted place of a point of a figure spanning [min, max] in a box [low, high], one axis.
    static float Fit(float p, float min, float max, float low, float high);

private:
    void ShowIcon(engine::Transform* icon, const char* achievement);
    std::vector<engine::Ref<engine::LineRenderer>> drawnLines;
};

class JessiBaseMangaBubble : public Common::Bubbles::BaseMangaBubble,
                             public Container::StarGazeContainerUser,
                             public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(JessiBaseMangaBubble)

    engine::Ref<Common::IdleScaleControl> jessiIdleScale;
    float jessiTalkTime = 2.0f;
    // Indexed by EResponse.
    std::vector<engine::Ref<engine::Transform>> iconList;


    static Container::EResponse ResponseFor(Container::EShape shape);

    void Start() override;
    void OpenAndClose(float showTime, engine::LiveHandler<void()> onClosing = {}, engine::LiveHandler<void()> onClosed = {},
                      float delay = 0.0f) override;
    void OnEndEnter() override;
    void OnShowJessiResponse(const std::shared_ptr<SkyGraph>& graph);
    void ChangeBubbleContent(SkyGraph& graph);
    void ShowResponseIcon(int response);
    void OnResponseClosing();
};

}  // namespace Codes::Levels::L027
