// The front of the classroom in "L004": the blackboard with one board object per question, Ms
// Anderson (her skeleton under a swinging stand, the words that fly while she scolds, the puff
// at the board), the wall clock that ends the lesson at twelve, and the answer chooser with its
// thinking bubble (one option group per question) and the speech bubble of the chosen answer.
#include <cmath>
#include <string>

#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/Common/MiscItem/Clock.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L004/Container/ViewController/ClassViewControllers.h"
#include "Codes/Levels/L004/Container/ViewController/TeacherAndersonViewController.h"
#include "Codes/Levels/L004/Gameplay/AnswerQuestionController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/text/WorldText.h"
#include "scenes/L004/L004Scene.h"
#include "scenes/Templates/MangaBubble.h"

namespace Scenes::L004 {

using namespace Codes::Levels::L004;
using namespace Codes::Levels::L004::Container::ViewController;
using Templates::AddProp;

const std::vector<Question>& Questions() {
    static const std::vector<Question> questions = {
        {"1 + 1 = ?", {"2", "11", "??????"}, 0},
        {"Which one is a cat?", {"sprite:l004_answer_dog", "sprite:l004_answer_cat"}, 1},
        {"Why were you late, Adam?", {"Well... the bus", "The dog ate it", "??????"}, 1},
    };
    return questions;
}

namespace {

const engine::Color kInk(0.1f, 0.12f, 0.15f, 1);
const engine::Color kChalk(0.95f, 0.95f, 0.9f, 1);

engine::WorldText& AddText(const std::string& name, engine::Transform* parent, const engine::Vector3& at, const std::string& text,
                           float size, const engine::Color& colour, int order) {
    auto& go = engine::GameObject::Create(name, parent);
    go.transform().SetLocalPosition(at);
    auto& t = go.AddComponent<engine::WorldText>();
    t.SetText(text);
    t.SetFontSize(size);
    t.SetColor(colour);
    t.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    t.SetSortingOrder(order);
    return t;
}

// The thinking bubble's look: a wide corner, the outlines in ink.
Codes::Levels::Common::Bubbles::BaseMangaBubble& AddBubble(const std::string& name, engine::Transform* parent,
                                                         const engine::Vector3& at, const engine::Vector2& size, int order) {
    return Templates::MangaBubble(name, parent, at, size, order,
                                  {.prefix = "l004", .ink = kInk, .outlineMargin = 0.3f, .cornerSize = 1.0f,
                                   .cornerOutlineMargin = 0.3f, .cornerX = 0.35f, .cornerDrop = 0.45f, .whiteCorner = false});
}

engine::ParticleSystem& AddParticles(const std::string& name, engine::Transform* parent, const engine::Vector3& at) {
    auto& go = engine::GameObject::Create(name, parent);
    go.transform().SetLocalPosition(at);
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.loop = false;
    ps.renderer().SetSortingOrder(60);
    return ps;
}

// The blackboard: one board object per question, the first one shown, and the chalk dust that
// puffs when it changes.
struct Blackboard {
    std::vector<engine::Ref<engine::Transform>> questions;
    engine::ParticleSystem* poof = nullptr;
};

Blackboard AddBlackboard(engine::GameObject& root) {
    Blackboard parts;
    auto& board = engine::GameObject::Create("Blackboard", &root.transform());
    board.transform().SetLocalPosition({3, 3, 0});
    // A dark board the chalk reads on.
    Scenes::Templates::PlainArea("l004_blackboard", &board.transform(), {0, 0, 0}, {20, 9}, engine::Color(0.16f, 0.26f, 0.2f, 1), -20);
    const auto& questions = Questions();
    for (size_t i = 0; i < questions.size(); ++i) {
        // (Low on the board: the sticker bar's tips reach over its top right.)
        auto& text = AddText("Question" + std::to_string(i), &board.transform(), {0, -0.3f, 0}, questions[i].board, 26, kChalk, -19);
        text.SetRectSize({19, 6});
        text.gameObject().SetActive(i == 0);
        parts.questions.emplace_back(&text.transform());
    }
    auto& poof = AddParticles("BoardPoof", &board.transform(), {0, 0, 0});
    poof.main.duration = 0.3f;
    poof.main.startLifetime = 0.6f;
    poof.main.startSpeed = 4.0f;
    poof.main.startColor = engine::Color(0.9f, 0.9f, 0.85f, 0.8f);
    poof.main.startSize = 1.2f;
    poof.emission.rateOverTime = 60.0f;
    poof.renderer().sprite = engine::Sprite::CreatePlaceholder("l004_chalk_dust", {40, 40});
    parts.poof = &poof;
    return parts;
}

// The teacher: the stand swings while she teaches; her skeleton shows the pose.
engine::GameObject& AddTeacher(engine::GameObject& root, const Blackboard& board) {
    auto& stand = AddProp("l004_teacher_stand", &root.transform(), {-12, -7, 0}, {3, 0.6f}, -5);
    auto& swing = stand.gameObject().AddComponent<Codes::Levels::Common::TweenAnim::IdleSwingControl>();
    swing.useLocalRotation = true;
    swing.rotateIntensity = {0, 0, 1.5f};
    swing.rotateFrequency = 1.5f;
    auto& teacherObject = engine::GameObject::Create("MsAnderson", &stand.transform());
    teacherObject.transform().SetLocalScale({6, 6, 1});
    teacherObject.AddComponent<ViewTarget>();  // the lesson the player sits through
    auto& spine = teacherObject.AddComponent<Codes::Levels::Common::Characters::Spine::SpineBaseController>();
    try {
        auto& figure = teacherObject.AddComponent<engine::SkeletonAnimation>();
        figure.SetSkeletonData(engine::SkeletonData::Load("MsAnderson_SkeletonData"));
        figure.SetInitialAnimation("Idle", true);
        figure.SetSortingOrder(0);
        spine.skeletonAnimation = &figure;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("L004: the teacher's figure is missing: ") + e.what());
    }
    auto& teacher = teacherObject.AddComponent<TeacherAndersonViewController>();
    teacher.spineController = &spine;
    teacher.teacherSpriteRenderer = &stand;
    teacher.questions = board.questions;
    teacher.poofParticle = board.poof;
    for (const auto& q : Questions()) teacher.correctAnswerIndexes.push_back(q.correct);
    teacher.reactToAnswerDelay = 1.0f;
    teacher.objectionPoseDuration = 0.6f;
    teacher.scoldingDuration = 2.5f;
    teacher.scoldingFollowThroughDuration = 0.6f;
    teacher.knockingBlackboardDuration = 0.8f;
    return teacherObject;
}

// Her scolding words: each particle is drawn with the shape of a word.
void AddScoldingWords(engine::GameObject& root) {
    auto& words = AddParticles("ScoldingWords", &root.transform(), {-10, 3, 0});
    words.main.startLifetime = 1.6f;
    words.main.startSize = 1.0f;
    words.main.startColor = engine::Color(0.8f, 0.1f, 0.1f, 1);
    words.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    words.shape.radius = 0.5f;
    auto& wordText = AddText("ScoldingWord", &words.transform(), {0, 0, 0}, "NO!", 12, kInk, 60);
    wordText.SetEnabled(false);
    auto& wordController = words.gameObject().AddComponent<WordParticleViewController>();
    wordController.wordParticles = &words;
    wordController.particleText = &wordText;
    wordController.strongSpeed = 9.0f;
    wordController.strongEmissionRate = 8.0f;
}

// One of the clock's hands on a pivot of its own at the clock's centre.
engine::Transform* ClockHand(engine::GameObject& clockObject, const std::string& name, float length, float width, int order) {
    auto& pivot = engine::GameObject::Create(name + "Pivot", &clockObject.transform());
    auto& picture = AddProp(name, &pivot.transform(), {0, length * 0.5f, 0}, {width, length}, order);
    picture.SetColor(kInk);
    return &pivot.transform();
}

// The wall clock, in the top view's upper right corner, inside the frame (34.5 x 19, 6% lower
// while the title is shrunk at the start) with half a unit to spare on the right and more above,
// beside the blackboard's right edge.
void AddWallClock(engine::GameObject& root) {
    auto& clockObject = engine::GameObject::Create("WallClock", &root.transform());
    // Right of the board and low enough that the top bar's stickers, hanging in the frame's top
    // right corner, leave its face clear.
    clockObject.transform().SetLocalPosition({15, 1.0f, 0});
    auto& face = AddProp("l004_clock_face", &clockObject.transform(), {0, 0, 0}, {3.5f, 3.5f}, -15);
    auto& clock = clockObject.AddComponent<Codes::Levels::Common::MiscItem::Clock>();
    clock.hoursPivot = ClockHand(clockObject, "l004_clock_hour_hand", 1.0f, 0.25f, -13);
    clock.minutesPivot = ClockHand(clockObject, "l004_clock_minute_hand", 1.45f, 0.15f, -12);
    clock.secondsPivot = ClockHand(clockObject, "l004_clock_second_hand", 1.55f, 0.05f, -11);
    clock.timeSpeed = kClockSpeed;
    clock.hours = kClockStartHour;
    clock.minutes = kClockStartMinute;
    clockObject.AddComponent<ViewTarget>();  // twelve on it ends the lesson
    auto& clockController = clockObject.AddComponent<ClockController>();
    clockController.clockSpritePairs.push_back({&face, engine::Sprite::CreatePlaceholder("l004_clock_face_lesson", {350, 350})});
}

// The options stand kOptionSpacing apart in their group; the bubble shows the selected one at its
// centre and its neighbours at its sides. An option further along the row (on its way in or
// out, or waiting two places away) is not drawn: it would hang on the wall beside the bubble
// or past the frame's edge.
constexpr float kOptionSpacing = 4.0f;

class OptionsBesideTheChoice : public engine::Component {
public:
    ENGINE_TYPE_NAME(OptionsBesideTheChoice)

    engine::Transform* options = nullptr;  // the groups' parent; the selected option stands at its x 0

    void LateUpdate() override {
        if (!options) return;
        for (int g = 0; g < options->childCount(); ++g) {
            engine::Transform& group = *options->GetChild(g);
            if (!group.gameObject().activeSelf()) continue;
            for (int k = 0; k < group.childCount(); ++k) {
                engine::Transform& option = *group.GetChild(k);
                const float along = group.localPosition().x + option.localPosition().x;
                const bool shown = std::fabs(along) <= 1.5f * kOptionSpacing;
                if (auto* text = option.gameObject().GetComponent<engine::WorldText>()) text->SetEnabled(shown);
                if (auto* picture = option.gameObject().GetComponent<engine::SpriteRenderer>()) picture->SetEnabled(shown);
            }
        }
    }
};

void AddAnswerOptions(Codes::Levels::Common::Bubbles::BaseMangaBubble& thinking, Gameplay::AnswerQuestionController& chooser) {
    const auto& questions = Questions();
    auto& options = engine::GameObject::Create("AnswerOptions", thinking.pivot.get());
    for (size_t i = 0; i < questions.size(); ++i) {
        auto& group = engine::GameObject::Create("AnswerGroup" + std::to_string(i), &options.transform());
        for (size_t k = 0; k < questions[i].options.size(); ++k) {
            const std::string& option = questions[i].options[k];
            const engine::Vector3 at{kOptionSpacing * static_cast<float>(k), 0, 0};
            if (option.rfind("sprite:", 0) == 0)
                AddProp(option.substr(7), &group.transform(), at, {2.5f, 2.5f}, 72);
            else
                AddText("Option" + std::to_string(k), &group.transform(), at, option, 16, kInk, 72).SetRectSize({4, 3});
        }
        group.SetActive(false);
        chooser.answerItems.emplace_back(&group.transform());
    }
    options.AddComponent<OptionsBesideTheChoice>().options = &options.transform();
}

// The answer chooser beside Adam's raised hand.
engine::GameObject& AddAnswerChooser(engine::GameObject& root) {
    auto& chooserObject = engine::GameObject::Create("AnswerQuestion", &root.transform());
    chooserObject.transform().SetLocalPosition({9, -4, 0});
    auto& input = chooserObject.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& chooser = chooserObject.AddComponent<Gameplay::AnswerQuestionController>();
    chooser.inputController = &input;
    chooser.isSetMainActor = false;
    chooser.answerItemMoveDistance = kOptionSpacing;
    chooser.firstThinkingBubbleShowUpDelay = 1.0f;
    chooser.thinkingBubbleShowUpDelay = 0.5f;
    chooser.selectedAnswerBubbleDisappearDelay = 1.2f;
    chooser.selectedAnswerBubbleDisappearDuration = 0.2f;
    chooser.sitDownDelay = 1.0f;
    // Wide enough for the selected option and its two neighbours.
    auto& thinking = AddBubble("ThinkingBubble", &chooserObject.transform(), {0, 3, 0}, {12, 3.5f}, 70);
    AddAnswerOptions(thinking, chooser);
    auto& said = AddProp("l004_said_answer_bubble", &chooserObject.transform(), {-3, 7, 0}, {6, 3}, 75);
    auto& saidPicture = AddProp("SaidAnswerPicture", &said.transform(), {0, 0, 0}, {2.5f, 2.5f}, 76);
    auto& saidText = AddText("SaidAnswerText", &said.transform(), {0, 0, 0}, "", 18, kInk, 76);
    saidText.SetRectSize({6, 3});
    chooser.selectAnswerBubble = &said.transform();
    chooser.selectAnswerSpriteRenderer = &saidPicture;
    chooser.selectAnswerTextRenderer = &saidText;
    return chooserObject;
}

}  // namespace

ClassFront BuildClassFront(Templates::LevelCameraRig& rig) {
    ClassFront front;
    auto& root = engine::GameObject::Create("ClassFront");
    root.transform().SetPosition(kClassFrontCentre);
    front.root = &root;
    AddProp("l004_classroom_wall", &root.transform(), {0, 0, 0}, {40, 22}, -30);
    // The floor runs down to the desk's board: the camera's move from the class to the desk
    // crosses no bare page.
    AddProp("l004_classroom_floor", &root.transform(), {0, -12, 0}, {40, 14}, -29);
    const auto board = AddBlackboard(root);
    front.teacher = &AddTeacher(root, board);
    AddScoldingWords(root);
    AddWallClock(root);
    front.chooser = &AddAnswerChooser(root);
    (void)rig;
    return front;
}

}  // namespace Scenes::L004
