/*
 * Turns the data files beside the running program into the records and tables with which a fake
 * drive answers. ServeDescription joins the pieces: parameters come from the encoded factory file
 * merged with the simulator's list, group names and actual-value tables from UTF-16 CSV files. A
 * file that cannot be read yields an empty map or no lines instead of an error, so the drive just
 * gets fewer records. Nothing is cached; each call reads its files again.
 */
#include "ShippedDescription.h"

#include "FakeDrive.h"
#include "common.wx/base/formats/qzxEncodedXMLFile.h"
#include "common.wx/base/params/ParameterObjectVector.h"
#include "common.wx/base/params/ParameterObjectVectorXMLReader.h"
#include "device/records/NativeID.h"

#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/strconv.h>
#include <wx/tokenzr.h>

#include <limits.h>
#include <unistd.h>

#include <cstdio>

namespace testsupport
{
namespace
{
constexpr uint16_t kTestDriveVersion = 0x0388;
constexpr uint16_t kDriveStateTable = 88;
constexpr uint8_t kDriveReady = 2;
constexpr uint16_t kDeviceTypeTable = 179;
// The names of groups 0 to 8: group-31 parameters from this index on.
constexpr uint16_t kFirstGroupNameIndex = 470;
constexpr uint16_t kNameGroup = 31;
constexpr unsigned long kFirstFileGroup = 64; // a file's group n without "ucsel" is listed as 64 + n

// The parameter file's header as the program writes it (tag, type name and scrambling are fixed
// for good).
qzxEncodedFileHeader ParameterFileHeader()
{
    qzxEncodedFileHeader header;
    header.kindTag = wxS("*CD*");
    header.typeName = wxS("Drevan");
    header.scrambleParameter = 0x4344;
    return header;
}

ParameterRecord RecordOf(const qzx::ParameterObjectVector& objects, int32_t id)
{
    ParameterRecord record;
    record.Clear();
    // The low ten bits of the id are the index, 0 to 1023. ParameterRecordsOfFile keys its map
    // with the same mask, so a record's index and its key agree.
    record.SetIndex(static_cast<uint16_t>(id & 0x3FF));
    record.SetGroup(static_cast<uint16_t>(objects.GetULong(id, "group", 0) & 0x1F));
    record.SetUcsel((objects.GetULong(id, "ucsel", 0) & 1) != 0);
    record.SetGroupIndex(static_cast<uint8_t>(objects.GetULong(id, "group_index", 0)));
    record.SetReadLevel(objects.GetUChar(id, "pwl_rd"));
    record.SetWriteLevel(objects.GetUChar(id, "pwl_wr"));
    record.SetName(objects.GetString(id, "def_name", wxString()));
    record.SetText(objects.GetString(id, "usr_name", wxString()));
    record.SetUnit(objects.GetString(id, "unit", wxString()));
    record.SetFloat(ParameterRecord::kLowerLimit, objects.GetFloat(id, "limit_lo", 0.0f));
    record.SetFloat(ParameterRecord::kUpperLimit, objects.GetFloat(id, "limit_hi", 0.0f));
    const float value = objects.GetFloat(id, "value", 0.0f);
    record.SetFloat(ParameterRecord::kValue, value);
    // An object without a second value gets its first one in both places.
    record.SetFloat(ParameterRecord::kValue2, objects.GetFloat(id, "value_2", value));
    return record;
}

// The lines of a shipped UTF-16 text file in the program folder; none when it cannot be read.
wxArrayString ShippedLines(const std::string& path)
{
    const wxLogNull quiet; // a program folder without the shipped files describes nothing
    wxFFile file(wxString::FromUTF8(path), "rb");
    wxString content;
    wxArrayString lines;
    // This converter leaves a byte-order mark in the text, at the front of the first line, so the
    // callers cut U+FEFF off the first field.
    if (!file.IsOpened() || !file.ReadAll(&content, wxMBConvUTF16LE()))
        return lines;
    // STRTOK mode takes a run of separators as one: CR LF makes no empty line in between, and
    // blank lines vanish.
    wxStringTokenizer tokens(content, "\r\n", wxTOKEN_STRTOK);
    while (tokens.HasMoreTokens())
        lines.push_back(tokens.GetNextToken());
    return lines;
}

// A version column pair of a value information line as major * 100 + minor; absent when the major
// column is empty.
long VersionColumns(const wxArrayString& fields, size_t column, long absent)
{
    unsigned long major = 0;
    unsigned long minor = 0;
    // Columns "3" and "88" give 388. A major that is not a number counts as absent too, and a row
    // that ends after the major has minor 0.
    if (fields.size() <= column || !fields[column].ToULong(&major))
        return absent;
    if (fields.size() > column + 1)
        fields[column + 1].ToULong(&minor);
    return static_cast<long>(major * 100 + minor);
}
} // namespace

std::string RunningProgramFolder()
{
    char path[PATH_MAX];
    // readlink writes no terminating null, so the string is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ".";
    const std::string program(path, static_cast<size_t>(length));
    return program.substr(0, program.rfind('/'));
}

std::string FactoryFileName(uint16_t versionWord)
{
    char name[32];
    // The hexadecimal digits of a BCD word read as the decimal version: 0x0412 gives
    // "04.12.default".
    std::snprintf(name, sizeof name, "%02X.%02X.default", versionWord >> 8, versionWord & 0xFF);
    return name;
}

std::map<uint16_t, ParameterRecord> ParameterRecordsOfFile(const std::string& path)
{
    std::map<uint16_t, ParameterRecord> records;
    const wxLogNull quiet;
    qzxEncodedXMLFile file(ParameterFileHeader());
    qzx::ParameterObjectVector objects;
    if (file.Load(wxString::FromUTF8(path)).code != kEncodedFileOk ||
        !qzx::ReadParameterObjectVectorXML(file.root, objects))
        return records;
    for (size_t i = 0; i < objects.GetCount(); ++i)
    {
        const int32_t id = objects.GetIdAt(i);
        // Objects of other kinds are passed over, since their low ten bits could collide with a
        // parameter's index.
        if (NativeIDKind(static_cast<uint32_t>(id)) == IDKind::kParameter)
            records[static_cast<uint16_t>(id & 0x3FF)] = RecordOf(objects, id);
    }
    return records;
}

std::map<uint16_t, ParameterRecord> DescribedParameters(const std::string& programFolder,
                                                        uint16_t versionWord)
{
    std::map<uint16_t, ParameterRecord> factory =
        ParameterRecordsOfFile(programFolder + "/files/" + FactoryFileName(versionWord));
    if (factory.empty())
        factory = ParameterRecordsOfFile(programFolder + "/files/" + FactoryFileName(kTestDriveVersion));
    // The factory settings hold the values; the simulator demo's list the parameters' units, limits
    // and access levels.
    std::map<uint16_t, ParameterRecord> described =
        ParameterRecordsOfFile(programFolder + "/files/@SIMULATOR@.inv");
    // The simulator's list is the base. A parameter it knows keeps its name, limits and levels and
    // takes only the two values from the factory record; one it lacks is taken over whole.
    for (const auto& [index, record] : factory)
    {
        const auto known = described.find(index);
        if (known == described.end())
            described[index] = record;
        else
        {
            known->second.SetFloat(ParameterRecord::kValue, record.GetFloat(ParameterRecord::kValue));
            known->second.SetFloat(ParameterRecord::kValue2, record.GetFloat(ParameterRecord::kValue2));
        }
    }
    // The simulator's list alone does not count as a description. Callers can take an empty map to
    // mean that no factory settings were found.
    return factory.empty() ? factory : described;
}

std::map<uint16_t, size_t> DescribedActualValueTables(const std::string& programFolder, uint16_t versionWord)
{
    std::map<uint16_t, size_t> tables;
    // Turns the BCD word into the scale of VersionColumns: 0x0388 gives (0 * 10 + 3) * 100 + 8 *
    // 10 + 8 = 388, and 0x1204 gives 1204.
    const long version = ((versionWord >> 12) * 10 + (versionWord >> 8 & 0xF)) * 100 +
                         (versionWord >> 4 & 0xF) * 10 + (versionWord & 0xF);
    for (const wxString& line : ShippedLines(programFolder + "/resources/valueinfo.csv"))
    {
        // The null escape character switches off wxSplit's escaping, so a backslash before a comma
        // does not join two fields.
        const wxArrayString fields = wxSplit(line, ',', '\0');
        if (fields.size() < 2)
            continue;
        // AfterLast returns the whole string when the mark is not in it, so this changes only a
        // first line that begins with one.
        const wxString kind = fields[0].Lower().AfterLast(wxUniChar(0xFEFF));
        // Size 0 marks a kind of row that is not an actual value; the check below drops it.
        const size_t size = kind == "actvalue" || kind == "actvalint" ? 4 : kind == "actvalint8" ? 1 : 0;
        unsigned long index = 0;
        if (size == 0 || !fields[1].ToULong(&index) || index > 0xFFFF)
            continue;
        // Both ends of the window are inclusive, and an empty end is open: 0 and 9999 lie outside
        // what a BCD word can exceed. When several matching rows name one table, the last sets its
        // size.
        if (version >= VersionColumns(fields, 6, 0) && version <= VersionColumns(fields, 8, 9999))
            tables[static_cast<uint16_t>(index)] = size;
    }
    return tables;
}

std::map<uint16_t, ParameterRecord> DescribedGroupNames(const std::string& programFolder)
{
    std::map<uint16_t, ParameterRecord> names;
    for (const wxString& line : ShippedLines(programFolder + "/resources/drevan.devicetexts.csv"))
    {
        const wxArrayString fields = wxSplit(line, ',', '\0');
        unsigned long group = 0;
        // Groups 64 to 94 pass, which also keeps heading lines and other kinds of rows out. Group
        // 66, for example, becomes index 472 with the value 2.
        if (fields.size() < 5 || fields[0].AfterLast(wxUniChar(0xFEFF)) != "group" ||
            !fields[1].ToULong(&group) || group < kFirstFileGroup || group >= kFirstFileGroup + kNameGroup)
            continue;
        const auto index = static_cast<uint16_t>(kFirstGroupNameIndex + group - kFirstFileGroup);
        ParameterRecord record;
        record.Clear();
        record.SetIndex(index);
        record.SetGroup(kNameGroup);
        record.SetText(fields[3]);
        record.SetName(fields[4]);
        record.SetFloat(ParameterRecord::kValue, static_cast<float>(group - kFirstFileGroup));
        record.SetFloat(ParameterRecord::kValue2, static_cast<float>(group - kFirstFileGroup));
        names[index] = record;
    }
    return names;
}

void ServeDescription(FakeDrive& drive, const std::string& programFolder, uint16_t versionWord)
{
    for (const auto& [index, record] : DescribedParameters(programFolder, versionWord))
        drive.SetParameter(record);
    for (const auto& [index, record] : DescribedGroupNames(programFolder))
        drive.SetParameter(record);
    // The device-type table is left out because a zero here would replace the type the drive
    // already reports.
    for (const auto& [table, size] : DescribedActualValueTables(programFolder, versionWord))
        if (table != kDeviceTypeTable)
            drive.Peer().SetTable(table, Bytes(size, 0));
    // Set after the loop, which would zero the state again if the file lists this table.
    drive.Peer().SetTable(kDriveStateTable, {kDriveReady, 0, 0, 0});
}
} // namespace testsupport
