/*
 * Defines the wording of the transfer dialogs, each text with a context, a key and an English form
 * whose $ places are filled by position.
 */
#include "params/core/TransferTexts.h"

namespace TransferTexts
{
qzx::ResText Title("AccessParametersDlg", "title", "Data Transfer");
qzx::ResText NoThread("AccessParametersDlg", "NoThread.msg", "Unable to start communication thread");
qzx::ResText Connect("AccessParametersDlg", "connect", "Connect to Device");
qzx::ResText Connected("AccessParametersDlg", "connected", "$1: Connected to Device $2");
qzx::ResText Disconnect("AccessParametersDlg", "disconnect", "Disconnecting");
qzx::ResText Aborting("AccessParametersDlg", "aborting", "Aborting");
// FormatOtherDriveText passes port, left, total and unconfirmed in this order. With 3 left of 10
// and 1 unconfirmed it reads "3 of 10 items were not written, 1 not confirmed".
qzx::ResTextError OtherDriveWrite("AccessParametersDlg", "OtherDrive.write",
                                  "E106 Another drive answers on port '$1'!\nWriting stopped: $2 of $3 items "
                                  "were not written, $4 not confirmed (sent without an answer).");
qzx::ResTextError
    OtherDriveRead("AccessParametersDlg", "OtherDrive.read",
                   "E107 Another drive answers on port '$1'!\nReading stopped: $2 of $3 items were "
                   "not read.");
// The total here is no list length but the expected count, or one more than was read if that is
// larger.
qzx::ResTextError
    OtherDriveReadMMI("AccessParametersDlg", "OtherDrive.readMMI",
                      "E108 Another drive answers on port '$1'!\nReading stopped: $2 of $3 items were "
                      "not read.");
qzx::ResText ParameterNumber("AccessParametersDlg", "item.number", "Parameter $1:");
// Without a colon because DescribeParameter puts it where the number would stand: index 12 without
// a name gives "Parameter index 12:".
qzx::ResText ParameterIndex("AccessParametersDlg", "item.index", "index $1");
qzx::ResText ReadingParameters("ReadParametersDlg", "reading", "Reading parameters");
// As in the other error texts, $1 is the item's message from FormatResultCodeText, on a line of
// its own.
qzx::ResText ReadParameterError("ReadParametersDlg", "errormsg", "Reading parameter failed!\n$1");
qzx::ResText ReadingMMIData("ReadMMIDataDlg", "reading", "Reading MMI data");
qzx::ResText ReadMMIDataError("ReadMMIDataDlg", "errormsg", "Reading MMI data failed.\n$1");
qzx::ResText WritingParameters("WriteParametersDlg", "writing", "Writing parameters");
qzx::ResText WriteParameterError("WriteParametersDlg", "errormsg", "Writing parameter failed!\n$1");
qzx::ResText WritingLanguageTexts("WriteLanguageTextDlg", "writing", "Writing language texts");
qzx::ResText WriteLanguageTextError("WriteLanguageTextDlg", "errormsg", "Writing failed!\n$1");
} // namespace TransferTexts
