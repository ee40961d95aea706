/*
 * Parses one good skeleton file and checks the resulting data, then breaks that same text in one
 * place at a time and checks the error each break gives. Names in the file become indices in the
 * data, so a bone or slot is looked up by name and its index then leads into the per-slot tables.
 * The tests on files write into a temporary folder registered as a resource root, because loading
 * goes by name and keeps what it has loaded.
 */
#include "engine/skeleton/SkeletonData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/Resources.h"
#include "tests/engine/skeleton/PuppetFixture.h"

namespace fs = std::filesystem;
using namespace engine;
using skeleton_test::kPuppet;
using skeleton_test::Puppet;

namespace {

TEST(SkeletonData, ReadsBonesSlotsSkinsClipsAndDefaults) {
    auto d = Puppet();
    EXPECT_EQ(d->name, "Puppet");
    ASSERT_EQ(d->bones.size(), 6u);
    // -1 marks a bone without a parent; the others hold an index into bones, although the file
    // names the parent.
    EXPECT_EQ(d->bones[0].parent, -1);
    EXPECT_EQ(d->FindBone("arm_lower")->parent, d->FindBone("arm_upper")->index);
    EXPECT_FLOAT_EQ(d->FindBone("hand_target")->y, 1.5f);

    const SlotData* head = d->FindSlot("head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->attachmentNames, (std::vector<std::string>{"head", "head_closed"}));
    EXPECT_EQ(head->setupAttachment, 0);
    EXPECT_FLOAT_EQ(d->FindSlot("arm")->color.a, 128 / 255.0f);

    // The skin's own body replaces the shared one; the shared head stays under every skin.
    const SkinData* striped = d->FindSkin("Striped");
    ASSERT_NE(striped, nullptr);
    const SlotData* body = d->FindSlot("body");
    // bySlot is indexed by slot and then by the attachment's place in that slot's attachmentNames.
    const AttachmentData* own = striped->bySlot[body->index][0];
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->region, "body_striped");
    EXPECT_EQ(own->image, "Characters/striped.png");
    // Null means that the skin brings no attachment of its own here, so the shared table has to
    // supply it.
    EXPECT_EQ(striped->bySlot[head->index][0], nullptr);
    EXPECT_EQ(d->sharedAttachments.bySlot[body->index][0]->region, "body") << "the region defaults to the name";

    EXPECT_EQ(d->defaultSkin, "Plain");
    EXPECT_EQ(d->defaultAnimation, "Idle");
    EXPECT_EQ(d->characterConfigs, (std::vector<std::string>{"Default"}));
    EXPECT_FLOAT_EQ(d->GetMix(*d->FindAnimation("Idle"), *d->FindAnimation("Walk")), 0.2f);
    EXPECT_FLOAT_EQ(d->GetMix(*d->FindAnimation("Idle"), *d->FindAnimation("Ping")), 0.0f);

    const SkeletonAnimationClip* ping = d->FindAnimation("Ping");
    ASSERT_EQ(ping->events.size(), 1u);
    EXPECT_EQ(ping->events[0].name(), "Ping");
    EXPECT_EQ(ping->events[0].intValue, 7) << "the key's payload replaces the event's default";
    EXPECT_EQ(ping->events[0].stringValue, "hello");
    EXPECT_FLOAT_EQ(ping->events[0].floatValue, 0.25f);
    EXPECT_EQ(d->FindAnimation("Blink")->keysAttachment[head->index], 1);
}

TEST(SkeletonData, DurationDefaultsToTheLastKey) {
    // The text gives neither name nor duration: the name comes from "Nod.json" without its
    // extension, the duration from the last key at 0.75 s.
    auto d = SkeletonData::FromJson(R"({"format": "moments-skeleton", "version": 1, "bones": [{"name": "root"}],
        "clips": [{"name": "Nod", "bones": [{"bone": "root", "angle": [{"t": 0, "v": 0}, {"t": 0.75, "v": 5}]}]}]})",
                                    "Nod.json");
    EXPECT_EQ(d->name, "Nod") << "the name defaults to the file's";
    EXPECT_FLOAT_EQ(d->FindAnimation("Nod")->duration, 0.75f);
}

TEST(SkeletonCurve, SteppedHoldsAndBezierEasesBetweenTheEnds) {
    // Apply maps the progress between two keys, 0 to 1, to the eased share. Stepped stays at 0
    // even at 0.99 and jumps at 1.
    SkeletonCurve stepped;
    stepped.type = SkeletonCurve::Type::Stepped;
    EXPECT_EQ(stepped.Apply(0.99f), 0.0f);
    EXPECT_EQ(stepped.Apply(1.0f), 1.0f);
    // At 0.5 this curve gives about 0.28, clearly below the 0.5 of a straight line.
    SkeletonCurve easeIn = SkeletonCurve::Bezier(0.5f, 0.0f, 1.0f, 1.0f);
    EXPECT_LT(easeIn.Apply(0.5f), 0.4f);
    EXPECT_EQ(easeIn.Apply(0.0f), 0.0f);
    EXPECT_EQ(easeIn.Apply(1.0f), 1.0f);
    // Control points at one and two thirds of the diagonal make the curve a straight line, so
    // output equals input within the tolerance.
    SkeletonCurve straight = SkeletonCurve::Bezier(1 / 3.0f, 1 / 3.0f, 2 / 3.0f, 2 / 3.0f);
    EXPECT_NEAR(straight.Apply(0.37f), 0.37f, 1e-3f);
}

// One replacement in the good file and the error it must cause; path has to match exactly, while
// reason need only occur in the message.
struct Broken {
    const char* what;
    std::string from, to;  // replaced in the good file
    std::string path, reason;
};

// Changes only the first match, so the search text must be long enough to pick the right place:
// the unknown parent case includes the position to reach bones[1]. A text that is not found is
// reported, and the file comes back unchanged.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(SkeletonData, MalformedFilesAreRefusedNamingFileAndPath) {
    // Paths count from 0 and point at the member at fault, even a missing one. Of two equal names
    // the second is blamed: Tint renamed to Ping is clips[5], while the real Ping is clips[4].
    // Text that does not parse has no members, so its path is just $.
    const Broken cases[] = {
        {"not JSON", "\"format\"", "\"format", "$", "not valid JSON"},
        {"another format", "\"moments-skeleton\"", "\"other\"", "$.format", "expected \"moments-skeleton\""},
        {"unknown parent", "\"parent\": \"root\", \"position\": [0, 1]", "\"parent\": \"rot\", \"position\": [0, 1]",
         "$.bones[1].parent", "no bone named \"rot\""},
        {"misspelt member", "\"length\": 1}", "\"lenght\": 1}", "$.bones[2].lenght", "unknown member"},
        {"slot on a missing bone", "\"bone\": \"head\", \"attachment\": \"head\"", "\"bone\": \"neck\", \"attachment\": \"head\"",
         "$.slots[2].bone", "no bone named \"neck\""},
        {"attachment without a size", "\"size\": [0.8, 0.4], ", "", "$.attachments[3].size", "missing"},
        {"keys out of order", "{\"t\": 1, \"v\": 0}]}],", "{\"t\": 0.4, \"v\": 0}]}],", "$.clips[0].bones[0].angle[2].t",
         "increasing time order"},
        {"undeclared event", "\"name\": \"Step\"}]}", "\"name\": \"Stomp\"}]}", "$.clips[0].events[0].name",
         "no event named \"Stomp\""},
        {"key after the end", "{\"name\": \"Ping\", \"duration\": 1", "{\"name\": \"Ping\", \"duration\": 0.4",
         "$.clips[4].duration", "after the end"},
        {"bad colour", "#ff000080", "#ff00008", "$.slots[1].color", "expected a colour"},
        {"unknown default skin", "\"defaultSkin\": \"Plain\"", "\"defaultSkin\": \"Plan\"", "$.defaultSkin",
         "no skin named \"Plan\""},
        {"IK aimed at its own bone", "\"target\": \"hand_target\"", "\"target\": \"arm_lower\"", "$.ik[0].target",
         "must not be one of the constrained bones"},
        {"switch to an attachment no skin has", "\"v\": \"head_closed\"", "\"v\": \"head_shut\"",
         "$.clips[3].slots[0].attachment[0].v", "no skin has an attachment \"head_shut\""},
        {"two clips of one name", "{\"name\": \"Tint\"", "{\"name\": \"Ping\"", "$.clips[5].name", "a second clip named \"Ping\""},
        {"vector of three", "\"position\": [2, 1.5]", "\"position\": [2, 1.5, 0]", "$.bones[4].position", "expected [x, y]"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            SkeletonData::FromJson(Replace(kPuppet, c.from, c.to), "assets/Broken.json");
            ADD_FAILURE() << "accepted";
        } catch (const SkeletonDataError& e) {
            EXPECT_EQ(e.file(), "assets/Broken.json");
            EXPECT_EQ(e.path(), c.path);
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
            EXPECT_EQ(std::string(e.what()), "assets/Broken.json: " + c.path + ": " + e.reason());
        }
    }
}

class SkeletonDataFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "skeletons-XXXXXX").string();
        // mkdtemp replaces the six X in place, so it needs a writable buffer, and pattern then
        // holds the real folder name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directories(dir_ / "Skeletons");
        // Resources is shared by the whole process, so it is cleared before the new root goes in
        // and again in TearDown, before the folder is removed.
        Resources::Clear();
        Resources::AddFileRoot(dir_);
    }
    void TearDown() override {
        Resources::Clear();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a test loads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / "Skeletons" / (name + ".json")) << text; }
    fs::path dir_;
};

TEST_F(SkeletonDataFiles, LoadsByNameOnceAndNamesTheFileOfAFault) {
    Write("Puppet", kPuppet);
    auto first = SkeletonData::Load("Puppet");
    EXPECT_EQ(first->FindSkin("Striped")->name, "Striped");
    EXPECT_EQ(SkeletonData::Load("Puppet"), first) << "kept after the first load";

    // This needs a new name, since "Puppet" would come from what is already loaded.
    Write("Cracked", Replace(kPuppet, "\"version\": 1", "\"version\": 2"));
    try {
        SkeletonData::Load("Cracked");
        ADD_FAILURE() << "accepted";
    } catch (const SkeletonDataError& e) {
        EXPECT_EQ(e.file(), (dir_ / "Skeletons" / "Cracked.json").string());
        EXPECT_EQ(e.path(), "$.version");
    }
    try {
        SkeletonData::Load("Nobody");
        ADD_FAILURE() << "accepted";
    } catch (const SkeletonDataError& e) {
        EXPECT_NE(std::string(e.what()).find("Skeletons/Nobody"), std::string::npos) << e.what();
    }
}

}  // namespace
