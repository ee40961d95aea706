// Level "L075"'s gallery played headless in its real scene: filling it, the counter (also in a
// locale that writes "0,4"), navigation and scrolling, the states and the lockout, the examine
// carousel, the delete question, deletion edges (the last photo, the only one, a piece or the
// head of the figure), the five landmarks, the figure check, the photos' images and star, the
// cursor's jump or glide and its hide areas, and the live texture count.
#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <vector>

#include "Codes/Levels/L075/Container/PhotoShootContainer.h"
#include "Codes/Levels/L075/Container/ViewController/GalleryController.h"
#include "Codes/Levels/L075/Container/ViewController/GalleryCursorAndPopups.h"
#include "Codes/Levels/L075/Gameplay/PhotoSnapshot.h"
#include "Codes/Levels/L075/PhotoShootMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/AudioSystem/AudioSystemUtility.h"
#include "cfg/Tables.h"
#include "engine/audio/SoundEngine.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "scenes/L075/L075Scene.h"

namespace {

using namespace Codes::Levels::L075;
using namespace Codes::Levels::L075::Container::ViewController;
using namespace Codes::Levels::L075::Gameplay;
using Container::PhotoShootContainer;
using SE = Codes::Modules::AudioSystem::SoundEventTableDefine;
using Sel = ECursorSelection;

const engine::Vector2 kUp{0, 1}, kDown{0, -1}, kLeft{-1, 0}, kRight{1, 0}, kNone{0, 0};

class L075GalleryTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L075");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 8.0));
    }
    static SelectionCursorController& Cursor() { return *engine::FindObjectsOfType<SelectionCursorController>(true).front(); }
    PhotoShootMainActorController& Box() { return Find<PhotoShootMainActorController>(); }
    GalleryController& Gallery() { return Find<GalleryController>(); }
    Container::Model::PhotoShootModel& Model() { return *PhotoShootContainer::LiveModel(); }
    // A photo through the framing box, waiting out its flash.
    void Photo(EPhotoTarget target) {
        Box().photoTarget = target;
        Box().PerformInteraction(true);
        Box().PerformInteraction(false);
        ASSERT_TRUE(StepUntil([this] { return !Box().takePhotoLockout; }, 1.0));
    }
    void Photos(int n, EPhotoTarget target = EPhotoTarget::None) {
        for (int i = 0; i < n; ++i) Photo(target);
    }
    // Fills the gallery and waits out the memory notice and the lockout.
    void FillAndBrowse() {
        Photos(Scenes::L075::kPhotoLimit - Gallery().PhotoCount());
        ASSERT_TRUE(StepUntil([this] { return Model().GalleryState.Value() == EGalleryState::BrowsingPhotos; }, 2.0));
        StepSeconds(0.1);
    }
    // The posts of the given sound-table ids, in order.
    std::vector<int> SoundOrder(const std::vector<int>& ids) const {
        std::vector<std::pair<std::string, int>> known;
        for (int id : ids)
            if (auto row = Codes::Modules::AudioSystem::AudioSystemUtility::GetSoundEventHub(id)) known.emplace_back(std::to_string(row->SoundEventId), id);
        std::vector<int> out;
        if (auto* recorder = engine::audio::SoundEngine::Current().recorder())
            for (const auto& call : recorder->Calls("PostEvent"))
                for (const auto& [event, id] : known)
                    if (!call.args.empty() && call.args[0] == event) out.push_back(id);
        return out;
    }
    size_t Sounds(int id) const { return SoundTimes(id).size(); }
    void Select() { Box().PerformInteraction(true), Box().PerformInteraction(false); }
};

TEST_F(L075GalleryTest, TheCounterWritesTwoDigitsAndAPlainDecimalInAnyLocale) {
    Load();
    auto& counter = *Gallery().capacityText;
    struct Case {
        int count;
        const char* text;
        bool atCapacity;
    };
    const Case cases[] = {{5, "<mspace=0.4em>05/16", false}, {15, "<mspace=0.4em>15/16", false}, {16, "<mspace=0.4em>16/16", true}};
    // A locale whose decimal point is a comma.
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new Comma));
    for (const auto& c : cases) {
        counter.UpdateCapacityText(c.count);
        EXPECT_EQ(counter.capacityText->text(), c.text) << c.count;
        EXPECT_EQ(counter.capacityText->color(), c.atCapacity ? counter.atCapacityTextColor : counter.underCapacityTextColor) << c.count;
    }
    std::locale::global(before);
}

TEST_F(L075GalleryTest, ThePhotoThatFillsTheGalleryOpensItWithTheNoticeForASecond) {
    Load();
    auto& gallery = Gallery();
    ASSERT_EQ(gallery.PhotoCount(), 8);
    EXPECT_FALSE(gallery.galleryTransform->gameObject().activeSelf());
    Photos(7);
    EXPECT_EQ(gallery.capacityText->capacityText->text(), "<mspace=0.4em>15/16");
    EXPECT_EQ(Model().CameraState.Value(), ECameraState::Shooting);
    // The newest photo stands in the front slot once its move is done; the index stays.
    auto* front = gallery.photos[0].get();
    EXPECT_EQ(front->transform().localPosition(), gallery.photoSlots[0]->localPosition());
    EXPECT_EQ(gallery.photos[1]->transform().localPosition(), gallery.photoSlots[1]->localPosition());
    const auto notices = Sounds(SE::L075_Memory_Shortage);
    const auto before = SoundOrder({SE::L075_Memory_Shortage, SE::L075_Cursor_Place}).size();
    Box().photoTarget = EPhotoTarget::None;
    Box().PerformInteraction(true);
    const double filled = Now();
    EXPECT_EQ(Model().CameraState.Value(), ECameraState::Managing);
    EXPECT_EQ(Model().GalleryState.Value(), EGalleryState::NoMemory);
    EXPECT_TRUE(gallery.galleryTransform->gameObject().activeSelf());
    EXPECT_EQ(gallery.cursorSelection, Sel::GalleryPhoto);
    EXPECT_EQ(gallery.activePhotoIndex, 0);
    EXPECT_EQ(gallery.capacityText->capacityText->text(), "<mspace=0.4em>16/16");
    EXPECT_TRUE(Box().enableGalleryNav);
    const auto order = SoundOrder({SE::L075_Memory_Shortage, SE::L075_Cursor_Place});
    ASSERT_EQ(order.size(), before + 2);
    EXPECT_EQ(order[before], SE::L075_Memory_Shortage);
    EXPECT_EQ(order[before + 1], SE::L075_Cursor_Place);
    EXPECT_EQ(Sounds(SE::L075_Memory_Shortage), notices + 1);
    ASSERT_TRUE(StepUntil([this] { return Model().GalleryState.Value() == EGalleryState::BrowsingPhotos; }, 2.0));
    EXPECT_NEAR(Now() - filled, 1.0, 0.05);
}

TEST_F(L075GalleryTest, DeletingTheWeddingPhotoByThePressesUnlocksItInTheSoundOrderOfEachStep) {
    Load();
    const std::vector<int> ids = {SE::L075_Memory_Shortage, SE::L075_Cursor_Place, SE::L075_Photo_Examine, SE::L075_Choice_Confirm};
    using V = std::vector<int>;
    const int notice = SE::L075_Memory_Shortage, cursor = SE::L075_Cursor_Place, examine = SE::L075_Photo_Examine,
              confirm = SE::L075_Choice_Confirm;
    auto& box = Box();
    size_t mark = 0;
    auto since = [&] {
        auto all = SoundOrder(ids);
        V out(all.begin() + static_cast<long>(mark), all.end());
        mark = all.size();
        return out;
    };
    auto press = [&](void (PhotoShootMainActorController::*direction)(bool)) {
        (box.*direction)(true);
        (box.*direction)(false);
        StepSeconds(0.1);
    };
    Photos(7);
    since();
    Photo(EPhotoTarget::None);
    EXPECT_EQ(since(), (V{notice, cursor}));
    ASSERT_TRUE(StepUntil([this] { return Model().GalleryState.Value() == EGalleryState::BrowsingPhotos; }, 2.0));
    StepSeconds(0.1);
    since();
    // The wedding photo is at 8 + 6: three rows down, two to the right.
    using A = PhotoShootMainActorController;
    for (auto d : {&A::OnStartPerformDown, &A::OnStartPerformDown, &A::OnStartPerformDown, &A::OnStartPerformRight, &A::OnStartPerformRight})
        press(d);
    EXPECT_EQ(since(), (V{cursor, cursor, cursor, cursor, cursor}));
    ASSERT_EQ(Gallery().activePhotoIndex, 8 + Scenes::L075::kWeddingPhotoIndex);
    Select();
    EXPECT_EQ(since(), (V{cursor, examine, confirm}));
    StepSeconds(0.5);
    // The cursor shows on the pop-up's back button.
    EXPECT_TRUE(Cursor().cornerGroup->gameObject().activeInHierarchy());
    EXPECT_EQ(&Cursor().transform().parent()->gameObject(), &Gallery().examinePhotoCursorContainer->gameObject());
    // (at its full size, in the gallery drawn at its scale)
    EXPECT_NEAR(Cursor().transform().lossyScale().x, Scenes::L075::kGalleryScale, 1e-3f);
    EXPECT_NEAR(Cursor().transform().lossyScale().y, Scenes::L075::kGalleryScale, 1e-3f);
    press(&A::OnStartPerformRight);
    Select();
    EXPECT_EQ(since(), (V{cursor, confirm}));
    StepSeconds(0.45);
    press(&A::OnStartPerformRight);
    Select();
    EXPECT_EQ(since(), (V{confirm}));
    ASSERT_TRUE(StepUntil([this] { return Gallery().PhotoCount() == 15; }, 1.0));
    EXPECT_EQ(since(), (V{cursor}));
    StepSeconds(2.5);
    EXPECT_TRUE(Unlocked("L075_A0"));
    EXPECT_EQ(LinesWith("Achievement: L075_A0 is unlocked!").size(), 1u);
}

TEST_F(L075GalleryTest, NavigationMovesOverTheGridAndTheBackButton) {
    Load();
    Photos(2);  // 10 photos: the third row holds two
    auto& g = Gallery();
    struct Case {
        int index;
        Sel selection;
        engine::Vector2 direction;
        int newIndex;
        Sel newSelection;
        bool sound;
    };
    const Case cases[] = {
        {0, Sel::GalleryPhoto, kUp, 0, Sel::GalleryBack, true},      {2, Sel::GalleryPhoto, kUp, 2, Sel::GalleryBack, true},
        {0, Sel::GalleryPhoto, kLeft, 0, Sel::GalleryBack, true},    {5, Sel::GalleryBack, kDown, 5, Sel::GalleryPhoto, true},
        {5, Sel::GalleryBack, kRight, 5, Sel::GalleryBack, false},   {5, Sel::GalleryBack, kUp, 5, Sel::GalleryBack, false},
        {3, Sel::GalleryPhoto, kRight, 4, Sel::GalleryPhoto, true},  {4, Sel::GalleryPhoto, kLeft, 3, Sel::GalleryPhoto, true},
        {5, Sel::GalleryPhoto, kUp, 1, Sel::GalleryPhoto, true},     {5, Sel::GalleryPhoto, kDown, 9, Sel::GalleryPhoto, true},
        {7, Sel::GalleryPhoto, kDown, 9, Sel::GalleryPhoto, true},   {9, Sel::GalleryPhoto, kDown, 9, Sel::GalleryPhoto, false},
        {9, Sel::GalleryPhoto, kRight, 9, Sel::GalleryPhoto, false}, {6, Sel::GalleryPhoto, kNone, 6, Sel::GalleryPhoto, false},
        {6, Sel::GalleryPhoto, {0.5f, 0}, 6, Sel::GalleryPhoto, false},
    };
    for (const auto& c : cases) {
        g.activePhotoIndex = c.index;
        g.currentPhotoRow = c.index / g.verticalStepDist;
        g.cursorSelection = c.selection;
        const auto sounds = Sounds(SE::L075_Cursor_Place);
        g.OnNavigateGallery(c.direction);
        EXPECT_EQ(g.activePhotoIndex, c.newIndex) << c.index << " " << c.direction.x << "," << c.direction.y;
        EXPECT_EQ(g.cursorSelection, c.newSelection) << c.index << " " << c.direction.x << "," << c.direction.y;
        EXPECT_EQ(Sounds(SE::L075_Cursor_Place), sounds + (c.sound ? 1 : 0)) << c.index << " " << c.direction.x << "," << c.direction.y;
    }
    // Navigation reaches the grid only while the gallery browses.
    for (auto state : {EGalleryState::NoMemory, EGalleryState::DeleteConfirmation}) {
        Model().GalleryState.SetValue(state);
        g.activePhotoIndex = 5;
        g.cursorSelection = Sel::GalleryPhoto;
        g.OnNavigateGallery(kDown);
        EXPECT_EQ(g.activePhotoIndex, 5);
    }
}

TEST_F(L075GalleryTest, TheGridScrollsARowAtATimeButNotToTheFirstRowOrPastTheLast) {
    Load();
    FillAndBrowse();
    auto& g = Gallery();
    auto* scroll = g.scrollGroup.get();
    struct Step {
        engine::Vector2 direction;
        int index;
        float scrollY;
    };
    // From photo 0: down to rows 1, 2, 3 (4 and 8), then back up to 1 and 0.
    const Step steps[] = {{kDown, 4, 0.0f}, {kDown, 8, 4.0f}, {kDown, 12, 8.0f}, {kUp, 8, 4.0f}, {kUp, 4, 0.0f}, {kUp, 0, 0.0f}};
    for (const auto& s : steps) {
        g.OnNavigateGallery(s.direction);
        EXPECT_EQ(g.activePhotoIndex, s.index);
        StepSeconds(0.5);
        if (s.index == 8 && s.direction.y < 0) {
            EXPECT_GT(scroll->localPosition().y, 0.5f);  // half-way over the second
        }
        StepSeconds(0.55);
        EXPECT_NEAR(scroll->localPosition().y, s.scrollY, 1e-3f) << "to photo " << s.index;
    }
}

TEST_F(L075GalleryTest, BackReturnsToShootingOnlyWithRoomAndSelectionsWaitOutTheLockout) {
    Load();
    FillAndBrowse();
    auto& g = Gallery();
    // Full: back shows the notice again, with no confirmation sound.
    g.OnNavigateGallery(kUp);
    ASSERT_EQ(g.cursorSelection, Sel::GalleryBack);
    const auto confirms = Sounds(SE::L075_Choice_Confirm);
    const auto notices = Sounds(SE::L075_Memory_Shortage);
    Select();
    EXPECT_EQ(Model().GalleryState.Value(), EGalleryState::NoMemory);
    EXPECT_EQ(Model().CameraState.Value(), ECameraState::Managing);
    EXPECT_EQ(Sounds(SE::L075_Choice_Confirm), confirms);
    EXPECT_EQ(Sounds(SE::L075_Memory_Shortage), notices + 1);
    ASSERT_TRUE(StepUntil([this] { return Model().GalleryState.Value() == EGalleryState::BrowsingPhotos; }, 2.0));
    // Within the lockout a selection is ignored, navigation is not.
    g.OnNavigateGallery(kDown);
    EXPECT_EQ(g.cursorSelection, Sel::GalleryPhoto);
    Select();
    EXPECT_EQ(Model().GalleryState.Value(), EGalleryState::BrowsingPhotos);
    StepSeconds(0.1);
    // With a photo fewer, back returns to shooting and confirms.
    g.activePhotoIndex = 15;
    g.DeleteActivePhoto();
    g.cursorSelection = Sel::GalleryBack;
    Select();
    EXPECT_EQ(Model().CameraState.Value(), ECameraState::Shooting);
    EXPECT_EQ(Model().GalleryState.Value(), EGalleryState::BrowsingPhotos);
    EXPECT_EQ(Sounds(SE::L075_Choice_Confirm), confirms + 1);
    EXPECT_FALSE(g.galleryTransform->gameObject().activeSelf());
    EXPECT_FALSE(Box().enableGalleryNav);
}

TEST_F(L075GalleryTest, TheExamineCarouselShowsItsArrowsAndKeepsOneBufferedSlide) {
    Load();
    FillAndBrowse();
    auto& g = Gallery();
    auto shown = [](const engine::Ref<engine::SpriteRenderer>& r) { return r->gameObject().activeSelf(); };
    struct Arrows {
        int index;
        bool left, right;
    };
    for (const Arrows a : {Arrows{0, false, true}, Arrows{7, true, true}, Arrows{15, true, false}}) {
        g.activePhotoIndex = a.index;
        const auto examined = Sounds(SE::L075_Photo_Examine);
        Select();
        ASSERT_EQ(Model().GalleryState.Value(), EGalleryState::ExaminingPhoto);
        EXPECT_EQ(g.cursorSelection, Sel::ExamineBack);
        EXPECT_EQ(Sounds(SE::L075_Photo_Examine), examined + 1);
        EXPECT_EQ(shown(g.examineLeftArrowRenderer), a.left) << a.index;
        EXPECT_EQ(shown(g.examineRightArrowRenderer), a.right) << a.index;
        // The copy shows the examined photo's image.
        StepSeconds(0.45);
        auto* copy = g.currentExaminePhotoTransform->gameObject().GetComponent<PhotoSnapshot>();
        ASSERT_TRUE(copy && copy->imageTexture);
        EXPECT_EQ(copy->imageTexture->GetPixels32().size(), g.photos[a.index]->imageTexture->GetPixels32().size());
        EXPECT_NE(copy->imageTexture, g.photos[a.index]->imageTexture);
        // Left on photo 0, right on the last: nothing.
        g.OnNavigateGallery(kDown);
        ASSERT_EQ(g.cursorSelection, Sel::ExaminePhoto);
        if (a.index == 0 || a.index == 15) {
            g.OnNavigateGallery(a.index == 0 ? kLeft : kRight);
            EXPECT_EQ(g.activePhotoIndex, a.index);
            EXPECT_FALSE(g.inExamineTween);
        }
        g.OnNavigateGallery(kUp);
        StepSeconds(0.1);
        Select();  // back to the grid
        ASSERT_TRUE(StepUntil([&] { return !g.examinePopupOpen; }, 1.0));
        StepSeconds(0.1);
    }
    // Three quick rights from photo 3 slide twice: the third replaces the buffered second.
    g.activePhotoIndex = 3;
    Select();
    StepSeconds(0.45);
    g.OnNavigateGallery(kDown);
    for (int i = 0; i < 3; ++i) g.OnNavigateGallery(kRight);
    EXPECT_EQ(g.activePhotoIndex, 4);
    EXPECT_TRUE(g.hasBufferedInput);
    ASSERT_TRUE(StepUntil([&] { return g.activePhotoIndex == 5; }, 1.0));
    StepSeconds(0.6);
    EXPECT_EQ(g.activePhotoIndex, 5);
    EXPECT_FALSE(g.inExamineTween);
    EXPECT_TRUE(g.currentExaminePhotoTransform.get());
    EXPECT_FALSE(g.nextExaminePhotoTransform.get());
    EXPECT_EQ(g.examinePhotoContainer->children().size(), 1u);
}

TEST_F(L075GalleryTest, TheDeleteQuestionOpensOnBackAndSendsTheChoiceOnceClosed) {
    Load();
    FillAndBrowse();
    auto& g = Gallery();
    auto& popup = Find<GalleryDeleteConfirmationPopupController>();
    using Button = GalleryDeleteConfirmationPopupController::EPopupButton;
    auto ask = [&] {
        Select();
        StepSeconds(0.1);
        g.OnNavigateGallery(kRight);
        ASSERT_EQ(g.cursorSelection, Sel::ExamineDelete);
        Select();
        ASSERT_EQ(Model().GalleryState.Value(), EGalleryState::DeleteConfirmation);
        EXPECT_EQ(popup.activeButton, Button::Back);
        EXPECT_EQ(popup.backButtonRenderer->color(), popup.backButtonActiveColor);
        EXPECT_FALSE(popup.active);
    };
    g.activePhotoIndex = 2;
    ask();
    // Select and right during the opening do nothing; up, down and left on Back neither.
    Select();
    popup.OnNavigateGallery(kRight);
    EXPECT_EQ(popup.activeButton, Button::Back);
    ASSERT_TRUE(StepUntil([&] { return popup.active; }, 1.0));
    for (auto d : {kUp, kDown, kLeft}) popup.OnNavigateGallery(d);
    EXPECT_EQ(popup.activeButton, Button::Back);
    // Back: examining again after the closing, without a new examine sound.
    const auto examined = Sounds(SE::L075_Photo_Examine);
    Select();
    EXPECT_EQ(Model().GalleryState.Value(), EGalleryState::DeleteConfirmation);
    ASSERT_TRUE(StepUntil([this] { return Model().GalleryState.Value() == EGalleryState::ExaminingPhoto; }, 1.0));
    EXPECT_EQ(g.cursorSelection, Sel::ExamineBack);
    EXPECT_EQ(Sounds(SE::L075_Photo_Examine), examined);
    // Delete: browsing again, then photo 2 goes and photo 3 takes its slot.
    StepSeconds(0.1);
    g.OnNavigateGallery(kRight);
    Select();
    ASSERT_TRUE(StepUntil([&] { return popup.active; }, 1.0));
    popup.OnNavigateGallery(kRight);
    popup.OnNavigateGallery(kRight);
    EXPECT_EQ(popup.activeButton, Button::Delete);
    EXPECT_EQ(popup.deleteButtonRenderer->color(), popup.deleteButtonActiveColor);
    const engine::Ref<PhotoSnapshot> doomed = g.photos[2];
    auto* next = g.photos[3].get();
    Select();
    ASSERT_TRUE(StepUntil([&] { return g.PhotoCount() == 15; }, 1.0));
    EXPECT_EQ(Model().GalleryState.Value(), EGalleryState::BrowsingPhotos);
    EXPECT_EQ(g.photos[2].get(), next);
    EXPECT_EQ(g.activePhotoIndex, 2);
    StepSeconds(0.05);
    EXPECT_FALSE(doomed.get());
}

TEST_F(L075GalleryTest, DeletingTheLastOrTheOnlyPhotoMovesTheCursorToWhatRemains) {
    Load();
    auto& g = Gallery();
    // The last photo: the index moves back to the new last one.
    g.cursorSelection = Sel::GalleryPhoto;
    g.activePhotoIndex = 7;
    const auto sounds = Sounds(SE::L075_Cursor_Place);
    g.DeleteActivePhoto();
    EXPECT_EQ(g.activePhotoIndex, 6);
    EXPECT_EQ(g.cursorSelection, Sel::GalleryPhoto);
    EXPECT_EQ(Sounds(SE::L075_Cursor_Place), sounds + 1);
    // Down to one photo, then none: the back button takes the cursor and nothing reads a photo.
    while (g.PhotoCount() > 1) {
        g.activePhotoIndex = 0;
        g.DeleteActivePhoto();
    }
    g.DeleteActivePhoto();
    EXPECT_EQ(g.PhotoCount(), 0);
    EXPECT_EQ(g.cursorSelection, Sel::GalleryBack);
    StepSeconds(0.5);
    auto& cursor = Cursor();
    EXPECT_EQ(cursor.previousSelection, Sel::GalleryBack);
    for (auto d : {kDown, kRight, kUp}) g.OnNavigateGallery(d);
    g.DeleteActivePhoto();
    EXPECT_EQ(g.cursorSelection, Sel::GalleryBack);
    EXPECT_EQ(g.capacityText->capacityText->text(), "<mspace=0.4em>00/16");
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(L075GalleryTest, ADeletedPieceOrHeadNeverCompletesTheFigure) {
    Load();
    auto& g = Gallery();
    // The scene's order holds the figure with the head at 1, checked only on an arrangement.
    // With the pieces' places as an arrangement leaves them, deleting the left leg at 5 leaves
    // its last place standing where the check wants a leg.
    for (int i = 0; i < g.PhotoCount(); ++i) {
        if (auto* piece = dynamic_cast<ExodiaPiecePhoto*>(g.photos[i].get())) piece->UpdatePhotoIndex(i);
    }
    ASSERT_EQ(g.exodiaHead->leftLegPhoto->photoIndex, 5);
    g.activePhotoIndex = 5;
    g.DeleteActivePhoto();
    StepSeconds(2.5);
    EXPECT_FALSE(Unlocked("L075_A1"));
    EXPECT_FALSE(Logged("Achievement: L075_A1"));
    // The head deleted: later arrangements check nothing and read nothing gone.
    g.activePhotoIndex = 1;
    g.DeleteActivePhoto();
    StepSeconds(0.1);
    EXPECT_FALSE(g.exodiaHead.get());
    Photo(EPhotoTarget::None);
    StepSeconds(2.5);
    EXPECT_FALSE(Unlocked("L075_A1"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(L075GalleryTest, TooFewSlotsAndAnUnsetPieceAreReportedAtLoadAndThePlayGoesOn) {
    LoadLevel("L075", [] {
        auto* g = engine::FindObjectOfType<GalleryController>();
        g->photoSlots.resize(12);
        g->exodiaHead->leftLegPhoto = nullptr;
    });
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 8.0));
    auto reported = [this](const std::string& what) {
        for (const auto& e : Errors())
            if (e.find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(reported("the gallery CameraGallery has 12 photo slots for a limit of 16 photos")) << ::testing::PrintToString(Errors());
    EXPECT_TRUE(reported("the head photo PhotoHead has no leftLegPhoto")) << ::testing::PrintToString(Errors());
    // Photos past the slots stay where they are; the figure with a leg missing never completes.
    Photos(8);
    EXPECT_EQ(Model().CameraState.Value(), ECameraState::Managing);
    StepSeconds(2.5);
    EXPECT_FALSE(Unlocked("L075_A1"));
    EXPECT_EQ(Errors().size(), 2u) << ::testing::PrintToString(Errors());
}

TEST_F(L075GalleryTest, TheFiveLandmarksHeldAtOnceUnlockOnce) {
    struct Case {
        const char* name;
        std::vector<EPhotoTarget> photos;
        int deleteAfter;  // delete the newest photo after this many (-1: none)
        int unlockedAfter;  // unlocked once this many photos are taken (-1: never)
    };
    using T = EPhotoTarget;
    const Case cases[] = {
        {"the five", {T::Cabin, T::Castle, T::Portal, T::Otter, T::LoneTree}, -1, 5},
        {"the cabin deleted first", {T::Cabin, T::Castle, T::Portal, T::Otter, T::LoneTree, T::Cabin}, 1, 6},
        {"nothing and crime", {T::Cabin, T::Castle, T::Portal, T::Otter, T::None, T::CrimeScene}, -1, -1},
    };
    bool anyUnlock = false;
    for (const auto& c : cases) {
        Load();
        auto& g = Gallery();
        for (size_t i = 0; i < c.photos.size(); ++i) {
            Photo(c.photos[i]);
            if (static_cast<int>(i) + 1 == c.deleteAfter) {
                g.activePhotoIndex = 0;
                g.DeleteActivePhoto();
            }
            EXPECT_EQ(g.acquiredAllPhotoTargets, c.unlockedAfter >= 0 && static_cast<int>(i) + 1 >= c.unlockedAfter) << c.name << " " << i;
        }
        EXPECT_EQ(g.photoTargetCounts.size(), 5u);
        EXPECT_EQ(g.photoTargetCounts.count(T::None) + g.photoTargetCounts.count(T::CrimeScene), 0u);
        StepSeconds(2.5);
        anyUnlock = anyUnlock || c.unlockedAfter >= 0;
        EXPECT_EQ(Unlocked("L075_A2"), anyUnlock) << c.name;
    }
    // The achievement stays unlocked from one visit to the next: its line comes once.
    EXPECT_EQ(LinesWith("Achievement: L075_A2 is unlocked!").size(), 1u);
}

TEST_F(L075GalleryTest, TheFigureCheckWantsTheArmsBesideTheHeadAndTheLegsBelowIt) {
    Load();
    auto& head = *Find<GalleryController>().exodiaHead;
    ASSERT_EQ(head.verticalStepDistance, 4);
    auto place = [&](int h, int rightArm, int leftArm, int rightLeg, int leftLeg) {
        head.UpdatePhotoIndex(h);
        head.rightArmPhoto->UpdatePhotoIndex(rightArm);
        head.leftArmPhoto->UpdatePhotoIndex(leftArm);
        head.rightLegPhoto->UpdatePhotoIndex(rightLeg);
        head.leftLegPhoto->UpdatePhotoIndex(leftLeg);
    };
    // Every head place, with the pieces where the check asks for them.
    for (int h = 0; h < 16; ++h) {
        const int r = h / 4;
        place(h, h - 1, h + 1, h + 4 + r % 2 - 1, h + 4 + r % 2);
        const bool column = h % 4 != 0 && h % 4 != 3;
        EXPECT_EQ(head.CheckExodia(), column) << "head at " << h;
    }
    // Each piece one place off fails the head at 5 (legs 9, 10) and at 2 (legs 5, 6).
    struct Off {
        int h, ra, la, rl, ll;
    };
    for (const Off o : {Off{5, 4, 6, 9, 10}, Off{2, 1, 3, 5, 6}}) {
        place(o.h, o.ra, o.la, o.rl, o.ll);
        EXPECT_TRUE(head.CheckExodia()) << o.h;
        for (int piece = 0; piece < 4; ++piece) {
            place(o.h, o.ra + (piece == 0), o.la + (piece == 1), o.rl + (piece == 2), o.ll + (piece == 3));
            EXPECT_FALSE(head.CheckExodia()) << "head at " << o.h << ", piece " << piece << " off";
        }
    }
    // The scene's order: one photo taken completes it (head 2, arms 1 and 3, legs 5 and 6).
    Photo(EPhotoTarget::None);
    EXPECT_EQ(head.photoIndex, 2);
    StepSeconds(2.5);
    EXPECT_TRUE(Unlocked("L075_A1"));
}

TEST_F(L075GalleryTest, APhotoHoldsTheFrameOfItsPressAndItsStarOnlyWithATarget) {
    Load();
    auto& g = Gallery();
    Photo(EPhotoTarget::Castle);
    // The box put over the portal in the frame of the press: the photo holds that frame's view.
    Box().transform().SetPosition(Scenes::L075::kPortal);
    Photo(EPhotoTarget::None);
    StepSeconds(0.05);
    auto* castle = g.photos[1].get();
    auto* none = g.photos[0].get();  // of the portal, the target left unset
    ASSERT_TRUE(castle->imageTexture && none->imageTexture);
    EXPECT_EQ(castle->imageTexture->width(), Scenes::L075::kPhotoWidthPixels);
    EXPECT_EQ(castle->snapshotRenderer->material()->GetTexture(PhotoSnapshot::OverrideTextureId()), castle->imageTexture);
    // The box has not moved: the picture camera draws now what the photos hold.
    engine::Camera::RenderInto(*g.sourceTexture);
    const auto& words = g.sourceTexture->CpuWords();
    const auto pixels = none->imageTexture->GetPixels32();
    ASSERT_EQ(words.size(), pixels.size());
    size_t same = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        const auto c = engine::pixel_words::Unpack(words[i]);
        const engine::Color32 p = pixels[i];
        same += engine::Color32(c) == p;
    }
    EXPECT_EQ(same, words.size());
    EXPECT_NE(castle->imageTexture->GetPixels32(), pixels);
    // The star: hidden for a photo of nothing, kept for a target (the photos start when the
    // gallery first shows).
    FillAndBrowse();
    EXPECT_FALSE(none->capturedTargetStar->gameObject().activeSelf());
    EXPECT_TRUE(castle->capturedTargetStar->gameObject().activeSelf());
    // A copy keeps its source's proportions at its own height.
    auto& copyObject = engine::Instantiate(*g.examinePhotoTemplate, g.examinePhotoContainer.get(), false);
    auto& copy = *copyObject.GetComponent<PhotoSnapshot>();
    none->snapshotRenderer->transform().SetLocalScale({3.0f, 2.0f, 1});
    copy.SetImage(*none);
    EXPECT_NEAR(copy.snapshotRenderer->transform().localScale().x, 1.5f * copy.snapshotRenderer->transform().localScale().y, 1e-4f);
    EXPECT_EQ(copy.imageTexture->GetPixels32(), none->imageTexture->GetPixels32());
}

TEST_F(L075GalleryTest, TakingExaminingAndDeletingPhotosLeavesNoTextureBehind) {
    Load();
    FillAndBrowse();
    auto& g = Gallery();
    g.cursorSelection = Sel::GalleryPhoto;
    StepSeconds(0.1);
    const int before = engine::Texture::liveCount();
    // Take 3 photos after deleting 3, examining and sliding on the way.
    for (int round = 0; round < 3; ++round) {
        g.activePhotoIndex = 0;
        Select();
        StepSeconds(0.45);
        g.OnNavigateGallery(kDown);
        g.OnNavigateGallery(kRight);
        StepSeconds(0.6);
        g.DeleteActivePhoto();
        Model().GalleryState.SetValue(EGalleryState::BrowsingPhotos);
        StepSeconds(0.5);
    }
    g.cursorSelection = Sel::GalleryBack;
    Select();
    ASSERT_EQ(Model().CameraState.Value(), ECameraState::Shooting);
    Photos(3);
    ASSERT_TRUE(StepUntil([this] { return Model().GalleryState.Value() == EGalleryState::BrowsingPhotos; }, 2.0));
    StepSeconds(0.6);
    EXPECT_EQ(engine::Texture::liveCount(), before);
}

TEST_F(L075GalleryTest, TheCursorGlidesWithinALayerAndJumpsBetweenThem) {
    Load();
    auto& cursor = Cursor();
    const Sel all[] = {Sel::GalleryBack, Sel::GalleryPhoto, Sel::ExamineBack, Sel::ExamineDelete, Sel::ExaminePhoto};
    // Rows: previous; columns: new. 1 = jump.
    const int snap[5][5] = {{1, 1, 1, 1, 1}, {1, 0, 1, 1, 1}, {1, 1, 0, 0, 0}, {1, 1, 0, 0, 0}, {1, 1, 0, 0, 0}};
    for (int p = 0; p < 5; ++p)
        for (int n = 0; n < 5; ++n) {
            cursor.previousSelection = all[p];
            EXPECT_EQ(cursor.ShouldSnap(all[n]), snap[p][n] == 1) << p << " -> " << n;
        }
    cursor.previousSelection = static_cast<Sel>(7);
    EXPECT_THROW(cursor.ShouldSnap(Sel::GalleryPhoto), std::out_of_range);
    EXPECT_THROW(cursor.UpdateSortingOrder(static_cast<Sel>(9)), std::out_of_range);
    // A glide stopped half-way starts the next one from where the cursor stands.
    auto& g = Gallery();
    auto* container = g.galleryPhotoCursorContainer.get();
    cursor.previousSelection = Sel::GalleryPhoto;
    cursor.OnMoveSelectionCursor({engine::Vector2(0, 0), Sel::GalleryPhoto, container});
    StepSeconds(0.5);
    cursor.OnMoveSelectionCursor({engine::Vector2(4, 0), Sel::GalleryPhoto, container});
    StepSeconds(0.2);
    const float halfWay = cursor.transform().localPosition().x;
    EXPECT_GT(halfWay, 0.5f);
    EXPECT_LT(halfWay, 3.5f);
    cursor.OnMoveSelectionCursor({engine::Vector2(-4, 0), Sel::GalleryPhoto, container});
    StepSeconds(0.02);
    EXPECT_NEAR(cursor.transform().localPosition().x, halfWay, 0.3f);
    EXPECT_EQ(cursor.sortingGroup->sortingOrder(), cursor.galleryOrder);
    // A jump lands at once, corners included.
    cursor.OnMoveSelectionCursor({engine::Vector2(1, 2), Sel::ExaminePhoto, g.examinePhotoCursorContainer.get()});
    EXPECT_EQ(cursor.transform().localPosition(), engine::Vector3(1, 2, 0));
    EXPECT_EQ(cursor.topRightCorner->localPosition(), engine::Vector3(cursor.examinePhotoScale.x, cursor.examinePhotoScale.y, 0));
    EXPECT_EQ(cursor.sortingGroup->sortingOrder(), cursor.examinePopupOrder);
    EXPECT_EQ(&cursor.transform().parent()->gameObject(), &g.examinePhotoCursorContainer->gameObject());
}

TEST_F(L075GalleryTest, HideAreasHideThePicturesAndTheCornersWhileTheyOverlap) {
    Load();
    FillAndBrowse();
    auto& g = Gallery();
    auto& cursor = Cursor();
    auto* low = g.photos[13].get();  // the fourth row, below the visible grid
    auto* high = g.photos[1].get();
    StepSeconds(0.1);
    EXPECT_FALSE(low->rendererGroup->gameObject().activeSelf());
    EXPECT_TRUE(high->rendererGroup->gameObject().activeSelf());
    EXPECT_TRUE(cursor.cornerGroup->gameObject().activeSelf());
    // Down to row 2 scrolls by 4: the fourth row shows, the first is hidden under the bar.
    for (int i = 0; i < 2; ++i) g.OnNavigateGallery(kDown);
    StepSeconds(1.2);
    EXPECT_TRUE(low->rendererGroup->gameObject().activeSelf());
    EXPECT_FALSE(high->rendererGroup->gameObject().activeSelf());
    EXPECT_EQ(low->GetPhotoOf(), EPhotoTarget::None);
    // The cursor sent into a hide area hides its corners and still moves.
    cursor.OnMoveSelectionCursor({engine::Vector2(0, -14), Sel::GalleryBack, g.topBarCursorContainer.get()});
    StepSeconds(0.1);
    EXPECT_FALSE(cursor.cornerGroup->gameObject().activeSelf());
    cursor.OnMoveSelectionCursor({engine::Vector2(-8, 0), Sel::GalleryBack, g.topBarCursorContainer.get()});
    StepSeconds(0.1);
    EXPECT_TRUE(cursor.cornerGroup->gameObject().activeSelf());
}

}  // namespace
