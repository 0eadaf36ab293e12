#pragma once
// The per-document frames' own texts: each frame's title ("Name") and File menu title ("File") in
// the frame's class context, and the error-state frame's history item.
#include "common.wx/base/texts/ResText.h"
#include "common.wx/base/texts/ResTextMenu.h"

namespace DocumentFrameTexts
{
extern qzx::ResText ActualValuesName;
extern qzx::ResTextMenu ActualValuesFile;
extern qzx::ResText ControlName;
extern qzx::ResTextMenu ControlFile;
extern qzx::ResText DeviceInfoName;
extern qzx::ResTextMenu DeviceInfoFile;
extern qzx::ResText ErrorStateName;
extern qzx::ResTextMenu ErrorStateFile;
extern qzx::ResTextMenu MenuErrorHistory;
extern qzx::ResTextMenu HelpErrorHistory;
} // namespace DocumentFrameTexts
