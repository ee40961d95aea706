/*
 * Encodes short byte strings to text and back, then gives Decode spaced and broken text to pin
 * what ends up in the output vector.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Base64.h"

TEST(Base64Test, RoundTripsAndRefusesBrokenText) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"},
                          {std::string("\xff\x00\xfe", 3), "/wD+"}};
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(engine::Base64::Encode(bytes), c.text);
        std::vector<uint8_t> decoded;
        ASSERT_TRUE(engine::Base64::Decode(c.text, decoded)) << c.text;
        EXPECT_EQ(decoded, bytes);
    }
    // The 42 already in the vector must be gone afterwards: a successful decode replaces the
    // content instead of appending to it.
    std::vector<uint8_t> out = {42};
    EXPECT_TRUE(engine::Base64::Decode(" Zm9v\nYmFy ", out));  // white space is skipped
    EXPECT_EQ(std::string(out.begin(), out.end()), "foobar");
    for (const char* bad : {"Zm9", "Zm9v!", "Z===", "Zg==Zg==", "=Zg="}) {
        // A refused text must leave the caller's vector untouched, so this 1 has to survive.
        std::vector<uint8_t> kept = {1};
        EXPECT_FALSE(engine::Base64::Decode(bad, kept)) << bad;
        EXPECT_EQ(kept, std::vector<uint8_t>{1});
    }
}
