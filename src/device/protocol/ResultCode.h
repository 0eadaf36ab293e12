#pragma once
// Result of every device operation: 0 success, 1-14 link errors, 30-49 errors answered by the drive,
// and the program's own codes below.

#include "link/LinkResult.h"

using ResultCode = int;

namespace Result
{
constexpr ResultCode Ok = ZRP::LinkResult::kOk;
// Codes of the link library that device access itself looks at.
constexpr ResultCode DriveErrorUnmapped = ZRP::LinkResult::kUnknownDriveError;
constexpr ResultCode PortNotAvailable = ZRP::LinkResult::kPortNotAvailable;
constexpr ResultCode LinkNotOpen = ZRP::LinkResult::kNotOpen;
constexpr ResultCode SendFailed = ZRP::LinkResult::kSendFailed;
constexpr ResultCode NoAnswer = ZRP::LinkResult::kNoAnswer;
constexpr ResultCode Malformed = ZRP::LinkResult::kMalformed;
constexpr ResultCode StringTooLong = ZRP::LinkResult::kStringTooLong;
constexpr ResultCode AddressNotAccessible = ZRP::LinkResult::kAddressNotAccessible;
constexpr ResultCode InvalidPassPhrase = ZRP::LinkResult::kInvalidPassPhrase;

// The program's own codes.
constexpr ResultCode NoReader = 8;           // kind without a reader, or a name write of another kind
constexpr ResultCode FlashVerifyFailed = 9;  // flash page read back differs
constexpr ResultCode LoginNameTooLong = 13;  // login name of 64 or more characters
constexpr ResultCode NotSimulated = 41;      // table or page not available in the simulated drive
constexpr ResultCode MMIWriteMode = 49;      // MMI write in a mode other than 1 and 2
constexpr ResultCode ShortAnswer = 4200;     // answer too short, missing buffer, name text too long
constexpr ResultCode NoScopeReceiver = 4201; // oscilloscope polled without a receiver
constexpr ResultCode ScopeCountMismatch = 4202;
constexpr ResultCode MMIInvalid = 4203;    // invalid MMI record or index 1024 and above
constexpr ResultCode MMIReserved = 4204;   // MMI index 31 or 32
constexpr ResultCode NoThread = 4205;      // no communication thread, or stopped while waiting
constexpr ResultCode IndexMismatch = 4206; // the drive's record carries another index
constexpr ResultCode ScopeLengthNotMultiple = 4207;
} // namespace Result
