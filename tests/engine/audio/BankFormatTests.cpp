/*
 * Checks the binary form of bank and project files by writing data to bytes in memory and reading
 * it back, with no file on disk. The round trip tests compare fields, and the refusal tests cut,
 * extend or patch the bytes and compare the BankFileError text, which names the file and the byte
 * offset. The name passed to ReadBank serves as the label in those messages. A patched body needs
 * its trailing check computed again, or the reader stops at the check before it gets to the
 * patched value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/BankFormat.h"
#include "engine/audio/ShortId.h"

using namespace engine::audio;

namespace {

// One event with three actions of different types, each filling the fields its type uses. Ids such
// as bus 7 or parameter 99 belong to no project; reading a bank does not resolve them.
BankData SampleBank() {
    BankData bank;
    bank.id = ShortId::Compute("Sample");
    bank.name = "Sample";
    EventInfo e;
    e.id = ShortId::Compute("Play_Step");
    e.name = "Play_Step";
    e.bus = 7;
    e.volume = 0.5f;
    e.duration = 1.25;
    e.loop = true;
    e.maxDistance = 12;
    e.attenuationCurve = FadeCurve::SCurve;
    e.volumeParameter = 99;
    e.volumeCurve = {{0, 0}, {100, 1}};
    e.markers = {{"Hit", 0.5}};
    ActionInfo play;
    play.type = ActionType::Play;
    play.selectBy = SelectBy::Switch;
    play.group = 5;
    play.defaultCase = 6;
    // The second case has an empty clip path, so the format has to carry an empty string as well.
    play.cases = {{6, "Media/wood.wav", 0.8f}, {8, "", 1.0f}};
    ActionInfo stop;
    stop.type = ActionType::Stop;
    stop.target = 42;
    stop.timeMs = 300;
    stop.curve = FadeCurve::Sine;
    stop.global = true;
    ActionInfo set;
    set.type = ActionType::SetParameter;
    set.parameter = 99;
    set.value = 3.5f;
    set.timeMs = 200;
    e.actions = {play, stop, set};
    bank.events.push_back(e);
    return bank;
}

// Gives an empty string when the bytes are accepted, which fails the callers' comparisons.
std::string ReadError(const std::vector<std::uint8_t>& bytes) {
    try {
        BankFormat::ReadBank(bytes, "Sample.bnk");
    } catch (const BankFileError& e) {
        return e.what();
    }
    return {};
}

TEST(BankFormat, BankRoundTrips) {
    const BankData in = SampleBank();
    const BankData out = BankFormat::ReadBank(BankFormat::WriteBank(in), "Sample.bnk");
    // Stops the test on a wrong count, since the indexing below would otherwise run past the end.
    ASSERT_EQ(out.events.size(), 1u);
    const EventInfo& e = out.events[0];
    EXPECT_EQ(out.name, "Sample");
    EXPECT_EQ(e.name, "Play_Step");
    // 1.25 has an exact binary form, so plain equality is right: the value must come back
    // unchanged.
    EXPECT_EQ(e.duration, 1.25);
    EXPECT_TRUE(e.loop);
    EXPECT_EQ(e.attenuationCurve, FadeCurve::SCurve);
    EXPECT_EQ(e.volumeCurve.size(), 2u);
    EXPECT_EQ(e.markers[0].label, "Hit");
    ASSERT_EQ(e.actions.size(), 3u);
    EXPECT_EQ(e.actions[0].cases[0].clip, "Media/wood.wav");
    EXPECT_EQ(e.actions[0].selectBy, SelectBy::Switch);
    EXPECT_EQ(e.actions[1].target, 42u);
    EXPECT_EQ(e.actions[1].curve, FadeCurve::Sine);
    EXPECT_TRUE(e.actions[1].global);
    EXPECT_EQ(e.actions[2].value, 3.5f);
    EXPECT_EQ(e.actions[2].timeMs, 200);
}

TEST(BankFormat, ProjectRoundTrips) {
    ProjectData p;
    p.buses = {{1, "Master", 0, 1}, {2, "Music", 1, 0.5f}};
    p.parameters = {{3, "Loudness", 0, 100, 100}};
    p.switchGroups = {{4, "Surface", {{5, "Wood"}, {6, "Stone"}}, 5}};
    const ProjectData out = BankFormat::ReadProject(BankFormat::WriteProject(p), "Init.bnk");
    ASSERT_EQ(out.buses.size(), 2u);
    EXPECT_EQ(out.buses[1].parent, 1u);
    EXPECT_EQ(out.buses[1].volume, 0.5f);
    EXPECT_EQ(out.parameters[0].max, 100);
    EXPECT_EQ(out.switchGroups[0].values[1].name, "Stone");
    // The state groups were left unset, so this covers a list of length zero.
    EXPECT_TRUE(out.stateGroups.empty());
}

TEST(BankFormat, EveryTruncationIsRefusedNamingTheFile) {
    const auto bytes = BankFormat::WriteBank(SampleBank());
    // Runs from the empty file up to one byte short of the whole; the full length is left out
    // because it would be accepted.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const std::string error = ReadError(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(n)));
        ASSERT_EQ(error.rfind("Sample.bnk: ", 0), 0u) << "length " << n << ": " << error;
        EXPECT_NE(error.find(" at byte "), std::string::npos) << error;
    }
}

TEST(BankFormat, DamageWrongKindAndBadValuesAreRefused) {
    auto bytes = BankFormat::WriteBank(SampleBank());
    auto damaged = bytes;
    // Byte 20 lies past the 11-byte header, so the header still reads correctly and the changed
    // bit is caught by the body's check.
    damaged[20] ^= 0x40;
    EXPECT_NE(ReadError(damaged).find("damaged: the body's check does not match"), std::string::npos);

    auto extra = bytes;
    // The body and its check are still intact here, so the extra byte has to be noticed from the
    // length.
    extra.push_back(0);
    EXPECT_NE(ReadError(extra).find("unexpected bytes after the end"), std::string::npos);

    auto notOurs = bytes;
    notOurs[0] = 'X';
    EXPECT_EQ(ReadError(notOurs), "Sample.bnk: not a sound data file (no \"MSND\" mark) at byte 0");

    // Both kinds of file share the mark in the first four bytes; the kind is told apart at byte 4.
    EXPECT_EQ(ReadError(BankFormat::WriteProject({})), "Sample.bnk: is a project file, not a bank file at byte 4");

    // A body that is whole and checked but holds an unknown action type.
    BankData bad = SampleBank();
    bad.events[0].actions.resize(1);
    auto body = BankFormat::WriteBank(bad);
    // The action type byte is the first byte after the event's markers; find it by writing the
    // same bank without actions and comparing lengths.
    BankData none = bad;
    none.events[0].actions.clear();
    // Works because the actions come last in the only event: without them the body ends exactly
    // where the first action would begin. The 4 bytes taken off are the trailing check.
    const std::size_t at = BankFormat::WriteBank(none).size() - 4;  // before the check
    body[at] = 7;
    const std::size_t header = 11;
    // The body is what lies between the 11-byte header and the 4-byte check, and the hash covers
    // just that range.
    const std::uint32_t size = static_cast<std::uint32_t>(body.size() - header - 4);
    const std::uint32_t hash =
        ShortId::HashBytes(std::string_view(reinterpret_cast<const char*>(body.data() + header), size));
    // Stores the hash with its lowest byte first: 0x11223344 is written as 44 33 22 11.
    for (int i = 0; i < 4; ++i) body[header + size + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(hash >> (8 * i));
    EXPECT_EQ(ReadError(body), "Sample.bnk: unknown action type 7 at byte " + std::to_string(at));
}

}  // namespace
