#pragma once
// The oscilloscope windows' texts.
#include "common.wx/base/texts/ResText.h"
#include "common.wx/base/texts/ResTextMenu.h"

namespace ScopeTexts
{
extern qzx::ResText Time;              // tooltip read-out
extern qzx::ResText Timestamp;         // first header field of a data export
extern qzx::ResText TitleSaveImage;    // image export dialog
extern qzx::ResText TitleSaveData;     // data export dialog
extern qzx::ResText TitleScopeData;    // scope file dialog
extern qzx::ResText MessageAddComment; // comment dialog
extern qzx::ResText TitleAddComment;   // comment dialog
extern qzx::ResTextMenu MenuExportImage;
extern qzx::ResTextMenu HelpExportImage;
extern qzx::ResTextMenu MenuExportData;
extern qzx::ResTextMenu HelpExportData;
extern qzx::ResTextMenu MenuAddComment;
extern qzx::ResTextMenu HelpAddComment;
} // namespace ScopeTexts
