/*
 * Checks reading a schematic XML file into a name, a picture path, scaling limits and one property
 * map per control, along with the path lookups for pictures and translated files. The tests write
 * small files into a temporary folder, call Read and then query the same SchematicFile object.
 * Read's status tells how far it got: a missing description or background ends it before the
 * controls. Since lookups depend on which files exist, the order of writes and calls matters.
 */
#include "items/core/SchematicFile.h"

#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <string>

namespace
{
class SchematicFileTest : public testing::Test
{
protected:
    void TearDown() override { testsupport::RemoveTree(folder); }

    wxString Path(const wxString& name) const { return wxString(folder) + "/" + name; }
    // The ASSERT leaves this helper, not the calling test. Binary mode keeps line ends as written,
    // so line positions in the XML are the same on each platform.
    void Write(const wxString& name, const wxString& text) const
    {
        wxFFile file(Path(name), "wb");
        ASSERT_TRUE(file.IsOpened());
        file.Write(text, wxConvUTF8);
    }

    // Created with the fixture, so each test starts with its own folder, which TearDown removes.
    std::string folder = testsupport::MakeTempDir("schematic-file");
};

wxString Names(const PropertyMap& map)
{
    wxString names;
    // GetAt returns null past the last property, which ends the loop. The joined string exposes
    // the order, not just the presence, of the names.
    for (size_t i = 0; const Property* p = map.GetAt(i); ++i)
        names << (i ? "," : "") << p->GetName();
    return names;
}
} // namespace

TEST_F(SchematicFileTest, ControlMapsInOrderWithBackgroundAndBasepath)
{
    Write("plan.xml", "<schematic scaling='auto' minscale='0.7' maxscale='1.5'>"
                      "<description name='Plan'/><background src='pic'/>"
                      "<control type='Rect' x='1' y='2' command='c()'/>"
                      "<control type='Text' background='#ff0000' basepath='/elsewhere' label='L'/>"
                      "</schematic>");
    // Must exist before Read: the plan says 'pic' without an extension, and the ".png" is found by
    // looking at the disk.
    Write("pic.png", "x");
    SchematicFile file;
    ASSERT_EQ(SchematicFile::Status::kRead, file.Read(Path("plan.xml")));
    EXPECT_EQ("Plan", file.GetName());
    EXPECT_EQ(Path("pic.png"), file.GetPicturePath());
    ASSERT_EQ(2u, file.GetControls().size());
    const PropertyMap& rect = file.GetControls()[0];
    // "background" leads because its default is put in before the attributes; "basepath" comes
    // last because it is added after them.
    EXPECT_EQ("background,type,x,y,command,basepath", Names(rect));
    EXPECT_EQ("transparent", rect.GetAsString("background"));
    EXPECT_EQ(Path("plan.xml"), rect.GetAsString("basepath"));
    const PropertyMap& text = file.GetControls()[1];
    // Attributes that repeat a preset name change the value but keep the position. "basepath"
    // stays where the control had it, yet its '/elsewhere' is replaced by the plan's path.
    EXPECT_EQ("background,type,basepath,label", Names(text));
    EXPECT_EQ("#ff0000", text.GetAsString("background"));
    EXPECT_EQ(Path("plan.xml"), text.GetAsString("basepath"));

    // Starting values differ from those in the file, so an attribute that is not applied shows up.
    bool automatic = false;
    double minimum = 0.5;
    double maximum = 2.0;
    file.ApplyScaling(automatic, minimum, maximum);
    EXPECT_TRUE(automatic);
    EXPECT_EQ(0.7, minimum);
    EXPECT_EQ(1.5, maximum);
}

TEST_F(SchematicFileTest, ScalingAttributesThatDoNotApplyKeepTheValues)
{
    // The description and background elements are there but empty, which is enough for kRead.
    // 'abc' is no number and 11 is too large, so both limits are left alone.
    Write("plan.xml", "<schematic scaling='Auto' minscale='abc' maxscale='11'>"
                      "<description/><background/></schematic>");
    SchematicFile file;
    ASSERT_EQ(SchematicFile::Status::kRead, file.Read(Path("plan.xml")));
    EXPECT_EQ("", file.GetName());
    EXPECT_EQ("", file.GetPicturePath());
    bool automatic = true;
    double minimum = 0.6;
    double maximum = 1.8;
    file.ApplyScaling(automatic, minimum, maximum);
    EXPECT_TRUE(automatic); // anything but "auto" leaves it as it was
    EXPECT_EQ(0.6, minimum);
    EXPECT_EQ(1.8, maximum);
}

TEST_F(SchematicFileTest, PictureWithoutExtensionPrefersPngOverJpg)
{
    const wxString plan = Path("plan.xml");
    EXPECT_EQ(Path("pic"), SchematicFile::ResolvePicture(plan, "pic"));
    Write("pic.jpg", "x");
    EXPECT_EQ(Path("pic.jpg"), SchematicFile::ResolvePicture(plan, "pic"));
    // pic.jpg is still there, so this shows the preference and not just the lookup.
    Write("pic.png", "x");
    EXPECT_EQ(Path("pic.png"), SchematicFile::ResolvePicture(plan, "pic"));
    // A name with an extension is taken as it is, even though pic.gif does not exist. The same
    // holds for a name without one when no candidate is found.
    EXPECT_EQ(Path("pic.gif"), SchematicFile::ResolvePicture(plan, "pic.gif"));
    ASSERT_TRUE(wxFileName::Mkdir(Path("sub")));
    EXPECT_EQ(Path("sub/pic"), SchematicFile::ResolvePicture(plan, "sub/pic"));
}

TEST_F(SchematicFileTest, LanguageVariantPreferredWhenItExists)
{
    Write("welcome.xml", "<schematic/>");
    EXPECT_EQ(Path("welcome.xml"), SchematicFile::ResolvePath("welcome.xml", folder, "de_DE"));
    Write("welcome.de_DE.xml", "<schematic/>");
    EXPECT_EQ(Path("welcome.de_DE.xml"), SchematicFile::ResolvePath("welcome.xml", folder, "de_DE"));
    // The German file exists by now but must not be used for another language.
    EXPECT_EQ(Path("welcome.xml"), SchematicFile::ResolvePath("welcome.xml", folder, "en_US"));
    // Relative names lie below the folder; absolute names stay.
    EXPECT_EQ(Path("welcome.de_DE.xml"),
              SchematicFile::ResolvePath(Path("welcome.xml"), "/nowhere", "de_DE"));
}

TEST_F(SchematicFileTest, MissingDescriptionOrBackgroundStopsReading)
{
    // The background and the control are present, yet neither is taken over, because reading stops
    // at the missing description.
    Write("a.xml", "<schematic><background src='pic.png'/><control type='Rect'/></schematic>");
    SchematicFile file;
    EXPECT_EQ(SchematicFile::Status::kNoDescription, file.Read(Path("a.xml")));
    EXPECT_TRUE(file.GetControls().empty());
    EXPECT_EQ("", file.GetPicturePath());

    Write("b.xml", "<schematic><description name='B'/><control type='Rect'/></schematic>");
    EXPECT_EQ(SchematicFile::Status::kNoBackground, file.Read(Path("b.xml")));
    // The name was read before the background was found missing, so it remains available after the
    // failure.
    EXPECT_EQ("B", file.GetName());
    EXPECT_TRUE(file.GetControls().empty());
}

TEST_F(SchematicFileTest, ParseErrorNamesLineAndColumn)
{
    // The bare '&' on the second line starts no valid entity, which gives a known error code and a
    // known line.
    Write("bad.xml", "<schematic>\n  <description name='a & b'/>\n</schematic>\n");
    SchematicFile file;
    ASSERT_EQ(SchematicFile::Status::kParseError, file.Read(Path("bad.xml")));
    EXPECT_NE(0, file.GetResults().error);
    const wxString text = file.FormatParseError();
    EXPECT_TRUE(
        text.StartsWith("E1001 Error in line " +
                        wxString::Format("%d, column %d", file.GetResults().line, file.GetResults().column)))
        << text;
    EXPECT_TRUE(text.Contains("in XML-File '" + Path("bad.xml") + "'")) << text;
    // The message above is compared with the parser's own numbers; this line ties those numbers to
    // the real position.
    EXPECT_EQ(2, file.GetResults().line);
    EXPECT_TRUE(text.EndsWith(":\n'" + XMLNode::GetErrorText(kXMLErrorUnknownCharacterEntity) + "'!"))
        << text;

    // Well-formed XML with another root element, and a file that does not exist, report the same
    // status as broken XML.
    Write("other.xml", "<plan><description name='x'/></plan>");
    EXPECT_EQ(SchematicFile::Status::kParseError, file.Read(Path("other.xml")));
    EXPECT_EQ(SchematicFile::Status::kParseError, file.Read(Path("missing.xml")));
}
