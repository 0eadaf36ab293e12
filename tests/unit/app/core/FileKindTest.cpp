/*
 * Four kinds of encoded file share one header type and differ in tag, type name and scrambling
 * value. The table kKinds pairs each initialising function with those three values, and the tests
 * run through it: first the header fields alone, then the differences between kinds, then real
 * files. A file is saved, probed for its kind, loaded back, and offered to the other kinds, which
 * must refuse it. A small rule on motor filter groups is tested at the end.
 */
#include "app/core/FileKind.h"

#include "app/core/MotorFilterGroup.h"
#include "common.wx/base/formats/EncodedFile.h"
#include "common.wx/base/formats/qzxEncodedXMLFile.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace
{
struct KindCase
{
    // The function doubles as the identity of the kind: the file test compares this pointer to
    // choose the expected parameter list kind.
    void (*init)(FileKind&);
    const char* tag;
    const char* typeName;
    int scramble;
};

// The stored files depend on every value here.
const KindCase kKinds[] = {
    {InitParameterFileKind, "*CD*", "Drevan", 0x4344},
    {InitMotorFileKind, "*CM*", "DrevanMotorParameter", 0x434D},
    {InitUpdateFileKind, "*U2*", "DrevanParameterUpdate", 0x5532},
    {InitScopeFileKind, "*CS*", "DrevanScope", 0x4353},
};

FileKind Kind(const KindCase& c)
{
    FileKind kind;
    c.init(kind);
    return kind;
}

// Comparing field by field names the differing field in a failure message. A field added to
// FileKind has to be added here as well, or a difference in it goes unnoticed.
void ExpectSameHeader(const FileKind& a, const FileKind& b)
{
    EXPECT_EQ(a.kindTag, b.kindTag);
    EXPECT_EQ(a.formatTag, b.formatTag);
    EXPECT_EQ(a.entryName, b.entryName);
    EXPECT_EQ(a.description, b.description);
    EXPECT_EQ(a.rootName, b.rootName);
    EXPECT_EQ(a.typeName, b.typeName);
    EXPECT_EQ(a.typeAttribute, b.typeAttribute);
    EXPECT_EQ(a.scrambleParameter, b.scrambleParameter);
}
} // namespace

TEST(FileKind, EachKindSetsItsFixedValuesOverTheHeaderDefaults)
{
    const FileKind defaults;
    for (const KindCase& c : kKinds)
    {
        SCOPED_TRACE(c.tag);
        // Whatever the header held before, only the three fields of the kind differ from a fresh one.
        FileKind kind;
        // These five fields are filled with foreign values to show that the initialising function
        // puts the defaults back, rather than setting its own three fields and leaving the rest.
        kind.formatTag = "other";
        kind.entryName = "other.xml";
        kind.description = "left over";
        kind.rootName = "Other";
        kind.typeAttribute = "kind";
        c.init(kind);
        EXPECT_EQ(kind.kindTag, c.tag);
        EXPECT_EQ(kind.typeName, c.typeName);
        EXPECT_EQ(kind.scrambleParameter, c.scramble);
        FileKind expected = defaults;
        expected.kindTag = c.tag;
        expected.typeName = c.typeName;
        expected.scrambleParameter = c.scramble;
        ExpectSameHeader(kind, expected);
    }
}

TEST(FileKind, KindsDifferFromEachOtherAndFromTheDefaultScrambling)
{
    for (size_t i = 0; i < std::size(kKinds); ++i)
    {
        EXPECT_NE(kKinds[i].scramble, FileKind::kDefaultScrambleParameter);
        for (size_t j = i + 1; j < std::size(kKinds); ++j)
        {
            // Wrapping one side in wxString compares the characters; two plain char pointers would
            // be compared by address.
            EXPECT_NE(wxString(kKinds[i].tag), kKinds[j].tag);
            EXPECT_NE(wxString(kKinds[i].typeName), kKinds[j].typeName);
            EXPECT_NE(kKinds[i].scramble, kKinds[j].scramble);
        }
    }
}

TEST(FileKind, FileOfEachKindReadsBackWithItsKindAndIsRefusedByTheOthers)
{
    testsupport::TempFolder folder;
    // The tags are added in table order, so the index that the probe reports for a file must equal
    // the row number i.
    wxArrayString tags;
    for (const KindCase& c : kKinds)
        tags.Add(c.tag);

    for (size_t i = 0; i < std::size(kKinds); ++i)
    {
        const KindCase& c = kKinds[i];
        SCOPED_TRACE(c.tag);
        const FileKind kind = Kind(c);
        const std::string path = folder.File("kind" + std::to_string(i) + ".bin");

        qzxEncodedXMLFile out(kind);
        out.root.AddChild(wxS("parameterlist")).AddText(wxS("\u00e4 & <payload>"));
        ASSERT_EQ(out.Save(path).code, kEncodedFileOk);
        // Eleven bytes are the seven characters of the format mark plus the four of the kind tag.
        // Both stand readable at the start of the file, ahead of the payload.
        EXPECT_EQ(testsupport::ReadFileBytes(path).substr(0, 11), std::string("qzXDPV1") + c.tag);

        // Starting from -1, which is no valid position, shows that the probe really sets the
        // index.
        int index = -1;
        ASSERT_EQ(ProbeEncodedFileType(path, tags, index).code, kEncodedFileOk);
        EXPECT_EQ(index, static_cast<int>(i));

        // Motor, parameter and update files are parameter lists; a scope file is not.
        FileKind probed;
        ParameterListKind found = ParameterListKind::kMotor;
        ASSERT_EQ(ProbeParameterListFileKind(path, probed, found).code, kEncodedFileOk);
        // A scope file falls through to kUnknown. The probe still returns kEncodedFileOk for it,
        // so callers have to look at the kind and not just at the code.
        const ParameterListKind expected = c.init == InitMotorFileKind       ? ParameterListKind::kMotor
                                           : c.init == InitParameterFileKind ? ParameterListKind::kParameter
                                           : c.init == InitUpdateFileKind    ? ParameterListKind::kUpdate
                                                                             : ParameterListKind::kUnknown;
        EXPECT_EQ(found, expected);
        // The probed header is compared just for the three known kinds; for a scope file nothing
        // is demanded of its content.
        if (found != ParameterListKind::kUnknown)
        {
            ExpectSameHeader(probed, kind);
        }

        qzxEncodedXMLFile in(kind);
        ASSERT_EQ(in.Load(path).code, kEncodedFileOk);
        ExpectSameHeader(in.header, kind);
        EXPECT_EQ(in.root.ToString(), out.root.ToString());
        // The test never sets this attribute on the root itself, so it has to come from the type
        // name in the header.
        EXPECT_EQ(wxString(in.root.GetAttribute("type")), c.typeName);

        for (const KindCase& other : kKinds)
        {
            if (&other == &c)
                continue;
            // The file is intact and the format mark fits, so the refusal rests on the kind tag
            // and must be reported as exactly that code.
            qzxEncodedXMLFile wrong(Kind(other));
            EXPECT_EQ(wrong.Load(path).code, kEncodedFileBadKindTag) << other.tag;
        }

        // The tag alone does not open it: the payload needs the kind's own scrambling.
        FileKind unscrambled = kind;
        // Tag and names stay right and just the scrambling value is changed. Reading must then
        // fail, and the output text must stay empty instead of holding a wrongly decoded payload.
        unscrambled.scrambleParameter = FileKind::kDefaultScrambleParameter;
        wxString text;
        EXPECT_NE(ReadEncodedFile(unscrambled, path, text).code, kEncodedFileOk);
        EXPECT_TRUE(text.empty());
    }
}

TEST(MotorFilterGroup, OnlyGroups33And34)
{
    for (int group : {33, 34})
        EXPECT_TRUE(IsMotorFilterGroup(group)) << group;
    // The values next to the range, the negative of 33, and 133 with the same last two digits rule
    // out loose comparisons.
    for (int group : {-33, 0, 1, 31, 32, 35, 63, 133})
        EXPECT_FALSE(IsMotorFilterGroup(group)) << group;
}
