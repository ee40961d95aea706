#pragma once
// The photo-editing application of L068 on the shared app module.
//
// PhotoShopPage: one window of the application with its key and its sorting group; setting its
// order also moves it to local z = order x -0.1 (a page in front stands nearer the camera).
//
// PhotoShopAppManager (on the window object: its scale shows or hides the whole window): at its
// start it takes its attached pages, which must be the application's panels alone (each a
// PhotoShopPage that is not a pop-up: a pop-up lives under alertWindowsContainer, which the
// recovery destroys, so a pop-up among them is refused with an error and left out), sorted by
// order. The frozen event shows the white mask and fades it to frozenMaskColor over 0.4 s; the
// recovery hides it and destroys the pop-ups' holder. A replayed taskbar click minimises a window
// at scale one and restores any other; the quit event shrinks it for good; a replayed panel
// click brings that panel to the top (the panels above it move down by one).
//
// PopUpPage: the alert and the report windows. They follow the active window (own: "IsActive",
// order -8, z 0; the other pop-up: order -10, z 0.2; anything else: "IsActive" off, order and z
// kept) and open (trail on, text cleared, scale to one in 0.2 s out-back with the pop-up sound,
// shown at the end) and close (trail off, fade and shrink to 0.8 in 0.2 s, then scale zero,
// opaque again, back at its starting place, and open again when resetWhenClose) on the
// visibility event of their own key. Showing the report unlocks "L068_A1".
//
// DuplicateWindowController: while its pop-up is open, every 0.1 s of movement leaves a copy of
// the window frame under its holder, ordered count - 10000; the tenth copy of the level plays
// the trail music and sound and unlocks "L068_A0".
//
// HourGlassSelfRotate: the frozen cursor's hourglass turns over (180 degrees in 0.4 s, in-out
// cubic) every 2 s, the first time 2 s after it is shown.
//
// ScreenColorCheckController: every frame until it succeeds, draws its check camera into its
// render texture (a real software render of what the camera sees), averages the pixels that
// are not darker than discardColorLimit in all of red, green and blue (leaving out the top
// clipUpPixelLineCount rows) and, when every colour channel of the average is nearer than
// rgbTolerance / 255 to targetCheckColor, unlocks "L068_A2". A picture with no counted pixel
// has no average and does not pass.
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/L068/Container/WaitForPhotoShopContainer.h"
#include "Codes/Modules/AppModule/AbstractAppManager.h"
#include "Codes/Modules/AppModule/AppClickableItem.h"
#include "Codes/Modules/AppModule/AppPage.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L068::PhotoShopApp {

namespace AppModule = Common::AppModule;
using Container::WaitForPhotoShopContainerUser;
using Container::WaitForPhotoShopViewController;

class IPhotoshopPanelSortOrder {
public:
    virtual ~IPhotoshopPanelSortOrder() = default;
    virtual int GetSortGroupOrder() const = 0;
    virtual void SetSortGroupOrder(int order) = 0;
};

class PhotoShopPage : public AppModule::AppPage, public IPhotoshopPanelSortOrder, public WaitForPhotoShopContainerUser {
public:
    ENGINE_TYPE_NAME(PhotoShopPage)
    static constexpr float kDepthPerOrder = -0.1f;
    // Scene data.
    EPage pageType = EPage::Other;
    engine::Ref<engine::SortingGroup> sortingGroup;

    AppModule::PageKey GetSubPanelType() const override { return pageType; }
    void Tick(float) override {}
    int GetSortGroupOrder() const override;
    void SetSortGroupOrder(int order) override;
};

class DuplicateWindowController;
namespace Interactable {
class PhotoShopAppClickableTextField;
}

class PopUpPage : public PhotoShopPage {
public:
    ENGINE_TYPE_NAME(PopUpPage)
    static constexpr float kOpenDuration = 0.2f;
    // Scene data.
    engine::Ref<DuplicateWindowController> duplicateWindow;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SortingGroup> popUpSortingGroup;
    engine::Ref<Interactable::PhotoShopAppClickableTextField> textField;
    bool resetWhenClose = false;
    // Run time.
    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
    std::vector<engine::Ref<engine::WorldText>> texts;
    int inactiveSortingOrder = -10;
    int activeSortingOrder = -8;
    float inactiveDepth = 0.2f;
    float activeDepth = 0.0f;
    float fadeDuration = 0.2f;
    std::string isActiveParameter = "IsActive";
    bool isVisible = false;
    engine::Vector3 initialLocalPosition;

    void Start() override;
    bool GetVisibility() const { return isVisible; }
    void OnActiveWindowChanged(EPage active);
    void OnChangePageVisibility(const Container::Event::NotifyChangePageVisibilityEventArg& args);
    void ShowPopUp();
    void HidePopUp();
    void OnShowCompleted() { isVisible = true; }
    void OnHideCompleted();
    EPage OtherPopUp() const { return pageType == EPage::Alert ? EPage::Report : EPage::Alert; }
};

class PhotoShopAppManager : public AppModule::AbstractAppManager, public WaitForPhotoShopContainerUser {
public:
    ENGINE_TYPE_NAME(PhotoShopAppManager)
    // Scene data.
    engine::Ref<engine::Transform> whiteMask;
    engine::Ref<engine::Transform> alertWindowsContainer;
    // Run time.
    engine::Ref<engine::SpriteRenderer> whiteMaskRenderer;
    std::vector<engine::Ref<PhotoShopPage>> photoShopPages;
    engine::Color frozenMaskColor{1, 1, 1, 0.7f};
    float maskFadeDuration = 0.4f;

    void Start() override;
    void OnTaskButtonClicked();
    void OnPhotoShopFrozen(bool isFrozen);
    void OnPhotoShopQuit();
    void OnPanelButtonClicked(EPage page);
};

// One copy of a pop-up's frame left behind while it is dragged.
class DuplicatedWindowFrame : public engine::Component {
public:
    ENGINE_TYPE_NAME(DuplicatedWindowFrame)
    engine::Ref<engine::SortingGroup> sortingGroup;
    void SetSortingOrder(int order) {
        if (auto* g = sortingGroup.get()) g->SetSortingOrder(order);
    }
};

class DuplicateWindowController : public WaitForPhotoShopViewController {
public:
    ENGINE_TYPE_NAME(DuplicateWindowController)
    static constexpr int kAchievementCopy = 10;
    // Scene data.
    std::shared_ptr<engine::Prefab> duplicatedFramePrefab;
    engine::Ref<engine::Transform> duplicatedFrameContainer;
    float duplicateInterval = 0.1f;
    // Run time.
    engine::Vector3 lastPosition;
    float duplicateTimer = 0.0f;
    bool isDuplicating = false;

    void Awake() override;
    void Update() override;
    void StartDuplicate() { isDuplicating = true; }
    void StopDuplicate() { isDuplicating = false; }
    void Duplicate();
};

class HourGlassSelfRotate : public engine::Component {
public:
    ENGINE_TYPE_NAME(HourGlassSelfRotate)
    float rotateTime = 0.4f;
    float rotateInterval = 2.0f;
    float elapsed = 0.0f;
    void OnEnable() override;
    void Update() override;
};

class ScreenColorCheckController : public WaitForPhotoShopViewController {
public:
    ENGINE_TYPE_NAME(ScreenColorCheckController)
    // Scene data: the camera that films the check region into targetRenderTexture.
    engine::Ref<engine::Camera> checkCamera;
    std::shared_ptr<engine::RenderTexture> targetRenderTexture;
    int clipUpPixelLineCount = 5;
    engine::Color targetCheckColor{1, 1, 1, 1};
    int rgbTolerance = 10;
    engine::Color discardColorLimit{0.1f, 0.1f, 0.1f, 1};
    // Run time.
    engine::Color averageColor{0, 0, 0, 0};
    int textureWidth = 0;
    int textureHeight = 0;
    engine::Color colorSum{0, 0, 0, 1};
    int countedPixelCount = 0;
    bool isUnlocked = false;

    void Start() override;
    void Update() override;
    // Averages the texture's pixels as the check does; true when the average meets the target.
    bool CheckTexture(engine::RenderTexture& texture);
    void UnlockColorAchievement();
};

namespace Interactable {

// A clickable of the application; ownerPage is the nearest PhotoShopPage at or above it.
class PhotoShopAppClickableItem : public AppModule::AppClickableItem, public WaitForPhotoShopContainerUser {
public:
    ENGINE_TYPE_NAME(PhotoShopAppClickableItem)
    engine::Ref<PhotoShopPage> ownerPage;
    void OnEnable() override;
};

// A tool panel: a click is stored (while frozen) as a bring-to-front of owner.
class PhotoShopClickablePanel : public PhotoShopAppClickableItem {
public:
    ENGINE_TYPE_NAME(PhotoShopClickablePanel)
    engine::Ref<PhotoShopPage> owner;
    void OnAppButtonClicked(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

// A menu of the menu bar: a click is stored (while frozen); a replayed click toggles its own
// drop-down and closes the others.
class PhotoShopClickableMenu : public PhotoShopAppClickableItem {
public:
    ENGINE_TYPE_NAME(PhotoShopClickableMenu)
    engine::Ref<engine::Transform> dropDownMenu;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Color activeColor{1, 1, 1, 1};
    engine::Color inactiveColor{1, 1, 1, 1};
    void Initialize() override;
    void OnAppButtonClicked(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void OnMenuButtonClicked(int menuIndex);
    void SetMenuOpen(bool open);
};

// The taskbar button: every click is stored, frozen or not; it goes at the "Fail" ending.
class PhotoShopClickableTaskbar : public PhotoShopAppClickableItem {
public:
    ENGINE_TYPE_NAME(PhotoShopClickableTaskbar)
    void Initialize() override;
    void OnAppButtonClicked(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

// A pop-up's title bar: the main actor drags the pop-up by it while frozen.
class PhotoShopClickableDragButton : public PhotoShopAppClickableItem {
public:
    ENGINE_TYPE_NAME(PhotoShopClickableDragButton)
    bool isDragging = false;
    engine::Vector3 grabCursorPosition;
    engine::Vector3 grabPagePosition;
    void OnAppButtonClicked(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void Drag(const engine::Vector3& cursorPosition);
};

class PhotoShopClickableCloseButton : public PhotoShopAppClickableItem {
public:
    ENGINE_TYPE_NAME(PhotoShopClickableCloseButton)
    void OnAppButtonClicked(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

// The report's text field: each click adds a random entry while the text is shorter than 70
// characters, else one "*".
class PhotoShopAppClickableTextField : public PhotoShopAppClickableItem {
public:
    ENGINE_TYPE_NAME(PhotoShopAppClickableTextField)
    engine::Ref<engine::WorldText> textLabel;
    std::vector<std::string> randomStringList;
    std::string currentText;
    int maxRandomLength = 70;
    void OnAppButtonClicked(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void AddText();
    void ResetText();
};

}  // namespace Interactable

}  // namespace Codes::Levels::L068::PhotoShopApp
