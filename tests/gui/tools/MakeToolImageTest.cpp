/*
 * Runs the make_tool_image build tool on short drawing descriptions and checks the pictures that
 * come out. A test writes its text into a temporary folder, has the tool turn it into a PNG or ICO
 * file and loads the result through wxImage, so that pixels are judged as the library decodes
 * them. Faulty or missing descriptions must end with exit code 1.
 */
#include "support/BuildTool.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <string>

using testsupport::ReadFileBytes;
using testsupport::TempFolder;
using testsupport::WriteFileBytes;

namespace
{
// Draws the description into out.png of the folder; the tool's exit code.
int Draw(const TempFolder& folder, const std::string& description)
{
    // A failed write is only recorded: the ASSERT macros return without a value and cannot stand
    // in a function that returns int.
    EXPECT_TRUE(WriteFileBytes(folder.File("in.icon"), description));
    return testsupport::RunBuildTool("make_tool_image", {folder.File("in.icon"), folder.File("out.png")});
}

wxImage Load(const TempFolder& folder)
{
    // wxImage takes ownership of an added handler, so one that is already registered is reused.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    return wxImage(wxString::FromUTF8(folder.File("out.png")), wxBITMAP_TYPE_PNG);
}
} // namespace

TEST(MakeToolImage, DrawsShapesOverEachOtherWithAlpha)
{
    TempFolder folder;
    // The squares cover columns 0 to 3 and 2 to 5, so columns 2 and 3 hold both. The last
    // rectangle starts at 7.5 and runs past the right edge at 8, which covers half of column 7.
    ASSERT_EQ(Draw(folder, "# two squares, a line and an edge\n"
                           "size 8 4\n"
                           "fill #ff0000\n"
                           "stroke none\n"
                           "rect 0 0 4 4\n"
                           "fill #0000ff80\n"
                           "rect 2 0 4 4\n"
                           "stroke #00ff00\n"
                           "width 1\n"
                           "line 0,3.5 1,3.5\n"
                           "fill #000000\n"
                           "stroke none\n"
                           "rect 7.5 0 1 1\n"),
              0);
    const wxImage image = Load(folder);
    ASSERT_TRUE(image.IsOk());
    ASSERT_EQ(image.GetSize(), wxSize(8, 4));
    ASSERT_TRUE(image.HasAlpha());
    // Alpha 0x80 is 128 of 255. At (3,1) red keeps 255 * 127 / 255 = 127 and blue adds 128, while
    // alpha stays 255 over the opaque red. At (5,1) nothing lies below, so the blue stays pure and
    // only alpha drops.
    const struct
    {
        int x, y;
        unsigned char r, g, b, a;
    } pixels[] = {
        {0, 0, 255, 0, 0, 255},   // red alone
        {3, 1, 127, 0, 128, 255}, // half blue over red
        {5, 1, 0, 0, 255, 128},   // half blue alone
        {6, 1, 0, 0, 0, 0},       // nothing
        {0, 3, 0, 255, 0, 255},   // the line over the red
        {7, 0, 0, 0, 0, 128},     // half of the pixel covered
    };
    for (const auto& p : pixels)
    {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        // Red and blue may be one off, for the rounding of the mix; alpha and green must match
        // exactly.
        EXPECT_EQ(image.GetAlpha(p.x, p.y), p.a);
        EXPECT_NEAR(image.GetRed(p.x, p.y), p.r, 1);
        EXPECT_EQ(image.GetGreen(p.x, p.y), p.g);
        EXPECT_NEAR(image.GetBlue(p.x, p.y), p.b, 1);
    }
}

TEST(MakeToolImage, RefusesFaultyDescriptionsAndWritesNothing)
{
    for (const std::string bad : {"circle 1 1 1\n", "fill red\n", "poly 1,1 2,2\n", "rect 1 1 2\n",
                                  "size 0 5\n", "line 1;1 2,2\n", "width -1\n", "ellipse 1 1 x 1\n"})
    {
        // A new folder for each text, so that no picture of an earlier round can be found in it.
        TempFolder folder;
        EXPECT_EQ(Draw(folder, bad), 1) << bad;
        EXPECT_EQ(ReadFileBytes(folder.File("out.png")), "") << bad;
    }
    TempFolder folder;
    EXPECT_EQ(
        testsupport::RunBuildTool("make_tool_image", {folder.File("missing.icon"), folder.File("out.png")}),
        1);
}

TEST(MakeToolImage, WritesAnIconFileTheIconHandlerReadsWithAlpha)
{
    TempFolder folder;
    // At 40 pixels a mask row needs 5 bytes, which the ICO format pads to 8.
    ASSERT_TRUE(WriteFileBytes(folder.File("in.icon"), "size 40 3\n"
                                                       "fill #00ff00\n"
                                                       "stroke none\n"
                                                       "rect 0 0 2 3\n"
                                                       "fill #0000ff80\n"
                                                       "rect 39 0 1 1\n"));
    ASSERT_EQ(testsupport::RunBuildTool("make_tool_image", {folder.File("in.icon"), folder.File("out.ico")}),
              0);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_ICO))
        wxImage::AddHandler(new wxICOHandler);
    // A width that is no multiple of 32 pads the mask rows.
    const wxImage image(wxString::FromUTF8(folder.File("out.ico")), wxBITMAP_TYPE_ICO);
    ASSERT_TRUE(image.IsOk());
    ASSERT_EQ(image.GetSize(), wxSize(40, 3));
    ASSERT_TRUE(image.HasAlpha());
    EXPECT_EQ(image.GetGreen(0, 2), 255);
    EXPECT_EQ(image.GetAlpha(0, 2), 255);
    EXPECT_EQ(image.GetAlpha(20, 1), 0);
    // The top row comes first: the rows are not upside down.
    EXPECT_EQ(image.GetBlue(39, 0), 255);
    EXPECT_EQ(image.GetAlpha(39, 0), 128);
    // The blue square fills row 0 only, so a flipped picture would show it here.
    EXPECT_EQ(image.GetAlpha(39, 2), 0);
}
