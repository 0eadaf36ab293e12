/*
 * Checks that a scope recording survives being written to XML and read back, and that damaged XML
 * leaves the receiving recording as it was. FileRecording builds the source: Put writes raw
 * records into the store, and Xml turns the display over that store into text. ReadXml parses such
 * text into another display, and StoreWords gives the raw words for an exact comparison. Further
 * tests carry the tree through an encoded file on disk, switch the thread locale around writing
 * and reading, and check colours and CSV export.
 */
#include "common.wx/base/formats/ScopeFile.h"

#include "app/core/FileKind.h"
#include "common.wx/base/formats/qzxEncodedXMLFile.h"
#include "support/FileBytes.h"
#include "support/ScopedThreadLocale.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Read as an unsigned 32-bit number, -1 is 4294967295, the form in which the file writes it.
constexpr int32_t kMarker = -1;
// Time stamps count ten million units per second, so kT0 + 23000000 lies 2.3 s after kT0.
constexpr uint64_t kT0 = 133000000000000000ULL;

// A file recording: three slots, the middle one free, records written straight into the store.
struct FileRecording
{
    // Must stay declared before display: members are constructed in declaration order, and display
    // is bound to raw.
    qz::ScopeRawData raw{3, 8, false};
    ScopeDisplayData display{raw};

    FileRecording()
    {
        // Has to run before the SetChannelId calls, since it puts the marker into the slots. Slot
        // 1 keeps it and so counts as free.
        raw.ResetChannelIds(kMarker);
        display.SetChannelId(0, 0x90001);
        display.SetChannelId(2, 0x30004);
        display.SetChannelInfo(0, ScopeChannelInfo("Speed", "rpm", 1, ColourValue(224, 0, 0)));
        ScopeChannelInfo current("Current", "A", 2, ColourValue(0, 0, 255));
        current.SetPerDiv("0.5 A");
        display.SetChannelInfo(2, current);
    }

    // Appends records of {time stamp, value of column 0, value of column 1}.
    void Put(std::initializer_list<std::array<uint64_t, 3>> records)
    {
        qz::ScopeRecordBuffer& store = raw.GetStore();
        uint64_t n = store.GetWrittenCount();
        for (const auto& r : records)
        {
            // A record is four words: the time stamp and room for three values. The fourth word is
            // not written here and still reads as NaN. Values are packed by valid channel, so the
            // second one belongs to slot 2, the free slot 1 taking no column. At most eight
            // records fit in total.
            uint64_t* word = store.GetData() + n * 4;
            word[0] = r[0];
            word[1] = r[1];
            word[2] = r[2];
            ++n;
        }
        store.SetWrittenCount(n);
    }
    static uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

    wxString Xml() const
    {
        XMLNode root = XMLNode::CreateRoot("Device");
        EXPECT_TRUE(WriteScopeFile(display, root));
        return root.ToString();
    }
};

bool ReadXml(ScopeDisplayData& display, const wxString& xml)
{
    return ReadScopeFile(display, XMLNode::ParseString(xml, "Device"));
}

// Copies the records as integers for a comparison bit for bit: as doubles, a NaN would differ from
// itself and -0.0 would equal 0.0. A store without a buffer gives an empty vector.
std::vector<uint64_t> StoreWords(const qz::ScopeRawData& raw)
{
    const qz::ScopeRecordBuffer& store = raw.GetStore();
    const uint64_t* data = store.GetData();
    return data ? std::vector<uint64_t>(data, data + store.GetStoredCount() * store.GetRecordWords())
                : std::vector<uint64_t>();
}
} // namespace

TEST(ScopeFile, WritesTheElementsAttributesAndNumberForms)
{
    FileRecording rec;
    rec.display.SetComment("first run");
    rec.Put({{kT0, FileRecording::Bits(1.5), FileRecording::Bits(-2.0)}});
    const wxString xml = rec.Xml();
    EXPECT_NE(xml.Find("<ScopeRoot Comment=\"first run\" SampleInterval=\"0.02\">"), wxNOT_FOUND) << xml;
    EXPECT_NE(
        xml.Find("<ChannelInfo name=\"Speed\" unit=\"rpm\" perdiv=\"\" precision=\"1\" color=\"#E00000\"/>"),
        wxNOT_FOUND);
    // The free slot is written too, with default values, so the position in the list remains the
    // slot number.
    EXPECT_NE(xml.Find("<ChannelInfo name=\"\" unit=\"\" perdiv=\"\" precision=\"0\" color=\"#000000\"/>"),
              wxNOT_FOUND);
    EXPECT_NE(xml.Find("perdiv=\"0.5 A\" precision=\"2\" color=\"#0000FF\""), wxNOT_FOUND);
    EXPECT_NE(xml.Find("<RawDataInfo MaxNoOfSamples=\"8\" NoOfSamples=\"1\" NoOfChannels=\"3\" "
                       "InvalidID=\"4294967295\">"),
              wxNOT_FOUND);
    EXPECT_NE(xml.Find("<ChannelID ID=\"589825\"/>"), wxNOT_FOUND);
    EXPECT_NE(xml.Find("<ChannelID ID=\"4294967295\"/>"), wxNOT_FOUND);
    // Record: time stamp, 1.5, -2.0 and the never written third value (NaN).
    EXPECT_NE(xml.Find("<Samples SampleItems=\"1d882cb9b208000;3ff8000000000000;c000000000000000;"
                       "7ff8000000000000;\"/>"),
              wxNOT_FOUND)
        << xml;
    EXPECT_LT(xml.Find("ChannelInfoList"), xml.Find("RawData"));
    EXPECT_LT(xml.Find("ChannelIDList"), xml.Find("<Samples"));

    // An empty comment leaves its attribute out, while an empty store is still written, as a zero
    // count and an empty word list.
    FileRecording noComment;
    EXPECT_EQ(noComment.Xml().Find("Comment"), wxNOT_FOUND);
    EXPECT_NE(noComment.Xml().Find("NoOfSamples=\"0\""), wxNOT_FOUND);
    EXPECT_NE(noComment.Xml().Find("SampleItems=\"\""), wxNOT_FOUND);
}

// Uses values that a detour through decimal text could alter: -0.0, the smallest denormal, an
// infinity and NaNs with different signs and payloads. They must come back as the same 64 bits.
TEST(ScopeFile, RoundTripIsBitExact)
{
    FileRecording rec;
    const uint64_t signallingNaN = 0x7ff0000000000001ULL;
    const uint64_t negativeNaN = 0xfff8000000000000ULL;
    rec.Put({{kT0, FileRecording::Bits(7.0), FileRecording::Bits(-0.0)},
             {kT0 + 5000000, signallingNaN, FileRecording::Bits(std::numeric_limits<double>::denorm_min())},
             {~uint64_t(0), negativeNaN, FileRecording::Bits(-std::numeric_limits<double>::infinity())},
             {kT0 + 23000000, FileRecording::Bits(0.3), FileRecording::Bits(-12.0)}});
    rec.display.SetComment("a <quoted> \"comment\" & more");
    rec.display.SetSampleInterval(0.002);
    const wxString xml = rec.Xml();
    EXPECT_NE(xml.Find("ffffffffffffffff;"), wxNOT_FOUND);
    EXPECT_NE(xml.Find(";7ff0000000000001;"), wxNOT_FOUND);

    // The target starts with one channel and two records, so the three channels and eight records
    // checked below must come from the file.
    qz::ScopeRawData raw(1, 2, true);
    ScopeDisplayData loaded(raw);
    ASSERT_TRUE(ReadXml(loaded, xml));
    EXPECT_EQ(StoreWords(raw), StoreWords(rec.raw));
    EXPECT_EQ(raw.GetMaxSamples(), 8u);
    EXPECT_EQ(raw.GetChannelCount(), 3u);
    EXPECT_EQ(raw.GetInvalidId(), kMarker);
    EXPECT_EQ(raw.GetReceiveBuffer(), nullptr);
    EXPECT_EQ(raw.GetFirstSampleIndex(), 0);
    EXPECT_EQ(loaded.GetChannelId(0), 0x90001);
    EXPECT_FALSE(raw.IsChannelValid(1));
    EXPECT_EQ(loaded.GetValidChannels(), (std::vector<uint32_t>{0, 2}));
    EXPECT_EQ(loaded.GetComment(), rec.display.GetComment());
    EXPECT_EQ(loaded.GetSampleInterval(), 0.002);
    EXPECT_EQ(loaded.GetChannelInfo(2).GetName(), "Current");
    EXPECT_EQ(loaded.GetChannelInfo(2).GetPerDiv(), "0.5 A");
    EXPECT_EQ(loaded.GetChannelInfo(2).GetPrecision(), 2);
    EXPECT_EQ(loaded.GetChannelInfo(2).GetColour(), ColourValue(0, 0, 255));
    EXPECT_EQ(loaded.GetState(), ScopeDisplayData::State::kComplete);
    EXPECT_FALSE(loaded.GetAutoscale());
    // Window: the 2.3 s recording taken up to the next second; scales: the smallest step that holds
    // the values (7 needs 2 per division, -12 needs 5).
    EXPECT_EQ(loaded.GetWindow(), 3.0);
    // The NaNs in column 0 and the infinity in column 1 do not influence the scales, and the
    // all-ones time stamp does not stretch the window, although its record is among the four
    // converted.
    EXPECT_EQ(loaded.GetPerDiv(0), 2.0);
    EXPECT_EQ(loaded.GetPerDiv(2), 5.0);
    EXPECT_EQ(loaded.GetConvertedCount(), 4u);

    // Written again, the file is the same.
    XMLNode again = XMLNode::CreateRoot("Device");
    WriteScopeFile(loaded, again);
    EXPECT_EQ(again.ToString(), xml);
}

// An empty list element is accepted: the three channels are still there and get descriptions with
// an empty name. Without records the window is 1.0.
TEST(ScopeFile, EmptyStoreAndEmptyChannelInfoListRead)
{
    FileRecording rec;
    wxString xml = rec.Xml();
    const int from = xml.Find("<ChannelInfoList>");
    const int to = xml.Find("</ChannelInfoList>") + int(wxStrlen("</ChannelInfoList>"));
    xml = xml.Left(from) + "<ChannelInfoList/>" + xml.Mid(to);

    qz::ScopeRawData raw;
    ScopeDisplayData loaded(raw);
    ASSERT_TRUE(ReadXml(loaded, xml)) << xml;
    EXPECT_EQ(loaded.GetStoredCount(), 0u);
    EXPECT_EQ(loaded.GetChannelCount(), 3u);
    EXPECT_EQ(loaded.GetChannelInfo(0).GetName(), "");
    EXPECT_EQ(loaded.GetWindow(), 1.0);
    EXPECT_TRUE(IsScopeFile(XMLNode::ParseString(xml, "Device")));
    EXPECT_FALSE(IsScopeFile(XMLNode::ParseString("<Device><Other/></Device>", "Device")));
}

// Each case spoils one detail of a good file and reads it into a display that already holds a
// recording. Nothing of the file may show in the target unless the whole file is accepted.
TEST(ScopeFile, MalformedFilesAreRefusedAndTheOldRecordingStays)
{
    FileRecording source;
    source.Put({{kT0, FileRecording::Bits(1.0), FileRecording::Bits(2.0)},
                {kT0 + 10000000, FileRecording::Bits(3.0), FileRecording::Bits(4.0)}});
    const wxString good = source.Xml();
    // The count 4294967298 is 2^32 + 2: cut to 32 bits it would give the correct 2, so the reader
    // must notice the overflow. The word 4010000000000000 is 4.0, the last value put into the
    // second record; patterns that run on to the closing RawData tag pick out the end of the word
    // list.
    const struct
    {
        const char* what;
        const char* find;
        const char* replace;
    } cases[] = {
        {"no ScopeRoot", "ScopeRoot", "ScopeRoots"},
        {"no ChannelInfoList", "ChannelInfoList", "ChannelInfoLost"},
        {"colour not a colour", "color=\"#E00000\"", "color=\"#E0000\""},
        {"colour missing", "color=\"#E00000\"", "colour=\"#E00000\""},
        {"precision not whole", "precision=\"1\"", "precision=\"1.5\""},
        {"no RawDataInfo", "RawDataInfo", "RawDataInfx"},
        {"capacity missing", "MaxNoOfSamples", "MaxNoOfSample"},
        {"count with a sign", "NoOfSamples=\"2\"", "NoOfSamples=\"+2\""},
        {"count with a blank", "NoOfSamples=\"2\"", "NoOfSamples=\" 2\""},
        {"count negative", "NoOfSamples=\"2\"", "NoOfSamples=\"-1\""},
        {"count empty", "NoOfSamples=\"2\"", "NoOfSamples=\"\""},
        {"count above 32 bits", "NoOfSamples=\"2\"", "NoOfSamples=\"4294967298\""},
        {"count above capacity", "NoOfSamples=\"2\"", "NoOfSamples=\"9\""},
        {"capacity zero", "MaxNoOfSamples=\"8\"", "MaxNoOfSamples=\"0\""},
        {"channels zero", "NoOfChannels=\"3\"", "NoOfChannels=\"0\""},
        {"huge capacity", "MaxNoOfSamples=\"8\"", "MaxNoOfSamples=\"4294967295\""},
        {"huge channel count", "NoOfChannels=\"3\"", "NoOfChannels=\"4294967295\""},
        {"no ChannelIDList", "ChannelIDList", "ChannelIDLisp"},
        {"id not a number", "ID=\"589825\"", "ID=\"0x90001\""},
        {"no Samples", "<Samples ", "<Sample "},
        {"no SampleItems", "SampleItems", "SampleItem"},
        {"one word too few", "4010000000000000;7ff8000000000000;\"", "4010000000000000;\""},
        {"one word too many", "7ff8000000000000;\"/>\n  </RawData>", "7ff8000000000000;0;\"/>\n  </RawData>"},
        {"text after the last word", "7ff8000000000000;\"/>\n  </RawData>",
         "7ff8000000000000;x\"/>\n  </RawData>"},
        {"last separator missing", "7ff8000000000000;\"/>\n  </RawData>",
         "7ff8000000000000\"/>\n  </RawData>"},
        {"word not hexadecimal", "4010000000000000;", "40100000000g0000;"},
        {"word above 64 bits", "4010000000000000;", "14010000000000000;"},
        {"empty word", "4010000000000000;", ";"},
    };

    FileRecording previous;
    previous.display.SetComment("keep me");
    previous.Put({{kT0, FileRecording::Bits(9.0), FileRecording::Bits(8.0)}});
    // Put goes straight to the store, so Update lets the display convert the record before the
    // loop compares the converted values.
    previous.display.Update();
    const std::vector<uint64_t> previousWords = StoreWords(previous.raw);
    for (const auto& c : cases)
    {
        wxString xml = good;
        // With false, Replace changes the first occurrence only, which for an element name is its
        // opening tag. The result 1 proves that the text was found; otherwise the case would test
        // an unchanged file.
        ASSERT_EQ(xml.Replace(c.find, c.replace, false), 1u) << c.what;
        EXPECT_FALSE(ReadXml(previous.display, xml)) << c.what;
        EXPECT_EQ(StoreWords(previous.raw), previousWords) << c.what;
        EXPECT_EQ(previous.display.GetComment(), "keep me") << c.what;
        EXPECT_EQ(previous.display.GetChannelCount(), 3u) << c.what;
        EXPECT_EQ(previous.display.GetConvertedCount(), 1u) << c.what;
        EXPECT_EQ(previous.display.GetValue(0, 0), 9.0) << c.what;
    }
    // The new file has no comment, so the old one must be cleared.
    ASSERT_TRUE(ReadXml(previous.display, good));
    EXPECT_EQ(StoreWords(previous.raw), StoreWords(source.raw));
    EXPECT_EQ(previous.display.GetComment(), "");
}

TEST(ScopeFile, HugeOrTruncatedFilesAreRefusedCleanly)
{
    FileRecording source;
    source.Put({{kT0, FileRecording::Bits(1.0), FileRecording::Bits(2.0)}});
    const wxString good = source.Xml();

    // Within the buffer limits, but the word list cannot hold the announced samples: refused
    // before anything is allocated for them.
    wxString announcing = good;
    // Each word takes at least one digit and a separator, so 8000000 records of four words need 64
    // million characters; the list here has 67.
    announcing.Replace("MaxNoOfSamples=\"8\"", "MaxNoOfSamples=\"8000000\"");
    announcing.Replace("NoOfSamples=\"1\"", "NoOfSamples=\"8000000\"");
    qz::ScopeRawData raw;
    ScopeDisplayData display(raw);
    EXPECT_FALSE(ReadXml(display, announcing));
    EXPECT_EQ(raw.GetMaxSamples(), 0u);

    // Adding 13 skips SampleItems=" to reach the first word. The cuts then fall inside the
    // 15-digit time stamp (5), one digit into the second word (17) and ten digits into the last
    // (60).
    const int items = good.Find("SampleItems=\"") + 13;
    for (int cut : {good.Find("<RawData>"), items + 5, items + 17, items + 60})
        EXPECT_FALSE(ReadXml(display, good.Left(cut))) << good.Left(cut);
    EXPECT_TRUE(ReadXml(display, good));
}

// Saving and loading must use the same kind of header: opening the file with the parameter kind
// ends in code 9.
TEST(ScopeFile, SavedAndLoadedInAnEncodedFileOfTheScopeKind)
{
    FileKind header;
    InitScopeFileKind(header);
    testsupport::TempFolder folder;
    const std::string path = folder.File("recording.invscope");

    FileRecording rec;
    rec.Put({{kT0, FileRecording::Bits(1.0), FileRecording::Bits(std::nan(""))},
             {~uint64_t(0), FileRecording::Bits(-3.5), 0xfff0000000000000ULL}});
    qzxEncodedXMLFile out(header);
    ASSERT_TRUE(WriteScopeFile(rec.display, out.root));
    ASSERT_EQ(out.Save(path).code, 0);
    const std::string bytes = testsupport::ReadFileBytes(path);
    EXPECT_EQ(bytes.substr(0, 11), "qzXDPV1*CS*");

    qzxEncodedXMLFile in(header);
    ASSERT_EQ(in.Load(path).code, 0);
    EXPECT_EQ(wxString(in.root.GetAttribute("type")), "DrevanScope");
    ASSERT_TRUE(IsScopeFile(in.root));
    qz::ScopeRawData raw;
    ScopeDisplayData loaded(raw);
    ASSERT_TRUE(ReadScopeFile(loaded, in.root));
    EXPECT_EQ(StoreWords(raw), StoreWords(rec.raw));

    FileKind parameterKind;
    InitParameterFileKind(parameterKind);
    EXPECT_EQ(qzxEncodedXMLFile(parameterKind).Load(path).code, 9);

    // A file cut short: the container or the reader refuses it, and the loaded recording stays.
    ASSERT_TRUE(testsupport::WriteFileBytes(path, bytes.substr(0, bytes.size() * 2 / 3)));
    qzxEncodedXMLFile cut(header);
    EXPECT_FALSE(cut.Load(path).code == 0 && ReadScopeFile(loaded, cut.root));
    EXPECT_EQ(StoreWords(raw), StoreWords(rec.raw));
}

// The file does not depend on the thread's locale: under a German one the writer still gives 0.25,
// and the reader takes both 0.125 and 0,125.
TEST(ScopeFile, SampleIntervalIsWrittenWithAPointAndReadWithEither)
{
    FileRecording rec;
    rec.display.SetSampleInterval(0.25);
    wxString xml;
    {
        testsupport::ScopedThreadLocale german("de_DE.UTF-8");
        ASSERT_TRUE(german.IsOk());
        ASSERT_EQ(wxString::Format("%g", 0.25), "0,25");
        xml = rec.Xml();
        EXPECT_EQ(wxString::Format("%g", 0.25), "0,25"); // the writer restored the locale
    }
    EXPECT_NE(xml.Find("SampleInterval=\"0.25\""), wxNOT_FOUND);

    // Unusable text, also a number with something after it as in 0.1x, does not refuse the file;
    // the interval is then 0.02, as in a fresh display. A new display per case keeps an earlier
    // interval from showing.
    const struct
    {
        const char* text;
        double expected;
    } cases[] = {{"0.125", 0.125}, {"0,125", 0.125}, {"1e-3", 0.001}, {"abc", 0.02},
                 {"", 0.02},       {"nan", 0.02},    {"0.1x", 0.02}};
    for (const auto& c : cases)
    {
        wxString changed = xml;
        changed.Replace("SampleInterval=\"0.25\"", wxString("SampleInterval=\"") + c.text + "\"");
        qz::ScopeRawData raw;
        ScopeDisplayData display(raw);
        testsupport::ScopedThreadLocale german("de_DE.UTF-8");
        ASSERT_TRUE(ReadXml(display, changed)) << c.text;
        EXPECT_EQ(display.GetSampleInterval(), c.expected) << c.text;
    }
}

// A text that is no colour makes ReadChannelInfo fail; #D0B02 has one digit too few. The precision
// is signed, so -1 is read as it stands.
TEST(ScopeFile, ChannelColoursReadInTheToolkitsTextForms)
{
    const struct
    {
        const char* text;
        bool ok;
        ColourValue colour;
    } cases[] = {
        {"#d0b020", true, {208, 176, 32}}, {"rgb(1, 2, 255)", true, {1, 2, 255}},
        {"red", true, {255, 0, 0}},        {"#D0B02", false, {}},
        {"nocolour", false, {}},           {"", false, {}},
    };
    for (const auto& c : cases)
    {
        XMLNode node = XMLNode::CreateRoot("ChannelInfo");
        node.AddAttribute("name", "n");
        node.AddAttribute("unit", "u");
        node.AddAttribute("perdiv", "");
        node.AddAttribute("precision", "-1");
        node.AddAttribute("color", c.text);
        ScopeChannelInfo info;
        EXPECT_EQ(ReadChannelInfo(node, info), c.ok) << c.text;
        if (c.ok)
        {
            EXPECT_EQ(info.GetColour(), c.colour) << c.text;
            EXPECT_EQ(info.GetPrecision(), -1);
        }
    }
}

// The first column is the time in seconds since the first record: 2500000 units give 0.25. The
// free slot gets no column.
TEST(ScopeFile, CsvExportUsesTheCallersSeparatorQuoteAndLocale)
{
    FileRecording rec;
    rec.Put({{kT0, FileRecording::Bits(1.5), FileRecording::Bits(-2.0)},
             {kT0 + 2500000, FileRecording::Bits(3.0), FileRecording::Bits(std::nan(""))}});
    EXPECT_EQ(rec.display.ExportCsv(";", "\""), "0.000000;1.500000;-2.000000\n0.250000;3.000000;nan\n");
    testsupport::ScopedThreadLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.IsOk());
    EXPECT_EQ(rec.display.ExportCsv(";", "\""), "0,000000;1,500000;-2,000000\n0,250000;3,000000;nan\n");
    // Quotes appear where a field contains the separator: 1,500000 needs them when a comma
    // separates the fields, while nan stays bare.
    EXPECT_EQ(rec.display.ExportCsv(",", "|"),
              "|0,000000|,|1,500000|,|-2,000000|\n|0,250000|,|3,000000|,nan\n");

    FileRecording empty;
    EXPECT_EQ(empty.display.ExportCsv(",", "\""), "");
}
