/*
 * Declares a C interface to a single shared link. A caller chooses a serial port or TCP, sets the
 * data format and bus address where needed, goes online, exchanges tables or pages and goes
 * offline again. No function takes a handle, so the whole process works with one connection.
 */
#pragma once
// Zrp_Link: the communication library that talks to one drive over a serial port or TCP.

#ifdef __cplusplus
extern "C"
{
#endif

    unsigned char SetCOMPort(int port, int baud);
    // The host argument is the address of the characters themselves, not of an array of pointers;
    // address in SetBusAdr is read the same way.
    unsigned char SetTCPPort(int port, char* host[]);
    unsigned char SetContrDataFormat(int format);
    unsigned char SetBusAdr(int length, char* address[]);
    unsigned char Online(void);
    void Offline(void);
    void CloseCOMport(void);
    unsigned char OpenCOMport(int port, unsigned char b, unsigned char c);
    unsigned char Login(char* name);
    unsigned char RD_Table(unsigned short table, unsigned char* length, unsigned char* data[]);
    unsigned char WR_Table(unsigned short table, unsigned char length, unsigned char data[]);
    // length is input and output: the request size on entry, the answer size after success.
    unsigned char WR_RD_Table(unsigned short table, unsigned char read, unsigned char* length,
                              unsigned char* data[]);
    unsigned char RD_Page(unsigned char page, unsigned int address, unsigned char count,
                          unsigned char* data[]);
    unsigned char WR_Page(unsigned char page, unsigned int address, unsigned char count,
                          unsigned char data[]);

#ifdef __cplusplus
}
#endif
