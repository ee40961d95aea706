// "L031": Adam, on the sofa between his parents, waits for the admission e-mail on his phone.
// The player steers a pointer over the phone's mail app: the mailbox with its unread badges, its
// rows (a delete button shows under the pointer) and its slider, and the page a mail opens on.
// Mails arrive on timers: ordinary mails and spam, a phishing mail, a candy-game mail and, last,
// the admission notice; once that is in view the pointer glides onto it by itself, clicks it and
// the level ends.
//
// No code of the level moves "Introduction" to "Interaction" or "End" to "Exit", so the graph
// does both on timers (kIntroductionSeconds, kEndToExit); the pointer's click moves the level to
// "End".
//
// "L031ManyMails" is the same level with eight mails in the box at the start, so the list is
// taller than its view and the slider shows (the route that scrolls). "L031DefaultTimes" keeps
// the mail app's own arrival times (phishing 30 s, candy game 60 s, admission notice 120 s), long
// enough to earn every sticker of the level before the notice comes.
//
// Layout: see scenes/L031/L031Scene.h. No art exists: every picture is a stand-in named after
// what it shows.
#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Bubbles/Base/ScalableThinkingBubble.h"
#include "Codes/Levels/Common/Panel/Effects/ClickableButtonEffect.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/L031/Container/ViewController/AdamAndParentsController.h"
#include "Codes/Levels/L031/Container/ViewController/Virus/Virus.h"
#include "Codes/Levels/L031/Container/ViewController/WaitMailApp/WaitMailApp.h"
#include "Codes/Levels/L031/Container/ViewController/WaitMailApp/WebPages.h"
#include "Codes/Levels/L031/L031LevelFlow.h"
#include "Codes/Levels/L031/WaitForAdmissionNoticeMainActorController.h"
#include "engine/animator/AnimationClip.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Prefab.h"
#include "engine/text/WorldText.h"
#include "scenes/L031/L031Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"

namespace {

using namespace Codes::Levels::L031;
using namespace Codes::Levels::L031::Container;
using namespace Codes::Levels::L031::Container::ViewController;
using namespace Codes::Levels::L031::Container::ViewController::WaitMailApp;
using namespace Codes::Levels::L031::Container::ViewController::Virus;
using namespace Scenes::L031;
using namespace Scenes::Templates::BuilderNames;

// Sorting orders on the default layer.
constexpr int kRoomOrder = -60;
constexpr int kPanelOrder = -30;  // the phone's panel, over the room's wall
constexpr int kPhoneOrder = -20;
constexpr int kRowOrder = 0;       // a row's back; its parts above it
constexpr int kCoverOrder = 10;    // the phone's face above and below the list's view
constexpr int kContextOrder = 20;  // the mail's page over the list
constexpr int kWebOrder = 30;      // the web pages over the mail's page
constexpr int kCardOrder = 40;     // the card-payment page over the phishing page
constexpr int kVirusOrder = 60;    // the virus windows over every page
constexpr int kPointerOrder = 10;  // on the Front layer

const Color kInk(0.12f, 0.14f, 0.2f, 1);
const Color kDeskColour(0.72f, 0.58f, 0.44f, 1);
// The phone body's rim around its face.
constexpr float kPhoneRim = 0.3f;

// The phone's labels, in its ink unless told otherwise.
engine::WorldText& Label(const std::string& name, engine::Transform* parent, const Vector3& at, const std::string& text, float fontSize,
                         const engine::Vector2& box, int order, const Color& colour = kInk,
                         engine::HorizontalAlignment align = engine::HorizontalAlignment::Center) {
    return Scenes::Templates::Label(name, parent, at, text, fontSize, box, order, colour, align);
}

// A button of the app: its collider, its push effect and a top (its picture) that sinks. A plain
// top is drawn in exactly its colour (a stand-in picture tints a colour of its own).
template <class TButton>
TButton& Button(const std::string& name, engine::Transform* parent, const Vector3& at, const engine::Vector2& size, int number,
                const Color& colour, int order, bool plainTop = false) {
    auto& go = Place(name, parent, at);
    go.AddComponent<engine::BoxCollider2D>().SetSize(size);
    auto& top = plainTop ? PlainArea(name + "Top", &go.transform(), {0, 0, 0}, size, colour, order)
                         : AddProp(name + "Top", &go.transform(), {0, 0, 0}, size, order);
    top.SetColor(colour);
    auto& effect = go.AddComponent<Codes::Levels::Common::Panel::Effects::ClickableButtonEffect>();
    effect.buttonTop = &top;
    effect.buttonTopUpColor = colour;
    effect.buttonTopDownColor = colour * 0.8f;
    auto& button = go.AddComponent<TButton>();
    button.manualButtonIndex = number;
    button.buttonName = name;
    return button;
}

// ---------------------------------------------------------------- the mails

struct MailLook {
    EMailType type;
    bool spam;
    bool initialRead;
    const char* from;
    const char* subject;
    const char* body;
    bool download = false;  // the body holds the download button
};

const MailLook kInitialMails[] = {
    {EMailType::General, true, false, "Lucky Draw", "You won a cruise!", "Send us your address and a small fee to claim your cruise."},
    {EMailType::General, true, false, "Watch Outlet", "Watches 90% off", "Only today: famous watches for almost nothing."},
    {EMailType::General, false, true, "School News", "Graduation photos", "The graduation photos are ready to download.", true},
};
// The extra mails of "L031ManyMails".
const MailLook kMoreInitialMails[] = {
    {EMailType::General, false, true, "Grandma", "Good luck!", "Fingers crossed for your results, dear."},
    {EMailType::General, true, true, "Pill Shop", "Miracle hair tonic", "Grow hair in one night, guaranteed."},
    {EMailType::General, false, true, "Peter", "Game tonight?", "Are you online tonight? Bring snacks."},
    {EMailType::General, false, true, "Library", "Book due soon", "Your book is due back next week."},
    {EMailType::General, true, true, "Prince", "A fortune for you", "I need your help to move a fortune."},
};
const MailLook kGeneralMails[] = {
    {EMailType::General, true, false, "Prize Center", "Claim your prize", "Click here to claim the prize you never entered for."},
    {EMailType::General, false, false, "Mom", "Dinner at seven", "Dinner is at seven. Put the phone down by then!"},
    {EMailType::General, true, false, "Best Loans", "Money in one hour", "Borrow as much as you like, no questions asked."},
};
const MailLook kPhishingMail{EMailType::Phishing, false, false, "Bank Security", "Verify your account", "Your account is locked. Follow the link to verify it."};
const MailLook kCandyMail{EMailType::CandyGame, false, false, "Candy Clicker", "Play now for free!", "Click the candy, build your candy empire!"};
const MailLook kAdmissionMail{EMailType::AdmissionNotice, false, false, "University", "Admission result",
                              "Congratulations! You have been admitted."};

// Every sender's mark has the one colour: what a mail is (spam, phishing, the notice) the player
// reads from its words, not from its mark.
constexpr Color kSenderMarkColour{0.35f, 0.6f, 0.9f, 1};

MailItemData Mail(const MailLook& look) {
    const Color colour = kSenderMarkColour;
    const std::string from = look.from, subject = look.subject, body = look.body;
    MailItemData d;
    d.mailType = look.type;
    d.isSpam = look.spam;
    d.isInitialRead = look.initialRead;
    // The title line: the sender's mark, the sender and the subject (the row and the mail's page).
    d.titleTemplate = std::make_shared<engine::Prefab>("MailTitle_" + from, [from, subject, colour](engine::GameObject& root) {
        AddProp("l031_sender_mark", &root.transform(), {-6.0f, 0, 0}, {1.6f, 1.6f}, kRowOrder + 2).SetColor(colour);
        // Both lines run from the mark to the delete button, each kept to one line: the longest
        // subject ("Verify your account") fits at 8 points.
        Label("From", &root.transform(), {-0.45f, 0.55f, 0}, from, 11, {9.0f, 1.2f}, kRowOrder + 3, kInk, engine::HorizontalAlignment::Left);
        Label("Subject", &root.transform(), {-0.45f, -0.65f, 0}, subject, 8, {9.0f, 1.1f}, kRowOrder + 3, Color(0.3f, 0.32f, 0.4f, 1),
              engine::HorizontalAlignment::Left);
    });
    const bool download = look.download;
    d.contextTemplate = std::make_shared<engine::Prefab>("MailBody_" + from, [body, download](engine::GameObject& root) {
        Label("Body", &root.transform(), {0, 0, 0}, body, 9, {13.0f, 6.0f}, kContextOrder + 3, kInk, engine::HorizontalAlignment::Left);
        if (!download) return;
        // The download button (its body sinks when pressed); it only starts the virus.
        auto& go = Place("DownloadButton", &root.transform(), {0, -5.2f, -0.2f});
        // Wide enough for its label on one line.
        go.AddComponent<engine::BoxCollider2D>().SetSize({10.4f, 2.4f});
        auto& bodyObject = Place("DownloadButtonBody", &go.transform(), {0, 0.25f, 0});
        AddProp("l031_download_button_green", &bodyObject.transform(), {0, 0, 0}, {10.4f, 2.4f}, kContextOrder + 4)
            .SetColor(Color(0.3f, 0.72f, 0.4f, 1));
        Label("DownloadLabel", &bodyObject.transform(), {0, 0, -0.01f}, "Download photos", 10, {10.0f, 2.0f}, kContextOrder + 5,
              Color(1, 1, 1, 1));
        auto& button = go.AddComponent<VirusDownloadButton>();
        button.buttonBody = &bodyObject.transform();
    });
    return d;
}

// One row of the mailbox: its back, the unread tint, the title's place and the delete button.
std::shared_ptr<engine::Prefab> MailRow() {
    return std::make_shared<engine::Prefab>("MailRow", [](engine::GameObject& root) {
        auto& t = root.transform();
        root.AddComponent<engine::BoxCollider2D>().SetSize({kRowWidth, kRowHeight});
        PlainArea("l031_mail_row_white", &t, {0, 0, 0.05f}, {kRowWidth, kRowHeight}, Color(0.99f, 0.99f, 1.0f, 1), kRowOrder);
        auto& unread = PlainArea("l031_mail_row_unread_sky", &t, {0, 0, 0.04f}, {kRowWidth, kRowHeight}, Color(0.86f, 0.92f, 1.0f, 1),
                                 kRowOrder + 1);
        auto& titles = Place("TitleContainer", &t, {0, 0, 0});
        auto& del = Button<WaitMailAppClickableItem>("DeleteButton", &t, {kDeleteButtonX, 0, -0.2f}, {2.6f, 2.6f}, 1,
                                                     Color(0.9f, 0.3f, 0.3f, 1), kRowOrder + 5);
        Label("DeleteMark", &del.transform(), {0, 0, -0.01f}, "X", 12, {2.4f, 2.4f}, kRowOrder + 6, Color(1, 1, 1, 1));
        auto& row = root.AddComponent<WaitMailItem>();
        row.manualButtonIndex = 0;
        row.buttonName = "MailRow";
        row.enableDefaultClickEffect = false;
        row.deleteButton = &del.transform();
        row.readBackground = &unread.transform();
        row.titlePrefabContainer = &titles.transform();
    });
}

// ---------------------------------------------------------------- the phone

void MailBox(engine::Transform& app, WaitMailAppManager& manager) {
    auto& go = Place("MailBoxPage", &app, {0, 0, 0});
    auto& page = go.AddComponent<WaitMailBoxPage>();
    page.appPageType = EWaitMailPanelType::MailBox;
    auto& t = go.transform();
    // The list's view: rows in the list's own units under the group, scrolled by its local y.
    auto& view = Place("ListView", &t, kListOrigin);
    view.transform().SetLocalScale(Vector3(kListScale, kListScale, 1));
    auto& group = Place("MailItemSetGroup", &view.transform(), {0, 0, 0});
    page.mailItemSetGroup = &group.transform();
    page.mailItemPrefab = MailRow();
    page.topIntervals = kTopIntervals;
    page.mailListIntervals = kMailListIntervals;
    page.contextAreaHeight = kContextAreaHeight;
    PlainArea("l031_mail_list_paper", &view.transform(), {0, -kContextAreaHeight * 0.5f, 0.5f}, {kRowWidth + 3.0f, kContextAreaHeight},
              Color(0.93f, 0.94f, 0.96f, 1), kRowOrder - 1);
    // The phone's face covers the list above and below its view, out to the body's edge; past the
    // body, strips of the desk hide the rows scrolled or pushed beyond the phone (up to the frame).
    const float viewBottom = kScreenBottom;
    const float top = kPhoneHeight * 0.5f + kPhoneRim, bottom = -top;
    const Color face(0.16f, 0.17f, 0.22f, 1);
    PlainArea("l031_phone_face_top", &t, {0, (top + kListOrigin.y) * 0.5f, -0.5f}, {kPhoneWidth, top - kListOrigin.y}, face, kCoverOrder);
    PlainArea("l031_phone_face_bottom", &t, {0, (bottom + viewBottom) * 0.5f, -0.5f}, {kPhoneWidth, viewBottom - bottom}, face, kCoverOrder);
    for (float side : {1.0f, -1.0f})
        PlainArea(side > 0 ? "l031_desk_above_phone_wood" : "l031_desk_below_phone_wood", &t, {0, side * (top + 1.5f), -0.5f},
                  {kPhoneWidth + 2 * kPhoneRim, 3.0f}, kDeskColour, kCoverOrder);
    // The header: the app's name and the two badges (unread mails, unread admission notices).
    PlainArea("l031_mail_header_blue", &t, {0, kListOrigin.y + 1.2f, -0.6f}, {kPhoneWidth - 1.0f, 2.0f}, Color(0.25f, 0.45f, 0.85f, 1),
              kCoverOrder + 1);
    Label("AppName", &t, {-2.6f, kListOrigin.y + 1.2f, -0.7f}, "Inbox", 12, {4.0f, 1.4f}, kCoverOrder + 2, Color(1, 1, 1, 1));
    auto& unreadIcon = AddProp("l031_unread_badge_red", &t, {1.6f, kListOrigin.y + 1.2f, -0.7f}, {1.3f, 1.3f}, kCoverOrder + 2);
    unreadIcon.SetColor(Color(0.9f, 0.25f, 0.25f, 1));
    page.unreadIcon = &unreadIcon.transform();
    page.unreadText = &Label("UnreadText", &unreadIcon.transform(), {0, 0, -0.01f}, "", 10, {1.3f, 1.2f}, kCoverOrder + 3, Color(1, 1, 1, 1));
    auto& flagIcon = AddProp("l031_flag_badge_gold", &t, {3.6f, kListOrigin.y + 1.2f, -0.7f}, {1.3f, 1.3f}, kCoverOrder + 2);
    flagIcon.SetColor(Color(0.98f, 0.75f, 0.2f, 1));
    page.unreadFlagIcon = &flagIcon.transform();
    page.unreadFlagText = &Label("UnreadFlagText", &flagIcon.transform(), {0, 0, -0.01f}, "", 10, {1.3f, 1.2f}, kCoverOrder + 3, kInk);
    // The slider beside the list: the track and, inside it, the thumb with its bar (both index 0).
    auto& sliderObject = Place("MailBoxSlider", &view.transform(), kSliderTop);
    auto& track = sliderObject.AddComponent<engine::BoxCollider2D>();
    track.SetSize({1.2f, 15.86f});
    track.SetOffset({0, -7.93f});
    PlainArea("l031_slider_track_grey", &sliderObject.transform(), {0, -7.93f, 0.1f}, {0.9f, 15.86f}, Color(0.8f, 0.82f, 0.86f, 1),
              kRowOrder + 6);
    auto& slider = sliderObject.AddComponent<WaitMailBoxSlider>();
    slider.manualButtonIndex = 0;
    slider.enableDefaultClickEffect = false;
    // The thumb's place is set as (0, y, 0); the bar in it lies in front of the track.
    auto& thumb = Place("MailBoxThumb", &sliderObject.transform(), {0, 0, 0});
    auto& barObject = Place("MailScrollbarBar", &thumb.transform(), {0, -7.93f, -0.1f});
    auto& bar = barObject.AddComponent<engine::SpriteRenderer>();
    bar.SetSprite(engine::Sprite::CreatePlaceholder("l031_scrollbar_thumb_blue", {100, 100}));
    bar.SetDrawMode(engine::SpriteDrawMode::Sliced);
    bar.SetSize({0.9f, 15.86f});
    bar.SetColor(Color(0.3f, 0.5f, 0.9f, 1));
    bar.SetSortingOrder(kRowOrder + 7);
    auto& barCollider = barObject.AddComponent<engine::BoxCollider2D>();
    barCollider.SetSize({1.2f, 15.86f});
    auto& scrollbar = barObject.AddComponent<WaitMailBoxScrollbar>();
    scrollbar.manualButtonIndex = 0;
    scrollbar.enableDefaultClickEffect = false;
    scrollbar._moveTransform = &thumb.transform();
    scrollbar.sliderBar = &bar;
    scrollbar.sliderBarCollider = &barCollider;
    manager.attachedPages.emplace_back(&page);
}

void MailContext(engine::Transform& app, WaitMailAppManager& manager) {
    // In front of the rows (z -0.5), so its buttons, not the rows beneath, take the pointer's press.
    const Vector3 hidden(0, -20.0f, -0.5f), shown(0, -0.4f, -0.5f);
    auto& go = Place("MailContextPage", &app, hidden);
    go.transform().SetLocalScale(Vector3(0, 0, 0));
    auto& t = go.transform();
    // The page is drawn as one over the list; inside it the title line keeps the row's orders.
    go.AddComponent<engine::SortingGroup>().SetSortingOrder(kContextOrder);
    // The paper down to the screen's bottom (the page stands at shown.y).
    const float paperTop = 6.8f, paperBottom = kScreenBottom - shown.y;
    PlainArea("l031_mail_page_paper", &t, {0, (paperTop + paperBottom) * 0.5f, 0.2f}, {kPhoneWidth - 1.0f, paperTop - paperBottom},
              Color(0.99f, 0.98f, 0.95f, 1), kRowOrder - 10);
    PlainArea("l031_mail_page_header_blue", &t, {0, 5.7f, 0.1f}, {kPhoneWidth - 1.0f, 2.2f}, Color(0.25f, 0.45f, 0.85f, 1), kRowOrder - 9);
    auto& title = Place("TitleTemplateContainer", &t, {0.3f, 3.2f, 0});
    title.transform().SetLocalScale(Vector3(kListScale, kListScale, 1));
    auto& body = Place("MailContextTemplateContainer", &t, {0, -0.6f, 0});
    body.transform().SetLocalScale(Vector3(kListScale, kListScale, 1));
    auto& close = Button<WaitMailAppClickableItem>("MailContextCloseButton", &t, {3.9f, 5.7f, -0.2f}, {1.4f, 1.4f}, 0,
                                                   Color(0.95f, 0.95f, 1.0f, 1), kContextOrder + 4);
    Label("CloseMark", &close.transform(), {0, 0, -0.01f}, "<", 10, {1.3f, 1.3f}, kContextOrder + 5, kInk);
    // The star of the mail (only its look changes) and the mail's link (hidden for ordinary mails).
    auto& star = AddProp("l031_mail_star_white", &t, {2.2f, 5.7f, -0.2f}, {1.3f, 1.3f}, kContextOrder + 4);
    star.gameObject().SetName("MailStarButton");
    star.gameObject().AddComponent<engine::BoxCollider2D>().SetSize({1.3f, 1.3f});
    star.gameObject().AddComponent<StarButton>().starredColor = Color(1.0f, 0.78f, 0.1f, 1);
    auto& link = Button<WaitMailLinkButton>("MailLinkButton", &t, {-2.4f, -5.0f, -0.2f}, {4.6f, 1.3f}, 1, Color(0.9f, 0.94f, 1.0f, 1),
                                            kContextOrder + 4);
    Label("LinkText", &link.transform(), {0, 0, -0.01f}, "Click here!", 6, {4.4f, 1.2f}, kContextOrder + 5, Color(0.1f, 0.3f, 0.9f, 1));
    auto& page = go.AddComponent<WailMailContextPage>();
    page.appPageType = EWaitMailPanelType::MailContext;
    page.titleTemplateContainer = &title.transform();
    page.mailContextTemplateContainer = &body.transform();
    page.closeButtonTransform = &close.transform();
    auto& effect = go.AddComponent<MailSliderPageEffect>();
    effect.hideLocalPos = hidden;
    effect.showLocalPos = shown;
    manager.attachedPages.emplace_back(&page);
}

// A web page of the app: its paper (which takes the pointer, so the page beneath is not under
// it) over the screen from its top to its bottom, its header with a title and its close button
// (index closeIndex). It opens and closes with the app's plain page motion (open, it stands at
// the panel's origin).
WaitMailAppClickableItem& WebPageFrame(engine::GameObject& go, const std::string& title, const Color& header, int order, int closeIndex) {
    auto& t = go.transform();
    t.SetLocalScale(Vector3(0, 0, 0));
    go.AddComponent<engine::SortingGroup>().SetSortingOrder(order);
    const engine::Vector2 paperSize{kPhoneWidth - 1.0f, kScreenTop - kScreenBottom};
    auto& paper = PlainArea(go.name() + "Paper", &t, {0, (kScreenTop + kScreenBottom) * 0.5f, 0.2f}, paperSize, Color(0.99f, 0.99f, 0.99f, 1),
                            kRowOrder - 10);
    paper.gameObject().AddComponent<engine::BoxCollider2D>().SetSize(paperSize);
    PlainArea(go.name() + "Header", &t, {0, 5.7f, 0.1f}, {kPhoneWidth - 1.0f, 2.2f}, header, kRowOrder + 8);
    Label("Title", &t, {0.6f, 5.7f, 0}, title, 6, {7.0f, 1.4f}, kRowOrder + 9, Color(1, 1, 1, 1));
    auto& close = Button<WaitMailAppClickableItem>(go.name() + "CloseButton", &t, {-3.9f, 5.7f, -0.2f}, {1.4f, 1.4f}, closeIndex,
                                                   Color(0.95f, 0.95f, 1.0f, 1), kRowOrder + 10);
    Label("CloseMark", &close.transform(), {0, 0, -0.01f}, "X", 7, {1.3f, 1.3f}, kRowOrder + 11, kInk);
    return close;
}

// The long page: its content scrolls up under the header (the covers hide what leaves the page).
engine::GameObject& PhishingContent(engine::Transform& t) {
    auto& view = Place("PhishingContentView", &t, {-0.6f, 4.5f, 0});
    view.transform().SetLocalScale(Vector3(kListScale, kListScale, 1));
    auto& content = Place("PhishingContent", &view.transform(), {0, 0, 0});
    const char* lines[] = {"URGENT: your account is locked!", "We noticed a strange login.", "Verify your card to unlock it.",
                           "Only 3 minutes left!", "Your prize: 1,000,000 coins", "Enter your card number", "and the code on its back.",
                           "Trusted by 10 million users", "100% safe (really!)", "Do not tell your parents.", "Act now!"};
    float y = -1.5f;
    int i = 0;
    for (const char* line : lines) {
        Label("PhishingLine" + std::to_string(i), &content.transform(), {0, y, 0}, line, 10, {14.0f, 2.0f}, kRowOrder + 2,
              i % 3 == 0 ? Color(0.8f, 0.1f, 0.1f, 1) : kInk);
        PlainArea("l031_phishing_ad_stripe_" + std::to_string(i), &content.transform(), {0, y - 2.2f, 0.05f}, {14.0f, 1.6f},
                  i % 2 ? Color(1.0f, 0.9f, 0.4f, 1) : Color(0.98f, 0.7f, 0.6f, 1), kRowOrder + 1);
        y -= 5.0f;
        ++i;
    }
    return content;
}

// Covers above and below the page's view (inside the page, over its content).
void PhishingCovers(engine::Transform& t) {
    const Color face(0.16f, 0.17f, 0.22f, 1), rim(0.1f, 0.1f, 0.13f, 1);
    const float faceTop = kPhoneHeight * 0.5f, rimTop = faceTop + kPhoneRim;
    for (float side : {1.0f, -1.0f}) {
        const float edge = side > 0 ? kScreenTop : kScreenBottom;  // the paper's top and bottom
        const std::string where = side > 0 ? "top" : "bottom";
        PlainArea("l031_phishing_cover_face_" + where, &t, {0, side * (faceTop + side * edge) * 0.5f, 0.1f},
                  {kPhoneWidth, faceTop - side * edge}, face, kRowOrder + 7);
        PlainArea("l031_phishing_cover_rim_" + where, &t, {0, side * (faceTop + rimTop) * 0.5f, 0.1f}, {kPhoneWidth + 2 * kPhoneRim, kPhoneRim},
                  rim, kRowOrder + 7);
        PlainArea("l031_phishing_cover_desk_" + where, &t, {0, side * (rimTop + 6.0f), 0.1f}, {23.0f, 12.0f}, kDeskColour, kRowOrder + 7);
    }
}

// The footer stands on the screen's bottom, with the pay button.
void PhishingFooter(engine::Transform& t) {
    const float footerY = kScreenBottom + 0.9f;
    PlainArea("l031_phishing_footer_grey", &t, {0, footerY, 0.1f}, {kPhoneWidth - 1.0f, 1.8f}, Color(0.9f, 0.9f, 0.92f, 1), kRowOrder + 8);
    auto& pay = Button<WaitMailAppClickableItem>("PhishingPayButton", &t, {0.6f, footerY, -0.2f}, {4.4f, 1.4f}, 1, Color(0.95f, 0.6f, 0.1f, 1),
                                                 kRowOrder + 10);
    Label("PayLabel", &pay.transform(), {0, 0, -0.01f}, "Pay now", 6, {4.2f, 1.3f}, kRowOrder + 11, Color(1, 1, 1, 1));
}

// The slider: its track (index 3) and the bar (index 2) that moves the content. The bar runs on
// a rail at the track's top, from 0 (its middle level with the rail) down to -13.
engine::GameObject& PhishingSlider(engine::Transform& t, engine::GameObject& content) {
    auto& sliderView = Place("PhishingSliderView", &t, {4.3f, 3.75f, 0});
    sliderView.transform().SetLocalScale(Vector3(kListScale, kListScale, 1));
    auto& track = Place("PhishingSliderTrack", &sliderView.transform(), {0, -6.5f, 0});
    track.AddComponent<engine::BoxCollider2D>().SetSize({1.4f, 15.0f});
    PlainArea("l031_phishing_slider_track_grey", &track.transform(), {0, 0, 0.05f}, {1.0f, 15.0f}, Color(0.85f, 0.85f, 0.88f, 1),
              kRowOrder + 8);
    auto& slider = track.AddComponent<PhishingWebSlider>();
    slider.manualButtonIndex = 3;
    slider.enableDefaultClickEffect = false;
    // The bar sits at z 0 on its rail, which lies in front of the track.
    auto& rail = Place("PhishingSliderRail", &track.transform(), {0, 6.5f, -0.1f});
    auto& barObject = Place("PhishingSliderBar", &rail.transform(), {0, 0, 0});
    barObject.AddComponent<engine::BoxCollider2D>().SetSize({1.4f, 2.0f});
    PlainArea("l031_phishing_slider_bar_red", &barObject.transform(), {0, 0, 0}, {1.0f, 2.0f}, Color(0.8f, 0.25f, 0.2f, 1), kRowOrder + 9);
    auto& bar = barObject.AddComponent<PhishingWebSliderBar>();
    bar.manualButtonIndex = 2;
    bar.enableDefaultClickEffect = false;
    bar.webContextTransform = &content.transform();
    return barObject;
}

// The card-payment page: a card form over the middle of the phishing page (no buttons).
void PayWithCardPage(engine::Transform& app, WaitMailAppManager& manager) {
    auto& card = Place("PayWithCardPage", &app, {0, -4.5f, -2.0f});
    card.transform().SetLocalScale(Vector3(0, 0, 0));
    card.AddComponent<engine::SortingGroup>().SetSortingOrder(kCardOrder);
    auto& c = card.transform();
    auto& cardPaper = PlainArea("l031_card_form_paper", &c, {0, -0.8f, 0.1f}, {8.6f, 6.4f}, Color(0.97f, 0.97f, 1.0f, 1), kRowOrder);
    cardPaper.gameObject().AddComponent<engine::BoxCollider2D>().SetSize({8.6f, 6.4f});
    PlainArea("l031_card_form_band_blue", &c, {0, 1.8f, 0.05f}, {8.6f, 1.2f}, Color(0.25f, 0.35f, 0.7f, 1), kRowOrder + 1);
    Label("CardTitle", &c, {0, 1.8f, 0}, "Pay with card", 6, {8.0f, 1.1f}, kRowOrder + 2, Color(1, 1, 1, 1));
    Label("CardNumber", &c, {0, 0.2f, 0}, "Card number  **** **** **** ****", 5, {8.2f, 1.0f}, kRowOrder + 2);
    Label("CardExpiry", &c, {0, -1.2f, 0}, "Expiry  **/**     Code  ***", 5, {8.2f, 1.0f}, kRowOrder + 2);
    Label("CardPaying", &c, {0, -2.8f, 0}, "Paying...", 6, {8.2f, 1.2f}, kRowOrder + 2, Color(0.8f, 0.1f, 0.1f, 1));
    auto& cardPage = card.AddComponent<WaitToPayWithCardPage>();
    cardPage.appPageType = EWaitMailPanelType::PayWithCardPage;
    manager.attachedPages.emplace_back(&cardPage);
}

void PhishingPages(engine::Transform& app, WaitMailAppManager& manager) {
    auto& go = Place("PhishingWebPage", &app, {0, -4.5f, -1.0f});
    auto& close = WebPageFrame(go, "secure-bank-login.web", Color(0.8f, 0.25f, 0.2f, 1), kWebOrder, 0);
    auto& t = go.transform();
    auto& content = PhishingContent(t);
    PhishingCovers(t);
    PhishingFooter(t);
    auto& barObject = PhishingSlider(t, content);
    auto& page = go.AddComponent<PhishingWebPage>();
    page.appPageType = EWaitMailPanelType::PhishingWebPage;
    page.closeButtonTransform = &close.transform();
    page.sliderBarTransform = &barObject.transform();
    page.mailContextTransform = &content.transform();
    manager.attachedPages.emplace_back(&page);
    PayWithCardPage(app, manager);
}

void CandyPage(engine::Transform& app, WaitMailAppManager& manager) {
    auto& go = Place("CandyGameWebPage", &app, {0, -4.5f, -1.0f});
    WebPageFrame(go, "candy-clicker.web", Color(0.9f, 0.4f, 0.7f, 1), kWebOrder, 10);
    auto& t = go.transform();
    auto& page = go.AddComponent<CandyGameWebPage>();
    page.appPageType = EWaitMailPanelType::CandyGamePage;
    page.candyCountText = &Label("CandyCountText", &t, {-1.2f, 3.6f, 0}, "0000", 9, {4.0f, 1.6f}, kRowOrder + 2, Color(0.6f, 0.1f, 0.4f, 1));
    Label("CandyPerSecondLabel", &t, {2.6f, 3.6f, 0}, "/s", 6, {1.0f, 1.2f}, kRowOrder + 2);
    page.outputSpeedText = &Label("CandyOutputText", &t, {1.6f, 3.6f, 0}, "0", 6, {1.4f, 1.2f}, kRowOrder + 2);
    auto& candy = Button<WaitMailAppClickableItem>("BigCandy", &t, {0, 0.9f, -0.2f}, {3.6f, 3.6f}, 11, Color(0.95f, 0.35f, 0.55f, 1),
                                                   kRowOrder + 3);
    AddProp("l031_candy_wrapper_left_pink", &candy.transform(), {-2.4f, 0, 0}, {1.2f, 1.8f}, kRowOrder + 3).SetColor(Color(1.0f, 0.6f, 0.75f, 1));
    AddProp("l031_candy_wrapper_right_pink", &candy.transform(), {2.4f, 0, 0}, {1.2f, 1.8f}, kRowOrder + 3).SetColor(Color(1.0f, 0.6f, 0.75f, 1));
    // The producers' rows, the last above the screen's bottom. A row is plain lilac; green is its
    // "can buy" background alone.
    const char* names[] = {"Grandma", "Candy shop", "Factory"};
    const engine::Vector2 rowSize{9.4f, 1.5f};
    for (int i = 0; i < 3; ++i) {
        const float y = -1.85f - 1.65f * static_cast<float>(i);
        auto& prop = Button<CandyPropItem>("CandyProp" + std::to_string(i), &t, {0, y, -0.2f}, rowSize, i, Color(0.93f, 0.88f, 0.95f, 1),
                                           kRowOrder + 3, true);
        prop.enableDefaultClickEffect = false;
        auto& p = prop.transform();
        auto& back = PlainArea("l031_candy_prop_can_buy_green", &p, {0, 0, 0.02f}, rowSize, Color(0.6f, 0.9f, 0.6f, 1), kRowOrder + 4);
        prop.unLockBackGround = &back.transform();
        prop.levelText = &Label("LevelText", &p, {-3.9f, 0, -0.01f}, "Lv.\n0", 4, {1.4f, 1.4f}, kRowOrder + 5);
        Label("PropName", &p, {-1.6f, 0, -0.01f}, names[i], 5, {3.0f, 1.2f}, kRowOrder + 5);
        prop.consumptionText = &Label("CostText", &p, {1.2f, 0, -0.01f}, "0", 5, {2.4f, 1.2f}, kRowOrder + 5, Color(0.6f, 0.1f, 0.4f, 1));
        prop.outputSpeedText = &Label("OutputText", &p, {3.5f, 0, -0.01f}, "", 4, {2.2f, 1.2f}, kRowOrder + 5);
    }
    manager.attachedPages.emplace_back(&page);
}

// ---------------------------------------------------------------- the viruses

// The virus windows drift inside the phone's screen, bounce off its edges and pass through each
// other and everything else (their layer, which no other level uses, meets only the edges and
// the pointer).
constexpr int kVirusLayer = Brinvale::Constants::LayerId::IgnoreAllCollision;
constexpr int kEdgeLayer = Brinvale::Constants::LayerId::IgnoreRaycast;
constexpr float kVirusSpeed = 0.8f;
const engine::Vector2 kVirusWindowSize{5.0f, 3.2f};

void SetLayerDeep(engine::Transform& t, int layer) {
    t.gameObject().SetLayer(layer);
    for (int i = 0; i < t.childCount(); ++i) SetLayerDeep(*t.GetChild(i), layer);
}

template <class TWindow, class TClose>
TWindow& VirusWindow(const std::string& name, engine::Transform& parent, const Vector3& at, const std::string& caption, const Color& colour,
                     const std::shared_ptr<engine::PhysicsMaterial2D>& bouncy) {
    auto& go = Place(name, &parent, at);
    auto& body = go.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.SetFreezeRotation(true);
    body.SetSharedMaterial(bouncy);
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetSize(kVirusWindowSize);
    box.SetSharedMaterial(bouncy);
    auto& container = Place(name + "Container", &go.transform(), {0, 0, 0});
    auto& c = container.transform();
    PlainArea("l031_virus_window_grey", &c, {0, 0, 0.05f}, kVirusWindowSize, Color(0.85f, 0.86f, 0.9f, 1), 0);
    PlainArea("l031_virus_title_bar", &c, {0, 1.2f, 0.04f}, {kVirusWindowSize.x, 0.8f}, colour, 1);
    Label("Caption", &c, {-0.2f, -0.3f, 0}, caption, 5, {4.4f, 2.2f}, 2);
    auto& closeObject = Place(name + "Close", &c, {2.0f, 1.2f, -0.1f});
    closeObject.AddComponent<engine::BoxCollider2D>().SetSize({1.0f, 0.8f});
    AddProp("l031_virus_close_red", &closeObject.transform(), {0, 0, 0}, {0.9f, 0.7f}, 3).SetColor(Color(0.9f, 0.2f, 0.2f, 1));
    Label("CloseMark", &closeObject.transform(), {0, 0, -0.01f}, "X", 5, {0.9f, 0.7f}, 4, Color(1, 1, 1, 1));
    go.AddComponent<engine::SortingGroup>().SetSortingOrder(kVirusOrder);
    auto& window = go.AddComponent<TWindow>();
    window.rigidbody2D = &body;
    window.windowContainer = &c;
    window.initSpeed = kVirusSpeed;
    auto& close = closeObject.AddComponent<TClose>();
    if constexpr (std::is_same_v<TClose, PuzzleVirusCloseButton>)
        close.puzzleVirusWindow = &window;
    else
        close.actionVirusWindow = &window;
    SetLayerDeep(go.transform(), kVirusLayer);
    go.SetActive(false);
    return window;
}

void Viruses(engine::Transform& phone) {
    for (int layer = 0; layer < 32; ++layer)
        if (layer != kEdgeLayer && layer != Brinvale::Constants::LayerId::Player) engine::Physics2D::IgnoreLayerCollision(kVirusLayer, layer);
    auto bouncy = std::make_shared<engine::PhysicsMaterial2D>();
    bouncy->friction = 0.0f;
    bouncy->bounciness = 1.0f;
    // The screen's edges.
    const float halfW = kPhoneWidth * 0.5f, halfH = kPhoneHeight * 0.5f;
    const struct {
        const char* name;
        Vector3 at;
        engine::Vector2 size;
    } edges[] = {{"VirusEdgeTop", {0, halfH + 0.5f, 0}, {kPhoneWidth + 2, 1}},
                 {"VirusEdgeBottom", {0, -halfH - 0.5f, 0}, {kPhoneWidth + 2, 1}},
                 {"VirusEdgeLeft", {-halfW - 0.5f, 0, 0}, {1, kPhoneHeight + 2}},
                 {"VirusEdgeRight", {halfW + 0.5f, 0, 0}, {1, kPhoneHeight + 2}}};
    for (const auto& e : edges) {
        auto& go = Place(e.name, &phone, e.at);
        go.AddComponent<engine::BoxCollider2D>().SetSize(e.size);
        go.SetLayer(kEdgeLayer);
    }
    auto& puzzleObject = Place("PuzzleVirusPanel", &phone, {0, 0, 0});
    auto& puzzle = puzzleObject.AddComponent<PuzzleVirusPanelController>();
    const Vector3 puzzleAt[] = {{-2.4f, 3.6f, -3.0f}, {2.0f, -0.2f, -3.1f}, {-1.8f, -4.4f, -3.2f}};
    for (int i = 0; i < 3; ++i) {
        auto& w = VirusWindow<PuzzleVirusWindowController, PuzzleVirusCloseButton>(
            "PuzzleVirusWindow" + std::to_string(i), puzzleObject.transform(), puzzleAt[i], "VIRUS!\nClose me " + std::to_string(i + 1) + ".",
            Color(0.55f, 0.3f, 0.8f, 1), bouncy);
        w.order = i;
        puzzle.windowList.emplace_back(&w);
    }
    auto& actionObject = Place("ActionVirusPanel", &phone, {0, 0, 0});
    auto& action = actionObject.AddComponent<ActionVirusPanelController>();
    const Vector3 actionAt[] = {{2.0f, 4.2f, -3.3f}, {-2.2f, 0.4f, -3.4f}, {1.6f, -4.0f, -3.5f}};
    const char* ads[] = {"FREE PRIZE!\nClick to win", "HOT DEALS\n99% off", "YOU WON!\nA new phone"};
    for (int i = 0; i < 3; ++i) {
        auto& w = VirusWindow<ActionVirusWindowController, ActionVirusCloseButton>("ActionVirusWindow" + std::to_string(i),
                                                                                  actionObject.transform(), actionAt[i], ads[i],
                                                                                  Color(0.9f, 0.5f, 0.1f, 1), bouncy);
        action.windowList.emplace_back(&w);
    }
}

engine::Transform& Phone(bool manyMails, bool defaultTimes) {
    auto& panel = Place("PhonePanel", nullptr, {kPhoneEndX, kPhonePanelY, 0});
    panel.transform().SetLocalScale(Vector3(kPhoneScale, kPhoneScale, 1));
    auto& p = panel.transform();
    PlainArea("l031_desk_panel_wood", &p, {0, 0, 1.0f}, {27.0f, 22.4f}, kDeskColour, kPanelOrder);
    PlainArea("l031_phone_body_black", &p, {0, 0, 0.8f}, {kPhoneWidth + 2 * kPhoneRim, kPhoneHeight + 2 * kPhoneRim}, Color(0.1f, 0.1f, 0.13f, 1),
              kPhoneOrder);
    auto& appObject = Place("MailApp", &p, {0, 0, 0});
    auto& manager = appObject.AddComponent<WaitMailAppManager>();
    MailBox(appObject.transform(), manager);
    MailContext(appObject.transform(), manager);
    PhishingPages(appObject.transform(), manager);
    CandyPage(appObject.transform(), manager);
    Viruses(p);
    manager.generalMailReceivedTimeList.assign(std::begin(kGeneralMailTimes), std::end(kGeneralMailTimes));
    if (!defaultTimes) {
        manager.phishingMailReceivedTime = kPhishingMailTime;
        manager.gameMailReceivedTime = kCandyMailTime;
        manager.admissionNoticeMailReceivedTime = kAdmissionMailTime;
    }
    for (const MailLook& look : kInitialMails) manager.initMailItemDataList.push_back(Mail(look));
    if (manyMails)
        for (const MailLook& look : kMoreInitialMails) manager.initMailItemDataList.push_back(Mail(look));
    for (const MailLook& look : kGeneralMails) manager.generalMailItemDataList.push_back(Mail(look));
    manager.phishingMailData = Mail(kPhishingMail);
    manager.candyGameMailData = Mail(kCandyMail);
    manager.admissionNoticeMailData = Mail(kAdmissionMail);
    return p;
}

// ---------------------------------------------------------------- the room

std::shared_ptr<engine::AnimatorController> FiguresController() {
    using P = engine::AnimatedProperty;
    auto controller = std::make_shared<engine::AnimatorController>("L031Figures");
    controller->AddParameter("Surprise", engine::AnimatorControllerParameterType::Trigger);
    controller->AddParameter("Happy", engine::AnimatorControllerParameterType::Trigger);
    auto& layer = controller->AddLayer("Base Layer");
    const struct {
        const char* path;
        float y;
    } figures[] = {{"Mom", -1.2f}, {"Adam", -1.6f}, {"Dad", -1.0f}};
    auto idle = std::make_shared<engine::AnimationClip>("Idle", 1.0f, true);
    auto surprise = std::make_shared<engine::AnimationClip>("Surprise", 0.6f, false);
    auto happy = std::make_shared<engine::AnimationClip>("Happy", 0.5f, true);
    for (const auto& f : figures) {
        idle->SetCurve(f.path, P::LocalPositionY, {{0, f.y}, {1, f.y}});
        surprise->SetCurve(f.path, P::LocalPositionY, {{0, f.y}, {0.15f, f.y + 0.8f}, {0.6f, f.y + 0.2f}});
        happy->SetCurve(f.path, P::LocalPositionY, {{0, f.y}, {0.25f, f.y + 0.6f}, {0.5f, f.y}});
    }
    layer.AddState("Idle", idle);
    layer.AddState("Surprise", surprise);
    layer.AddState("Happy", happy);
    layer.AddAnyStateTransition("Surprise").If("Surprise");
    layer.AddAnyStateTransition("Happy").If("Happy");
    return controller;
}

engine::Transform& Room() {
    auto& room = Place("RoomPanel", nullptr, {kRoomEndX, 0, 0});
    auto& r = room.transform();
    PlainArea("l031_living_room_wall_peach", &r, {0, 1.5f, 2.0f}, {40.0f, 15.0f}, Color(0.96f, 0.86f, 0.76f, 1), kRoomOrder);
    PlainArea("l031_living_room_floor_brown", &r, {0, -7.0f, 1.9f}, {40.0f, 6.0f}, Color(0.62f, 0.46f, 0.34f, 1), kRoomOrder + 1);
    AddProp("l031_sofa_green", &r, {0, -3.6f, 1.5f}, {8.0f, 3.0f}, kRoomOrder + 2).SetColor(Color(0.4f, 0.62f, 0.45f, 1));
    auto& figures = Place("Figures", &r, {0, 0, 0});
    const struct {
        const char* name;
        float x;
        engine::Vector2 size;
        Color colour;
    } people[] = {{"Mom", -2.6f, {1.8f, 4.2f}, Color(0.85f, 0.45f, 0.55f, 1)},
                  {"Adam", 0.0f, {1.6f, 3.4f}, Color(0.35f, 0.55f, 0.85f, 1)},
                  {"Dad", 2.6f, {2.0f, 4.6f}, Color(0.45f, 0.5f, 0.4f, 1)}};
    for (const auto& person : people) {
        auto& go = Place(person.name, &figures.transform(), {person.x, -1.4f, 1.0f});
        go.AddComponent<ViewTarget>();  // the family waiting for the notice, glad at the end
        AddProp(std::string("l031_") + person.name + "_figure", &go.transform(), {0, 0, 0}, person.size, kRoomOrder + 3).SetColor(person.colour);
        AddProp(std::string("l031_") + person.name + "_head_skin", &go.transform(), {0, person.size.y * 0.5f + 0.6f, 0}, {1.2f, 1.2f},
                kRoomOrder + 4)
            .SetColor(Color(0.98f, 0.82f, 0.68f, 1));
    }
    auto& animator = figures.AddComponent<engine::Animator>();
    animator.SetController(FiguresController());
    // Their shared thought: the mail they wait for.
    auto& bubbleObject = Place("ThinkingBubble", &r, {0, -0.3f, 0.5f});
    auto& b = bubbleObject.transform();
    auto disc = [&b](const std::string& name, const Vector3& at, float size, const Color& c, int order) -> engine::Transform& {
        auto& s = AddProp(name, &b, at, {size, size}, order);
        s.SetColor(c);
        return s.transform();
    };
    auto& bubble = bubbleObject.AddComponent<Codes::Levels::Common::Bubbles::Base::ScalableThinkingBubble>();
    bubbleObject.AddComponent<ViewTarget>();
    // Over Adam, between his parents' heads and clear of the sticker bar at the frame's top right
    // (its stickers' boxes too).
    bubble.subBubbleOutline0 = &disc("l031_thought_small_outline", {0.75f, 1.75f, 0}, 0.42f, kInk, kRoomOrder + 5);
    bubble.subBubble0 = &disc("l031_thought_small_white", {0.75f, 1.75f, -0.01f}, 0.28f, Color(1, 1, 1, 1), kRoomOrder + 6);
    bubble.subBubbleOutline1 = &disc("l031_thought_mid_outline", {1.0f, 2.0f, 0}, 0.6f, kInk, kRoomOrder + 5);
    bubble.subBubble1 = &disc("l031_thought_mid_white", {1.0f, 2.0f, -0.01f}, 0.42f, Color(1, 1, 1, 1), kRoomOrder + 6);
    auto& container = Place("MainBubbleContainer", &b, {-0.2f, 3.0f, 0});
    bubble.mainBubbleContainer = &container.transform();
    bubble.enlargedMainBubbleTarget = &Place("EnlargedTarget", &b, {-0.2f, 3.0f, 0}).transform();
    auto& outline = AddProp("l031_thought_main_outline", &container.transform(), {0, 0, 0}, {3.4f, 2.1f}, kRoomOrder + 5);
    outline.SetColor(kInk);
    bubble.mainBubbleOutline = &outline.transform();
    auto& main = AddProp("l031_thought_main_white", &container.transform(), {0, 0, -0.01f}, {3.1f, 1.8f}, kRoomOrder + 6);
    main.SetColor(Color(1, 1, 1, 1));
    bubble.mainBubble = &main.transform();
    AddProp("l031_thought_envelope_gold", &main.transform(), {0, 0, -0.01f}, {1.6f, 1.1f}, kRoomOrder + 7).SetColor(Color(0.98f, 0.8f, 0.3f, 1));
    auto& controller = room.AddComponent<AdamAndParentsController>();
    controller.animator = &animator;
    controller.bubble = &bubble;
    return r;
}

// ---------------------------------------------------------------- the pointer

void Pointer() {
    auto& pointer = Place("Pointer", nullptr, kPointerStart);
    auto [body, tip, mover, input, interactor] = Scenes::Templates::PlayerHand(
        pointer, {.tipRadius = 0.12f, .moveSpeed = 400, .maxMoveMagnitude = 8,
                  .filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::MostClosedZ});
    auto cursor = [&pointer](const char* name, const Vector3& at, const engine::Vector2& size, const Color& c) -> engine::Transform& {
        auto& s = AddProp(name, &pointer.transform(), at, size, kPointerOrder);
        s.SetColor(c);
        s.SetSortingLayerName(Brinvale::Constants::SortingLayerName::Front);
        return s.transform();
    };
    auto& arrow = cursor("l031_cursor_arrow_white", {0.3f, -0.45f, 0}, {0.6f, 0.9f}, Color(1, 1, 1, 1));
    auto& hand = cursor("l031_cursor_hand_skin", {0.1f, -0.45f, 0}, {0.8f, 0.9f}, Color(0.98f, 0.82f, 0.66f, 1));
    auto& busy = cursor("l031_cursor_busy_hourglass", {0.3f, -0.45f, 0}, {0.7f, 0.9f}, Color(0.55f, 0.4f, 0.85f, 1));
    auto& actor = pointer.AddComponent<WaitForAdmissionNoticeMainActorController>();
    actor.inputController = &input;
    actor.moverController = &mover;
    actor.interactableActor = &interactor;
    actor.cursorSprite = &arrow;
    actor.handSprite = &hand;
    actor.defaultCursor = &arrow;
    actor.handCursor = &hand;
    actor.busyCursor = &busy;
    actor.screenXRange = {kPhoneSplitX - kPhoneWidth * 0.5f * kPhoneScale, kPhoneSplitX + kPhoneWidth * 0.5f * kPhoneScale};
    // Down to the phone's bottom edge, but no lower than keeps the cursor, which hangs 0.9 below
    // its point, inside the frame (its bottom edge at -8.5) with a frame's step to spare: dragged
    // down past the slider's track, it stops there rather than hang out under the frame.
    const float lowest = std::max(kPhonePanelY - kPhoneHeight * 0.5f * kPhoneScale, -8.5f + 0.9f + 0.3f);
    actor.screenYRange = {lowest, kPhonePanelY + kPhoneHeight * 0.5f * kPhoneScale};
}

void BuildL031(bool manyMails, bool defaultTimes = false) {
    // ---- the flow
    auto& flowObject = engine::GameObject::Create("L031LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = kIntroductionSeconds, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L031LevelFlow>();
    // The level's plain view controller: the container's getter for the scene.
    flowObject.AddComponent<WaitForAdmissionNoticeViewController>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L031_A0", "L031_A1", "L031_A2", "L031_A3"});

    // ---- the camera and the page
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.95f, 0.93f, 0.88f, 1));
    rig.frame->tilt = 0.0f;
    Scenes::Templates::AddLevelPage(rig, flow);
    rig.frame->SetClipValue(0.0f);
    Scenes::Templates::AddVirtualCamera(rig, "VcamMain", {0, 0, -10}, 9.0f);

    // ---- the two panels
    engine::Transform& phone = Phone(manyMails, defaultTimes);
    engine::Transform& room = Room();
    flow.cutsceneControl.cutscene1 = &phone;
    flow.cutsceneControl.cutscene1SplitX = kPhoneSplitX;
    flow.cutsceneControl.cutscene1EndX = kPhoneEndX;
    flow.cutsceneControl.cutscene2 = &room;
    flow.cutsceneControl.cutscene2SplitX = kRoomSplitX;
    flow.cutsceneControl.cutscene2EndX = kRoomEndX;

    // ---- the pointer: the main actor
    Pointer();
}

}  // namespace

MOMENTS_LEVEL_SCENE("L031") { BuildL031(false); }

MOMENTS_LEVEL_VARIANT("L031ManyMails", "L031") { BuildL031(true); }

MOMENTS_LEVEL_VARIANT("L031DefaultTimes", "L031") { BuildL031(false, true); }
