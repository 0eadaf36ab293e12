/*
 * Stands in for a real connection by passing the table traffic to the single DrevanSimulator
 * instance. The connection calls do nothing and report success. RD_Table picks an answer by table
 * number, encodes it little-endian into the caller's buffer and sets the length, while WR_Table
 * decodes the bytes and hands them to the matching setter. WR_RD_Table goes either way, depending
 * on its read argument. The result byte alone tells the caller whether a read was answered.
 */
#include "device/simulator/ZRP_LINK_Simulation.h"

#include "device/simulator/DrevanSimulator.h"
#include "device/protocol/LittleEndian.h"
#include "device/protocol/ResultCode.h"
#include "device/protocol/Telegram.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
constexpr unsigned char kOk = 0;
constexpr unsigned char kNotSimulated = static_cast<unsigned char>(Result::kNotSimulated);
constexpr unsigned char kNoAnswer = static_cast<unsigned char>(Result::kNoAnswer);

constexpr unsigned short kScopeTable = 1;
constexpr unsigned short kOperatingDataTable = 85;
constexpr unsigned short kStateTable = 88;
constexpr unsigned short kSetpointTable = 108;
constexpr unsigned short kTable115 = 115;
constexpr unsigned short kErrorHistoryTable = 116;
constexpr unsigned short kStimulationFlagsTable = 153;
constexpr unsigned short kStimulationBlockTable = 154;
constexpr unsigned short kStimulationValuesTable = 155;
constexpr size_t kOperatingDataSize = 28;

// Tables answered with the simulator's output of the same number.
bool IsOutputTable(unsigned short table)
{
    // The numbers have gaps: 99, 103 and 105 are not listed, so RD_Table finds no branch for them
    // and returns kNotSimulated.
    static constexpr unsigned short kTables[] = {73, 74,  75,  76,  77,  78,  96, 97,
                                                 98, 100, 101, 102, 104, 106, 107};
    return std::find(std::begin(kTables), std::end(kTables), table) != std::end(kTables);
}

// Tables answered with the integer 0.
bool IsZeroTable(unsigned short table)
{
    return table == 117 || table == 118 || table == 119 || table == 141;
}

// The caller's buffer must have room for four bytes.
void AnswerDword(uint32_t value, unsigned char* length, unsigned char* data)
{
    LittleEndian::StoreU32(data, value);
    *length = 4;
}
} // namespace

namespace ZRP
{
unsigned char ZRP_LINK_Simulation::SetCOMPort(int, int)
{
    return kOk;
}

unsigned char ZRP_LINK_Simulation::SetTCPPort(int, const char*)
{
    return kOk;
}

unsigned char ZRP_LINK_Simulation::SetContrDataFormat(int)
{
    return kOk;
}

unsigned char ZRP_LINK_Simulation::SetBusAdr(int, const unsigned char*)
{
    return kOk;
}

unsigned char ZRP_LINK_Simulation::Online()
{
    return kOk;
}

void ZRP_LINK_Simulation::Offline() {}

unsigned char ZRP_LINK_Simulation::Login(const char*)
{
    return kOk;
}

unsigned char ZRP_LINK_Simulation::RD_Table(unsigned short table, unsigned char* length, unsigned char* data)
{
    // The pause blocks the calling thread and comes before the table is looked at, so a table that
    // is not modelled costs the same 20 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(kTableReadDelayMs));
    DrevanSimulator& simulator = DrevanSimulator::GetInstance();
    if (IsOutputTable(table))
    {
        LittleEndian::StoreF32(data, simulator.GetOutput(table));
        *length = 4;
    }
    else if (table == kOperatingDataTable)
    {
        std::memset(data, 0, kOperatingDataSize);
        *length = kOperatingDataSize;
    }
    else if (table == kStateTable)
        AnswerDword(static_cast<uint32_t>(simulator.GetStateNumber()), length, data);
    else if (table == kTable115)
    {
        // The floats are packed without padding: record[2] starts at byte 8. The length is a
        // single byte, so a record may have at most 63 values (252 bytes).
        const auto record = simulator.GetTable115Record();
        for (size_t i = 0; i < record.size(); ++i)
            LittleEndian::StoreF32(data + 4 * i, record[i]);
        *length = static_cast<unsigned char>(4 * record.size());
    }
    else if (IsZeroTable(table))
        AnswerDword(0, length, data);
    else
        return kNotSimulated;
    // Reached only when a branch has filled data and length; the kNotSimulated return leaves both
    // untouched.
    return kOk;
}

// The length argument is not used: the table number alone decides how many bytes are taken, four
// of them for the setpoint. A table without a branch is accepted and its data dropped.
unsigned char ZRP_LINK_Simulation::WR_Table(unsigned short table, unsigned char, const unsigned char* data)
{
    DrevanSimulator& simulator = DrevanSimulator::GetInstance();
    if (table == kSetpointTable)
        simulator.SetSetpoint(LittleEndian::LoadF32(data));
    else if (table == kStimulationBlockTable)
        simulator.SetStimulationBlock(data);
    else if (table == kStimulationValuesTable)
        simulator.SetStimulationValues(data);
    return kOk;
}

unsigned char ZRP_LINK_Simulation::RD_Page(unsigned char, unsigned int, unsigned char, unsigned char*)
{
    // Unlike page writes, which are accepted and dropped, a page read has nothing to deliver and
    // must say so, since data stays unwritten.
    return kNotSimulated;
}

unsigned char ZRP_LINK_Simulation::WR_Page(unsigned char, unsigned int, unsigned char, const unsigned char*)
{
    return kOk;
}

unsigned char ZRP_LINK_Simulation::WR_RD_Table(unsigned short table, unsigned char read,
                                               unsigned char* length, unsigned char* data)
{
    if (read == 0)
    {
        if (table == kScopeTable)
        {
            // On a write, length is an input: the number of channel bytes, capped at what a
            // telegram can carry.
            const size_t n = std::min<size_t>(*length, Telegram::kDataSize);
            std::vector<uint8_t> channels;
            // Zero bytes mark unused places. The bytes 5, 0, 7, 0 give the channels 5 and 7 in
            // that order, and all zeros give an empty list.
            std::copy_if(data, data + n, std::back_inserter(channels),
                         [](uint8_t code) { return code != 0; });
            DrevanSimulator::GetInstance().SetScopeChannels(channels);
        }
        else if (table == kStimulationFlagsTable)
            DrevanSimulator::GetInstance().SetStimulationFlags(LittleEndian::LoadU32(data));
        return kOk;
    }
    if (read != 1)
        return kNoAnswer;
    if (table == kScopeTable)
    {
        Telegram samples;
        DrevanSimulator::GetInstance().GetScopeSamples(samples);
        // On a read, length is an output and is overwritten with the number of sample bytes
        // copied.
        std::memcpy(data, samples.Data(), samples.GetLength());
        *length = static_cast<unsigned char>(samples.GetLength());
        return kOk;
    }
    return table == kErrorHistoryTable ? kOk : kNoAnswer;
}
} // namespace ZRP
