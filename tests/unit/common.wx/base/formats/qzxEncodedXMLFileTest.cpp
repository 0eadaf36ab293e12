/*
 * Tests a document that lives as an XML tree in memory and as an encoded file on disk. Save and
 * Load are checked against each other and against ReadEncodedFile and WriteEncodedFile, which work
 * on the decoded text and so let a test see or plant what a file contains. SaveStream must give
 * the same decoded text as a saved tree. Errors come back as a result code plus a systemError,
 * which holds the parser's error number when the XML is bad.
 */
#include "common.wx/base/formats/qzxEncodedXMLFile.h"

#include "support/FileBytes.h"

#include <gtest/gtest.h>

using testsupport::TempFolder;

namespace
{
// Used for writing and reading alike, so both sides of a round trip work with equal header values.
qzxEncodedFileHeader ScopeHeader()
{
    qzxEncodedFileHeader header;
    header.kindTag = "SCOP";
    header.rootName = "ScopeRoot";
    header.typeName = "Scope";
    header.scrambleParameter = 99;
    return header;
}
} // namespace

TEST(qzxEncodedXMLFile, ResetGivesTheEmptyDocumentOfTheHeader)
{
    qzxEncodedFileHeader header;
    header.rootName = "";
    header.typeName = "";
    qzxEncodedXMLFile file(header);
    EXPECT_EQ(wxString(file.root.GetName()), "Device");
    EXPECT_EQ(wxString(file.root.GetAttribute("type")), "Unknown");

    // The constructor itself builds the document, so the root can be read without a Load.
    qzxEncodedXMLFile scope(ScopeHeader());
    EXPECT_EQ(wxString(scope.root.GetName()), "ScopeRoot");
    EXPECT_EQ(wxString(scope.root.GetAttribute("type")), "Scope");
}

TEST(qzxEncodedXMLFile, SavesAndLoadsTheDocument)
{
    TempFolder folder;
    const std::string path = folder.File("scope.bin");
    qzxEncodedXMLFile out(ScopeHeader());
    XMLNode channel = out.root.AddChild("channel");
    // U+1F600 lies outside the basic plane and takes two units where wxChar is 16 bits wide, so
    // this also checks that such a pair survives the round trip.
    channel.AddAttribute("name", wxString::FromUTF8("Drehzahl ") + wxUniChar(0x1F600));
    channel.AddText("1.5");
    ASSERT_EQ(out.Save(path).code, 0);

    qzxEncodedXMLFile in(ScopeHeader());
    ASSERT_EQ(in.Load(path).code, 0);
    EXPECT_EQ(in.root.ToString(), out.root.ToString());
    EXPECT_EQ(wxString(in.root.GetChildNodeByName("channel").GetText()), "1.5");
}

TEST(qzxEncodedXMLFile, StreamedSaveEqualsTheSavedTree)
{
    TempFolder folder;
    const std::string treePath = folder.File("tree.bin");
    const std::string streamPath = folder.File("stream.bin");
    qzxEncodedXMLFile tree(ScopeHeader());
    tree.root.AddChild("channel").AddAttribute("name", wxString::FromUTF8("Drehzahl & <\"\u00e4\">"));
    tree.root.AddChild("empty");
    ASSERT_EQ(tree.Save(treePath).code, 0);
    const EncodedFileResult result = qzxEncodedXMLFile::SaveStream(
        ScopeHeader(), streamPath,
        [](XMLStreamWriter& out)
        {
            // The callback writes just the children; the root and its type come from the header
            // that SaveStream is given.
            out.StartElement("channel");
            out.AddAttribute("name", wxString::FromUTF8("Drehzahl & <\"\u00e4\">"));
            out.EndElement();
            // Left open here, so SaveStream has to end it, or the text would differ from that of
            // the tree.
            out.StartElement("empty");
            return true;
        });
    ASSERT_EQ(result.code, 0);
    wxString treeText, streamText;
    ASSERT_EQ(ReadEncodedFile(ScopeHeader(), treePath, treeText).code, 0);
    ASSERT_EQ(ReadEncodedFile(ScopeHeader(), streamPath, streamText).code, 0);
    EXPECT_EQ(streamText, treeText);

    // A content that fails keeps the file as it was.
    const EncodedFileResult failed = qzxEncodedXMLFile::SaveStream(ScopeHeader(), streamPath,
                                                                   [](XMLStreamWriter& out)
                                                                   {
                                                                       // An element is started before the failure, so the
                                                                       // checks below show that partial output does not
                                                                       // reach the file.
                                                                       out.StartElement("half");
                                                                       return false;
                                                                   });
    EXPECT_EQ(failed.code, kEncodedFileCannotWrite);
    ASSERT_EQ(ReadEncodedFile(ScopeHeader(), streamPath, streamText).code, 0);
    EXPECT_EQ(streamText, treeText);
}

TEST(qzxEncodedXMLFile, FailedLoadResetsTheDocument)
{
    TempFolder folder;
    qzxEncodedXMLFile file(ScopeHeader());
    // Gives the reset something to remove; without this child a count of 0 would prove nothing.
    file.root.AddChild("old");
    const EncodedFileResult result = file.Load(folder.File("missing.bin"));
    EXPECT_EQ(result.code, kEncodedFileNotFound);
    EXPECT_EQ(file.root.GetChildNodeCount(), 0);
    EXPECT_EQ(wxString(file.root.GetName()), "ScopeRoot");
}

TEST(qzxEncodedXMLFile, TextThatIsNoXmlGivesTheParserError)
{
    TempFolder folder;
    const std::string path = folder.File("bad.bin");
    // WriteEncodedFile does not reject malformed XML, so a document with a wrong end tag can be
    // put in the file. That tag stands on the second line of the text, hence the errorLine of 2
    // below.
    ASSERT_EQ(WriteEncodedFile(ScopeHeader(), path, "<ScopeRoot>\n  <a></b>\n</ScopeRoot>").code, 0);
    qzxEncodedXMLFile file(ScopeHeader());
    const EncodedFileResult result = file.Load(path);
    EXPECT_EQ(result.code, kEncodedFileXmlError);
    EXPECT_EQ(result.systemError, unsigned(kXMLErrorUnmatchedEndTag));
    EXPECT_EQ(file.errorLine, 2);
    EXPECT_GE(file.errorColumn, 1);
    // In the format %u prints the number and the d after it is plain text, so an error of 13 reads
    // "13d".
    EXPECT_EQ(FormatEncodedXMLFileResult(result, "bad.bin"),
              wxString::Format("E10601 XML decode failure (%ud). File = 'bad.bin'", result.systemError));
    EXPECT_EQ(FormatEncodedXMLFileResult({13, 13}, "f"), "E10601 XML decode failure (13d). File = 'f'");
    EXPECT_EQ(FormatEncodedXMLFileResult({5, 0}, "f"), "E10200 File 'f' not found!");
}

// A loaded file gives the tree its decoded text gives, characters outside the basic plane,
// unpaired surrogates and error positions included.
TEST(qzxEncodedXMLFile, LoadedTreeEqualsTheTreeOfTheDecodedText)
{
    TempFolder folder;
    const std::string path = folder.File("texts.bin");
    const wxString high(wxUniChar(0xD800)), low(wxUniChar(0xDC00)), clef(wxUniChar(0x1D11E));
    // In the third text two clefs stand before the wrong end tag, so the error column depends on
    // whether a clef is counted as one character or as two units. The fourth text breaks off right
    // after an unpaired high surrogate.
    const wxString texts[] = {
        "<ScopeRoot type=\"Scope\"><a key=\"" + clef + "x&amp;\">" + clef + "&#x1D11E;</a></ScopeRoot>",
        "<ScopeRoot><a v=\"" + high + "b\">c" + low + "d" + high + "</a></ScopeRoot>",
        "<ScopeRoot>\n <a>" + clef + clef + "</b>\n</ScopeRoot>",
        "<ScopeRoot><a>" + high,
        "",
    };
    for (const wxString& text : texts)
    {
        ASSERT_EQ(WriteEncodedFile(ScopeHeader(), path, text).code, 0);
        wxString decoded;
        ASSERT_EQ(ReadEncodedFile(ScopeHeader(), path, decoded).code, 0);
        XMLResults expected;
        // The parser's own answer for the decoded text is the reference, so the table needs no
        // expected values and can mix good and bad documents.
        const XMLNode tree = XMLNode::ParseString(decoded, "ScopeRoot", &expected);
        qzxEncodedXMLFile file(ScopeHeader());
        const EncodedFileResult result = file.Load(path);
        EXPECT_EQ(result.code, expected.error == kXMLErrorNone ? 0 : int(kEncodedFileXmlError)) << text;
        // After an error the trees are not compared; the error number and its position must agree
        // instead.
        if (expected.error != kXMLErrorNone)
        {
            EXPECT_EQ(result.systemError, unsigned(expected.error)) << text;
            EXPECT_EQ(file.errorLine, expected.line) << text;
            EXPECT_EQ(file.errorColumn, expected.column) << text;
        }
        else
            EXPECT_EQ(file.root.ToString(), tree.ToString()) << text;
    }
}
