#pragma once
// Reads one device value by the kind of its native id. Reads of a whole table answer under the
// table's id (index 0); kinds without a reader answer 8.
#include "device/commands/DrevanCommandProcessor.h"
#include "device/records/NativeID.h"

struct DeviceValue;
class ProtocolSession;

class DrevanReadValueCommand : public DrevanCommandProcessor
{
public:
    explicit DrevanReadValueCommand(NativeID nativeId) : m_nativeId(nativeId) {}

    ResultCode Execute(DrevanComThread* thread) override;

    // Fills the value's data (and layout) by the id's kind and sets the id it answers under;
    // returns the result.
    static ResultCode Read(ProtocolSession& session, NativeID id, DeviceValue& value);

private:
    NativeID m_nativeId;
};
