/*
 * Defines the close and save question texts, each with a context, a key and an English text. $1
 * and $2 are placeholders: SaveAnd filled with the text of Close reads "&Save and close". The
 * objects are built during static initialisation, so another file's static initialisers cannot
 * rely on them.
 */
#include "app/docview/SaveDialogTexts.h"

namespace SaveDialogTexts
{
qzx::ResText Title("SaveDlg", "Title", "$1 - $2");
qzx::ResText Close("SaveDlg", "Close", "close");
// Has no $1, unlike Question, so it can be asked for data that has no file name.
qzx::ResText QuestionNew("SaveDlg", "QuestionNew",
                         "The Data has not been saved yet. Do you want to save the data?");
qzx::ResText Question("SaveDlg", "Question", "File '$1' has changed. Do you want to save changes?");
qzx::ResText SaveAnd("SaveDlg", "SaveAnd", "&Save and $1");
qzx::ResText DiscardAnd("SaveDlg", "DiscardAnd", "&Discard and $1");
qzx::ResText WriteQuestion("SaveDlg", "WriteQuestion",
                           "There are changed parameters. Write changed parameters to device?");
qzx::ResText WriteAnd("SaveDlg", "WriteAnd", "&Write and $1");
qzx::ResText RecordingQuestion("SaveDlg", "RecordingQuestion",
                               "The oscilloscope recording has not been saved yet. Do you want to save it?");
qzx::ResText DemoCopyName("SaveDlg", "DemoCopyName", "Simulator copy");
qzx::ResText DemoFileKept("SaveDlg", "DemoFileKept",
                          "The file '$1' is the demo that comes with the program and cannot be replaced. "
                          "Save the parameters under another name or in another folder.");
} // namespace SaveDialogTexts
