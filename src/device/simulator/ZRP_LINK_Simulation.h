#pragma once
// The link object of the simulated drive (port -1): answers the table and page calls of a session
// from the drive simulator, without any port. It holds no state; the state lives in the simulator.
#include "device/protocol/ZRP_LINK.h"

namespace ZRP
{
class ZRP_LINK_Simulation : public ZRP_LINK
{
public:
    // The pause before every simulated table read.
    static constexpr int kTableReadDelayMs = 20;

    unsigned char SetCOMPort(int port, int baud) override;
    unsigned char SetTCPPort(int port, const char* host) override;
    unsigned char SetContrDataFormat(int format) override;
    unsigned char SetBusAdr(int length, const unsigned char* address) override;
    unsigned char Online() override;
    void Offline() override;
    unsigned char Login(const char* name) override;
    // Actual values, the operating data (zeros), the state (table 88) and the table-115 record;
    // 41 for a table the simulator does not model.
    unsigned char RD_Table(unsigned short table, unsigned char* length, unsigned char* data) override;
    // Setpoint (108) and stimulation data (154, 155); every write succeeds.
    unsigned char WR_Table(unsigned short table, unsigned char length, const unsigned char* data) override;
    unsigned char RD_Page(unsigned char page, unsigned int address, unsigned char count,
                          unsigned char* data) override;
    unsigned char WR_Page(unsigned char page, unsigned int address, unsigned char count,
                          const unsigned char* data) override;
    // Writes: oscilloscope channels (1), stimulation flags (153), any other accepted unchanged.
    // Reads: oscilloscope samples (1), table 116 unchanged; any other read gives 7.
    unsigned char WR_RD_Table(unsigned short table, unsigned char read, unsigned char* length,
                              unsigned char* data) override;
};
} // namespace ZRP
