// The start menu's info panel template: a screen-space panel (its own overlay canvas) with the
// publishing line, the age-appropriate tips button and the user-agreement toggle along the
// bottom, and the two tip panels over the whole screen. The tip panels ignore the info panel's
// fade, so the user-agreement tips show from their first frame while the info panel itself is
// still hidden. Every text is a localisation term.
#include "Codes/Levels/L000GameStart/GameStartInfoPanelController.h"
#include "Codes/Levels/L000GameStart/GameStartMenuClickableItem.h"
#include "Codes/Modules/Localization/LocTextMeshElement.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIText.h"
#include "scenes/L000GameStart/StartMenuScene.h"

namespace {

using namespace Codes::Levels::L000GameStart;

// The cast is unchecked, so it holds only for objects created with a RectTransform, as UiObject
// and CreateWith make them. An object from plain GameObject::Create has another transform type,
// and using the result would be undefined behaviour.
engine::RectTransform& RectOf(engine::GameObject& go) { return static_cast<engine::RectTransform&>(go.transform()); }

// Anchors are fractions of the parent's rect and the other numbers are canvas units. Where both
// anchors agree on an axis, size is the extent itself; where they differ, size is added to the
// stretched extent. The agreement toggle's label shows the second case: in a 600 wide row, {40, 0}
// and {-80, 0} give a width of 520 from 80 to 600, clear of the tick box, which ends at 52.
engine::GameObject& UiObject(const char* name, engine::Transform& parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                             engine::Vector2 position, engine::Vector2 size) {
    auto& go = engine::GameObject::CreateWith<engine::RectTransform>(name, &parent);
    auto& rect = RectOf(go);
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return go;
}

// Corner anchors with a zero size add nothing to the parent's extent, so the child keeps covering
// it whenever the parent changes size.
engine::GameObject& Fill(const char* name, engine::Transform& parent) {
    return UiObject(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

// A label showing a term's translation (again at every change of language).
engine::UIText& Label(engine::Transform& parent, const std::string& term, float size, const engine::Color& color,
                      engine::HorizontalAlignment h = engine::HorizontalAlignment::Center) {
    auto& go = Fill("Text", parent);
    auto& label = go.AddComponent<engine::UIText>();
    // The text lies over the button that holds it; letting the pointer through leaves the press to
    // the image behind.
    label.SetRaycastTarget(false);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(h, engine::VerticalAlignment::Middle);
    go.AddComponent<Codes::Modules::Localization::LocTextMeshElement>().SetTerm(term);
    return label;
}

// One anchor serves as both minimum and maximum, so the size is absolute and the position is the
// button's centre measured from that point. The age button, at {150, 100} from the lower left
// corner with size {220, 70}, covers x 40 to 260 and y 65 to 135.
engine::Button& TextButton(const char* name, engine::Transform& parent, engine::Vector2 anchor, engine::Vector2 position,
                           engine::Vector2 size, const std::string& term, const engine::Color& color) {
    auto& go = UiObject(name, parent, anchor, anchor, position, size);
    auto& image = go.AddComponent<engine::Image>();
    image.SetColor(color);
    auto& button = go.AddComponent<engine::Button>();
    button.targetGraphic = &image;
    go.AddComponent<CommonButtonClickAnimation>();
    Label(go.transform(), term, 30, engine::Color::white());
    return button;
}

// A thin scrollbar along one side of a scroll view: its track and its handle.
engine::Scrollbar& ScrollbarAlong(const char* name, engine::Transform& parent, bool vertical) {
    // The bar is 10 thick and centred 8 outside the view's edge, so it lies 3 to 13 beyond it and
    // covers no text. It must hang on the scroll view and not on the viewport, whose mask would
    // clip it.
    auto& go = vertical ? UiObject(name, parent, {1, 0}, {1, 1}, {8, 0}, {10, 0}) : UiObject(name, parent, {0, 0}, {1, 0}, {0, -8}, {0, 10});
    go.AddComponent<engine::Image>().SetColor(engine::Color(0.9f, 0.88f, 0.84f, 1));
    auto& handle = Fill("Handle", go.transform());
    auto& handleImage = handle.AddComponent<engine::Image>();
    handleImage.SetColor(engine::Color(0.62f, 0.58f, 0.52f, 1));
    // Presses on the handle fall through to the track's image, on the object that carries the
    // Scrollbar.
    handleImage.SetRaycastTarget(false);
    auto& bar = go.AddComponent<engine::Scrollbar>();
    bar.handleRect = &RectOf(handle);
    bar.SetDirection(vertical ? engine::Scrollbar::Direction::BottomToTop : engine::Scrollbar::Direction::LeftToRight);
    return bar;
}

// A tip panel over the whole screen: a dimmed backdrop that catches the pointer, and a card with
// a title, the text in a scroll view (with a scrollbar in each of its slots) and the buttons.
template <class TPanel>
TPanel& TipsPanel(const char* name, engine::Transform& parent, const std::string& titleTerm, const std::string& bodyTerm) {
    // TPanel must offer canvasGroup and scrollView, which are filled here. The buttons differ
    // between the panels, so the caller adds them to the card and wires the remaining fields.
    auto& root = Fill(name, parent);
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.ignoreParentGroups = true;
    // An opaque backdrop: nothing behind (the disclaimer's words on a 4:3 or an upright screen)
    // shows around the card.
    root.AddComponent<engine::Image>().SetColor(engine::Color(0.05f, 0.05f, 0.08f, 1.0f));
    auto& panel = root.AddComponent<TPanel>();
    panel.canvasGroup = &group;

    // The name is a contract: BuildInfoPanel looks this card up as the panel's child "Content" and
    // dereferences the result to place the buttons. The scroll view's own "Content" sits deeper
    // and is a different object.
    auto& card = UiObject("Content", root.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1100, 680});
    card.AddComponent<engine::Image>().SetColor(engine::Color(0.98f, 0.96f, 0.9f, 1));
    auto& heading = UiObject("Title", card.transform(), {0.5f, 1}, {0.5f, 1}, {0, -60}, {1000, 70});
    Label(heading.transform(), titleTerm, 42, engine::Color(0.2f, 0.16f, 0.12f, 1));

    // Measured from the card's centre, the view runs from -180 to 220. The title ends at 245 above
    // it, and the buttons' top edge is at -222, which leaves room for the horizontal bar down to
    // -193.
    auto& scrollObject = UiObject("ScrollView", card.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {980, 400});
    scrollObject.AddComponent<engine::Image>().SetColor(engine::Color(1, 1, 1, 1));
    auto& scroll = scrollObject.AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    auto& viewport = Fill("Viewport", scrollObject.transform());
    viewport.AddComponent<engine::RectMask2D>();
    // The width follows the viewport while the height is a fixed 620; against the viewport's 400
    // that leaves 220 to scroll.
    auto& content = UiObject("Content", viewport.transform(), {0, 1}, {1, 1}, {0, 0}, {0, 620});
    // With the pivot on the top edge, a zero offset puts the text's start at the viewport's top. A
    // centred pivot would lift half the height, 310, out of view.
    RectOf(content).SetPivot({0.5f, 1});
    auto& text = Label(content.transform(), bodyTerm, 28, engine::Color(0.25f, 0.22f, 0.2f, 1), engine::HorizontalAlignment::Left);
    // Label centres its text vertically; in a rect taller than the viewport a short text would
    // then start well below the top.
    text.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Top);
    text.SetEnableWordWrapping(true);
    scroll.content = &RectOf(content);
    scroll.viewport = &RectOf(viewport);
    scroll.SetHorizontalScrollbar(&ScrollbarAlong("Scrollbar Horizontal", scrollObject.transform(), false));
    scroll.SetVerticalScrollbar(&ScrollbarAlong("Scrollbar Vertical", scrollObject.transform(), true));
    panel.scrollView = &scroll;
    return panel;
}

void BuildInfoPanel(engine::GameObject& templateRoot) {
    // A template's root is a plain object; the panel is its one child, a canvas of its own.
    auto& root = engine::GameObject::CreateWith<engine::RectTransform>("InfoPanel", &templateRoot.transform());
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas.SetSortingOrder(100);
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1920, 1080};
    // An even match scales by the geometric mean of the width and height ratios. At 1440 by 1080
    // these are 0.75 and 1, so the scale is about 0.87.
    scaler.matchWidthOrHeight = 0.5f;
    root.AddComponent<engine::CanvasGroup>();
    auto& info = root.AddComponent<GameStartInfoPanelController>();
    auto& t = root.transform();

    auto& isbn = UiObject("IsbnText", t, {0.5f, 0}, {0.5f, 0}, {0, 40}, {1400, 40});
    Label(isbn.transform(), "Label/StartMenu_Isbn", 22, engine::Color(0.35f, 0.32f, 0.3f, 1));

    info.ageAppropriateButton = &TextButton("AgeAppropriateButton", t, {0, 0}, {150, 100}, {220, 70}, "Label/StartMenu_AgeButton",
                                            engine::Color(0.36f, 0.62f, 0.42f, 1));

    auto& toggleObject = UiObject("UserAgreementToggle", t, {1, 0}, {1, 0}, {-330, 100}, {600, 60});
    auto& box = UiObject("Background", toggleObject.transform(), {0, 0.5f}, {0, 0.5f}, {30, 0}, {44, 44});
    // This is the one image in the toggle that takes the pointer, since the checkmark and the
    // label let it through; a press here reaches the Toggle on the parent object.
    auto& boxImage = box.AddComponent<engine::Image>();
    boxImage.SetColor(engine::Color(1, 1, 1, 1));
    auto& check = UiObject("Checkmark", box.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {30, 30});
    auto& checkImage = check.AddComponent<engine::Image>();
    checkImage.SetColor(engine::Color(0.2f, 0.55f, 0.3f, 1));
    checkImage.SetRaycastTarget(false);
    auto& toggleLabel = UiObject("Label", toggleObject.transform(), {0, 0}, {1, 1}, {40, 0}, {-80, 0});
    Label(toggleLabel.transform(), "Label/StartMenu_AgreementToggle", 26, engine::Color(0.25f, 0.22f, 0.2f, 1),
          engine::HorizontalAlignment::Left);
    auto& toggle = toggleObject.AddComponent<engine::Toggle>();
    toggle.targetGraphic = &boxImage;
    toggle.graphic = &checkImage;
    toggle.toggleTransition = engine::Toggle::ToggleTransition::None;
    // The box starts unticked, and no listener hears of this first value as if the player had
    // changed it.
    toggle.SetIsOnWithoutNotify(false);
    info.userAgreementToggle = &toggle;
    // Both controls must already exist here, as the loop dereferences them.
    for (engine::GameObject* rowItem : {&toggle.gameObject(), &info.ageAppropriateButton->gameObject()})
        rowItem->AddComponent<InfoRowFocusReturn>();

    // The tip panels are built after the bottom row because later siblings draw on top; built
    // earlier, they would have the row showing over their backdrops.
    auto& age = TipsPanel<AgeAppropriateTipsPanelController>(
        "AgeAppropriateTips", t, "Label/StartMenu_AgeTipsTitle", "Label/StartMenu_AgeTipsText");
    age.contantTransform = age.transform().Find("Content");
    age.buttonConfirm = &TextButton("Confirm", *age.contantTransform, {0.5f, 0}, {0, 80}, {260, 76}, "Label/StartMenu_TipsConfirm",
                                    engine::Color(0.36f, 0.62f, 0.42f, 1));
    age.buttonConfirm->gameObject().AddComponent<TipsPanelCancel>().panel = &age;
    info.ageAppropriateTipsTransition = &age.transform();

    auto& agreement = TipsPanel<UserAgreementTipsPanelController>(
        "UserAgreementTips", t, "Label/StartMenu_AgreementTitle", "Label/StartMenu_AgreementText");
    agreement.contentTransform = agreement.transform().Find("Content");
    // The two buttons sit 160 either side of the middle and are 260 wide, which leaves a gap of 60
    // between them.
    agreement.buttonConfirm = &TextButton("Confirm", *agreement.contentTransform, {0.5f, 0}, {-160, 80}, {260, 76}, "Label/StartMenu_TipsConfirm",
                                          engine::Color(0.36f, 0.62f, 0.42f, 1));
    agreement.buttonRejection = &TextButton("Reject", *agreement.contentTransform, {0.5f, 0}, {160, 80}, {260, 76}, "Label/StartMenu_TipsReject",
                                            engine::Color(0.7f, 0.35f, 0.32f, 1));
    // Both buttons get the component, so whichever one is focused knows the panel it belongs to.
    for (engine::Button* button : {agreement.buttonConfirm.get(), agreement.buttonRejection.get()})
        button->gameObject().AddComponent<TipsPanelCancel>().panel = &agreement;
    info.userAgreementTipsTransition = &agreement.transform();
}

// Registration runs during static initialisation, before any scene is built, so the menu's
// Prefab::Find with the same constant can find the builder. The returned value only gives the
// constant something to be initialised with.
const bool kRegistered = [] {
    engine::Prefab::Register(Scenes::L000GameStart::kInfoPanelTemplate, &BuildInfoPanel);
    return true;
}();

}  // namespace
