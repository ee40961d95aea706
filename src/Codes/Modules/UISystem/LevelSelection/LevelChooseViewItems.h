#pragma once
// The visible parts of the level selection (LevelChoosePanelController.h); the panel decides what
// is selected, these draw it and relay the pointer.
//
//   LevelChooseHorizontalViewItem  one row of the recycling list: its cells from left to right
//   LevelChooseViewItem            one cell: the level's number ("L001" shows "1", "L010" "10",
//                                  "L100" "100"), its title (the item's title term), the selection
//                                  circle, a marker per achievement (coloured (113, 151, 171) when
//                                  unlocked, translucent grey when not; markers beyond the layout's
//                                  are copies of the first), and for a level that cannot be
//                                  entered (never started, or not built) the locked background and
//                                  face colour and the lock note (kNotBuiltTerm or kLockedTerm);
//                                  its click does nothing
//   LevelDescriptionItem           the selected level: its title term, its stickers (white when
//                                  unlocked, darkened to 0.35 when not), the note of a level that
//                                  cannot be entered (kNotBuiltNoteTerm or kLockedNoteTerm) and
//                                  the enter button (only for a playable level), which ends the
//                                  start menu's flow ("End"), starts the transition from
//                                  "L000GameStart" to the level, closes the panel and fades the
//                                  start menu's ISBN text out; a level that is not built is
//                                  refused with a warning
//   LevelChooseClickableItem       the return button: the pointer over it gives it the selection
//   LevelChooseResetLevelItem      the reset button: held maxTimeToReset seconds of real time (by
//                                  pointer or by the interaction key) it asks the panel to reset;
//                                  released early, its bar slides back (0.2 s of game time)
//   LevelChooseScrollerItem        the list's drag area: tells the panel while the list is dragged
// The selection circles fill as SelectionCircle.h draws them. Fades of the description run on real
// time.
#include <memory>
#include <string>
#include <vector>

#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/UISystem/LevelSelection/LevelChoosePanelController.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/input/PointerEvents.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/ui/RecyclingScrollList.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Transform;
class UIText;
}  // namespace engine
namespace Codes::Scriptables {
class MangaTransitionData;
}
namespace Codes::Modules::Localization {
class LocTextMeshElement;
}

namespace Codes::Modules::UISystem {

// The start menu's ISBN text, faded out when a level is entered from the level selection. The
// start menu's manager implements it.
class IStartMenuIsbnText {
public:
    virtual ~IStartMenuIsbnText() = default;
    virtual void FadeIsbnText(bool flag) = 0;
};

class LevelChooseViewItem;

class LevelChooseHorizontalViewItem : public engine::ScrollListCellView {
public:
    ENGINE_TYPE_NAME(LevelChooseHorizontalViewItem)

    std::vector<engine::Ref<LevelChooseViewItem>> rowCellViews;

    // Cell i gets the item at start + i, or none past the end of the list.
    void SetData(const LevelChooseItemList& items, int start);
    void RefreshCellView() override;
};

class LevelChooseViewItem : public engine::Component {
public:
    ENGINE_TYPE_NAME(LevelChooseViewItem)

    // Scene data.
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::Transform> selectedCircle;
    engine::Ref<engine::UIText> title;
    engine::Ref<engine::Transform> stickerRoot;
    engine::Ref<engine::Image> containerImage;
    std::shared_ptr<engine::Sprite> lockedLevelSprite;
    // The title and the lock note (its object hidden for a playable level); either may be absent.
    engine::Ref<Localization::LocTextMeshElement> levelTitle;
    engine::Ref<Localization::LocTextMeshElement> lockNote;
    // The container image's colour for a playable level and for one that cannot be entered.
    engine::Color faceColor{1, 1, 1, 1};
    engine::Color lockedFaceColor{1, 1, 1, 1};
    // Run time.
    std::shared_ptr<LevelChooseItemData> data;
    engine::Ref<engine::Image> selectedCircleImage;
    engine::Vector3 selectedCircleScale{1, 1, 1};
    engine::Ref<LevelChoosePanelController> panel;
    bool isLocked = false;
    std::shared_ptr<engine::Sprite> unlockedSprite;

    static const engine::Color kAchievedColor;
    static const engine::Color kNotAchievedColor;
    static constexpr const char* kLockedTerm = "Label/LevelChoose_Locked";
    static constexpr const char* kNotBuiltTerm = "Label/LevelChoose_NotBuilt";

    // The number a cell shows for a scene id: every "L00", then every "L0", then every "L" removed.
    static std::string CellTitle(std::string sceneId);

    void Awake() override;
    void SetData(std::shared_ptr<LevelChooseItemData> item);
    void RefreshCellView();
    // The cell's click: nothing for a locked level, else the panel selects it.
    void OnItemClick() { SelectThisLevel(); }
    void SelectThisLevel();

private:
    void RefreshMarkers();
};

class LevelDescriptionItem : public engine::Component, public MorvLib::MVCContainer::IViewController {
public:
    ENGINE_TYPE_NAME(LevelDescriptionItem)

    static constexpr const char* kTitleTermPrefix = "Label/LevelTitle_";
    static constexpr const char* kStartMenuScene = "L000GameStart";
    static constexpr float kDarkened = 0.35f;
    static constexpr const char* kLockedNoteTerm = "Label/LevelChoose_LockedNote";
    static constexpr const char* kNotBuiltNoteTerm = "Label/LevelChoose_NotBuiltNote";

    // Scene data.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<LevelChoosePanelController> ownerPanel;
    engine::Ref<engine::Transform> selectedCircle;
    engine::Ref<engine::UIText> title;
    engine::Ref<engine::Transform> stickerRoot;
    engine::Ref<engine::Transform> enterButton;
    // The note of a level that cannot be entered (its object hidden otherwise); may be absent.
    engine::Ref<Localization::LocTextMeshElement> lockNote;
    float fadeInDuration = 0.2f;
    float fadeOutDuration = 0.2f;
    std::shared_ptr<const Scriptables::MangaTransitionData> mangaTransitionData;
    // Run time.
    std::shared_ptr<LevelChooseItemData> data;
    engine::Ref<engine::Image> selectedCircleImage;
    engine::Vector3 selectedCircleScale{1, 1, 1};
    engine::Ref<Localization::LocTextMeshElement> titleLocElement;

    void Awake() override;
    MorvLib::MVCContainer::IFrameworkContainer* Container() override;

    void ShowLevelDescription(std::shared_ptr<LevelChooseItemData> item);
    void HideLevelDescription(bool instant);
    virtual void OnSelected(bool selected);
    void DoEnterLevelClick();

private:
    void RefreshStickers();
    void FadeIn();
    void FadeOut();
    void EnterLevel();
};

class LevelChooseClickableItem : public engine::Component, public engine::IPointerEnterHandler {
public:
    ENGINE_TYPE_NAME(LevelChooseClickableItem)

    static constexpr float kPressedScale = 0.85f;

    // Scene data; the circle may be absent.
    engine::Ref<engine::Transform> selectedCircle;
    ESelectedStates type = ESelectedStates::Return;
    // Run time.
    engine::Ref<engine::Image> selectedCircleImage;
    engine::Vector3 selectedCircleScale{1, 1, 1};
    engine::Ref<LevelChoosePanelController> panel;

    void Awake() override;
    void OnSelected(bool selected);
    void OnPointerEnter(engine::PointerEvent& eventData) override;

protected:
    LevelChoosePanelController* Panel();
};

class LevelChooseResetLevelItem : public LevelChooseClickableItem,
                                  public InputSystem::Actor::Base::IInputInteractionActor,
                                  public engine::IPointerDownHandler,
                                  public engine::IPointerUpHandler {
public:
    ENGINE_TYPE_NAME(LevelChooseResetLevelItem)

    static constexpr float kReturnDuration = 0.2f;

    // Scene data.
    engine::Ref<engine::Image> pressProcessBar;
    float maxTimeToReset = 2.0f;
    float rightMax = 600.0f;
    // Run time.
    bool isHolding = false;
    float holdTimer = 0.0f;
    engine::Ref<engine::RectTransform> pressBarRect;

    LevelChooseResetLevelItem() { type = ESelectedStates::ResetLevelData; }

    void Start() override;
    void Update() override;
    void OnStartPerformInteraction(bool isPressed) override;
    void OnPointerUp(engine::PointerEvent& eventData) override;
    void OnPointerDown(engine::PointerEvent& eventData) override;

    void BeginHold();
    void ResetHoldProgress();

private:
    void CompleteHold();
};

class LevelChooseScrollerItem : public engine::Component, public engine::IBeginDragHandler, public engine::IEndDragHandler {
public:
    ENGINE_TYPE_NAME(LevelChooseScrollerItem)

    engine::Ref<LevelChoosePanelController> panel;

    void Awake() override;
    void OnBeginDrag(engine::PointerEvent& eventData) override;
    void OnEndDrag(engine::PointerEvent& eventData) override;
};

}  // namespace Codes::Modules::UISystem
