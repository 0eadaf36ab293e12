#pragma once
// Result of every device operation: 0 success, 1-14 link errors, 30-49 errors answered by the drive,
// and the program's own codes below.

#include "link/LinkResult.h"

using ResultCode = int;

namespace Result
{
constexpr ResultCode kOk = ZRP::LinkResult::kOk;
// Codes of the link library that device access itself looks at.
constexpr ResultCode kDriveErrorUnmapped = ZRP::LinkResult::kUnknownDriveError;
constexpr ResultCode PortNotAvailable = ZRP::LinkResult::kPortNotAvailable;
constexpr ResultCode kLinkNotOpen = ZRP::LinkResult::kNotOpen;
constexpr ResultCode kSendFailed = ZRP::LinkResult::kSendFailed;
constexpr ResultCode kNoAnswer = ZRP::LinkResult::kNoAnswer;
constexpr ResultCode kMalformed = ZRP::LinkResult::kMalformed;
constexpr ResultCode kStringTooLong = ZRP::LinkResult::kStringTooLong;
constexpr ResultCode AddressNotAccessible = ZRP::LinkResult::kAddressNotAccessible;
constexpr ResultCode kInvalidPassPhrase = ZRP::LinkResult::kInvalidPassPhrase;

// The program's own codes.
constexpr ResultCode kNoReader = 8;           // kind without a reader, or a name write of another kind
constexpr ResultCode kFlashVerifyFailed = 9;  // flash page read back differs
constexpr ResultCode kLoginNameTooLong = 13;  // login name of 64 or more characters
constexpr ResultCode kNotSimulated = 41;      // table or page not available in the simulated drive
constexpr ResultCode kMMIWriteMode = 49;      // MMI write in a mode other than 1 and 2
constexpr ResultCode kShortAnswer = 4200;     // answer too short, missing buffer, name text too long
constexpr ResultCode kNoScopeReceiver = 4201; // oscilloscope polled without a receiver
constexpr ResultCode kScopeCountMismatch = 4202;
constexpr ResultCode kMMIInvalid = 4203;    // invalid MMI record or index 1024 and above
constexpr ResultCode kMMIReserved = 4204;   // MMI index 31 or 32
constexpr ResultCode kNoThread = 4205;      // no communication thread, or stopped while waiting
constexpr ResultCode kIndexMismatch = 4206; // the drive's record carries another index
constexpr ResultCode kScopeLengthNotMultiple = 4207;
constexpr ResultCode kOtherDrive = 4208; // another drive than the bound one answers on the port
} // namespace Result
