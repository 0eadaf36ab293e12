#pragma once
// The texts of the device transfer dialogs.
#include "common.wx/base/texts/ResText.h"
#include "common.wx/base/texts/ResTextError.h"

namespace TransferTexts
{
// Context "AccessParametersDlg".
extern qzx::ResText Title;      // "Data Transfer"
extern qzx::ResText NoThread;   // "Unable to start communication thread"
extern qzx::ResText Connect;    // "Connect to Device"
extern qzx::ResText Connected;  // console, $1 the port, $2 the device type
extern qzx::ResText Disconnect; // "Disconnecting"
extern qzx::ResText Aborting;   // "Aborting"
// Another drive than the document's answers on the port ($1): what the run left untransferred.
extern qzx::ResTextError OtherDriveWrite;   // $2 of $3 items not written, $4 not confirmed
extern qzx::ResTextError OtherDriveRead;    // $2 of $3 items not read
extern qzx::ResTextError OtherDriveReadMMI; // $2 of $3 MMI items not read
// A parameter named in the error texts by its number alone (no name); one without a number is
// numbered by its index.
extern qzx::ResText ParameterNumber; // "Parameter $1:"
extern qzx::ResText ParameterIndex;  // "index $1"
// Titles while items are transferred and the error texts ($1 the item's message).
extern qzx::ResText ReadingParameters;
extern qzx::ResText ReadParameterError;
extern qzx::ResText ReadingMMIData;
extern qzx::ResText ReadMMIDataError;
extern qzx::ResText WritingParameters;
extern qzx::ResText WriteParameterError;
extern qzx::ResText WritingLanguageTexts;
extern qzx::ResText WriteLanguageTextError;
} // namespace TransferTexts
