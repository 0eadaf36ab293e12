#pragma once
// The texts of the PROFINET name dialog (context "ProfinetNameDialog").
#include "common.wx/base/texts/ResText.h"
#include "common.wx/base/texts/ResTextButton.h"
#include "common.wx/base/texts/ResTextError.h"

namespace ProfinetNameTexts
{
extern qzx::ResText Name; // the caller's title
extern qzx::ResTextButton Read;
extern qzx::ResTextButton Write;
extern qzx::ResTextError TooLong;
extern qzx::ResTextError InvalidChar; // $1 the 1-based position
extern qzx::ResTextError InvalidFirstChar;
extern qzx::ResTextError InvalidLastChar;
extern qzx::ResTextError InvalidName;
extern qzx::ResTextError InvalidSubstring;
extern qzx::ResTextError SubTooLong;
extern qzx::ResTextError ReadFailed; // the prefix of the result's text when a read failed
extern qzx::ResText FirmwareTooOld;  // $1 the first firmware that takes a written name
extern qzx::ResText OfflineCopy;     // why Read and Write stay off once another drive answers
} // namespace ProfinetNameTexts
