#include "params/core/TransferTexts.h"

namespace TransferTexts
{
qzx::ResText Title("AccessParametersDlg", "title", "Data Transfer");
qzx::ResText NoThread("AccessParametersDlg", "NoThread.msg", "Unable to start communication thread");
qzx::ResText Connect("AccessParametersDlg", "connect", "Connect to Device");
qzx::ResText Connected("AccessParametersDlg", "connected", "$1: Connected to Device $2");
qzx::ResText Disconnect("AccessParametersDlg", "disconnect", "Disconnecting");
qzx::ResText Aborting("AccessParametersDlg", "aborting", "Aborting");
qzx::ResText ReadingParameters("ReadParametersDlg", "reading", "Reading parameters");
qzx::ResText ReadParameterError("ReadParametersDlg", "errormsg", "Reading parameter failed!\n$1");
qzx::ResText ReadingMMIData("ReadMMIDataDlg", "reading", "Reading MMI data");
qzx::ResText ReadMMIDataError("ReadMMIDataDlg", "errormsg", "Reading MMI data failed.\n$1");
qzx::ResText WritingParameters("WriteParametersDlg", "writing", "Writing parameters");
qzx::ResText WriteParameterError("WriteParametersDlg", "errormsg", "Writing parameter failed!\n$1");
qzx::ResText WritingLanguageTexts("WriteLanguageTextDlg", "writing", "Writing language texts");
qzx::ResText WriteLanguageTextError("WriteLanguageTextDlg", "errormsg", "Writing failed!\n$1");
} // namespace TransferTexts
