/*
 * Checks the line drawn between the teacher's and the hero's eyes, and the student sprite that
 * flips according to where the teacher stands. The vision line component recomputes its points on
 * every engine step from the two pivots and lineLength, which a tween raises after ShowLine. Tests
 * therefore move a pivot or set a field, step, and only then read the renderer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Codes/Levels/Common/Classroom/InClassStudent.h"
#include "Codes/Levels/Common/Classroom/TeacherVisionLineControl.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/tween/Tweens.h"

using engine::Vector3;

namespace {

constexpr double kFrame = 0.05;

struct VisionLine : ::testing::Test {
    engine::HeadlessEngine e;
    TeacherVisionLineControl* vision = nullptr;
    engine::Transform* teacher = nullptr;
    engine::Transform* adam = nullptr;
    engine::LineRenderer* line = nullptr;
    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>();

    void SetUp() override {
        auto& go = engine::GameObject::Create("VisionLine");
        // Kept inactive until the pivots and the renderer are assigned, so the component wakes
        // with its references in place. The renderer starts disabled, which lets a test see
        // ShowLine turn it on.
        go.SetActive(false);
        teacher = &engine::GameObject::Create("TeacherEyes").transform();
        adam = &engine::GameObject::Create("Adam").transform();
        line = &go.AddComponent<engine::LineRenderer>();
        line->SetSharedMaterial(shared);
        line->SetEnabled(false);
        vision = &go.AddComponent<TeacherVisionLineControl>();
        vision->teacherVisionPivot = teacher;
        vision->adamVisionPivot = adam;
        vision->lineRenderer = line;
        go.SetActive(true);
    }
    void step(int n) { e.step(n, kFrame); }
};

}  // namespace

TEST_F(VisionLine, PointsBetweenTheCircles) {
    struct Case {
        const char* what;
        Vector3 teacherAt, adamAt;
        float length;
        std::vector<Vector3> points;
    };
    // Each pivot has a circle of radius 1 that the line stays out of. With pivots 10 apart the
    // full line runs from 1 to 9, and at length 0.5 it covers half of those 8 units and ends at 1
    // + 4 = 5. At a distance of 2 or less no gap is left, so there are no points.
    const Case cases[] = {
        {"full length", {0, 0, 0}, {10, 0, 0}, 1, {{1, 0, 0}, {9, 0, 0}}},
        {"half grown", {0, 0, 0}, {10, 0, 0}, 0.5f, {{1, 0, 0}, {5, 0, 0}}},
        {"a length above 1 is clamped", {0, 0, 0}, {0, 6, 0}, 3, {{0, 1, 0}, {0, 5, 0}}},
        {"a length below 0 is clamped", {0, 0, 0}, {0, 6, 0}, -2, {{0, 1, 0}, {0, 1, 0}}},
        {"circles that touch", {0, 0, 0}, {2, 0, 0}, 1, {}},
        {"circles that overlap", {0, 0, 0}, {1.5f, 0, 0}, 1, {}},
        {"both pivots at one place", {3, 3, 0}, {3, 3, 0}, 1, {}},
    };
    for (const Case& c : cases) {
        teacher->SetPosition(c.teacherAt);
        adam->SetPosition(c.adamAt);
        vision->lineLength = c.length;
        step(1);
        EXPECT_EQ(line->GetPositions(), c.points) << c.what;
        // The clamped value is written back to the field, so 3 reads as 1 and -2 as 0 after the
        // step.
        EXPECT_GE(vision->lineLength, 0.0f) << c.what;
        EXPECT_LE(vision->lineLength, 1.0f) << c.what;
    }
}

TEST_F(VisionLine, ShowGrowsTheLineAndThePatternFlowsShownOrNot) {
    adam->SetPosition({10, 0, 0});
    step(2);
    // The pattern flows while the renderer is off; the offset is set before the flow advances,
    // on the renderer's own material.
    EXPECT_FLOAT_EQ(vision->flowOffset, 2 * 0.05f * 5);
    // Two frames advance the flow by 0.25 each, to 0.5, but the material shows the value from
    // before the second advance, negated.
    EXPECT_FLOAT_EQ(line->sharedMaterial()->GetVector("_Offset").x, -0.25f);
    EXPECT_NE(line->sharedMaterial(), shared);

    vision->ShowLine();
    EXPECT_TRUE(line->enabled());
    EXPECT_EQ(vision->lineLength, 0.0f);
    step(1);
    EXPECT_GT(vision->lineLength, 0.0f);
    EXPECT_LT(vision->lineLength, 1.0f);
    // Thirteen frames of 0.05 s make 0.65 s in all, by which time the growth has ended at exactly
    // 1.
    step(12);
    EXPECT_FLOAT_EQ(vision->lineLength, 1.0f);
    EXPECT_EQ(line->GetPositions(), (std::vector<Vector3>{{1, 0, 0}, {9, 0, 0}}));

    // Showing again restarts at 0 and adds a tween; hiding stops none.
    vision->ShowLine();
    vision->ShowLine();
    EXPECT_EQ(vision->lineLength, 0.0f);
    // The growth from the first ShowLine has already finished, so these two are the tweens of the
    // two calls just made.
    EXPECT_EQ(engine::tween::ActiveCount(), 2);
    vision->HideLine();
    EXPECT_FALSE(line->enabled());
    step(3);
    EXPECT_GT(vision->lineLength, 0.0f) << "the growth goes on while hidden";
    // The growth tweens end with the component.
    engine::Destroy(*vision);
    step(2);
    EXPECT_EQ(engine::tween::ActiveCount(), 0);
}

TEST(InClassStudent, MirroredExactlyWhileTheTeacherIsToTheRight) {
    engine::HeadlessEngine e;
    auto& teacher = engine::GameObject::Create("Teacher").transform();
    auto& go = engine::GameObject::Create("Student");
    go.SetActive(false);
    go.transform().SetPosition({2, 0, 0});
    auto& sprite = go.AddComponent<engine::SpriteRenderer>();
    auto& student = go.AddComponent<InClassStudent>();
    student.teacher = &teacher;
    go.SetActive(true);
    // The student stands at x = 2 and the comparison is strict: level with the teacher it is not
    // mirrored, at 2.001 it is. The sequence goes right, level, left and right again, so the flip
    // must also be undone.
    for (auto [x, mirrored] : std::vector<std::pair<float, bool>>{{5, true}, {2, false}, {-1, false}, {2.001f, true}}) {
        teacher.SetPosition({x, 1, 0});
        e.step(1);
        EXPECT_EQ(sprite.flipX(), mirrored) << "teacher at " << x;
    }
    // The test never assigned studentSprite; the component found the renderer on its own object.
    EXPECT_EQ(student.studentSprite.get(), &sprite);
}
