// Writes the seed corpora of the fuzz targets, made with the project's own writers where the input
// has one (hand-written texts only for the formulas and curve points, which people write):
//   fuzz_seeds <corpus folder>   (one sub-folder per target, named after it)
#include "support/FuzzEnvironment.h"

#include "app/core/FileKind.h"
#include "common.wx/base/formats/CsvFields.h"
#include "common.wx/base/system/AtomicFileConfig.h"
#include "common.wx/base/formats/CsvFileSequential.h"
#include "common.wx/base/formats/CsvLine.h"
#include "common.wx/base/formats/CsvTableSequential.h"
#include "common.wx/base/formats/CsvTextFile.h"
#include "common.wx/base/formats/EncodedFile.h"
#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/base/params/ParameterObjectVectorXMLWriter.h"
#include "common.wx/base/formats/ScopeFile.h"
#include "common.wx/base/formats/ValueTable.h"
#include "common.wx/base/values/VariantConversion.h"
#include "common.wx/base/formats/XMLNode.h"
#include "common.wx/base/formats/qzxEncodedXMLFile.h"
#include "device/records/DeviceValueProperties.h"
#include "device/params/DrevanParameterObjectVector.h"
#include "device/definitions/ParameterDefinitions.h"
#include "device/records/ParameterRecord.h"
#include "device/records/ParameterRecordProperties.h"
#include "device/records/ProfinetName.h"
#include "device/records/RecordTexts.h"
#include "device/protocol/Telegram.h"
#include "link/Cobs.h"
#include "link/LinkTelegram.h"
#include "params/core/DropPayload.h"
#include "support/DrivePeer.h"
#include "support/SrecSamples.h"

#include <wx/datetime.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Seeds = std::map<std::string, std::string>; // file name -> bytes
using Bytes = std::vector<uint8_t>;

// The string is built from pointer and length, not as a C string, so a zero character inside the
// text does not cut it short.
std::string Utf8(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    return std::string(bytes.data(), bytes.length());
}

// Gives little-endian UTF-16 behind the byte order mark FF FE, whatever the byte order or the
// width of wchar_t on the platform.
std::string Utf16WithMark(const wxString& text)
{
    std::string bytes = "\xFF\xFE";
    for (wxUniChar c : text)
    {
        uint32_t u = c.GetValue();
        // Characters above U+FFFF become a surrogate pair. For U+1F600 the rest is 0xF600, the
        // high half 0xD83D and the low half 0xDE00, written as 3D D8 00 DE.
        if (u >= 0x10000)
        {
            u -= 0x10000;
            const uint32_t high = 0xD800 + (u >> 10);
            bytes.push_back(static_cast<char>(high & 0xFF));
            bytes.push_back(static_cast<char>(high >> 8));
            u = 0xDC00 + (u & 0x3FF);
        }
        // Writes either the plain character or the low surrogate left in u by the branch above,
        // low byte first.
        bytes.push_back(static_cast<char>(u & 0xFF));
        bytes.push_back(static_cast<char>(u >> 8));
    }
    return bytes;
}

// Binary mode keeps CR LF and zero bytes as they are. A file that cannot be opened gives an empty
// string, which WriteSeeds later refuses.
std::string FileBytes(const wxString& path)
{
    std::ifstream in(std::string(path.utf8_str()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Makers reuse names such as "seed.bin", so a file must be read back before the next one is
// written under the same name.
wxString ScratchPath(const std::string& name)
{
    return wxString::FromUTF8(fuzzsupport::ScratchDir() + "/" + name);
}

// ---- XML, parameter lists, scope files, encoded files ----

XMLNode SampleTree()
{
    XMLNode root = XMLNode::CreateRoot(wxS("Device"));
    // The value holds <, >, & and double quotes, the characters an XML writer has to escape in an
    // attribute.
    root.AddAttribute(wxS("type"), wxS("Drive <A> & \"B\""));
    XMLNode list = root.AddChild(wxS("parameterlist"));
    XMLNode p = list.AddChild(wxS("parameter"));
    p.AddAttribute(wxS("id"), wxS("#20001"));
    p.AddText(wxS("text\twith\ttabs\nand lines"));
    // The markup in this section is plain data and must not turn into a child element. The next
    // call passes its own opening tag, "<!--", where this one takes the default.
    list.AddClear(wxS("clear <b>text</b>"));
    list.AddClear(wxS(" a comment "), wxS("<!--"));
    list.AddChild(wxS("empty"));
    return root;
}

Seeds XmlFileSeeds()
{
    const wxString text = SampleTree().ToString();
    // One tree is given in two encodings with a byte order mark; the third seed has no mark, just
    // an XML declaration before a lone root.
    return {{"utf8.xml", "\xEF\xBB\xBF" + Utf8(text)},
            {"utf16.xml", Utf16WithMark(text)},
            {"ansi.xml", Utf8(wxS("<?xml version=\"1.0\"?>\n") + XMLNode::CreateRoot(wxS("a")).ToString())}};
}

// The keys of the display format of an object's value.
void AddDisplayKeys(qzx::ParameterObjectVector& v, int32_t id)
{
    // The callers give the object its value before they add these keys, so the object already
    // exists here.
    v.SetProperty(id, wxS("prec"), MakeLongVariant(3), SetMode::AssignOrAdd);
    v.SetProperty(id, wxS("display double width"), MakeLongVariant(12), SetMode::AssignOrAdd);
    v.SetProperty(id, wxS("display int precision"), MakeLongVariant(4), SetMode::AssignOrAdd);
    v.SetProperty(id, wxS("display group separator"), wxVariant(wxString(wxS("'"))), SetMode::AssignOrAdd);
}

// Puts differently typed values side by side: floating point, text, integer, truth value, date,
// colour and unsigned number, so that the writer has to name and format each of them.
void FillSampleVector(qzx::ParameterObjectVector& v)
{
    v.CreateAndSetProperty(0x20001, wxS("value"), wxVariant(0.5), SetMode::AssignOrAdd);
    v.SetProperty(0x20001, wxS("unit"), wxVariant(wxString(wxS("V"))), SetMode::AssignOrAdd);
    v.SetProperty(0x20001, wxS("min"), MakeLongVariant(-7), SetMode::AssignOrAdd);
    AddDisplayKeys(v, 0x20001);
    v.CreateAndSetProperty(0xE001F, wxS("value"), wxVariant(true), SetMode::AssignOrAdd);
    v.SetProperty(0xE001F, wxS("text"), wxVariant(wxString(wxS("a \"quoted\" <text>"))),
                  SetMode::AssignOrAdd);
    v.SetProperty(0xE001F, wxS("when"), wxVariant(wxDateTime(1, wxDateTime::Feb, 2024, 13, 14, 15)),
                  SetMode::AssignOrAdd);
    v.SetProperty(0xE001F, wxS("colour"), MakeVariantFromText(wxS("#FF8000"), wxS("wxColour")),
                  SetMode::AssignOrAdd);
    // 4294967295 is the largest unsigned 32-bit number and does not fit a signed one; it is
    // therefore made from text with the type name "ulong".
    v.SetProperty(0xE001F, wxS("mask"), MakeVariantFromText(wxS("4294967295"), wxS("ulong")),
                  SetMode::AssignOrAdd);
    // An object with a negative id and no properties at all, the empty case for the writer.
    v.CreateObject(-1);
}

Seeds ParameterListSeeds()
{
    XMLNode root = XMLNode::CreateRoot(wxS("Device"));
    root.AddAttribute(wxS("type"), wxS("Parameters"));
    qzx::ParameterObjectVector vector;
    FillSampleVector(vector);
    qzx::WriteParameterObjectVectorXML(root, vector);
    const wxString text = root.ToString();
    // This tree is built by hand: the type and the value are attributes of the parameter itself,
    // and the id is written with "0x" after the "#", unlike in SampleTree.
    XMLNode typed = XMLNode::CreateRoot(wxS("Device"));
    XMLNode parameter = typed.AddChild(wxS("parameterlist")).AddChild(wxS("parameter"));
    parameter.AddAttribute(wxS("id"), wxS("#0x20002"));
    parameter.AddAttribute(wxS("type"), wxS("double"));
    parameter.AddAttribute(wxS("value"), wxS("1.25"));
    return {{"list.xml", "\xEF\xBB\xBF" + Utf8(text)},
            {"list-utf16.xml", Utf16WithMark(text)},
            {"typed.xml", Utf8(typed.ToString())}};
}

// A recording of three slots, the middle one free, with a few samples.
wxString ScopeText(uint32_t samples, double interval)
{
    qz::ScopeRawData raw(3, 8, false);
    ScopeDisplayData display(raw);
    // Must come before the SetChannelId calls, as it clears every slot. Slot 1 gets no id
    // afterwards and so stays free.
    raw.ResetChannelIds(-1);
    display.SetChannelId(0, 0x90001);
    display.SetChannelId(2, 0x30004);
    display.SetChannelInfo(0, ScopeChannelInfo(wxS("Speed"), wxS("rpm"), 1, ColourValue(224, 0, 0)));
    ScopeChannelInfo current(wxS("Current"), wxS("A"), 2, ColourValue(0, 0, 255));
    current.SetPerDiv(wxS("0.5 A"));
    display.SetChannelInfo(2, current);
    display.SetSampleInterval(interval);
    display.SetComment(wxS("run 1"));
    qz::ScopeRecordBuffer& store = raw.GetStore();
    const uint64_t t0 = 133000000000000000ULL;
    for (uint32_t n = 0; n < samples; ++n)
    {
        // Records lie one after another, GetRecordWords() words each. The loop writes straight
        // into the store, so the samples must fit the buffer made above; the callers pass 5 and 0.
        uint64_t* word = store.GetData() + n * store.GetRecordWords();
        word[0] = t0 + n * 10000;
        // The words hold the bit patterns of doubles, not converted integers. Sample 1 carries 1.5
        // and -3.25, sample 2 carries 3.0 and 1e6.
        word[1] = std::bit_cast<uint64_t>(1.5 * n);
        word[2] = std::bit_cast<uint64_t>(n % 2 ? -3.25 : 1e6);
    }
    // The loop went past the buffer's own interface, so the number of records is set by hand once
    // they are filled.
    store.SetWrittenCount(samples);
    XMLNode root = XMLNode::CreateRoot(wxS("Device"));
    WriteScopeFile(display, root);
    return root.ToString();
}

Seeds ScopeFileSeeds()
{
    // The second recording has channels but no samples.
    return {{"recording.xml", Utf8(ScopeText(5, 0.001))}, {"empty.xml", Utf8(ScopeText(0, 0.25))}};
}

// The file as the encoded-file target takes it: the payload after the tags unscrambled.
std::string Unscrambled(const qzxEncodedFileHeader& header, std::string bytes)
{
    // The tags stay as they are at the front. Bytes no longer than the tags come back unchanged,
    // which also keeps the unsigned subtraction below from wrapping around.
    const size_t tags = header.formatTag.length() + header.kindTag.length();
    if (bytes.size() > tags)
        ScrambleEncodedPayload(bytes.data() + tags, bytes.size() - tags, header.scrambleParameter);
    return bytes;
}

Seeds EncodedFileSeeds()
{
    FileKind header;
    // Fills in the tags and the scramble parameter, so it has to run before the document is built
    // and before Unscrambled uses the header.
    InitScopeFileKind(header);
    Seeds seeds;
    const wxString path = ScratchPath("seed.bin");
    qzxEncodedXMLFile document(header);
    qz::ScopeRawData raw(2, 4, false);
    WriteScopeFile(ScopeDisplayData(raw), document.root); // an empty recording
    document.root.AddChild(wxS("note")).AddText(wxS("text"));
    // The three saves share one path, and each is read back at once, before the next overwrites
    // it. A save that fails just leaves its seed out.
    if (document.Save(path).code == kEncodedFileOk)
        seeds["document.bin"] = Unscrambled(header, FileBytes(path));
    if (WriteEncodedFile(header, path, wxS("plain text, not XML")).code == kEncodedFileOk)
        seeds["text.bin"] = Unscrambled(header, FileBytes(path));
    if (WriteEncodedFile(header, path, wxString()).code == kEncodedFileOk)
        seeds["empty.bin"] = Unscrambled(header, FileBytes(path));
    return seeds;
}

// ---- CSV ----

Seeds CsvSplitSeeds()
{
    // Each field after the first brings one difficulty: the separator, quotes, a tab, a line break
    // inside the field, and a leading "=" as in a formula.
    wxArrayString fields;
    fields.Add(wxS("plain"));
    fields.Add(wxS("with, comma"));
    fields.Add(wxS("with \"quotes\""));
    fields.Add(wxS("tab\there"));
    fields.Add(wxS("line\nend"));
    fields.Add(wxS("=1+2"));
    const wxString line = FormatCsvLine(fields);

    qzx::CsvTableSequential table;
    table.SetSeparator(wxS(";"));
    // The line is read with commas but the table writes semicolons, so the fields change separator
    // on the way.
    table.AddLine(CsvLine(line, wxS(","), wxS("\"")));
    // This field contains the table's own separator, so the writer has to protect it.
    table.AddField(wxS("3;4"));
    table.AddField(wxS("x"));
    table.EndLine();

    // Bytes 0 and 1 choose the separator (0: detected, 1: ",", 2: ";") and the quote (0: the double quote).
    return {{"detected", std::string("\0\0", 2) + Utf8(line)},
            {"comma", std::string("\1\0", 2) + Utf8(line)},
            {"table", std::string("\2\0", 2) + Utf8(table.GetText())}};
}

Seeds CsvFileSeeds()
{
    Seeds seeds;
    const wxString path = ScratchPath("seed.csv");
    qzx::CsvFileSequential file(path);
    file.SetSeparator(wxS(";"));
    // If the file cannot be created the seed is missing, but the one built in memory below is
    // still returned.
    if (file.Create())
    {
        file.WriteField(wxS("Name"));
        file.WriteField(wxS("Value"));
        file.EndLine();
        file.WriteText(wxS("12 rpm"));
        file.WriteField(wxS("with \"quotes\", and a\nline end"));
        file.EndLine();
        // The semicolon here goes out unquoted, so a reader sees two fields, "raw" and "text".
        file.WriteRaw(wxS("raw;text"));
        file.EndLine();
        // The bytes are read only after a successful Close, when everything written has reached
        // the file.
        if (file.Close())
            seeds["sequential.csv"] = FileBytes(path);
    }
    // This seed needs no file: the same line twice, in UTF-8 without a byte order mark and with
    // commas between the fields.
    wxArrayString fields;
    fields.Add(wxS("a"));
    fields.Add(wxS("b \"c\""));
    seeds["utf8.csv"] = Utf8(FormatCsvLine(fields) + wxS("\n") + FormatCsvLine(fields) + wxS("\n"));
    return seeds;
}

// ---- texts ----

Seeds ValueTableSeeds()
{
    ValueTable table;
    table.SetText(0, wxS("Off"));
    table.SetText(1, wxS("On"));
    // A negative key whose text contains the colon that also separates key and text.
    table.SetText(-5, wxS("Minus: five"));
    // The largest 32-bit signed key, with an empty text.
    table.SetText(2147483647, wxString());
    // The first line is the format pattern.
    return {{"table", Utf8(wxS("#:_$\n") + table.ToString())},
            {"removal", Utf8(wxS("\n") + table.ToString() + wxS(",1:-"))}};
}

Seeds ComboReconcileSeeds()
{
    // The first line is the items before, separated by "|".
    ValueTable table;
    // The list before is A, B, C and the table has just A and C, so C matches only after B has
    // been passed over.
    table.SetText(1, wxS("A"));
    table.SetText(3, wxS("C"));
    ValueTable lower;
    // "a" and "Beta" differ from the old items "A" and "beta" in case alone; the old items "x" and
    // "y" have no partner in the table.
    lower.SetText(1, wxS("a"));
    lower.SetText(2, wxS("Beta"));
    return {{"found-later", Utf8(wxS("A|B|C\n") + table.ToString())},
            {"case-and-surplus", Utf8(wxS("A|beta|x|y\n") + lower.ToString())}};
}

Seeds NumberTextSeeds()
{
    // Some of these are limits: 18446744073709551615 is the largest unsigned 64-bit number,
    // "non-finite" joins the text of a negative zero to "#INF", and 29 February exists only in
    // leap years.
    return {{"fixed", Utf8(FormatDouble(-1234.5678, 3, 0, wxS("'"), wxString()))},
            {"engineering", Utf8(FormatDoubleEngineering(12345678901.0, 0, wxString()))},
            {"hex", Utf8(FormatHex64(0xDEADBEEF, 8, wxS("0x")))},
            {"uint64", Utf8(FormatUInt64(18446744073709551615ULL))},
            {"non-finite", Utf8(VariantToString(wxVariant(-0.0)) + wxS("#INF"))},
            {"colour", Utf8(VariantToString(MakeVariantFromText(wxS("#102030"), wxS("wxColour"))))},
            {"date", Utf8(VariantToString(wxVariant(wxDateTime(29, wxDateTime::Feb, 2024, 23, 59, 59))))}};
}

Seeds ToolListSeeds()
{
    // The first text has an empty line, a type in capitals and a row that ends after two fields.
    // The second has CR LF line ends, a quoted name containing the separator, a surplus field, and
    // a last row that uses semicolons under a comma header.
    return {
        {"tools", "Name;Type;Command\nScope;nowait;tools/scope\n\nFlash;WAIT;flash.sh\nTwo;fields\n"},
        {"quoted", "Name,Type,Command\r\n\"A, B\",wait,\"my tool.sh\",extra\r\n;wait;x\r\n"},
    };
}

Seeds DropPayloadSeeds()
{
    const auto bytes = [](const std::vector<unsigned char>& buffer)
    { return std::string(buffer.begin(), buffer.end()); };
    std::vector<unsigned char> id(DropPayload::kIntSize);
    // The encoders write into memory of the caller, so the buffer must already have the full
    // payload size.
    DropPayload::EncodeUInt32(0x20101, id.data());
    std::vector<unsigned char> value(DropPayload::kValueSize);
    // The unit contains a character that takes two bytes in UTF-8 but one UTF-16 code unit.
    DropPayload::EncodeValue(1.5, wxString::FromUTF8("m\xC2\xB3/h"), value.data());
    // A foreign value whose unit fills all 100 code units without the closing NUL.
    std::vector<unsigned char> noNul(DropPayload::kValueSize);
    // Fills all units but the last with "A", which leaves room for the closing NUL that the next
    // line overwrites.
    DropPayload::EncodeValue(-2.0, wxString(wxS('A'), DropPayload::kUnitCodeUnits - 1), noNul.data());
    // The last two bytes are the closing NUL unit. Setting the lower one to "A" turns 00 00 into
    // 41 00, one more letter.
    noNul[DropPayload::kValueSize - 2] = 'A';
    return {{"id", bytes(id)}, {"value", bytes(value)}, {"no_nul", bytes(noNul)}};
}

Seeds ErrorChronologySeeds()
{
    // Twenty slots of (number, stamp), little-endian; stamps are taken modulo 5 by the target.
    const auto slots = [](std::initializer_list<std::pair<uint32_t, uint32_t>> values)
    {
        // Each field takes four bytes, low byte first, so a slot has eight: {1, 3} becomes 01 00
        // 00 00 03 00 00 00.
        std::string bytes;
        for (const auto& [number, stamp] : values)
            for (uint32_t field : {number, stamp})
                for (int shift = 0; shift < 32; shift += 8)
                    bytes.push_back(static_cast<char>((field >> shift) & 0xFF));
        return bytes;
    };
    // The first seed fills all twenty slots, 160 bytes, with many equal stamps and one slot
    // numbered 0. The second gives three slots, 24 bytes. Stamps here are below 5, so the modulo
    // leaves them as written.
    return {
        {"equal_stamps",
         slots({{1, 3},  {2, 3},  {3, 1},  {0, 3},  {5, 2},  {6, 3},  {8, 0},  {9, 4},  {10, 4}, {11, 3},
                {12, 1}, {13, 2}, {15, 3}, {16, 3}, {17, 4}, {18, 1}, {19, 2}, {20, 3}, {22, 3}, {23, 3}})},
        {"wrapped", slots({{1, 4}, {7, 1}, {2, 2}})},
    };
}

Seeds SettingsFileSeeds()
{
    // The settings as the program writes them after a run on the simulator demo.
    const wxString path = ScratchPath("Inverter.conf");
    {
        // There is no explicit flush: the object goes out of scope at the end of this block,
        // before FileBytes reads the file.
        qzx::AtomicFileConfig config(path);
        config.SetPath("/LastRun/WndMainFrame");
        config.Write("Sidebar",
                     wxString("name=SideBar;caption=My Controls;state=2099148;dir=2;layer=1;row=0;pos=0;"
                              "prop=100000;bestw=310;besth=212;minw=100;minh=100;maxw=-1;maxh=-1;"
                              "floatx=-1;floaty=-1;floatw=-1;floath=-1"));
        config.Write("Taskbar", wxString("name=TaskBar;caption=Tasks;state=2099148;dir=4;layer=1;row=0;pos=0;"
                                         "prop=100000;bestw=193;besth=345;minw=-1;minh=-1;maxw=-1;maxh=-1;"
                                         "floatx=-1;floaty=-1;floatw=-1;floath=-1"));
        config.Write("CheckboxAutoWriteSelected", true);
        config.Write("XPosition", 0L);
        config.Write("YPosition", 24L);
        config.Write("Width", 1280L);
        config.Write("Height", 960L);
        config.Write("State", wxString("normal"));
        config.Write("WndSideBar", true);
        config.Write("WndTaskBar", true);
        config.SetPath("/LastRun/GridParValue");
        // Gives the six columns the widths 40, 70, 100, 130, 160 and 190.
        for (long column = 0; column < 6; ++column)
            config.Write(wxString::Format("Column%ld", column), 40 + 30 * column);
        config.SetPath("/LastRun/Wndcontrol");
        config.Write("RefreshTime", 0.5);
        config.Write("CheckboxSelected", true);
        config.SetPath("/LastRun/App");
        config.Write("AccessLevel", 2L);
    }
    const std::string written = FileBytes(path);
    // A floating side bar, and a file that lost its end to zero bytes.
    std::string floating = written;
    // Has to match the "Sidebar" text above letter for letter. If it is not found, replace gets
    // npos as its position and throws. "dir=2" tells the side bar from the task bar, which has
    // "dir=4".
    const std::string docked = "state=2099148;dir=2";
    floating.replace(floating.find(docked), docked.size(), "state=2099149;dir=2");
    // Both bars contain this text; find returns the first place, and "Sidebar" was written first.
    // A change of the order above would move the floating position to the other bar.
    const std::string unplaced = "floatx=-1;floaty=-1;floatw=-1;floath=-1";
    floating.replace(floating.find(unplaced), unplaced.size(), "floatx=300;floaty=200;floatw=310;floath=400");
    // The last seed keeps the first half of the file and puts 64 zero bytes after it.
    return {{"written", written},
            {"floating_side_bar", floating},
            {"zero_bytes", written.substr(0, written.size() / 2) + std::string(64, '\0')}};
}

Seeds CommandLineSeeds()
{
    // Arguments separated by zero bytes.
    const auto line = [](std::initializer_list<const char*> arguments)
    {
        std::string bytes;
        // The separator goes before every argument but the first, so there is none at the end:
        // "-b" and "-q" give five bytes. It is made with a count because a literal "\0" would
        // convert to an empty string.
        for (const char* argument : arguments)
            bytes += (bytes.empty() ? "" : std::string(1, '\0')) + argument;
        return bytes;
    };
    // The groups differ in how options are spelled: values as separate arguments, after "=", or
    // glued to the letter. "glued" also has an option after "--", and "refused" ends with "-e"
    // without the value it has elsewhere.
    return {
        {"files", line({"COM3", "com+", "a.inv", "/i=COM3"})},
        {"batch",
         line({"-b", "-q", "-i", "COM3", "-x", "::out.csv", "-u", "1.0;fw.bin", "-e", "eol.txt", "-r"})},
        {"long", line({"--batch", "--interface=Simulator", "--mmi_language=de", "--export=:d:f", "--eol=e"})},
        {"download", line({"-d", "a.invdownload", "b.invdownload"})},
        {"glued", line({"-iCOM3", "-x::f", "-l=de_DE", "--", "-q"})},
        {"refused", line({"--bogus", "-e"})}};
}

// A newline inside a seed splits it into two programs compiled one after the other: in "variables"
// the first is just the comment "; scale". Ids 1 and 0x20001 are the objects the rpn target
// creates, and the two point texts of "spline" become curves 0 and 1.
Seeds RpnSeeds()
{
    // Formula, then after zero bytes the point texts of curves 0, 1, ...
    const std::string curve0("0;0|1;10|2;15|5;40|");
    return {{"arithmetic", "push 1.5|push 2|*|pushreg 0|+|sqrt|errorvalue -1"},
            {"variables", "; scale\n|pushvar 1|pushvar 0x20001:value|/|popvar 1:result|pushvar 1:result"},
            {"functions", "pi|sin|e|ln|push 100|log|pow|abs|inv|sqr|exp|cos|tan|swap|pop|clearstack|push 3"},
            {"spline", "pushreg 0|spline 0|push 2|spline 1|+\n|popreg 5|pushreg 5" + std::string(1, '\0') +
                           curve0 + std::string(1, '\0') + "-1;1|1;-1"},
            {"call", "push 1|call 3|ret"}};
}

// The escapes are raw bytes, so the curves are 0, 3, 7 and 1, not digits. In "backwards" the first
// coordinate falls, a point is repeated, and the last one leaps to 1e300.
Seeds CurvePointSeeds()
{
    // Byte 0: the curve number.
    return {{"one", std::string(1, '\0') + "1.5;2.5"},
            {"two", std::string(1, '\3') + " 0 ; 0 | 10 ; 100 |"},
            {"many", std::string(1, '\7') + "0;0|1;1|2;4|3;9|4;16|5;25|6;36"},
            {"backwards", std::string(1, '\1') + "5;1|4;2|3;3|3;3|1e300;-1e300"}};
}

// ---- instruments ----

// The fields of one input of the instruments target, in the order it reads them.
struct InstrumentInput
{
    // The initialisers in InstrumentSeeds are positional. A new, moved or resized field has to be
    // changed there, in PackInstrumentInput and in the target that reads the bytes.
    double autoScale[4];
    double scale[10];
    uint32_t factors[4];
    double targets[2];
    int32_t bar[13];
    double pair[6];
    int32_t area[4];
    uint32_t lineWidth;
    double line[4];
};

// Takes the array by reference so that N is deduced and no count can be passed wrongly. Values are
// copied in the byte order of the machine.
template <typename T, size_t N>
void PutAll(std::string& bytes, const T (&values)[N])
{
    for (const T& value : values)
    {
        char raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        bytes.append(raw, sizeof(T));
    }
}

std::string PackInstrumentInput(const InstrumentInput& in)
{
    // The fields are packed one by one because the struct has padding before "pair" and "line"
    // where doubles are aligned to eight bytes. Packed, an input has 296 bytes; a copy of the
    // whole struct would have 304 and shift the later fields.
    std::string bytes;
    PutAll(bytes, in.autoScale);
    PutAll(bytes, in.scale);
    PutAll(bytes, in.factors);
    PutAll(bytes, in.targets);
    PutAll(bytes, in.bar);
    PutAll(bytes, in.pair);
    PutAll(bytes, in.area);
    // PutAll accepts arrays only, so the single number is wrapped in an array of one.
    const uint32_t width[] = {in.lineWidth};
    PutAll(bytes, width);
    PutAll(bytes, in.line);
    return bytes;
}

Seeds InstrumentSeeds()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Ordinary values throughout, a starting point from which small changes still give a drawable
    // instrument.
    const InstrumentInput meter = {
        {-80, 120, 400, 8},
        {0, 100, -2.356194490192345, 2.356194490192345, 1, 200, 180, 6, 8, 12},
        {10, 5, 1, 10},
        {50, -50},
        {0, 0, 100, 200, 30, 14, 10000, 5000, 0x900, 15, 15, 15, 20},
        {0.5, 0.5, -1, 1, -1, 1},
        {6, 5, 208, 110},
        5,
        {200, 200, 300, 120},
    };
    // Values at the ends of their types: NaN, infinities, the smallest and largest 32-bit
    // integers, a scale whose first two numbers are equal, and 1e-320, which is below the normal
    // range of a double.
    const InstrumentInput edges = {
        {nan, 1e308, -1, inf},
        {1e300, 1e300, 0, 1, 1e280, 49, 1e9, 1e10, -1, 0},
        {0, 0xFFFFFFFF, 3, 1},
        {nan, 1e13},
        {0, 0, 40, 50, 0, 0, INT32_MIN, -1, 0x200, INT32_MAX, INT32_MIN, -5, 7},
        {inf, 1e300, 0, 0, 1, 1e-320},
        {INT32_MIN, INT32_MAX, -3, 0},
        1,
        {-1e300, 0.5, 1e300, 0.5},
    };
    return {{"meter", PackInstrumentInput(meter)}, {"edges", PackInstrumentInput(edges)}};
}

// ---- device records ----

std::string AsString(const uint8_t* bytes, size_t n)
{
    return std::string(reinterpret_cast<const char*>(bytes), n);
}

// A table answer as the device target reads it: result selector 0, length, data.
std::string TableAnswer(const uint8_t* bytes, size_t n)
{
    // The length has one byte, so n must stay below 256; 300 would be written as 44 while all 300
    // bytes follow.
    return std::string(1, '\0') + std::string(1, static_cast<char>(n)) + AsString(bytes, n);
}

std::string ReadStep(uint8_t kind, uint16_t index)
{
    // The index goes low byte first: ReadStep(2, 40) gives 02 28 00. The explicit length 3 is
    // needed because the bytes may be zero.
    const char step[3] = {static_cast<char>(kind), static_cast<char>(index & 0xFF),
                          static_cast<char>(index >> 8)};
    return std::string(step, 3);
}

ParameterRecord SampleParameter(uint16_t index)
{
    // Callers vary just the index and change single fields afterwards. The value 1500 lies between
    // the limits 0 and 3000, and the text has a letter outside ASCII.
    ParameterRecord record;
    record.SetIndex(index);
    record.SetGroup(3);
    record.SetReadLevel(1);
    record.SetWriteLevel(2);
    record.SetName(wxS("Speed limit"));
    record.SetText(wxString::FromUTF8("Drehzahl \xC3\xBC"));
    record.SetUnit(wxS("rpm"));
    record.SetFloat(ParameterRecord::kLowerLimit, 0.0f);
    record.SetFloat(ParameterRecord::kUpperLimit, 3000.0f);
    record.SetFloat(ParameterRecord::kValue, 1500.0f);
    return record;
}

// The answers of Connect: identification, version, device type (from firmware 3.05 on), MMI record 31.
std::string ConnectAnswers(uint16_t versionWord)
{
    IdentificationRecord identification;
    // Copies the letters without a closing NUL: five bytes fill offsets 11 to 15, and the next
    // text starts right behind them at 16.
    std::memcpy(identification.Data() + 11, "DRV40", 5);
    std::memcpy(identification.Data() + 16, "E-12", 4);
    VersionRecord version;
    version.SetDword(0, versionWord);
    const uint8_t deviceType = 2;
    MMIRecord identity;
    identity.SetIndex(31);
    identity.SetText(wxS("Pump station 7"));
    // The answers must stand in the order in which Connect asks for them. With 0x0388 the device
    // type is included, with 0x0302 it is left out; one answer too many or too few would shift all
    // that follow.
    return TableAnswer(identification.Data(), identification.kSize) +
           TableAnswer(version.Data(), version.kSize) +
           (versionWord >= 0x0305 ? TableAnswer(&deviceType, 1) : std::string()) +
           TableAnswer(identity.Data(), identity.kSize);
}

Seeds DeviceRecordSeeds()
{
    const ParameterRecord parameter = SampleParameter(12);
    MMIRecord mmi = SampleParameter(40);
    mmi.SetUInt(ParameterRecord::kValue, 7);
    StatusControlRecord status;
    status.SetDword(0, 0x12345678);
    status.SetFloat(4, 1.5f);

    const Profinet::Labels labels = Profinet::SplitName(wxS("drive-1.hall.plant"));
    const Profinet::Header header = Profinet::BuildHeader(labels);
    // The header is followed by the labels with nothing between them.
    std::string pages = AsString(header.data(), header.size());
    for (const std::string& label : labels)
        pages += label;

    Seeds seeds;
    // The first byte equals the number of read steps that follow, here none, so the input ends
    // with the answers of Connect.
    seeds["connect"] = std::string(1, '\0') + ConnectAnswers(0x0388);
    // Four steps of three bytes each come first, then the answers of Connect, then those of the
    // steps. A step added here needs its answer at the matching place and a higher first byte.
    seeds["records"] = std::string(1, '\4') + ReadStep(1, 12) + ReadStep(2, 40) + ReadStep(3, 0) +
                       ReadStep(13, 0) + ConnectAnswers(0x0388) +
                       TableAnswer(parameter.Data(), parameter.kSize) + TableAnswer(mmi.Data(), mmi.kSize) +
                       TableAnswer(mmi.Data(), mmi.kSize) + TableAnswer(status.Data(), 16) + pages;
    // Version 0x0302 is below 0x0305, so ConnectAnswers gives no device type here. The status
    // answer has four bytes instead of the sixteen above.
    seeds["old-firmware"] = std::string(1, '\2') + ReadStep(6, 0) + ReadStep(11, 0) + ConnectAnswers(0x0302) +
                            TableAnswer(status.Data(), 4) + std::string(128, '\x5A');
    return seeds;
}

// ---- link ----

// An input of the link targets: call, bus address length, parameter, then the answer on the line.
std::string LinkInput(uint8_t call, uint8_t addressLength, uint8_t parameter, const Bytes& line)
{
    // The three bytes are often zero, as for call 0 without an address, hence the explicit length.
    const char head[3] = {static_cast<char>(call), static_cast<char>(addressLength),
                          static_cast<char>(parameter)};
    return std::string(head, 3) + AsString(line.data(), line.size());
}

Bytes Stuffed(const Bytes& frame)
{
    Bytes line(frame.size() + 2);
    // CobsEncode runs first and fills the roomier buffer; its return value, the number of bytes
    // used, then cuts the line to size.
    line.resize(ZRP::CobsEncode(frame.data(), frame.size(), line.data()));
    return line;
}

Bytes Chunk(const Bytes& frame)
{
    // The frame goes out unchanged with one zero byte behind it; zeros inside the frame are not
    // replaced, unlike in Stuffed.
    Bytes chunk = frame;
    chunk.push_back(0);
    return chunk;
}

// Builds the same cases for both links; onLine alone decides how a frame looks on the line.
Seeds LinkSeeds(const std::function<Bytes(const Bytes&)>& onLine)
{
    using testsupport::DrivePeer;
    const Bytes table(40, 0x41);
    const Bytes page{1, 2, 3, 4, 5, 6, 7, 8};
    const Bytes address{0x11, 0x22, 0x33, 0x44};
    Bytes longest(ZRP::kMaxFrameDataBytes, 0x55);
    Seeds seeds;
    seeds["table"] = LinkInput(0, 0, 89, onLine(DrivePeer::BuildFrame(0x82, {}, table)));
    // The address length is a code: 0, 1 and 2 mean that many bytes, but 3 goes with four. The
    // same code stands in bits 5 and 6 of the first frame byte: 0x82 has 0, 0xA0 has 1, 0xDF has 2
    // and 0xE2 has 3.
    seeds["table-address"] = LinkInput(0, 3, 89, onLine(DrivePeer::BuildFrame(0xE2, address, table)));
    seeds["page"] = LinkInput(3, 1, 7, onLine(DrivePeer::BuildFrame(0xA0, {0x11}, page)));
    seeds["drive-error"] =
        LinkInput(1, 2, 5, onLine(DrivePeer::BuildFrame(0xDF, {0x11, 0x22}, {0x00, 0x0B})));
    // The line first returns the request, 0x03 without the top bit, and then the real answer,
    // 0x83. The order matters, as the reader has to get past the echo to reach the answer.
    seeds["echo-then-answer"] = LinkInput(4, 0, 3,
                                          [&]
                                          {
                                              Bytes line = onLine(DrivePeer::BuildFrame(0x03, {}, {0x03}));
                                              const Bytes answer =
                                                  onLine(DrivePeer::BuildFrame(0x83, {}, {}));
                                              line.insert(line.end(), answer.begin(), answer.end());
                                              return line;
                                          }());
    // Carries as much data as a frame may hold.
    seeds["longest"] = LinkInput(7, 0, 2, onLine(DrivePeer::BuildFrame(0x82, {}, longest)));
    // The last argument asks BuildFrame for a wrong checksum; the rest of the frame is well
    // formed.
    seeds["bad-checksum"] = LinkInput(8, 0, 63, onLine(DrivePeer::BuildFrame(0x80, {}, page, true)));
    seeds["login"] = LinkInput(6, 0, 0, onLine(DrivePeer::BuildFrame(0x83, {}, {})));
    return seeds;
}

// ---- shipped files: language files and device descriptions ----

// A sample of a shipped CSV file (its readable source in the repository): the header and the first
// rows of each row kind (first field), written as the program ships it (UTF-16LE, CR LF) by the
// library's CSV writer.
std::string ShippedSample(const std::string& relativePath, size_t rowsPerKind)
{
    qzx::CsvTextFile source(wxString::FromUTF8(std::string(DREVAN_SOURCE_DIR) + "/" + relativePath),
                            CsvDefaultSeparator, CsvDefaultQuote);
    const wxString path = ScratchPath("sample.csv");
    qzx::CsvFileSequential sample(path);
    sample.SetSeparator(CsvDefaultSeparator);
    // If either file cannot be opened the sample is empty, and WriteSeeds then reports the target
    // as failed.
    if (!source.Open() || !sample.Create())
        return {};
    std::map<wxString, size_t> perKind;
    wxArrayString fields;
    // The flag falls after the first row read, even if that row was skipped, since continue still
    // runs the loop's last expression.
    for (bool header = true; !source.Eof(); header = false)
    {
        source.ReadFields(fields);
        // The header is kept without being counted. Kinds are compared in lower case, and the
        // count goes up before the test: with a limit of 4 the fifth row of a kind is the first
        // left out.
        if (fields.empty() || (!header && ++perKind[fields[0].Lower()] > rowsPerKind))
            continue;
        for (const wxString& field : fields)
            sample.WriteField(field);
        sample.EndLine();
    }
    // A sample that could not be closed properly counts as failed and comes back empty.
    return sample.Close() ? FileBytes(path) : std::string();
}

Seeds LanguageFileSeeds()
{
    // The second argument limits the rows of each kind, not of the file, so a file with many kinds
    // gives a longer sample.
    return {{"text.csv", ShippedSample("resources/drevan.text.csv", 12)},
            {"brand.csv", ShippedSample("resources/drevan.brand.csv", 20)}};
}

Seeds DeviceDescriptionSeeds()
{
    return {{"devicetexts.csv", ShippedSample("resources/drevan.devicetexts.csv", 4)},
            {"valueinfo.csv", ShippedSample("resources/valueinfo.csv", 6)},
            {"actualvalues.csv", ShippedSample("developer/actualvalues.csv", 6)},
            {"ethercat.csv", ShippedSample("resources/EtherCatDataTypes.csv", 6)}};
}

// ---- record converters and the program's parameter files ----

std::string RecordEntry(uint8_t kind, const uint8_t* bytes, size_t n)
{
    // Unlike TableAnswer this writes no length, so the reader has to know from the kind how many
    // bytes follow.
    return std::string(1, static_cast<char>(kind)) + AsString(bytes, n);
}

Seeds RecordConverterSeeds()
{
    const ParameterRecord parameter = SampleParameter(12);
    ParameterRecord address = SampleParameter(20);
    // The unit, not the record type, marks this value as an address; the four parts are packed
    // into one 32-bit number.
    address.SetUnit(wxS("ipv4"));
    address.SetUInt(ParameterRecord::kValue, 0xC0A80001);
    MMIRecord mmi = SampleParameter(40);
    mmi.SetUInt(ParameterRecord::kValue, 7);
    StatusControlRecord status;
    status.SetDword(0, 0x00FF00FF);
    status.SetFloat(4, 1.5f);
    status.SetFloat(8, -2.0f);
    OperatingDataRecord operating;
    operating.SetFloat(0, 230.0f);
    IdentificationRecord identification;
    std::memcpy(identification.Data() + 11, "DRV40", 5);
    VersionRecord version;
    version.SetDword(0, 0x0388);
    ErrorHistoryEntry error;
    error.SetDword(0, 17);
    ErrorCounterRecord counters;
    counters.SetDword(2, 0x00050003);
    // The version goes low byte first, 88 03 for 0x0388.
    const char head[3] = {2, static_cast<char>(0x88), 0x03}; // device type 2, firmware 3.88

    Seeds seeds;
    // The entries follow each other without separators, so a wrong byte count in one would make
    // the next kind byte be read from the wrong place.
    seeds["records"] = std::string(head, 3) + RecordEntry(0, parameter.Data(), parameter.kSize) +
                       RecordEntry(0, address.Data(), address.kSize) + RecordEntry(1, mmi.Data(), mmi.kSize) +
                       RecordEntry(2, status.Data(), status.kSize) + RecordEntry(5, operating.Data(), 28) +
                       std::string(1, '\2') + RecordEntry(6, identification.Data(), identification.kSize) +
                       RecordEntry(7, version.Data(), version.kSize);
    // The escape '\12' is octal, so this entry is of kind 10, just before kind 11 at the end. It
    // has one more byte, 3, between its kind and the record.
    seeds["errors"] = std::string(head, 3) + std::string(1, '\12') + std::string(1, '\3') +
                      AsString(error.Data(), error.kSize) + RecordEntry(11, counters.Data(), counters.kSize);
    return seeds;
}

Seeds ParameterImportSeeds()
{
    // The header names fourteen columns; the rows below are measured against it.
    const std::string header = "PLK;group;pwl_rd;pwl_wr;ucsel;status;group_index;def_name;usr_name;unit;"
                               "limit_lo;limit_hi;value_2;value\n";
    // The first file has a blank-like "x" line, a quoted name containing the separator, a surplus
    // field, and 70000, which is beyond 16 bits. The second has single-byte letters that are not
    // valid UTF-8; its literals are split because a hex escape would swallow a following "e" or
    // "C". The third has a one-column header above full rows.
    return {{"paraconfig.csv",
             header + "x\n0;1;1;2;0;0;1;Zero;Zero;Hz;0;100;10;20\n"
                      "3;2;1;2;0;0;2;\"A; B\";B;V;0;400;230;231;extra\n70000;1;1;2;0;0;1;a;b;c;0;1;0;0\n"},
            {"hmi-cp1252.csv", header + "0;1;1;2;0;0;1;Gr\xF6\xDF"
                                        "e;\xDC;\xB0"
                                        "C;x;0x20;7;9\n"},
            {"short-first.csv", "PLK\n1;1;1;2;0;0;1;a;b;c;0;1;0;0\n0;1;1;2;0;0;1;a;b;c;0;1;0;0\n"}};
}

Seeds ParameterVectorFileSeeds()
{
    DrevanParameterObjectVector vector;
    // The records go through the same conversion functions a device's records would take, so the
    // objects and properties come from them and not from names typed here.
    ApplyParameterRecord(vector, SampleParameter(12), nullptr);
    MMIRecord mmi = SampleParameter(40);
    ApplyMMIRecord(vector, mmi, nullptr);
    SetULongValue(vector, 0x40001, 3725, nullptr);
    SetDoubleValue(vector, 0x60001, 12.5, nullptr);
    // The object was created by the line before; the display keys are then written out along with
    // its value.
    AddDisplayKeys(vector, 0x60001);
    XMLNode root = XMLNode::CreateRoot(wxS("Device"));
    root.AddAttribute(wxS("type"), wxS("Parameters"));
    qzx::WriteParameterObjectVectorXML(root, vector);
    return {{"parameters.xml", Utf16WithMark(root.ToString())}};
}

// What the document-file target reads both as a file and as the XML text of a container: a
// parameter list with a recording, and a whole encoded parameter file.
Seeds DocumentFileSeeds()
{
    DrevanParameterObjectVector vector;
    ApplyParameterRecord(vector, SampleParameter(12), nullptr);
    MMIRecord mmi = SampleParameter(40);
    ApplyMMIRecord(vector, mmi, nullptr);
    // The version is stored as text, so its leading zero is kept.
    vector.CreateAndSetProperty(0xC0001, wxS("value"), wxVariant(wxS("03.86")), SetMode::AssignOrAdd);
    vector.CreateAndSetProperty(0xF0001, wxS("pwl_user"), MakeLongVariant(3), SetMode::AssignOrAdd);
    FileKind header;
    InitParameterFileKind(header);
    qzxEncodedXMLFile document(header);
    qzx::WriteParameterObjectVectorXML(document.root, vector);
    // The tree is turned into text before the recording is added, so this seed has parameters
    // alone. The later two come from the same tree with both parts.
    Seeds seeds{{"parameters.xml", Utf8(document.root.ToString())}};
    qz::ScopeRawData raw(2, 4, false);
    WriteScopeFile(ScopeDisplayData(raw), document.root);
    seeds["with-scope.xml"] = Utf8(document.root.ToString());
    const wxString path = ScratchPath("seed.dv");
    // These bytes stay scrambled, unlike in EncodedFileSeeds, because this seed is a whole encoded
    // file.
    if (document.Save(path).code == kEncodedFileOk)
        seeds["parameters.dv"] = FileBytes(path);
    return seeds;
}

// Templates of the EtherCAT export: the shipped one, and markers indented, together and with an
// ISO-8859-1 letter around them.
Seeds EtherCatTemplateSeeds()
{
    // The second template mixes CR LF, a lone LF and a lone CR, and indents its markers with tabs
    // and with spaces. The byte E4 is one letter in ISO-8859-1 but not valid UTF-8; the "h" behind
    // it ends the hex escape.
    return {{"shipped.xml", FileBytes(wxString(DREVAN_SOURCE_DIR "/resources/EtherCatTemplate.xml"))},
            {"markers.xml",
             "<?xml version=\"1.0\"?>\r\n<Device>\r\n\t\t<QzxOutputEntry/>\n  <QzxInputEntry/>\r"
             "<Both><QzxOutputEntry/><QzxInputEntry/></Both>\r\n<Name>Z\xe4hler</Name>\r\n</Device>"}};
}

// The files of the firmware-file check.
Seeds SrecFileSeeds()
{
    Seeds seeds;
    for (const auto& [name, text] : testsupport::SrecSamples())
        seeds[name] = text;
    return seeds;
}

bool WriteSeeds(const std::filesystem::path& folder, const Seeds& seeds)
{
    std::error_code ec;
    // Everything in the target's folder goes, including inputs that a fuzz run has added to it. An
    // error here is ignored, whereas create_directories below throws if the folder cannot be made.
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : seeds)
    {
        // An empty seed is the sign of a maker whose file could not be read or written, so it
        // counts as a failure.
        if (bytes.empty())
            return false;
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            return false;
    }
    // A maker that returned no seeds at all has failed too.
    return !seeds.empty();
}
} // namespace

int main(int argc, char** argv)
{
    // Exit code 2 means a wrong call, 1 a target whose seeds could not be made or written.
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: fuzz_seeds <corpus folder>\n");
        return 2;
    }
    // Has to come before the makers run, as they use the scratch folder and the wx classes.
    fuzzsupport::InitFuzzEnvironment();
    EnsureParameterDefinitionsLoaded();
    const std::filesystem::path top = argv[1];
    // The keys become the folder names, so they must agree with the names of the fuzz targets. The
    // two link targets share one maker and differ in the framing passed to it.
    const std::map<std::string, std::function<Seeds()>> targets = {
        {"combo_reconcile", ComboReconcileSeeds},
        {"command_line", CommandLineSeeds},
        {"csv_file", CsvFileSeeds},
        {"csv_split", CsvSplitSeeds},
        {"curve_points", CurvePointSeeds},
        {"device_description", DeviceDescriptionSeeds},
        {"device_records", DeviceRecordSeeds},
        {"document_file", DocumentFileSeeds},
        {"drop_payloads", DropPayloadSeeds},
        {"encoded_file", EncodedFileSeeds},
        {"error_chronology", ErrorChronologySeeds},
        {"ethercat_template", EtherCatTemplateSeeds},
        {"instruments", InstrumentSeeds},
        {"language_file", LanguageFileSeeds},
        {"link_serial", [] { return LinkSeeds(Stuffed); }},
        {"link_tcp", [] { return LinkSeeds(Chunk); }},
        {"number_text", NumberTextSeeds},
        {"parameter_import", ParameterImportSeeds},
        {"parameter_list", ParameterListSeeds},
        {"parameter_vector_file", ParameterVectorFileSeeds},
        {"record_converters", RecordConverterSeeds},
        {"rpn", RpnSeeds},
        {"scope_file", ScopeFileSeeds},
        {"settings_file", SettingsFileSeeds},
        {"srec_file", SrecFileSeeds},
        {"tool_list", ToolListSeeds},
        {"value_table", ValueTableSeeds},
        {"xml_file", XmlFileSeeds},
    };
    // The makers run one after another, which they need because they share scratch files. The
    // first failure stops the program; folders written before it remain.
    for (const auto& [target, make] : targets)
        if (!WriteSeeds(top / target, make()))
        {
            std::fprintf(stderr, "cannot write the seeds of %s\n", target.c_str());
            return 1;
        }
    return 0;
}
