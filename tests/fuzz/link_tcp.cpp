// The link library's receive path over TCP: the bytes of a drive's answer arrive on a loopback
// connection and go through the chunk, checksum and frame checks and the answer matching of one
// transaction, then to the caller's buffers (see support/LinkFuzzCase.h).
#include "support/FuzzEnvironment.h"
#include "support/LinkFuzzCase.h"

#include <memory>

namespace
{
std::unique_ptr<fuzzsupport::LinkFuzzPeer> peer;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    peer = std::make_unique<fuzzsupport::LinkFuzzPeer>(fuzzsupport::LinkFuzzPeer::Transport::Tcp);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::RunLinkFuzzCase(*peer, data, size);
    return 0;
}
