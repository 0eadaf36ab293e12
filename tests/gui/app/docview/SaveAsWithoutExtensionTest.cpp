// File > Save As on the real main frame and document: a name typed without extension is saved with
// the document kind's extension, and File > Open takes the file again.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/docview/DocManager.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "support/WxStringPrinter.h"

#include "gui/FileDialogAnswers.h"
#include "gui/MainFrameTestKit.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>

namespace
{
class SaveAsWithoutExtensionTest : public MainFrameTestKit
{
protected:
    qzx::MessageRecorder messages;
};
} // namespace

TEST_F(SaveAsWithoutExtensionTest, APeerFileSavedAsPeer1OpensAgain)
{
    MainFrame* frame = OpenParameterFile("demo.inv");
    ASSERT_NE(frame, nullptr);
    InverterDocument* document = frame->GetDocument();
    ASSERT_NE(document, nullptr);
    const wxString typed = wxString(folder) + "/peer1";
    const wxString saved = typed + ".inv";
    SeenDialog seen;
    AnswerFileDialog(seen, typed, wxID_OK);
    wxCommandEvent saveAs(wxEVT_MENU, MainFrameIds::ID_SAVE_AS);
    saveAs.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(saveAs);

    EXPECT_TRUE(seen.style & wxFD_SAVE);
    EXPECT_FALSE(wxFileExists(typed));
    ASSERT_TRUE(wxFileExists(saved)) << "Save As wrote no " << saved;
    EXPECT_EQ(document->GetFilename(), saved);
    // File > Open: the kind is known by the name, and the file loads (the frame shows it ready).
    EXPECT_NE(manager->FindTemplateForPath(saved), nullptr);
    manager->CloseDocuments(true);
    MainFrame* reopened = Open(saved);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetDocument()->GetFilename(), saved);
    for (const qzx::MessageRequest& box : messages.Messages())
        ADD_FAILURE() << "box: " << box.message;
}
