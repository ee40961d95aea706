// The byte layout of the table files: compact ints and longs, floats, strings and list counts,
// read with the game's reader and written with the tool's writer.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "cfg/ByteBuf.h"
#include "cfg/ByteBufWriter.h"

using Bytes = std::vector<std::uint8_t>;

namespace {

// Each pair is used in both directions: the reader must turn bytes into value, and the writer must
// turn value into exactly these bytes. So bytes has to be the shortest form; longer forms belong
// in OtherFormsOfTheSameIntRead.
struct IntCase {
    Bytes bytes;
    std::int32_t value;
};
// gtest wants parameter names that are unique and made of letters, digits and underscores, so the
// name is built from the bytes: {0xBF, 0xFF} becomes "xBFFF". Two cases with the same bytes would
// clash.
std::string CaseName(const Bytes& bytes) {
    static const char* hex = "0123456789ABCDEF";
    std::string name = "x";
    for (auto b : bytes) name += std::string{hex[b >> 4], hex[b & 15]};
    return name;
}

class CompactIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(CompactIntTest, ReadsTheValueAndConsumesItsBytes) {
    const IntCase& c = GetParam();
    cfg::ByteBuf buf(c.bytes);
    EXPECT_EQ(buf.ReadInt(), c.value);
    // The position matters as much as the value: one byte too many or too few would shift every
    // field that follows in a file.
    EXPECT_EQ(buf.Position(), static_cast<int>(c.bytes.size()));
    EXPECT_EQ(buf.Remaining(), 0);
}

TEST_P(CompactIntTest, WriterGivesTheShortestForm) {
    const IntCase& c = GetParam();
    cfg::ByteBufWriter out;
    out.WriteInt(c.value);
    EXPECT_EQ(out.Bytes(), c.bytes);
}

// The reader has to see from what is there that more is needed, and must not move before it knows.
// For {0xC0, 0x40, 0x00} the prefixes of 0, 1 and 2 bytes each throw and leave the position at 0.
TEST_P(CompactIntTest, EveryShorterPrefixFailsWithoutConsuming) {
    const IntCase& c = GetParam();
    for (size_t n = 0; n < c.bytes.size(); ++n) {
        cfg::ByteBuf buf(Bytes(c.bytes.begin(), c.bytes.begin() + static_cast<long>(n)));
        EXPECT_THROW(buf.ReadInt(), cfg::SerializationException) << n << " bytes";
        EXPECT_EQ(buf.Position(), 0);
    }
}

// The high bits of the first byte give the length, and the rest is the value with its high byte
// first. 16383 is 0x3FFF and still fits the 14 bits of the two-byte form, giving BF FF; 16384
// needs the three-byte form, C0 40 00. The cases sit on both sides of each such limit, so a limit
// off by one fails here.
INSTANTIATE_TEST_SUITE_P(
    Layout, CompactIntTest,
    ::testing::Values(IntCase{{0x00}, 0}, IntCase{{0x7F}, 127}, IntCase{{0x80, 0x80}, 128},
                      IntCase{{0xBF, 0xFF}, 16383}, IntCase{{0xC0, 0x40, 0x00}, 16384},
                      IntCase{{0xDF, 0xFF, 0xFF}, 0x1FFFFF}, IntCase{{0xE0, 0x20, 0x00, 0x00}, 0x200000},
                      IntCase{{0xEF, 0xFF, 0xFF, 0xFF}, 0x0FFFFFFF},
                      IntCase{{0xF0, 0x10, 0x00, 0x00, 0x00}, 0x10000000},
                      IntCase{{0xF0, 0x7F, 0xFF, 0xFF, 0xFF}, std::numeric_limits<std::int32_t>::max()},
                      // negative ints always take the 5-byte form; the low bits of its first byte are ignored
                      IntCase{{0xF0, 0xFF, 0xFF, 0xFF, 0xFF}, -1},
                      IntCase{{0xF0, 0x80, 0x00, 0x00, 0x00}, std::numeric_limits<std::int32_t>::min()}),
    [](const auto& info) { return CaseName(info.param.bytes); });

TEST(ByteBufTest, OtherFormsOfTheSameIntRead) {
    // the low four bits of a 5-byte form's first byte are ignored; a longer form than needed reads
    cfg::ByteBuf buf(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF7, 0x00, 0x00, 0x00, 0x7F, 0x80, 0x05});
    EXPECT_EQ(buf.ReadInt(), -1);
    // F7 00 00 00 7F: the 7 in the first byte is dropped for an int. In a long the same three bits
    // count, as the 0x7FFFFFFFF case of CompactLongTest shows.
    EXPECT_EQ(buf.ReadInt(), 127);
    // 80 05 spends two bytes on a value that fits in one.
    EXPECT_EQ(buf.ReadInt(), 5);
    EXPECT_EQ(buf.Remaining(), 0);
}

struct LongCase {
    Bytes bytes;
    std::int64_t value;
};

class CompactLongTest : public ::testing::TestWithParam<LongCase> {};

TEST_P(CompactLongTest, ReadsTheValueAndConsumesItsBytes) {
    const LongCase& c = GetParam();
    cfg::ByteBuf buf(c.bytes);
    EXPECT_EQ(buf.ReadLong(), c.value);
    EXPECT_EQ(buf.Position(), static_cast<int>(c.bytes.size()));
}

TEST_P(CompactLongTest, WriterGivesTheShortestForm) {
    const LongCase& c = GetParam();
    cfg::ByteBufWriter out;
    out.WriteLong(c.value);
    EXPECT_EQ(out.Bytes(), c.bytes);
}

// Taking end() - 1 needs at least one byte in the case. For {0x7F} it leaves an empty buffer,
// which must fail in the same way.
TEST_P(CompactLongTest, OneByteShortFailsWithoutConsuming) {
    const LongCase& c = GetParam();
    cfg::ByteBuf buf(Bytes(c.bytes.begin(), c.bytes.end() - 1));
    EXPECT_THROW(buf.ReadLong(), cfg::SerializationException);
    EXPECT_EQ(buf.Position(), 0);
}

// Up to 0x0FFFFFFF the bytes are those of an int. From there the first byte keeps giving value
// bits: F7 and four bytes hold 35 bits, so 0x7FFFFFFFF is the last five-byte number and
// 0x800000000 takes six. FD and six bytes reach 49 bits.
INSTANTIATE_TEST_SUITE_P(
    Layout, CompactLongTest,
    ::testing::Values(
        LongCase{{0x7F}, 127}, LongCase{{0x80, 0x80}, 128}, LongCase{{0xC0, 0x40, 0x00}, 16384},
        LongCase{{0xEF, 0xFF, 0xFF, 0xFF}, 0x0FFFFFFF},
        // an unsigned 32-bit sound event id
        LongCase{{0xF0, 0xAE, 0xFD, 0x12, 0x0B}, 2935820811LL},
        LongCase{{0xF7, 0xFF, 0xFF, 0xFF, 0xFF}, 0x7FFFFFFFFLL},
        LongCase{{0xF8, 0x08, 0x00, 0x00, 0x00, 0x00}, 0x800000000LL},
        LongCase{{0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0x1FFFFFFFFFFFFLL},
        // 0xFE: exactly eight bytes, a 56-bit number
        LongCase{{0xFE, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}, 0x02030405060708LL},
        // 0xFF: nine bytes, a 64-bit two's-complement number
        LongCase{{0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 0x0100000000000000LL},
        LongCase{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, -1},
        LongCase{{0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0}, std::numeric_limits<std::int64_t>::min()}),
    [](const auto& info) { return CaseName(info.param.bytes); });

TEST(ByteBufTest, FloatIsLittleEndianSinglePrecision) {
    // 1.5f has the bits 0x3FC00000 and -1.0f the bits 0xBF800000, stored low byte first, unlike
    // the compact ints. Both are exact in binary, so comparing with EXPECT_EQ is sound.
    cfg::ByteBuf buf(Bytes{0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x80, 0xBF});
    EXPECT_EQ(buf.ReadFloat(), 1.5f);
    EXPECT_EQ(buf.ReadFloat(), -1.0f);
    cfg::ByteBufWriter out;
    out.WriteFloat(1.5f);
    EXPECT_EQ(out.Bytes(), (Bytes{0x00, 0x00, 0xC0, 0x3F}));
    cfg::ByteBuf shortBuf(Bytes{0x00, 0x00, 0xC0});
    EXPECT_THROW(shortBuf.ReadFloat(), cfg::SerializationException);
}

TEST(ByteBufTest, StringLengths) {
    // "hi", an empty string (one byte), a negative length (the 5-byte -1: empty, nothing skipped)
    cfg::ByteBuf buf(Bytes{0x02, 'h', 'i', 0x00, 0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 'z'});
    EXPECT_EQ(buf.ReadString(), "hi");
    EXPECT_EQ(buf.ReadString(), "");
    // One length byte, two letters and the single byte of the empty string make 4.
    EXPECT_EQ(buf.Position(), 4);
    EXPECT_EQ(buf.ReadString(), "");
    // The negative length uses up only its own five bytes, 4 + 5 = 9, so the string after it still
    // reads.
    EXPECT_EQ(buf.Position(), 9);
    EXPECT_EQ(buf.ReadString(), "z");
}

TEST(ByteBufTest, StringLongerThanTheRestFailsNamingItsOffset) {
    cfg::ByteBuf buf(Bytes{0x01, 'a', 0x05, 'a', 'b'});
    EXPECT_EQ(buf.ReadString(), "a");
    try {
        buf.ReadString();
        FAIL() << "no exception";
    } catch (const cfg::SerializationException& e) {
        // The offset is that of the length byte, not of the text after it, and the failed read
        // puts the position back there too.
        EXPECT_EQ(e.offset(), 2);
        EXPECT_EQ(e.reason(), "read past the end (string): needs 5 bytes after its length, 2 remain");
        EXPECT_STREQ(e.what(), "read past the end (string): needs 5 bytes after its length, 2 remain at byte offset 2");
    }
    EXPECT_EQ(buf.Position(), 2);
}

TEST(ByteBufTest, ListCountIsClampedToTheBytesLeft) {
    // 0x64 asks for 100 elements, but three bytes are left, so the count is 3. Elements of at
    // least one byte each could not be more than that, so a well-formed list loses nothing.
    cfg::ByteBuf buf(Bytes{0x64, 0x00, 0x00, 0x00});
    EXPECT_EQ(buf.ReadListCount(), 3);
    cfg::ByteBuf exact(Bytes{0x02, 0x00, 0x00});
    EXPECT_EQ(exact.ReadListCount(), 2);
}

TEST(ByteBufTest, NegativeListCountIsAnErrorNotAnAllocation) {
    // The leading 0x01 moves the count to offset 1, so the test can tell the count's own offset
    // from a plain 0. F0 FF FF FF FD is -3.
    cfg::ByteBuf buf(Bytes{0x01, 0xF0, 0xFF, 0xFF, 0xFF, 0xFD, 0x00});
    buf.ReadInt();
    try {
        buf.ReadListCount();
        FAIL() << "no exception";
    } catch (const cfg::SerializationException& e) {
        EXPECT_EQ(e.offset(), 1);
        EXPECT_EQ(e.reason(), "negative list count -3");
    }
}

TEST(ByteBufTest, EmptyReaderFailsOnItsFirstRead) {
    cfg::ByteBuf buf;
    EXPECT_TRUE(buf.Empty());
    EXPECT_EQ(buf.Remaining(), 0);
    try {
        buf.ReadInt();
        FAIL() << "no exception";
    } catch (const cfg::SerializationException& e) {
        EXPECT_EQ(e.offset(), 0);
        EXPECT_EQ(e.reason(), "read past the end (int): needs 1 byte, 0 remain");
    }
}

TEST(ByteBufTest, WriterAndReaderAgreeAcrossTheRanges) {
    cfg::ByteBufWriter out;
    std::vector<std::int32_t> ints;
    for (std::int64_t v = -70000; v <= 70000; v += 997) ints.push_back(static_cast<std::int32_t>(v));
    // The shift stops at 30 because 1 << 31 does not fit an int. Each step gives a power of two
    // and the number below it, so shift 14 yields 16384 and 16383, the two sides of a length
    // limit.
    for (int shift = 0; shift < 31; ++shift) ints.push_back(1 << shift), ints.push_back((1 << shift) - 1);
    // Picked around the long forms: (1 << 35) - 1 is the last of five bytes, 1 << 35 the first of
    // six, 1 << 49 the first of eight and (1 << 56) - 1 the last of eight. -5 and 1 << 62 need
    // nine.
    std::vector<std::int64_t> longs = {0, -5, 1LL << 62, (1LL << 35) - 1, 1LL << 35, (1LL << 49), (1LL << 56) - 1};
    for (auto v : ints) out.WriteInt(v);
    for (auto v : longs) out.WriteLong(v);
    out.WriteString("Adam");
    cfg::ByteBuf in(out.Bytes());
    // ASSERT stops at the first mismatch, since after one wrong read the later values would most
    // likely be read from the wrong place.
    for (auto v : ints) ASSERT_EQ(in.ReadInt(), v);
    for (auto v : longs) ASSERT_EQ(in.ReadLong(), v);
    EXPECT_EQ(in.ReadString(), "Adam");
    EXPECT_EQ(in.Remaining(), 0);
}

}  // namespace
