#pragma once
// The texts of the questions asked before a document closes (context "SaveDlg").
#include "common.wx/base/texts/ResText.h"

namespace SaveDialogTexts
{
extern qzx::ResText Title;             // "$1 - $2"
extern qzx::ResText Close;             // "close"
extern qzx::ResText QuestionNew;       // not saved yet
extern qzx::ResText Question;          // "File '$1' has changed. ..."
extern qzx::ResText SaveAnd;           // "&Save and $1"
extern qzx::ResText DiscardAnd;        // "&Discard and $1"
extern qzx::ResText WriteQuestion;     // changed parameters of a device
extern qzx::ResText WriteAnd;          // "&Write and $1"
extern qzx::ResText RecordingQuestion; // an oscilloscope recording not saved yet
extern qzx::ResText DemoCopyName;      // the name Save As proposes for a copy of the demo
extern qzx::ResText DemoFileKept;      // "The file '$1' is the program's own demo ..."
} // namespace SaveDialogTexts
