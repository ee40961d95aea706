// The camera's gallery of "L075": the camera's screen over the middle of the view with a top bar
// (the back button, "GALLERY", the used/limit counter) and a grid of photos 4 a row that scrolls
// a row at a time under the bar; the examine pop-up with its carousel, Back and Delete; the
// memory-full notice; the delete confirmation; the yellow corner cursor. The screen shows while
// the camera manages its photos. The photos on the camera at the start are eight pictures: the
// five pieces of a stone idol (its head, arms and legs), a mountain, a wedding and a picnic.
//
// The gallery's parts sit on the UI layer, which the picture camera does not see; hide areas above and below the visible grid (and
// beside the examine pop-up) hide the photos and the cursor that pass into them.
#include <memory>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/L075/Container/ViewController/GalleryController.h"
#include "Codes/Levels/L075/Container/ViewController/GalleryCursorAndPopups.h"
#include "Codes/Levels/L075/Gameplay/PhotoSnapshot.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Prefab.h"
#include "scenes/L075/L075Scene.h"
#include "scenes/Templates/LevelScene.h"

namespace Scenes::L075 {

namespace {

using namespace Codes::Levels::L075;
using namespace Codes::Levels::L075::Container::ViewController;
using namespace Codes::Levels::L075::Gameplay;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;

// Width to height is 4 to 3, the same as the framing box (4 x 3) and its texture (128 x 96), so a
// taken picture fills its card without being stretched. The examined size below keeps the ratio at
// 2.4 times the size.
constexpr float kPhotoW = 4.0f, kPhotoH = 3.0f;
constexpr float kColumnStep = 4.4f, kRowStep = 4.0f, kFirstRowY = 2.6f;
constexpr float kExamineW = 9.6f, kExamineH = 7.2f;
const Color kGalleryInk(0.92f, 0.93f, 0.95f, 1);
const Color kCursorYellow(1.0f, 0.85f, 0.1f, 1);

// Walks the whole subtree, and reaches just the children that exist at the time of the call. Call
// it after the last child is placed; a child added later keeps its own layer and could show up in
// the picture camera.
void GalleryUiLayer(engine::GameObject& go) {
    go.SetLayer(Layer::LayerId::UI);
    for (auto* child : go.transform().children()) GalleryUiLayer(child->gameObject());
}

// Kinematic, so gravity and forces do not move the object; its place comes from whoever sets its
// transform.
void GalleryKinematicBody(engine::GameObject& go) {
    auto& body = go.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
}

void GalleryHideArea(const char* name, engine::Transform* parent, const Vector3& at, const Vector2& size) {
    Area(name, parent, at, size).gameObject().AddComponent<GalleryHideTrigger>();
}

// A photo: its trigger on the root, the frame, the picture (a white card showing the photo's
// image) and, if asked, the star of a photo of a target, under its renderer group.
template <class TPhoto>
TPhoto& GalleryPhotoParts(engine::GameObject& root, Vector2 size, int order, bool star) {
    GalleryKinematicBody(root);
    // The trigger is 1 x 1 whatever the picture's size, so it stands for the photo's middle. A
    // photo whose edge reaches into a hide area does not touch it until its middle is within half
    // a unit.
    auto& trigger = Trigger(root, {1.0f, 1.0f});
    // The drawn parts get a group of their own, apart from the root that carries the body and the
    // trigger, so the drawing can be switched off while the trigger goes on reporting contacts.
    auto& group = Place("PhotoPicture", &root.transform(), {0, 0, 0});
    // The extra 0.16 leaves a border of 0.08 on each side. Frame, picture and star take order,
    // order + 1 and order + 2, so a caller must keep three orders free.
    PlainArea("l075_photo_frame_white", &group.transform(), {0, 0, 0}, {size.x + 0.16f, size.y + 0.16f}, Color(0.96f, 0.96f, 0.94f, 1), order);
    auto& picture = PlainArea("l075_photo_picture_grey", &group.transform(), {0, 0, 0}, size, Color(0.55f, 0.56f, 0.6f, 1), order + 1);
    auto& photo = root.AddComponent<TPhoto>();
    photo.snapshotRenderer = &picture;
    photo.rendererGroup = &group.transform();
    photo.toggleTrigger = &trigger;
    if (star) {
        // Tucked into the top right corner: on a 4 x 3 photo the centre is (1.65, 1.15), and the
        // star ends 0.125 inside the picture's edges.
        auto& s = PlainArea("l075_photo_star_gold", &group.transform(), {size.x * 0.5f - 0.35f, size.y * 0.5f - 0.35f, 0}, {0.45f, 0.45f},
                            Color(1.0f, 0.8f, 0.1f, 1), order + 2);
        photo.capturedTargetStar = &s.transform();
    }
    // The picture is drawn through its own material, which the photo's image replaces.
    static const auto material = [] {
        // Built once for each photo type the template is used with, then shared by the photos of
        // that type. Writing an image into this shared object would change the others too, so a
        // photo's own image needs its own material.
        auto m = std::make_shared<engine::Material>();
        m->name = "L075PhotoPicture";
        return m;
    }();
    picture.SetSharedMaterial(material);
    // White replaces the grey given above, because a tint other than white would colour the
    // photo's image.
    picture.SetColor(Color::white());
    // Done here as well as at the end of BuildGallery, since a photo made later from a template is
    // not there when that last pass runs.
    GalleryUiLayer(root);
    return photo;
}

// ---- the pictures of the photos already on the camera (64 x 48)

Color PhotoSky(int, int y, int, int h) { return Color::Lerp(Color(0.55f, 0.75f, 0.95f, 1), Color(0.85f, 0.92f, 1.0f, 1), static_cast<float>(y) / h); }
// Compares squared distances, which saves the root; the rim itself counts as inside. The painters
// below treat y as growing upwards, with row 0 at the bottom of the picture.
bool InPhotoCircle(int x, int y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }
const Color kIdolStone(0.62f, 0.52f, 0.3f, 1), kIdolStoneDark(0.35f, 0.28f, 0.15f, 1), kIdolCave(0.18f, 0.14f, 0.12f, 1);

Color PaintHead(int x, int y, int w, int h) {
    // The eyes come first because they lie inside the face's circle, which would otherwise paint
    // over them. At 64 x 48 their centres are about (25.6, 29.8) and (38.4, 29.8), and the mouth
    // covers x 23 to 41, y 13 to 15.
    if (InPhotoCircle(x, y, w * 0.4f, h * 0.62f, 3.5f) || InPhotoCircle(x, y, w * 0.6f, h * 0.62f, 3.5f)) return Color(0.95f, 0.3f, 0.1f, 1);
    if (InPhotoCircle(x, y, w * 0.5f, h * 0.5f, h * 0.4f)) return x > w * 0.35f && x < w * 0.65f && y > h * 0.25f && y < h * 0.32f ? kIdolStoneDark : kIdolStone;
    return kIdolCave;
}
Color PaintArm(int x, int y, int w, int h, bool right) {
    // At a width of 64 the right arm's fist is centred on x 8 and the left arm's on x 56. The
    // forearm band runs across the full width, so the fist must be tested before it.
    const int fist = right ? 8 : w - 8;
    if (InPhotoCircle(x, y, static_cast<float>(fist), h * 0.5f, 7.0f)) return kIdolStoneDark;
    if (y > h * 0.38f && y < h * 0.62f) return kIdolStone;
    return kIdolCave;
}
// The picture table holds plain pointers to functions of four ints, so the side is fixed in small
// wrappers here and for the legs.
Color PaintRightArm(int x, int y, int w, int h) { return PaintArm(x, y, w, h, true); }
Color PaintLeftArm(int x, int y, int w, int h) { return PaintArm(x, y, w, h, false); }
Color PaintLeg(int x, int y, int w, int h, bool right) {
    // The foot points outwards from the leg: at a width of 64 the right one is centred on x 24 and
    // covers 13 to 35, the left one on x 40 and covers 29 to 51. The leg itself covers 25 to 39,
    // so the foot is tested first to stay dark where they overlap.
    const int foot = right ? w / 2 - 8 : w / 2 + 8;
    if (y < 10 && x > foot - 12 && x < foot + 12) return kIdolStoneDark;
    if (x > w * 0.38f && x < w * 0.62f) return kIdolStone;
    return kIdolCave;
}
Color PaintRightLeg(int x, int y, int w, int h) { return PaintLeg(x, y, w, h, true); }
Color PaintLeftLeg(int x, int y, int w, int h) { return PaintLeg(x, y, w, h, false); }
Color PaintMountain(int x, int y, int w, int h) {
    // Height of the ridge in column x. At 64 x 48 it is 40.8 in the middle and falls 1.1 per
    // column to 5.6 at x 0. The top 6 units are snow, so at the left edge the whole slope is
    // white.
    const float peak = h * 0.85f - std::abs(x - w * 0.5f) * 1.1f;
    if (y < peak) return y > peak - 6 ? Color::white() : Color(0.45f, 0.47f, 0.52f, 1);
    return PhotoSky(x, y, w, h);
}
Color PaintWedding(int x, int y, int w, int h) {
    if (InPhotoCircle(x, y, w * 0.36f, h * 0.72f, 4.5f) || InPhotoCircle(x, y, w * 0.64f, h * 0.72f, 4.5f)) return Color(0.95f, 0.8f, 0.68f, 1);
    // A cone around x 23: half as wide as the distance down from the waistline, plus 2, which
    // gives 16.9 at the bottom row. There it reaches into the suit's columns at x 38 and 39, and
    // being tested first it lies in front.
    if (y < h * 0.62f && std::abs(x - w * 0.36f) < (h * 0.62f - y) * 0.5f + 2) return Color::white();           // the dress
    if (y < h * 0.62f && x > w * 0.58f && x < w * 0.7f) return Color(0.1f, 0.1f, 0.14f, 1);                      // the suit
    if (y < h * 0.25f) return Color(0.5f, 0.72f, 0.4f, 1);
    return InPhotoCircle(x, y, w * 0.5f, h * 0.95f, 6.0f) ? Color(0.95f, 0.55f, 0.65f, 1) : PhotoSky(x, y, w, h);
}
Color PaintPicnic(int x, int y, int w, int h) {
    // Integer division makes 8 pixel squares, and the parity of column plus row picks the colour:
    // (0, 0) is white, (8, 0) and (0, 8) are red.
    if (y < h * 0.5f) return ((x / 8 + y / 8) % 2) ? Color(0.85f, 0.15f, 0.15f, 1) : Color::white();
    return InPhotoCircle(x, y, w * 0.8f, h * 0.8f, 5.0f) ? Color(1.0f, 0.9f, 0.3f, 1) : PhotoSky(x, y, w, h);
}

// One row of the table in BuildInitialPhotos: the picture's name and the function that gives the
// colour of each pixel.
struct InitialPhotoPicture {
    const char* picture;
    Color (*paint)(int, int, int, int);
};

// ---- the picture camera: what the framing box covers, the landscape alone.
std::shared_ptr<engine::RenderTexture> BuildPictureCamera(engine::Transform* framingBox) {
    auto source = std::make_shared<engine::RenderTexture>(kPhotoWidthPixels, kPhotoHeightPixels);
    source->name = "L075PhotoSource";
    // A child of the framing box, so the camera follows the box with no code of its own; it stands
    // 10 back from the landscape along z.
    auto& cameraObject = Place("PhotoCaptureCamera", framingBox, {0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographic(true);
    // The orthographic size is half the view's height: 1.5 shows 3 units, and the aspect of 4 to 3
    // makes that 4 units wide, exactly the box.
    camera.SetOrthographicSize(kBoxHeight * 0.5f);
    camera.SetAspect(kBoxWidth / kBoxHeight);
    // The mask is one bit per layer. Whatever should appear in a photo has to be on the default
    // layer; the gallery stays out because GalleryUiLayer moves it to the UI layer.
    camera.SetCullingMask(1 << Layer::LayerId::Default);
    camera.SetBackgroundColor(Color(0.72f, 0.85f, 0.95f, 1));
    camera.SetDepth(-20);
    camera.SetTargetTexture(source);
    return source;
}

// The top bar: the back button, the title and the counter.
engine::Transform* BuildTopBar(GalleryController& gallery, engine::Transform* s) {
    // The bar is 1.5 high, so it covers y 4.9 to 6.4 and ends level with the top of the navy
    // screen. Its orders from 830 lie over the photos' 810 to 812, which is why scrolling photos
    // pass beneath it.
    auto& bar = Place("GalleryTopBar", s, {0, 5.65f, 0});
    auto* b = &bar.transform();
    PlainArea("l075_gallery_top_bar_slate", b, {0, 0, 0}, {19.4f, 1.5f}, Color(0.22f, 0.25f, 0.33f, 1), 830);
    auto& back = PlainArea("l075_gallery_back_button_grey", b, {-8.0f, 0, 0}, {2.6f, 1.0f}, Color(0.4f, 0.43f, 0.5f, 1), 831);
    Label("GalleryBackLabel", b, {-8.0f, 0, 0}, "BACK", 6.0f, {2.6f, 0.9f}, 832, kGalleryInk);
    Label("GalleryTitle", b, {-3.0f, 0, 0}, "GALLERY", 7.0f, {5.0f, 1.0f}, 832, kGalleryInk);
    // Left of the page's sticker bar, which covers the top right corner.
    auto& counterText = Label("GalleryCapacityText", b, {1.2f, 0, 0}, "", 7.0f, {3.4f, 1.0f}, 832, kGalleryInk);
    counterText.SetRichText(true);
    auto& counter = counterText.gameObject().AddComponent<GalleryCapacityText>();
    counter.capacityText = &counterText;
    counter.underCapacityTextColor = kGalleryInk;
    counter.atCapacityTextColor = Color(1.0f, 0.35f, 0.3f, 1);
    gallery.capacityText = &counter;
    gallery.galleryBackButtonTransform = &back.transform();
    // The cursor has three containers with different parents: this one stays with the bar, the
    // grid's moves with the scroll group and the examine one belongs to the pop-up.
    gallery.topBarCursorContainer = &Place("TopBarCursorContainer", b, {0, 0, 0}).transform();
    return b;
}

// The grid: 16 slots, 4 a row, in the group that scrolls.
engine::Transform* BuildPhotoGrid(GalleryController& gallery, engine::Transform* s) {
    auto& scroll = Place("GalleryScrollGroup", s, {0, 0, 0});
    // Photos, slots and the grid's cursor container are all children of this group, so moving it
    // scrolls them together and a photo keeps its place relative to its slot.
    gallery.scrollGroup = &scroll.transform();
    auto& photoContainer = Place("GalleryPhotos", &scroll.transform(), {0, 0, 0});
    gallery.photoContainer = &photoContainer.transform();
    gallery.galleryPhotoCursorContainer = &Place("GalleryPhotoCursorContainer", &scroll.transform(), {0, 0, 0}).transform();
    auto& slots = Place("GalleryPhotoSlots", &scroll.transform(), {0, 0, 0});
    for (int i = 0; i < kPhotoLimit; ++i) {
        // The remainder gives the column and the integer division the row; subtracting 1.5 centres
        // the four columns on 0. Slot 6 is column 2, row 1, and lies at (2.2, -1.4).
        const float x = (static_cast<float>(i % kPhotosPerRow) - 1.5f) * kColumnStep;
        const float y = kFirstRowY - static_cast<float>(i / kPhotosPerRow) * kRowStep;
        gallery.photoSlots.emplace_back(&Place("PhotoSlot" + std::to_string(i), &slots.transform(), {x, y, 0}).transform());
    }
    // Hangs from the screen, not from the scroll group, so it stays put while photos move into it.
    // It covers y 6 to 13: the first row, scrolled up by one step to 6.6, has its 1 x 1 trigger
    // inside.
    GalleryHideArea("GalleryHideAbove", s, {0, 9.5f, 0}, {24.0f, 7.0f});
    // Covers y -14.2 to -7.2. Unscrolled, the fourth row at -9.4 is inside and the third at -5.4
    // is clear, so three rows show at a time.
    GalleryHideArea("GalleryHideBelow", s, {0, -10.7f, 0}, {24.0f, 7.0f});
    // Beside the examined photo only, clear of the grid and of the back button.
    GalleryHideArea("GalleryHideLeft", s, {-12.5f, -1.0f, 0}, {8.0f, 8.0f});
    // Covers x 8.5 to 16.5, y -5 to 3. The side slot of the carousel, at (13, -1.8) in the
    // screen's units, lies inside, while the last grid column's triggers end at x 7.1.
    GalleryHideArea("GalleryHideRight", s, {12.5f, -1.0f, 0}, {8.0f, 8.0f});
    return &photoContainer.transform();
}

// The templates of a taken photo and of an examined copy.
void BuildPhotoTemplates(GalleryController& gallery) {
    // The builder captures nothing, so it can run long after this function has returned. It uses
    // the same size and order as the initial photos, so new ones blend into the grid.
    gallery.photoTemplate = std::make_shared<engine::Prefab>("L075GalleryPhoto", [](engine::GameObject& go) {
        GalleryPhotoParts<PhotoSnapshot>(go, {kPhotoW, kPhotoH}, 810, true);
    });
    // Order 863 puts the copy's frame just over the dark mat at 862, and its picture at 864 under
    // the arrows at 866.
    gallery.examinePhotoTemplate = std::make_shared<engine::Prefab>("L075ExaminedPhoto", [](engine::GameObject& go) {
        GalleryPhotoParts<PhotoSnapshot>(go, {kExamineW, kExamineH}, 863, false);
    });
}

// The photos on the camera at the start, in gallery order.
void BuildInitialPhotos(GalleryController& gallery, engine::Transform* photoContainer) {
    // Row i belongs to kInitialPhotos[i]. The loop counts by that list and reads this table with
    // the same index, so the table must never be the shorter one.
    const InitialPhotoPicture pictures[] = {{"l075_photo_idol_right_arm", PaintRightArm}, {"l075_photo_idol_head", PaintHead},
                                     {"l075_photo_idol_left_arm", PaintLeftArm},   {"l075_photo_mountain", PaintMountain},
                                     {"l075_photo_idol_right_leg", PaintRightLeg}, {"l075_photo_idol_left_leg", PaintLeftLeg},
                                     {"l075_photo_wedding", PaintWedding},         {"l075_photo_picnic", PaintPicnic}};
    std::vector<PhotoSnapshot*> initial;
    for (size_t i = 0; i < std::size(kInitialPhotos); ++i) {
        // The photos are all placed on the container's origin; the slots are not applied to them
        // here.
        auto& go = Place(kInitialPhotos[i], photoContainer, {0, 0, 0});
        PhotoSnapshot* photo = nullptr;
        // The index decides the photo's type: 0, 2, 4 and 5 are body pieces, 1 the head, 6 the
        // wedding, 3 and 7 plain photos. Reordering the list means changing these cases, the table
        // above and the casts below together.
        switch (i) {
            case 0: case 2: case 4: case 5: photo = &GalleryPhotoParts<ExodiaPiecePhoto>(go, {kPhotoW, kPhotoH}, 810, true); break;
            case 1: photo = &GalleryPhotoParts<ExodiaHeadPhoto>(go, {kPhotoW, kPhotoH}, 810, true); break;
            case kWeddingPhotoIndex: photo = &GalleryPhotoParts<WeddingPhoto>(go, {kPhotoW, kPhotoH}, 810, true); break;
            default: photo = &GalleryPhotoParts<PhotoSnapshot>(go, {kPhotoW, kPhotoH}, 810, true); break;
        }
        photo->setInitialTexture = true;
        photo->initialTexture = Scenes::Templates::PaintedPicture(pictures[i].picture, 64, 48, pictures[i].paint);
        // Clamping keeps the filter from mixing in the opposite edge of the picture along its
        // borders.
        photo->initialTexture->wrapMode = engine::TextureWrapMode::Clamp;
        initial.push_back(photo);
        gallery.initialPhotos.emplace_back(photo);
    }
    // These casts are not checked at run time and rely on the types chosen in the switch. The
    // links can be made just after the loop, when the four pieces exist; the head itself is built
    // second.
    auto* head = static_cast<ExodiaHeadPhoto*>(initial[1]);
    head->rightArmPhoto = static_cast<ExodiaPiecePhoto*>(initial[0]);
    head->leftArmPhoto = static_cast<ExodiaPiecePhoto*>(initial[2]);
    head->rightLegPhoto = static_cast<ExodiaPiecePhoto*>(initial[4]);
    head->leftLegPhoto = static_cast<ExodiaPiecePhoto*>(initial[5]);
    gallery.exodiaHead = head;
}

// ---- the examine pop-up, behind it the dimming filter.
void BuildExaminePopup(GalleryController& gallery, engine::Transform* s) {
    // Starts fully transparent and is handed to the controller. At 850 it lies over the grid, the
    // bar and the cursor at 835, but under the pop-up, whose orders begin at 861.
    auto& filter = PlainArea("l075_gallery_examine_filter_black", s, {0, -0.4f, 0}, {19.4f, 13.6f}, Color(0, 0, 0, 0), 850);
    gallery.backgroundFilter = &filter;
    auto& examine = Place("ExaminePhotoPopup", s, {0, -0.4f, 0});
    auto* e = &examine.transform();
    gallery.examinePhotoPopupTransform = e;
    PlainArea("l075_examine_panel_slate", e, {0, -0.6f, 0}, {14.0f, 10.6f}, Color(0.2f, 0.22f, 0.3f, 1), 861);
    // Shares order 864 with the examined picture, which does no harm because they do not overlap:
    // the button's lower edge is at y 3.1 and the mat's upper edge at 2.4.
    auto& examineBack = PlainArea("l075_examine_back_button_grey", e, {-4.5f, 3.6f, 0}, {2.6f, 1.0f}, Color(0.4f, 0.43f, 0.5f, 1), 864);
    Label("ExamineBackLabel", e, {-4.5f, 3.6f, 0}, "BACK", 6.0f, {2.6f, 0.9f}, 865, kGalleryInk);
    auto& examineDelete = PlainArea("l075_examine_delete_button_red", e, {4.5f, 3.6f, 0}, {2.6f, 1.0f}, Color(0.7f, 0.2f, 0.2f, 1), 864);
    Label("ExamineDeleteLabel", e, {4.5f, 3.6f, 0}, "DELETE", 6.0f, {2.6f, 0.9f}, 865, kGalleryInk);
    auto& examinedFrame = Place("ExaminedPhotoFrame", e, {0, -1.4f, 0});
    PlainArea("l075_examine_photo_mat_dark", &examinedFrame.transform(), {0, 0, 0}, {kExamineW + 0.4f, kExamineH + 0.4f},
              Color(0.08f, 0.08f, 0.1f, 1), 862);
    auto& leftArrow = PlainArea("l075_examine_arrow_left_white", e, {-6.3f, -1.4f, 0}, {0.5f, 1.4f}, kGalleryInk, 866);
    auto& rightArrow = PlainArea("l075_examine_arrow_right_white", e, {6.3f, -1.4f, 0}, {0.5f, 1.4f}, kGalleryInk, 866);
    gallery.examineBackButtonTransform = &examineBack.transform();
    gallery.examineDeleteButtonTransform = &examineDelete.transform();
    gallery.examinePhotoTransform = &examinedFrame.transform();
    gallery.examineLeftArrowRenderer = &leftArrow;
    gallery.examineRightArrowRenderer = &rightArrow;
    gallery.examinePhotoCursorContainer = &Place("ExamineCursorContainer", e, {0, 0, 0}).transform();
    gallery.examinePhotoContainer = &Place("ExaminedPhotos", e, {0, 0, 0}).transform();
    // At 13 to the side a 9.6 wide photo with its frame starts at about 8.1, beyond the panel's
    // edge at 7, and its middle is in the hide area on that side.
    gallery.leftExamineSlotTransform = &Place("ExamineSlotLeft", e, {-13.0f, -1.4f, 0}).transform();
    gallery.centerExamineSlotTransform = &Place("ExamineSlotCenter", e, {0, -1.4f, 0}).transform();
    gallery.rightExamineSlotTransform = &Place("ExamineSlotRight", e, {13.0f, -1.4f, 0}).transform();
}

// ---- the delete confirmation.
void BuildDeleteConfirmation(engine::GameObject& root, engine::Transform* s) {
    // Orders 875 to 882 place the confirmation over the examine pop-up and its cursor (up to 867)
    // and under the memory notice (from 895).
    auto& deleteFilter = PlainArea("l075_delete_filter_black", s, {0, -0.4f, 0}, {19.4f, 13.6f}, Color(0, 0, 0, 0), 875);
    auto& deletePopup = Place("DeleteConfirmationPopup", s, {0, -0.4f, 0});
    auto* d = &deletePopup.transform();
    PlainArea("l075_delete_panel_slate", d, {0, 0, 0}, {10.0f, 5.0f}, Color(0.24f, 0.26f, 0.34f, 1), 880);
    Label("DeleteQuestion", d, {0, 1.1f, 0}, "Delete this photo?", 7.0f, {9.0f, 1.2f}, 882, kGalleryInk);
    auto& deleteBack = PlainArea("l075_delete_back_button", d, {-2.5f, -1.1f, 0}, {3.4f, 1.2f}, Color::white(), 881);
    Label("DeleteBackLabel", d, {-2.5f, -1.1f, 0}, "Back", 6.5f, {3.2f, 1.0f}, 882, Color(0.1f, 0.1f, 0.12f, 1));
    auto& deleteDelete = PlainArea("l075_delete_delete_button", d, {2.5f, -1.1f, 0}, {3.4f, 1.2f}, Color::white(), 881);
    Label("DeleteDeleteLabel", d, {2.5f, -1.1f, 0}, "Delete", 6.5f, {3.2f, 1.0f}, 882, Color(0.1f, 0.1f, 0.12f, 1));
    // The controller sits on the gallery's root, not on the pop-up or the screen, so it keeps
    // running while either of them is switched off.
    auto& deleteController = Place("DeleteConfirmationPopupController", &root.transform(), {0, 0, 0})
                                 .AddComponent<GalleryDeleteConfirmationPopupController>();
    deleteController.popupTransform = d;
    deleteController.backgroundFilter = &deleteFilter;
    deleteController.backButtonRenderer = &deleteBack;
    deleteController.deleteButtonRenderer = &deleteDelete;
    deleteController.inactiveButtonColor = Color(0.55f, 0.57f, 0.62f, 1);
    deleteController.backButtonActiveColor = Color(0.95f, 0.95f, 0.97f, 1);
    deleteController.deleteButtonActiveColor = Color(1.0f, 0.45f, 0.4f, 1);
}

// ---- the memory-full notice.
void BuildMemoryNotice(engine::GameObject& root, engine::Transform* s) {
    auto& memoryFilter = PlainArea("l075_memory_filter_black", s, {0, -0.4f, 0}, {19.4f, 13.6f}, Color(0, 0, 0, 0), 895);
    auto& memoryPopup = Place("MemoryShortagePopup", s, {0, -0.4f, 0});
    auto* m = &memoryPopup.transform();
    PlainArea("l075_memory_panel_red", m, {0, 0, 0}, {11.0f, 4.2f}, Color(0.55f, 0.12f, 0.12f, 1), 900);
    Label("MemoryFullTitle", m, {0, 0.7f, 0}, "MEMORY FULL", 9.0f, {10.0f, 1.4f}, 901, kGalleryInk);
    Label("MemoryFullHint", m, {0, -0.8f, 0}, "Delete photos to take more", 6.0f, {10.0f, 1.0f}, 901, kGalleryInk);
    // On the root for the same reason as the delete controller: hiding the notice must not stop
    // the code that shows it.
    auto& memoryController = Place("MemoryShortagePopupController", &root.transform(), {0, 0, 0})
                                 .AddComponent<GalleryMemoryShortagePopupController>();
    memoryController.popupTransform = m;
    memoryController.backgroundFilter = &memoryFilter;
}

// ---- the cursor: four yellow corners, its trigger outside them, sorted as one.
void BuildCursor(engine::Transform* b) {
    // Starts on the top bar's back button, which has the same centre in the bar's space.
    auto& cursor = Place("SelectionCursor", b, {-8.0f, 0, 0});
    GalleryKinematicBody(cursor);
    auto& cursorTrigger = Trigger(cursor, {0.6f, 0.6f});
    // The group is sorted as a single item at 835, so the corner bars can use order 0 and one
    // change of the group's order lifts or lowers the whole cursor.
    auto& group = Scenes::Templates::SortAsOne(cursor, "Default", 835);
    auto& corners = Place("CursorCorners", &cursor.transform(), {0, 0, 0});
    auto& controller = cursor.AddComponent<SelectionCursorController>();
    // sx and sy are the signs of the corner's side. For the top right (1, 1) the bar across runs
    // from x -0.55 to 0.05 and the bar down from y -0.55 to 0.05, so both arms point towards the
    // cursor's middle and meet at the corner.
    auto corner = [&](const char* name, float sx, float sy) {
        auto& c = Place(name, &corners.transform(), {0, 0, 0});
        PlainArea(std::string(name) + "Across", &c.transform(), {-sx * 0.25f, sy * 0.03f, 0}, {0.6f, 0.14f}, kCursorYellow, 0);
        PlainArea(std::string(name) + "Down", &c.transform(), {sx * 0.03f, -sy * 0.25f, 0}, {0.14f, 0.6f}, kCursorYellow, 0);
        return &c.transform();
    };
    controller.cornerGroup = &corners.transform();
    controller.topLeftCorner = corner("CursorTopLeft", -1, 1);
    controller.topRightCorner = corner("CursorTopRight", 1, 1);
    controller.bottomLeftCorner = corner("CursorBottomLeft", -1, -1);
    controller.bottomRightCorner = corner("CursorBottomRight", 1, -1);
    controller.toggleTrigger = &cursorTrigger;
    controller.sortingGroup = &group;
    // These are half sizes plus a margin: a 2.6 x 1.0 button gives 1.3 + 0.15 and 0.5 + 0.15, a
    // grid photo 2.2 x 1.7, and the examined photo 5.1 x 3.9, just outside its mat.
    controller.buttonScale = {1.45f, 0.65f};
    controller.galleryPhotoScale = {kPhotoW * 0.5f + 0.2f, kPhotoH * 0.5f + 0.2f};
    controller.examinePhotoScale = {kExamineW * 0.5f + 0.3f, kExamineH * 0.5f + 0.3f};
    // 820 lies between the photos' stars (812) and the bar (830), so the cursor slides under the
    // bar with its photo; 835 clears the bar's labels at 832, and 867 the examine arrows at 866.
    controller.galleryOrder = 820;
    controller.galleryTopBarOrder = 835;
    controller.examinePopupOrder = 867;
}

}  // namespace

void BuildGallery(engine::Transform* framingBox) {
    // The camera is a child of the framing box, not of the gallery, so the gallery's scale and the
    // UI layer pass at the end leave it alone.
    auto source = BuildPictureCamera(framingBox);

    // ---- the gallery's own object (always active) and its screen.
    auto& root = engine::GameObject::Create("CameraGallery");
    root.transform().SetPosition(kGallery);
    // The sizes and positions below are in the screen's own units: the 21 x 14.8 bezel comes out
    // 16.8 x 11.84 in the world.
    root.transform().SetLocalScale({kGalleryScale, kGalleryScale, 1});
    auto& gallery = root.AddComponent<GalleryController>();
    // The camera draws into this same texture, and both hold a share of it.
    gallery.sourceTexture = source;
    auto& screen = Place("GalleryScreen", &root.transform(), {0, 0, 0});
    auto* s = &screen.transform();
    gallery.galleryTransform = s;
    PlainArea("l075_gallery_bezel_charcoal", s, {0, -0.4f, 0}, {21.0f, 14.8f}, Color(0.16f, 0.16f, 0.18f, 1), 800);
    PlainArea("l075_gallery_screen_navy", s, {0, -0.4f, 0}, {19.4f, 13.6f}, Color(0.1f, 0.12f, 0.2f, 1), 801);
    auto* b = BuildTopBar(gallery, s);
    auto* photoContainer = BuildPhotoGrid(gallery, s);
    BuildPhotoTemplates(gallery);
    BuildInitialPhotos(gallery, photoContainer);
    BuildExaminePopup(gallery, s);
    BuildDeleteConfirmation(root, s);
    BuildMemoryNotice(root, s);
    BuildCursor(b);
    // Must stay last, so that the parts built above are all in the tree when the layer is set.
    GalleryUiLayer(root);
}

}  // namespace Scenes::L075
