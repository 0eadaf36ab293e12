#pragma once
// The program's only seam to the link library: one virtual operation per export, called with the
// export's arguments. A simulated link derives from it and replaces every operation.
//
// Data buffers are those of a Telegram: output buffers hold Telegram::kDataSize bytes, and an
// answer longer than that is refused with 9 (received frame malformed) and never copied.

namespace ZRP
{
class ZRP_LINK
{
public:
    virtual ~ZRP_LINK() = default;

    virtual unsigned char SetCOMPort(int port, int baud);
    virtual unsigned char SetTCPPort(int port, const char* host);
    virtual unsigned char SetContrDataFormat(int format);
    virtual unsigned char SetBusAdr(int length, const unsigned char* address);
    virtual unsigned char Online();
    virtual void Offline();
    virtual unsigned char Login(const char* name);
    // On 0: *length = the answer's length, the answer in data.
    virtual unsigned char RD_Table(unsigned short table, unsigned char* length, unsigned char* data);
    virtual unsigned char WR_Table(unsigned short table, unsigned char length, const unsigned char* data);
    // On 0: count bytes in data; bytes the answer does not cover are 0.
    virtual unsigned char RD_Page(unsigned char page, unsigned int address, unsigned char count,
                                  unsigned char* data);
    virtual unsigned char WR_Page(unsigned char page, unsigned int address, unsigned char count,
                                  const unsigned char* data);
    // Sends *length request bytes from data as a table read (read != 0) or write; on 0 the answer
    // replaces them.
    virtual unsigned char WR_RD_Table(unsigned short table, unsigned char read, unsigned char* length,
                                      unsigned char* data);
};
} // namespace ZRP
