// A file is read in the units of its encoding; the tree, the results and the positions must be the
// ones of the same text parsed as wide characters.
#include "common.wx/base/formats/XMLNode.h"
#include "common.wx/base/system/Windows1252.h"

#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
std::string Utf16LE(const wxString& text)
{
    std::string bytes;
    for (wxUniChar c : text)
    {
        uint32_t v = c.GetValue();
        auto put = [&](uint32_t u)
        {
            bytes += char(u & 0xFF);
            bytes += char(u >> 8);
        };
        if (v >= 0x10000)
        {
            v -= 0x10000;
            put(0xD800 + (v >> 10));
            put(0xDC00 + (v & 0x3FF));
        }
        else
            put(v);
    }
    return bytes;
}

struct Outcome
{
    XMLResults results;
    wxString tree;
};

Outcome ParseText(const wxString& text, const wxString& tag)
{
    Outcome o;
    const XMLNode node = XMLNode::ParseString(text, tag, &o.results);
    o.tree = node.ToString();
    return o;
}

Outcome ParseFileBytes(const testsupport::TempFolder& folder, const std::string& bytes, const wxString& tag)
{
    const std::string path = folder.File("f.xml");
    EXPECT_TRUE(testsupport::WriteFileBytes(path, bytes));
    Outcome o;
    const XMLNode node = XMLNode::ParseFile(wxString::FromUTF8(path), tag, &o.results);
    o.tree = node.ToString();
    return o;
}

// The text as each encoding writes it, parsed from a file, against the text parsed directly.
void ExpectSameInEveryEncoding(const testsupport::TempFolder& folder, const wxString& text,
                               const wxString& tag = wxString())
{
    const Outcome wide = ParseText(text, tag);
    const std::string utf8 = "\xEF\xBB\xBF" + text.utf8_string();
    const std::string utf16 = "\xFF\xFE" + Utf16LE(text);
    std::vector<std::pair<const char*, std::string>> files{{"UTF-8", utf8}, {"UTF-16", utf16}};
    // Windows-1252 where the code page holds every character of the text.
    const std::string ansi = EncodeWindows1252(text);
    if (DecodeWindows1252(reinterpret_cast<const uint8_t*>(ansi.data()), ansi.size()) == text)
        files.emplace_back("Windows-1252", ansi);
    for (const auto& [name, bytes] : files)
    {
        const Outcome read = ParseFileBytes(folder, bytes, tag);
        EXPECT_EQ(read.results.error, wide.results.error) << name << ": " << text;
        EXPECT_EQ(read.results.line, wide.results.line) << name << ": " << text;
        EXPECT_EQ(read.results.column, wide.results.column) << name << ": " << text;
        EXPECT_EQ(read.tree, wide.tree) << name << ": " << text;
    }
}

TEST(XMLFileEncoding, TreesResultsAndPositionsAreThoseOfTheWideText)
{
    testsupport::TempFolder folder;
    const wchar_t* const kCases[] = {
        L"<r a=\"\u00e4\u00f6\u00fc \u20ac\" b='\U0001F600'>Gr\u00fc\u00dfe &amp; \u00c4rger</r>",
        L"<\u00c4rger x=\"1\"><\u00fcber/></\u00e4RGER>",    // end tag matched without regard to case
        L"<\u00e4><b></\u00c4></\u00e4>",                    // an end tag closing outer elements
        L"<r>\u00e4\u00e4\n\u00f6\u00f6 &bad; </r>",         // error position after wide characters
        L"<r>\n  \u20ac\u20ac\u20ac <x =\"1\"/></r>",        // unexpected token after wide characters
        L"<r><![CDATA[\u00e4 <b> &amp; \u20ac]]>\u00fc</r>", // clear section kept verbatim
        L"<r><!-- \u00e4\u00f6 --><PRE>\u00fc</PRE></r>",
        L"<r a=\"&#228;&#x20AC;&LT;\u00e4&Amp;\"/>", // character references beside wide characters
        L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><\u00e4 k=\"\u00f6\"/>",
        L"<r>\u00e4</r></\u00f6>", // unmatched end tag
        L"<r><a>\u00e4<b>\u00f6",  // missing end tags: a warning
        L"<r "
        L"a="
        L"\"\u00e4\u00f6\u00fc\u00e4\u00f6\u00fc\u00e4\u00f6\u00fc\u00e4\u00f6\u00fc\u00e4\u00f6\u00fc\u00e4"
        L"\u00f6\u00fc\u00e4\u00f6\u00fc\u00e4\u00f6\u00fc\u00e4\u00f6\u00fc\u00e4\u00f6\u00fc\u00e4\u00f6"
        L"\u00fc\u00e4\"/>",
        L"<r><![CDATA[\u00e4 unclosed</r>",
        L"<r>\u00e4</r\u00e4>",
    };
    for (const wchar_t* text : kCases)
        ExpectSameInEveryEncoding(folder, text);
    ExpectSameInEveryEncoding(folder, L"<?xml v=\"1\"?><\u00c4 a=\"1\"/>", L"\u00e4");
}

TEST(XMLFileEncoding, RepeatedNamesAndValuesReadAsWritten)
{
    // Names and short values are shared within a tree; each must still read as its own text.
    testsupport::TempFolder folder;
    wxString text = "<list>";
    for (int i = 0; i < 600; ++i)
        text +=
            wxString::Format("<p k=\"key%d\" t=\"%s\" v=\"%d\"/>", i % 300, i % 2 ? "long" : "lon", i * 7);
    text += "</list>";
    ExpectSameInEveryEncoding(folder, text);
}

TEST(XMLFileEncoding, InvalidUtf8IsAConversionErrorAndAZeroByteEndsTheText)
{
    testsupport::TempFolder folder;
    EXPECT_EQ(ParseFileBytes(folder, "\xEF\xBB\xBF<r>\xC3\x28</r>", wxString()).results.error,
              kXMLErrorCharConversionError);
    EXPECT_EQ(ParseFileBytes(folder, "\xEF\xBB\xBF<r>\xE2\x82</r>", wxString()).results.error,
              kXMLErrorCharConversionError);
    // After the first zero byte nothing counts, not even an invalid sequence.
    const Outcome cut =
        ParseFileBytes(folder, std::string("\xEF\xBB\xBF<r>\xC3\xA4</r>\0\xC3\x28", 16), wxString());
    EXPECT_EQ(cut.results.error, kXMLErrorNone);
    EXPECT_EQ(cut.tree, ParseText(L"<r>\u00e4</r>", wxString()).tree);
    const Outcome ansi =
        ParseFileBytes(folder, std::string("<r a=\"\x80\xE4\">\x9F</r>\0<x>", 19), wxString());
    EXPECT_EQ(ansi.results.error, kXMLErrorNone);
    EXPECT_EQ(ansi.tree, ParseText(L"<r a=\"\u20ac\u00e4\">\u0178</r>", wxString()).tree);
}

TEST(XMLFileEncoding, GeneratedDocumentsReadAsTheirWideText)
{
    // Documents made of markup, blanks, entities and characters of one to four UTF-8 units, many
    // of them broken on purpose.
    const wxString kPieces[] = {
        "<",      ">",         "/>",         "</",      "<?",          "?>",        "=",       "\"",
        "'",      " ",         "\n",         "\t",      "a",           "B",         "&amp;",   "&lt;",
        "&",      "&#228;",    "&#x;",       "<!--",    "-->",         "<![CDATA[", "]]>",     "<PRE>",
        "</PRE>", L"\u00e4",   L"\u00c4",    L"\u20ac", L"\U0001F600", L"\u00df",   "x=\"1\"", "<a>",
        "</a>",   L"<\u00e4>", L"</\u00c4>", "<a/>",    "?",           "#",         ";"};
    std::mt19937 random(20261213);
    testsupport::TempFolder folder;
    for (int n = 0; n < 600; ++n)
    {
        wxString text;
        const int length = 1 + int(random() % 40);
        for (int i = 0; i < length; ++i)
            text += kPieces[random() % std::size(kPieces)];
        ExpectSameInEveryEncoding(folder, text);
        if (HasFailure())
            return;
    }
}
} // namespace
