#pragma once
// A drive as the shipped files describe it: the parameter records of the factory settings
// "files/<AA.BB>.default" beside the program (name, text, group, position, access levels, unit,
// limits and default values of each parameter) and the actual-value tables of "resources/valueinfo.csv"
// that its firmware version has.
#include "device/records/ParameterRecord.h"

#include <cstdint>
#include <map>
#include <string>

namespace testsupport
{
class FakeDrive;

// The folder of the running program (its "files" and "resources" folders lie there).
std::string RunningProgramFolder();
// "03.88.default" for the version word 0x0388.
std::string FactoryFileName(uint16_t versionWord);
// The records of one parameter list file (the program's encoded parameter file); empty when it
// cannot be read.
std::map<uint16_t, ParameterRecord> ParameterRecordsOfFile(const std::string& path);
// The records of the factory settings of the version in the program folder, or of the test drives'
// firmware (03.88) when none are shipped for it: their values, with the name, group, unit, limits
// and access levels the simulator demo's list gives each parameter (its parameters the factory
// settings lack come with the demo's values). Empty without factory settings.
std::map<uint16_t, ParameterRecord> DescribedParameters(const std::string& programFolder,
                                                        uint16_t versionWord);
// Table -> size in bytes of the actual values a drive of the version answers: "actvalue" rows
// (floats) and "actvalint" rows (4 bytes), "actvalint8" rows (1 byte), each within its version window.
std::map<uint16_t, size_t> DescribedActualValueTables(const std::string& programFolder, uint16_t versionWord);

// The parameters of group 31 by which the drive names its groups 0 to 8 with the texts the device
// texts give a file's groups 64 to 72 (indexes from 470 on): usr_name English, def_name German.
std::map<uint16_t, ParameterRecord> DescribedGroupNames(const std::string& programFolder);

// Gives the drive the described parameters, its group names, its actual values (0) and the drive state
// "Ready".
void ServeDescription(FakeDrive& drive, const std::string& programFolder, uint16_t versionWord);
} // namespace testsupport
