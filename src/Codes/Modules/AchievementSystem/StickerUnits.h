#pragma once
// The stickers of a level's pause menu, in two places.
//
// Menu units (AbstractBaseStickerUnit): one per achievement on the notebook page: a block of
// description lines and a slot showing the sticker's outline, filled with the sticker once the
// achievement is achieved. The menu controller (AbstractMenuStickerController) creates them in
// list order, stacks them line by line and spreads their icons evenly on the straight line from
// the first icon to the last.
//
// Top-bar units (AbstractTopStickerUnit): one per achievement, shown only while it is still to
// earn. The top controller (ITopStickerController) scatters them along the top bar; the falling
// bar (GeneralTopStickersController) drops them onto the page at a debut and slides them up
// when it closes. When an achievement is unlocked its top-bar sticker flies into its menu slot
// (CollectedInMenu, UnlockStickerStack.h).
//
// Positions are anchored positions (the local position of a unit without a rect transform).
// Every motion here runs on the unscaled clock, like the rest of the pause menu.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Codes/Modules/AchievementSystem/DataModel/AchievementInfoItem.h"
#include "Codes/Modules/AchievementSystem/DataModel/AchievementStatus.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "Codes/Modules/Localization/LocTextMeshElement.h"
#include "Codes/Modules/UISystem/PauseMenu/StickerControllerInterfaces.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UIText.h"

namespace Codes::Modules::AchievementSystem {

class AbstractMenuStickerController;
class FlyingStickerController;

using InfoItemPtr = std::shared_ptr<const DataModel::AchievementInfoItem>;
using StatusPtr = std::shared_ptr<DataModel::AchievementStatus>;

// The material property of every sticker picture.
inline constexpr const char* kStickerTextureProperty = "_MainTex";

// Anchored position of a transform (a rect transform's anchoredPosition3D, else its local
// position), and its setter.
engine::Vector3 AnchoredPosition3D(const engine::Transform& t);
void SetAnchoredPosition3D(engine::Transform& t, const engine::Vector3& p);

// ---- menu units ----

class AbstractBaseStickerUnit : public engine::Component {
public:
    ENGINE_TYPE_NAME(AbstractBaseStickerUnit)
    std::string bindAchievementKey;
    engine::Ref<AbstractMenuStickerController> menuStickerController;

    virtual void RefreshSticker() = 0;
    virtual void OnCollectedTopSticker() = 0;
    virtual void InitializeSticker(const StatusPtr& status, const InfoItemPtr& info,
                                   AbstractMenuStickerController* controller) = 0;

    // Layout, used by the menu controller (the base has one line and its own position).
    virtual int GetLineCount() { return 1; }
    virtual engine::Vector2 GetStickerWorldPosXY();
    virtual void ChangeStickerIconOffset(engine::Vector2 first, engine::Vector2 last, int index, int count) {}
};

class GeneralMenuStickerUnit : public AbstractBaseStickerUnit {
public:
    ENGINE_TYPE_NAME(GeneralMenuStickerUnit)
    engine::Ref<engine::UIText> descriptionTextMesh;
    std::string stickerDescriptionFontTerm = "Font/LevelSticker_DefaultFont";
    std::string constantPrefix = "<line-height=50>";
    engine::Ref<engine::RawImage> stickerBg;
    engine::Ref<engine::MeshRenderer> sticker;
    engine::Ref<Localization::LocTextMeshElement> localizedDescription;
    std::string texturePropertyName = kStickerTextureProperty;

    void InitializeSticker(const StatusPtr& status, const InfoItemPtr& info,
                           AbstractMenuStickerController* controller) override;
    void RefreshSticker() override;
    void OnCollectedTopSticker() override;
    int GetLineCount() override;
    engine::Vector2 GetStickerWorldPosXY() override;
    void ChangeStickerIconOffset(engine::Vector2 first, engine::Vector2 last, int index, int count) override;
};

// A sample unit that only logs.
class SampleAchievementStickerUnit : public AbstractBaseStickerUnit {
public:
    ENGINE_TYPE_NAME(SampleAchievementStickerUnit)
    void InitializeSticker(const StatusPtr& status, const InfoItemPtr& info,
                           AbstractMenuStickerController* controller) override;
    void RefreshSticker() override;
    void OnCollectedTopSticker() override;
};

// The milestone a progress has reached: the last one whose miles are below the progress, else
// the first; null for an empty list.
const DataModel::MilestoneStateInfo* CurrentMilestone(const DataModel::AchievementInfoItem& item, float progress);

// ---- top-bar units ----

class AbstractTopStickerUnit : public engine::Component, public virtual MorvLib::MVCContainer::IViewController {
public:
    ENGINE_TYPE_NAME(AbstractTopStickerUnit)
    const std::string& BindAchievementKey() const { return bindAchievementKey_; }
    void SetBindAchievementKey(std::string key) { bindAchievementKey_ = std::move(key); }
    engine::Ref<AbstractBaseStickerUnit> targetMenuStickerUnit;

    MorvLib::MVCContainer::IFrameworkContainer* Container() override;
    virtual engine::Task<> FlyToMenuSticker() = 0;
    virtual void RefreshSticker() = 0;
    virtual void InitializeSticker(const StatusPtr& status, const InfoItemPtr& info) = 0;

    // The collection of this sticker into the menu unit (UnlockStickerStack.h).
    engine::Task<> CollectedInMenu(AbstractBaseStickerUnit* menuStickerUnit);

private:
    std::string bindAchievementKey_;
};

class GeneralTopStickerUnit : public AbstractTopStickerUnit {
public:
    ENGINE_TYPE_NAME(GeneralTopStickerUnit)
    // The flying copy's template: its root carries a FlyingStickerController.
    std::shared_ptr<engine::Prefab> flyingSticker;
    // The sticker mesh; its object also carries the bend deformer.
    engine::Ref<engine::MeshRenderer> stickerMesh;
    std::string texturePropertyName = kStickerTextureProperty;
    // Milliseconds of real time before the flight (unscaled, so an unlock made while the game is
    // paused still completes).
    int preFlightDelayMs = 200;

    void InitializeSticker(const StatusPtr& status, const InfoItemPtr& info) override;
    void RefreshSticker() override;
    engine::Task<> FlyToMenuSticker() override;
};

class SampleTopbarStickerUnit : public AbstractTopStickerUnit {
public:
    ENGINE_TYPE_NAME(SampleTopbarStickerUnit)
    void InitializeSticker(const StatusPtr&, const InfoItemPtr&) override {}
    void RefreshSticker() override {}
    engine::Task<> FlyToMenuSticker() override;
};

// ---- controllers ----

class AbstractMenuStickerController : public engine::Component,
                                      public virtual MorvLib::MVCContainer::IViewController,
                                      public UISystem::IMenuStickerController {
public:
    ENGINE_TYPE_NAME(AbstractMenuStickerController)
    engine::Ref<engine::Transform> stickersRoot;
    // Its root carries an AbstractBaseStickerUnit.
    std::shared_ptr<engine::Prefab> stickerUnitPrefab;
    float lineHeight = 55.0f;
    int lineCountForEachItem = 3;  // not read
    int emptyLineCountBetweenEachItem = 1;
    int lineCountTotal = 15;  // not read
    float zOffset = 1.0f;
    engine::Vector3 firstLinePoint{-600.0f, 320.0f, -10.0f};

    std::vector<engine::Ref<AbstractBaseStickerUnit>> stickerUnits;

    MorvLib::MVCContainer::IFrameworkContainer* Container() override;
    void RefreshStickers() override;
    virtual void RefreshStickerDepth();

    void CreateStickerUnit(const std::vector<InfoItemPtr>& list) override;
    void RefreshStickerPosWhenTextChanged();
    AbstractBaseStickerUnit* GetStickerUnit(const std::string& achievementId) override;
    void MoveStickerToBottom(AbstractBaseStickerUnit* unit);

private:
    void Layout(const std::vector<AbstractBaseStickerUnit*>& units);
};

// Lays the menu controller's units out again (RefreshStickerPosWhenTextChanged) whenever the
// language changes, after the descriptions have taken their new texts: a translation takes its
// own number of lines. Authored on the pause-menu template beside the controller.
class MenuStickerTextChangeListener : public engine::Component {
public:
    ENGINE_TYPE_NAME(MenuStickerTextChangeListener)
    engine::Ref<AbstractMenuStickerController> menuStickerController;

    void Awake() override;
    void OnDestroy() override;
    void OnDescriptionTextsChanged();

private:
    int listener_ = 0;
    bool listening_ = false;
};

class GeneralMenuStickerController : public AbstractMenuStickerController {
public:
    ENGINE_TYPE_NAME(GeneralMenuStickerController)
};
class SampleMenuStickerController : public AbstractMenuStickerController {
public:
    ENGINE_TYPE_NAME(SampleMenuStickerController)
};

// The top bar's controller interface (ITopStickerController) is the UI system's.
using UISystem::ITopStickerController;

class AbstractTopStickerController : public engine::Component,
                                     public virtual MorvLib::MVCContainer::IViewController,
                                     public ITopStickerController {
public:
    ENGINE_TYPE_NAME(AbstractTopStickerController)
    engine::Ref<engine::Transform> topStickerRoot;
    // Its root carries an AbstractTopStickerUnit.
    std::shared_ptr<engine::Prefab> topStickerPrefab;
    float stickerOffsetX = -120.0f;
    float stickerOffsetZ = 2.0f;
    MorvLib::Types::MinMaxFloat stickerOffsetYRange{-10.0f, 10.0f};
    float lastStickerToCornerX = -100.0f;
    float lastStickerToCornerY = -100.0f;
    MorvLib::Types::MinMaxFloat rotateRange{-60.0f, 60.0f};

    std::vector<engine::Ref<AbstractTopStickerUnit>> topStickerUnits;

    MorvLib::MVCContainer::IFrameworkContainer* Container() override;
    void RefreshStickers() override;
    AbstractTopStickerUnit* GetTopStickerHint(const std::string& achievementId) override;
    void CreateStickers(const std::vector<InfoItemPtr>& list) override;
};

class GeneralTopStickersController : public AbstractTopStickerController {
public:
    ENGINE_TYPE_NAME(GeneralTopStickersController)
    float fallHeight = 300.0f;
    MorvLib::Types::MinMaxFloat stickerFallFromYRange{90.0f, 110.0f};
    MorvLib::Types::MinMaxFloat stickerRandomRotationRange{-40.0f, 40.0f};
    MorvLib::Types::MinMaxFloat stickerFallDelay{0.0f, 0.2f};
    float stickerFallDuration = 2.0f;
    float exitYHeight = 300.0f;
    float exitDuration = 1.0f;

    std::vector<engine::Vector3> homePositions;
    std::vector<engine::Vector3> homeRotations;

    void CreateStickers(const std::vector<InfoItemPtr>& list) override;
    void PrepareFall();
    void OnDebuted() override;
    void OnDebutedInTutorial() override;
    void Close() override;
    void ForceResetStickerPos() override { PrepareFall(); }
};

class SampleTopStickersController : public AbstractTopStickerController {
public:
    ENGINE_TYPE_NAME(SampleTopStickersController)
    void OnDebuted() override;
    void OnDebutedInTutorial() override {}
    void ForceResetStickerPos() override {}
    void Close() override;
};

// A sticker placed in a level as an interactable: the base interaction, then a scale shake.
class StickerInteractItem : public InteractableSystem::Interactables::InteractableItemStatic {
public:
    ENGINE_TYPE_NAME(StickerInteractItem)
    void InteractWith(const engine::RaycastHit2D& hit, InteractableSystem::Actors::InteractableActor* actor) override;
};

}  // namespace Codes::Modules::AchievementSystem
