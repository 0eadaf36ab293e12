/*
 * Checks how a dotted device name is split into four labels and how a header stores each label's
 * length and checksum. Splitting fixes the positions, and the header relies on them to mark the
 * gaps.
 */
#include "device/records/ProfinetName.h"

#include "device/protocol/Crc16.h"

#include <gtest/gtest.h>

TEST(ProfinetNameTest, SplitNameCutsLabelsAndDropsTheRest)
{
    EXPECT_EQ(Profinet::SplitName("a.b.c.d.e"), (Profinet::Labels{"a", "b", "c", "d"}));
    EXPECT_EQ(Profinet::SplitName("abc"), (Profinet::Labels{"abc", "", "", ""}));
    // An empty label keeps its place, so \"c\" stays third.
    EXPECT_EQ(Profinet::SplitName("a..c"), (Profinet::Labels{"a", "", "c", ""}));
    // The first label is cut at 63 characters and the second at 55. What is cut off does not move
    // into the next label.
    const Profinet::Labels cut = Profinet::SplitName(wxString('x', 70) + "." + wxString('y', 60) + ".z");
    EXPECT_EQ(cut[0], std::string(63, 'x'));
    EXPECT_EQ(cut[1], std::string(55, 'y'));
    EXPECT_EQ(cut[2], "z");
}

TEST(ProfinetNameTest, HeaderMarksEmptyLabels)
{
    const Profinet::Header header = Profinet::BuildHeader({"ab", "", "c", ""});
    EXPECT_EQ(Profinet::LabelLength(header, 0), 2);
    EXPECT_EQ(Profinet::LabelCrc(header, 0), Crc16(reinterpret_cast<const uint8_t*>("ab"), 2));
    EXPECT_EQ(Profinet::LabelLength(header, 1), 0xFFFF);
    EXPECT_EQ(Profinet::LabelCrc(header, 1), 0xFFFF);
    EXPECT_EQ(Profinet::LabelLength(header, 2), 1);
    EXPECT_EQ(Profinet::LabelLength(header, 3), 0xFFFF);

    // With no label at all the first entry is 0, not the 0xFFFF that marks a gap between used
    // labels.
    const Profinet::Header empty = Profinet::BuildHeader({"", "", "", ""});
    EXPECT_EQ(Profinet::LabelLength(empty, 0), 0);
    EXPECT_EQ(Profinet::LabelCrc(empty, 0), 0);
}

TEST(ProfinetNameTest, DefaultNameText)
{
    ProfinetNameBuffer buffer;
    // A leftover far behind the 13-character name shows that the rest of the buffer is cleared.
    buffer.Data()[200] = 'q';
    Profinet::SetDefaultName(buffer);
    EXPECT_EQ(Profinet::NameText(buffer), "corvel-drevan");
    EXPECT_EQ(buffer.Data()[200], 0);
}
