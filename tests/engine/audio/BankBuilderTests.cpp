/*
 * Builds sound banks from small JSON sources and clips that the tests write through the SoundTest
 * fixture, then checks the outcome from two sides. A good build is judged by the data BuildBanks
 * returns and by the files under out_, with SoundbanksInfo.xml parsed again as a reader would. A
 * bad source is judged by the text of the BankSourceError, which has to begin with the path of the
 * faulty file. The sources must be in place before BuildBanks runs, since the build reads them
 * from src_.
 */
#include <map>
#include <string>

#include "AudioTestSupport.h"
#include "engine/xml/Xml.h"

using namespace engine::audio;
using audio_test::SoundTest;
namespace fs = std::filesystem;

namespace {

class BankBuilderTest : public SoundTest {
protected:
    // Returns an empty string when the build succeeds, so a test that expects a fault fails on its
    // text comparison if none is raised. Other exception types are not caught and reach the test
    // itself.
    std::string BuildError() {
        try {
            BuildBanks();
        } catch (const BankSourceError& e) {
            return e.what();
        }
        return {};
    }
};

TEST_F(BankBuilderTest, WritesBanksClipsAndAnInformationFileInTheReadLayout) {
    Clip("steps/wood.wav", 22050, 1, audio_test::Constant(11025, 1, 0.25f));  // 0.5 s
    Clip("steps/stone.wav", 44100, 2, audio_test::Constant(44100, 2, 0.25f)); // 1 s
    Bank("Steps", R"({"events": [
        {"name": "Play_Step", "bus": "Steps", "actions": [
            {"type": "play", "switchGroup": "Surface",
             "cases": {"Wood": {"clip": "steps/wood.wav"}, "Stone": {"clip": "steps/stone.wav", "volume": 0.5}}}]},
        {"name": "Stop_Step", "duration": 0, "actions": [{"type": "stop", "event": "Play_Step", "fadeMs": 100}]}
    ]})");
    // Written after Steps, so finding Music at index 0 below shows that banks are ordered by name
    // and not by when they were added. It plays no clip, so its duration has to be stated.
    Bank("Music", R"({"events": [{"name": "Play_Theme", "bus": "Music", "duration": 30, "loop": true}]})");
    const BuiltSoundData data = BuildBanks();

    ASSERT_EQ(data.banks.size(), 2u);  // by name
    EXPECT_EQ(data.banks[0].name, "Music");
    const EventInfo& step = data.banks[1].events[0];
    EXPECT_DOUBLE_EQ(step.duration, 1.0);  // the longest clip, when no duration is given
    ASSERT_EQ(step.actions[0].cases.size(), 2u);
    // Cases are told apart by id, so the test does not depend on their order in the list. The
    // built path is the source path with "Media/" in front.
    for (const PlayCase& c : step.actions[0].cases)
        EXPECT_EQ(c.clip, c.id == ShortId::Compute("Stone") ? "Media/steps/stone.wav" : "Media/steps/wood.wav");
    EXPECT_TRUE(fs::exists(out_ / "Media/steps/stone.wav"));
    // Init.bnk has no bank source here; the build adds it next to the two banks the test wrote.
    for (const char* f : {"Init.bnk", "Music.bnk", "Steps.bnk", "SoundbanksInfo.xml"}) EXPECT_TRUE(fs::exists(out_ / f)) << f;

    // The information file read the way the game reads it: every SoundBank, its ShortName, and the
    // Id of every Event under its Events.
    auto doc = engine::xml::XmlDocument::LoadFile(out_ / "SoundbanksInfo.xml");
    // The map makes the event comparison independent of the order in the file, while the vector of
    // bank names keeps that order and so checks it.
    std::map<std::uint32_t, std::string> eventBank;
    std::vector<std::string> banks;
    for (const auto& bank : doc.Descendants("SoundBank")) {
        banks.push_back(bank.Child("ShortName").Text());
        // Ids are read as decimal text, the default base of std::stoul. Init has no Events
        // element, so the loop also relies on a missing child giving an empty range of children.
        for (const auto& e : bank.Child("Events").Children("Event")) eventBank[std::stoul(*e.Attribute("Id"))] = banks.back();
    }
    EXPECT_EQ(banks, (std::vector<std::string>{"Init", "Music", "Steps"}));
    EXPECT_EQ(eventBank, (std::map<std::uint32_t, std::string>{
                             {ShortId::Compute("Play_Theme"), "Music"},
                             {ShortId::Compute("Play_Step"), "Steps"},
                             {ShortId::Compute("Stop_Step"), "Steps"}}));
    EXPECT_FALSE(doc.Descendants("SoundBank")[0].Child("Events"));  // Init holds no events
}

struct SourceFault {
    // Becomes the last part of the test's name, so it has to be unique in the table and free of
    // spaces and punctuation.
    const char* name;
    const char* bank;     // the bank source (bank "B")
    const char* message;  // a fragment of the error, after the file's name
};

// The parameter comes in through WithParamInterface because SoundTest already is the GoogleTest
// fixture; TestWithParam would bring in a second Test base.
class BankSourceFaults : public audio_test::SoundTest, public ::testing::WithParamInterface<SourceFault> {};

TEST_P(BankSourceFaults, AreRefusedNamingTheFileAndTheItem) {
    // A valid bank that some rows lean on. "play_a" in bank B clashes with Play_A because ids are
    // computed from the lower-cased name, and the negative fade row stops Play_A so that its
    // target exists and the fade is the one thing wrong.
    Bank("A", R"({"events": [{"name": "Play_A", "duration": 1}]})");
    Bank("B", GetParam().bank);
    std::string error;
    try {
        BuildBanks();
    } catch (const BankSourceError& e) {
        error = e.what();
    }
    const std::string file = (src_ / "banks" / "B.json").string();
    // rfind with position 0 can match just at the start, which makes this a "starts with" test. If
    // no error was thrown, the empty string gives npos and the check fails too.
    EXPECT_EQ(error.rfind(file + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(out_ / "SoundbanksInfo.xml"));  // nothing written
}

// Each row is meant to break a single rule, so the expected message cannot be hidden by another
// one. Rows that are not about the duration therefore state one or name a clip to take it from;
// the marker row sets time 2 against duration 1.
INSTANTIATE_TEST_SUITE_P(
    Banks, BankSourceFaults,
    ::testing::Values(
        SourceFault{"NotJson", "{\"events\": [", "not valid JSON"},
        SourceFault{"UnknownMember", R"({"events": [{"name": "E", "duration": 1, "colour": 2}]})",
                    "event \"E\": unknown member \"colour\""},
        SourceFault{"NoDurationNoClip", R"({"events": [{"name": "E", "actions": [{"type": "play"}]}]})",
                    "event \"E\": needs a \"duration\""},
        SourceFault{"UnknownBus", R"({"events": [{"name": "E", "duration": 1, "bus": "Nope"}]})",
                    "bus \"Nope\" is not in the project"},
        SourceFault{"StopsNothing", R"({"events": [{"name": "E", "duration": 0, "actions": [{"type": "stop", "event": "Ghost"}]}]})",
                    "stops event \"Ghost\", which no bank holds"},
        SourceFault{"MarkerPastTheEnd", R"({"events": [{"name": "E", "duration": 1, "markers": [{"label": "M", "time": 2}]}]})",
                    "marker \"M\" at 2"},
        SourceFault{"SameEventInTwoBanks", R"({"events": [{"name": "play_a", "duration": 1}]})",
                    "event \"play_a\" is defined twice"},
        SourceFault{"MissingClip", R"({"events": [{"name": "E", "actions": [{"type": "play", "clip": "no.wav"}]}]})",
                    "no.wav: file not found"},
        SourceFault{"ClipOutsideTheFolder", R"({"events": [{"name": "E", "actions": [{"type": "play", "clip": "../x.wav"}]}]})",
                    "must be a path inside the clips folder"},
        SourceFault{"ValueOutOfRange",
                    R"({"events": [{"name": "E", "duration": 0, "actions": [{"type": "setParameter", "parameter": "Distance", "value": 50}]}]})",
                    "value is outside the range of \"Distance\""},
        SourceFault{"CaseNotASwitch",
                    R"({"events": [{"name": "E", "duration": 1, "actions": [{"type": "play", "switchGroup": "Surface", "cases": {"Grass": {}}}]}]})",
                    "case \"Grass\" is not a value of \"Surface\""},
        SourceFault{"UnknownAction", R"({"events": [{"name": "E", "duration": 1, "actions": [{"type": "explode"}]}]})",
                    "unknown action type \"explode\""},
        SourceFault{"NegativeFade",
                    R"({"events": [{"name": "E", "duration": 0, "actions": [{"type": "stop", "event": "Play_A", "fadeMs": -5}]}]})",
                    "\"fadeMs\" must be between 0 and 3600000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BankBuilderTest, ProjectFaultsNameTheProjectFile) {
    const std::string file = (src_ / "project.json").string();
    // Each project breaks one rule. In the second, "Later" does exist but is declared after "X",
    // so the refusal is about order: a parent has to stand before its children.
    struct Case {
        const char* project;
        const char* message;
    } cases[] = {
        {R"({"buses": []})", "\"buses\" is empty"},
        {R"({"buses": [{"name": "M"}, {"name": "X", "parent": "Later"}, {"name": "Later", "parent": "M"}]})",
         "bus \"X\": parent \"Later\" is not a bus declared before it"},
        {R"({"buses": [{"name": "M"}, {"name": "Y"}]})", "only the first bus (the master bus) has none"},
        {R"({"buses": [{"name": "M"}], "parameters": [{"name": "P", "min": 5, "max": 1}]})", "\"min\" is above \"max\""},
        {R"({"buses": [{"name": "M"}], "switchGroups": [{"name": "G", "switches": ["a"], "default": "b"}]})",
         "default \"b\" is not one of its values"},
    };
    for (const auto& c : cases) {
        // Replaces the project of the previous pass, so each build meets one fault. The test
        // writes no bank sources, which leaves the project as the sole cause of an error.
        Project(c.project);
        const std::string error = BuildError();
        EXPECT_EQ(error.rfind(file, 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // Has to come after the loop, as it takes away the file. The whole message is compared here,
    // not just its start.
    fs::remove(src_ / "project.json");
    EXPECT_EQ(BuildError(), file + ": file not found");
}

}  // namespace
