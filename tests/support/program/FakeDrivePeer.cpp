// A stand-alone fake drive on a pseudo-terminal, for trying the program without hardware: it links
// the terminal as COM<n> in a folder, prints the ZRP_COM_DIR line to use and answers as the test
// drive does until it gets SIGTERM, SIGINT or SIGHUP.
#include "device/records/NativeID.h"
#include "device/records/ParameterRecord.h"
#include "support/FakeDrive.h"
#include "support/ShippedDescription.h"

#include <wx/init.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace
{
constexpr const char* kUsage =
    "usage: fake_drive_peer [--port=N] [--dir=FOLDER] [--version=AA.BB|0xNNNN] [--device-type=N]\n"
    "                       [--fieldbus-module=N] [--refuse-module-reads=N] [--serial=TEXT]\n"
    "                       [--parameters=FILE] [--records=FILE]\n"
    "  --port         COM port number of the link (default 7)\n"
    "  --dir          folder for the link (default: a new temporary folder)\n"
    "  --version      firmware version word, BCD (default 03.88)\n"
    "  --device-type  device-type byte (default 2)\n"
    "  --fieldbus-module  the fieldbus module value (default 0; 21 is a PROFINET module)\n"
    "  --refuse-module-reads  the first N reads of the fieldbus module get drive error 1\n"
    "  --serial       the serial number, the identification's text after DRV40: up to 8 characters\n"
    "                 (default E-12); another one is an identical spare of the drive\n"
    "  --parameters   values to serve: lines 'parameter <index> <value>' or 'mmi <index> <value>'\n"
    "  --records      on stop, writes the drive's records to this file in the same form\n";

constexpr uint16_t kFieldbusModuleTable = 193;
constexpr uint16_t kOperatingDataTable = 85;
constexpr uint16_t kIdentificationTable = 2;
// Where the identification holds the serial number, and its length.
constexpr size_t kSerialAt = 16;
constexpr size_t kSerialLength = 8;

struct Options
{
    int port = 7;
    std::string dir;
    std::optional<uint16_t> versionWord;
    std::optional<uint8_t> deviceType;
    std::optional<uint32_t> fieldbusModule;
    long moduleRefusals = 0;
    std::optional<std::string> serial;
    std::string parameters;
    std::string records;
};

struct ServedRecords
{
    std::map<uint16_t, float> parameters;
    std::map<uint16_t, float> mmi;
};

bool ParseNumber(const std::string& text, long max, long& number)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    number = std::strtol(text.c_str(), &end, 0);
    return *end == '\0' && number >= 0 && number <= max;
}

// "04.12" is the word 0x0412 as the drive reports it; "0x0412" is taken as written.
bool ParseVersionWord(const std::string& text, uint16_t& word)
{
    const size_t dot = text.find('.');
    long number = 0;
    if (dot == std::string::npos)
    {
        if (!ParseNumber(text, 0xFFFF, number))
            return false;
        word = static_cast<uint16_t>(number);
        return true;
    }
    const std::string major = text.substr(0, dot);
    const std::string minor = text.substr(dot + 1);
    if (major.size() != 2 || minor.size() != 2)
        return false;
    for (char digit : major + minor)
        if (digit < '0' || digit > '9')
            return false;
    word = static_cast<uint16_t>(std::strtol((major + minor).c_str(), nullptr, 16));
    return true;
}

// One to eight printable ASCII characters.
bool IsSerial(const std::string& text)
{
    return !text.empty() && text.size() <= kSerialLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        const size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const std::string value = equals == std::string::npos ? std::string() : argument.substr(equals + 1);
        long number = 0;
        if (name == "--port" && ParseNumber(value, 255, number) && number > 0)
            options.port = static_cast<int>(number);
        else if (name == "--dir" && !value.empty())
            options.dir = value;
        else if (name == "--version")
        {
            uint16_t word = 0;
            if (!ParseVersionWord(value, word))
                return false;
            options.versionWord = word;
        }
        else if (name == "--device-type" && ParseNumber(value, 255, number))
            options.deviceType = static_cast<uint8_t>(number);
        else if (name == "--fieldbus-module" && ParseNumber(value, 0x7FFFFFFF, number))
            options.fieldbusModule = static_cast<uint32_t>(number);
        else if (name == "--refuse-module-reads" && ParseNumber(value, 0x7FFFFFFF, number))
            options.moduleRefusals = number;
        else if (name == "--serial" && IsSerial(value))
            options.serial = value;
        else if (name == "--parameters" && !value.empty())
            options.parameters = value;
        else if (name == "--records" && !value.empty())
            options.records = value;
        else
            return false;
    }
    return true;
}

bool ReadRecords(const std::string& path, ServedRecords& records)
{
    std::ifstream in(path);
    if (!in)
    {
        std::cerr << "fake_drive_peer: cannot read " << path << "\n";
        return false;
    }
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);)
    {
        ++lineNumber;
        if (line.empty() || line[0] == '#' || line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        std::istringstream fields(line);
        std::string kind;
        long index = -1;
        float value = 0;
        std::string rest;
        const bool read = static_cast<bool>(fields >> kind >> index >> value) && !(fields >> rest);
        if (!read || index < 0 || index >= static_cast<long>(kRecordIndexLimit) ||
            (kind != "parameter" && kind != "mmi"))
        {
            std::cerr << "fake_drive_peer: " << path << ":" << lineNumber << ": expected 'parameter "
                      << "<index> <value>' or 'mmi <index> <value>'\n";
            return false;
        }
        (kind == "parameter" ? records.parameters : records.mmi)[static_cast<uint16_t>(index)] = value;
    }
    return true;
}

ParameterRecord Record(uint16_t index, float value)
{
    ParameterRecord record;
    record.Clear();
    record.SetIndex(index);
    record.SetFloat(ParameterRecord::kValue, value);
    return record;
}

// The number of MMI records: the table holds indexes 0 to the highest given one and ends after it.
uint16_t MMICount(const ServedRecords& records)
{
    return records.mmi.empty() ? 0 : static_cast<uint16_t>(records.mmi.rbegin()->first + 1);
}

float ValueOf(const std::map<uint16_t, float>& values, uint16_t index)
{
    const auto given = values.find(index);
    return given == values.end() ? 0.0f : given->second;
}

// The drive the shipped files describe for the version, with the given values laid over its
// parameters; a given parameter it lacks is added. Without shipped files every parameter index
// holds a record.
void Serve(testsupport::FakeDrive& drive, const ServedRecords& records, uint16_t versionWord)
{
    const std::string folder = testsupport::RunningProgramFolder();
    const std::map<uint16_t, ParameterRecord> described =
        testsupport::DescribedParameters(folder, versionWord);
    testsupport::ServeDescription(drive, folder, versionWord);
    for (uint16_t index = 0; index < kRecordIndexLimit; ++index)
    {
        const auto given = records.parameters.find(index);
        if (given == records.parameters.end())
        {
            if (described.empty())
                drive.SetParameter(Record(index, 0.0f));
            continue;
        }
        const auto known = described.find(index);
        ParameterRecord record = known == described.end() ? Record(index, 0.0f) : known->second;
        record.SetFloat(ParameterRecord::kValue, given->second);
        drive.SetParameter(record);
    }
    for (uint16_t index = 0; index < MMICount(records); ++index)
        drive.SetMMI(Record(index, ValueOf(records.mmi, index)));
    drive.SetMMIEnd(MMICount(records));
}

void PutWord(testsupport::Bytes& bytes, size_t offset, uint32_t word)
{
    for (size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(word >> (8 * i));
}

void PutFloat(testsupport::Bytes& bytes, size_t offset, float value)
{
    uint32_t word = 0;
    std::memcpy(&word, &value, sizeof word);
    PutWord(bytes, offset, word);
}

// The drive's operating data (table 85, the 28 bytes of its second layout): a drive some months in
// service, its run time within its power-on time.
void ServeOperatingData(testsupport::FakeDrive& drive)
{
    testsupport::Bytes record(28, 0);
    PutWord(record, 0, 1234 * 3600 + 56 * 60 + 7); // power-on time 1234:56:07 in seconds
    PutWord(record, 4, 987 * 3600 + 6 * 60 + 5);   // run time 987:06:05
    PutWord(record, 8, 321);                       // power-on count
    PutFloat(record, 12, 4.2f);                    // average current, A
    PutFloat(record, 16, 58.5f);                   // peak heat sink temperature, °C
    PutFloat(record, 20, 2345.6f);                 // energy consumed, kWh (shown in MWh)
    PutFloat(record, 24, 12.5f);                   // standby power, W
    drive.Peer().SetTable(kOperatingDataTable, record);
}

// The identification's production date: year 2023 (bytes 29 and 30) and week 17 (byte 31), in BCD.
void ServeProductionDate(testsupport::FakeDrive& drive)
{
    testsupport::Bytes identification = drive.Peer().Table(kIdentificationTable);
    identification.resize(std::max<size_t>(identification.size(), 32), 0);
    identification[29] = 0x20;
    identification[30] = 0x23;
    identification[31] = 0x17;
    drive.Peer().SetTable(kIdentificationTable, identification);
}

// The serial number in the identification, the rest of its place zeroed.
void ServeSerial(testsupport::FakeDrive& drive, const std::string& serial)
{
    testsupport::Bytes identification = drive.Peer().Table(kIdentificationTable);
    identification.resize(std::max<size_t>(identification.size(), kSerialAt + kSerialLength), 0);
    std::fill_n(identification.begin() + kSerialAt, kSerialLength, 0);
    std::copy(serial.begin(), serial.end(), identification.begin() + kSerialAt);
    drive.Peer().SetTable(kIdentificationTable, identification);
}

bool WriteRecords(const std::string& path, const testsupport::FakeDrive& drive, const ServedRecords& served)
{
    std::ofstream out(path, std::ios::trunc);
    // Every digit of a single-precision value.
    out.precision(9);
    for (uint16_t index = 0; index < kRecordIndexLimit; ++index)
        out << "parameter " << index << " " << drive.Parameter(index).GetFloat(ParameterRecord::kValue)
            << "\n";
    for (uint16_t index = 0; index < MMICount(served); ++index)
        out << "mmi " << index << " " << drive.MMI(index).GetFloat(ParameterRecord::kValue) << "\n";
    out.close();
    if (!out)
        std::cerr << "fake_drive_peer: cannot write " << path << "\n";
    return static_cast<bool>(out);
}
} // namespace

int main(int argc, char** argv)
{
    wxInitializer initializer; // the shipped files are read with wxBase
    Options options;
    if (!ParseOptions(argc, argv, options))
    {
        std::cerr << kUsage;
        return 2;
    }
    ServedRecords served;
    if (!options.parameters.empty() && !ReadRecords(options.parameters, served))
        return 2;

    // The signals are taken by sigwait below; the drive's thread inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::unique_ptr<testsupport::FakeDrive> drive;
    try
    {
        // Silent until it is the drive the options make: a program waiting on the port must not
        // take the default drive for it.
        drive = testsupport::FakeDrive::Serial(options.port, options.dir, true);
    }
    catch (const std::exception& error)
    {
        std::cerr << "fake_drive_peer: " << error.what() << "\n";
        return 1;
    }
    if (options.versionWord)
        drive->SetVersionWord(*options.versionWord);
    if (options.deviceType)
        drive->SetDeviceType(*options.deviceType);
    const uint16_t versionWord = options.versionWord.value_or(testsupport::FakeDrive::kDefaultVersionWord);
    Serve(*drive, served, versionWord);
    ServeOperatingData(*drive);
    ServeProductionDate(*drive);
    if (options.serial)
        ServeSerial(*drive, *options.serial);
    if (options.fieldbusModule)
    {
        const uint32_t module = *options.fieldbusModule;
        drive->Peer().SetTable(kFieldbusModuleTable,
                               {static_cast<uint8_t>(module), static_cast<uint8_t>(module >> 8),
                                static_cast<uint8_t>(module >> 16), static_cast<uint8_t>(module >> 24)});
    }
    auto refusals = std::make_shared<std::atomic<long>>(options.moduleRefusals);
    drive->WatchRequests(
        [refusals](const testsupport::PeerRequest& request) -> std::optional<testsupport::PeerAnswer>
        {
            if (request.kind != testsupport::PeerRequest::Kind::kTableRead ||
                request.table != kFieldbusModuleTable || refusals->fetch_sub(1) <= 0)
                return std::nullopt;
            return testsupport::PeerAnswer::DriveError(1);
        });
    // A firmware update brings back the values served now, as a new firmware sets its own.
    drive->KeepParametersForUpdates();
    drive->Peer().BehaveNormally();

    std::cout << "ZRP_COM_DIR=" << drive->Peer().ComDir() << std::endl;

    int signal = 0;
    sigwait(&stopSignals, &signal);
    drive->Peer().Stop();
    const bool written = options.records.empty() || WriteRecords(options.records, *drive, served);
    drive.reset();
    return written ? 0 : 1;
}
