#pragma once
// The texts of the warning before manual control (context "WarnManControl").
#include "common.wx/base/texts/ResText.h"

namespace ControlWarningTexts
{
extern qzx::ResText Title;    // the dialog title
extern qzx::ResText Message;  // the safety instructions
extern qzx::ResText Security; // the acknowledgement box
} // namespace ControlWarningTexts
