/*
 * Checks the COBS framing, which removes zero bytes from a frame so that a single zero can end the
 * line. Encode and Decode wrap the library calls in vectors; fixed pairs are run in both
 * directions, then come the size limit and malformed lines. The decoder takes a line without its
 * delimiter, so the tests cut off the last byte first.
 */
#include "link/Cobs.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

Bytes Encode(const Bytes& frame)
{
    // One code byte and the delimiter are the whole overhead up to 253 bytes; CobsEncode returns
    // the length written, 0 for a longer frame.
    Bytes out(frame.size() + 2);
    out.resize(ZRP::CobsEncode(frame.data(), frame.size(), out.data()));
    return out;
}

// Decodes a line without its delimiter; empty with ok = false when malformed.
Bytes Decode(const Bytes& line, bool& ok)
{
    Bytes out(line.size());
    const int n = ZRP::CobsDecode(line.data(), line.size(), out.data());
    ok = n >= 0;
    out.resize(ok ? static_cast<size_t>(n) : 0);
    return out;
}

struct Golden
{
    const char* what;
    Bytes frame;
    Bytes line;
};

// A code byte is the distance to the next zero or to the end: 02 00 FE becomes 02 02, then 02 FE,
// then the delimiter.
const Golden GoldenLines[] = {
    {"read table 0", {0x02, 0x00, 0xFE}, {0x02, 0x02, 0x02, 0xFE, 0x00}},
    {"read parameter record 90",
     {0x02, 0x09, 0x5A, 0x00, 0x05, 0x96},
     {0x04, 0x02, 0x09, 0x5A, 0x03, 0x05, 0x96, 0x00}},
    {"drive error 11", {0x9F, 0x00, 0x0B, 0x56}, {0x02, 0x9F, 0x03, 0x0B, 0x56, 0x00}},
    {"read table 89", {0x02, 0x59, 0xA5}, {0x04, 0x02, 0x59, 0xA5, 0x00}},
    {"header and checksum only", {0x82, 0x7E}, {0x03, 0x82, 0x7E, 0x00}},
    {"only zeros", {0x00, 0x00, 0x00}, {0x01, 0x01, 0x01, 0x01, 0x00}},
    {"zero at the end", {0x05, 0x00}, {0x02, 0x05, 0x01, 0x00}},
};
} // namespace

TEST(Cobs, GoldenLinesBothWays)
{
    for (const Golden& g : GoldenLines)
    {
        SCOPED_TRACE(g.what);
        EXPECT_EQ(Encode(g.frame), g.line);
        bool ok = false;
        EXPECT_EQ(Decode(Bytes(g.line.begin(), g.line.end() - 1), ok), g.frame);
        EXPECT_TRUE(ok);
    }
}

TEST(Cobs, LargestFrameHasTheDelimiterAsItsOnlyZero)
{
    Bytes frame(253);
    // i + 1 peaks at 253 and does not wrap, so the zeros are just those at i % 7 == 3.
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<uint8_t>(i % 7 == 3 ? 0 : i + 1);
    const Bytes line = Encode(frame);
    ASSERT_EQ(line.size(), frame.size() + 2);
    for (size_t i = 0; i + 1 < line.size(); ++i)
        EXPECT_NE(line[i], 0) << "at " << i;
    EXPECT_EQ(line.back(), 0);
    bool ok = false;
    EXPECT_EQ(Decode(Bytes(line.begin(), line.end() - 1), ok), frame);

    Bytes solid(253, 0x11); // one piece of 253 bytes: code 254, never the 0xFF rule
    EXPECT_EQ(Encode(solid).front(), 254);
    EXPECT_EQ(Encode(Bytes(254, 0x11)).size(), 0u) << "longer than any frame";
}

TEST(Cobs, PieceRunningPastTheEndIsMalformed)
{
    // Code 05 promises four bytes and two follow; code 03 promises two and one follows; an empty
    // line and a zero as code byte are refused as well.
    const Bytes cases[] = {{0x05, 0x82, 0x11}, {0x02, 0x82, 0x03, 0x11}, {}, {0x00, 0x01}};
    for (const Bytes& line : cases)
    {
        bool ok = true;
        Decode(line, ok);
        EXPECT_FALSE(ok) << ::testing::PrintToString(line);
    }
}
