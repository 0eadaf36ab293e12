/*
 * Tests the PROFINET name dialog against a device document, without a drive. Names reach the
 * dialog through the document's listener notifications; writes leave it through the document
 * service calls, whose setValue the fixture replaces with a recorder that returns a chosen result.
 * Answers to a write come back through the request listener registered on success. The replaced
 * calls are shared program state, so SetUp installs them and TearDown puts the previous ones back.
 * The last test counts the document's listeners to show that closing or destroying the dialog
 * removes them.
 */
#include "service/ProfinetNameDialog.h"

#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "service/DocumentServiceCalls.h"

#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <memory>
#include <vector>

namespace
{
constexpr uint32_t kNameId = ProfinetNameDialog::kNameId;

// A device document whose firmware version and listeners the test sees.
class NameDocument : public InverterDocument
{
public:
    // Stored signed: 0xFFFFFFFF becomes -1, which WriteNeedsFirmware388 relies on.
    void SetFirmware(uint32_t version) { m_firmwareVersion = static_cast<int32_t>(version); }
    // Adds the lasting value listeners and the pending write requests, so a leftover of either
    // kind shows up in one number.
    size_t ListenerCount() const { return m_valueListeners.size() + m_requestListeners.size(); }
    // Changes the parameter without telling anyone; a test that wants an open dialog to see the
    // name calls NotifyListeners afterwards. The label is the text that error messages name the
    // parameter by.
    void SetName(const wxString& name)
    {
        m_parameters.CreateAndSetProperty(kNameId, "value", wxVariant(name), SetMode::AssignOrAdd);
        m_parameters.SetProperty(kNameId, "label", wxVariant("Station name"), SetMode::AssignOrAdd);
    }
};

// The arguments of one setValue call. The listener is kept just for comparing its address and is
// not owned.
struct WriteCall
{
    uint32_t nativeId;
    wxString property;
    wxString value;
    int mode;
    wxEvtHandler* listener;
    int32_t eventId;
};

class ProfinetNameDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Starts from the installed calls and replaces setValue alone, so the others keep working
        // as before.
        DocumentServiceCalls calls = GetDocumentServiceCalls();
        calls.setValue = [this](InverterDocument& doc, uint32_t id, const wxString& property,
                                const wxVariant& value, int mode, wxEvtHandler* listener, int32_t eventId)
        {
            writes.push_back({id, property, value.GetString(), mode, listener, eventId});
            // An accepted write leaves a request that AnswerRequests can answer later. A refused
            // one registers nothing, so its code must be handled from the return value.
            if (writeResult == 0)
                doc.AddRequestListener(listener, eventId, id);
            return writeResult;
        };
        previous = InstallDocumentServiceCalls(calls);
        document = std::make_unique<NameDocument>();
        // The low half holds the decimal part in hex: 0x58 is 88, so 0x30058 is 03.88, the first
        // version that may write.
        document->SetFirmware(0x30058);
    }
    void TearDown() override
    {
        // The installed lambda captures this fixture, so it must be gone before the fixture is.
        InstallDocumentServiceCalls(previous);
        document.reset();
    }

    std::unique_ptr<ProfinetNameDialog> MakeDialog(InverterDocument* doc)
    {
        return std::make_unique<ProfinetNameDialog>(nullptr, "PROFINET Name : test", doc, "frame");
    }
    static wxTextCtrl* NameOf(wxDialog& dialog)
    {
        return dynamic_cast<wxTextCtrl*>(dialog.FindWindow("text"));
    }
    static wxString StatusOf(wxDialog& dialog)
    {
        return dynamic_cast<wxStatusBar*>(dialog.FindWindow("statusBar"))->GetStatusText();
    }
    static bool WriteEnabled(wxDialog& dialog)
    {
        return dialog.FindWindow(ProfinetNameDialog::ID_WRITE)->IsEnabled();
    }
    // Hands the click straight to the button's event handling, from where it travels up to the
    // dialog. It returns once handled and, unlike a real click, also works on a disabled button.
    static void Press(wxDialog& dialog, int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(dialog.FindWindow(id));
        dialog.FindWindow(id)->ProcessWindowEvent(click);
    }

    DocumentServiceCalls previous;
    std::unique_ptr<NameDocument> document;
    qzx::MessageRecorder messages;
    std::vector<WriteCall> writes;
    // What the replaced setValue returns: 0 accepts the write, any other value refuses it at once.
    int writeResult = 0;
};
} // namespace

TEST_F(ProfinetNameDialogTest, ValueNotificationFillsTheNameAndChecksIt)
{
    auto dialog = MakeDialog(document.get());
    EXPECT_TRUE(NameOf(*dialog)->GetValue().empty());
    EXPECT_FALSE(WriteEnabled(*dialog));

    document->SetName("drive-1");
    document->NotifyListeners(kNameId);
    // The notification reaches the dialog through the event loop, so the test waits instead of
    // checking at once.
    ASSERT_TRUE(WaitFor([&] { return NameOf(*dialog)->GetValue() == "drive-1"; }));
    EXPECT_EQ(StatusOf(*dialog), "");
    EXPECT_TRUE(WriteEnabled(*dialog));

    NameOf(*dialog)->SetValue("Drive-1");
    // Positions count from 1: the capital D is the first character.
    EXPECT_EQ(StatusOf(*dialog), "Invalid character at position 1");
    EXPECT_FALSE(WriteEnabled(*dialog));
    // Every character is allowed here, but the part between the two dots is empty, so a different
    // check refuses it.
    NameOf(*dialog)->SetValue("a..b");
    EXPECT_EQ(StatusOf(*dialog), "Invalid substring");
    EXPECT_FALSE(WriteEnabled(*dialog));
}

TEST_F(ProfinetNameDialogTest, WriteNeedsFirmware388)
{
    // 0x30057 is 03.87, one below the limit; 0x30058 is the limit itself and 0x40000 a later main
    // version. 0xFFFFFFFF is -1 in the document, yet Write must be on, so the dialog has to
    // compare versions unsigned.
    for (const uint32_t version : {0x30057u, 0x30058u, 0x40000u, 0xFFFFFFFFu})
    {
        SCOPED_TRACE(version);
        document->SetFirmware(version);
        auto dialog = MakeDialog(document.get());
        NameOf(*dialog)->SetValue("drive-1");
        // Older firmware: the status tells why Write stays off.
        EXPECT_EQ(StatusOf(*dialog), version == 0x30057u ? "Writing needs firmware 03.88 or later" : "");
        EXPECT_EQ(WriteEnabled(*dialog), version != 0x30057u);
    }
}

TEST_F(ProfinetNameDialogTest, WriteHandsTheNameToTheDocumentAndShowsItsErrors)
{
    document->SetName("old");
    auto dialog = MakeDialog(document.get());
    NameOf(*dialog)->SetValue("drive-2");
    Press(*dialog, ProfinetNameDialog::ID_WRITE);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].nativeId, kNameId);
    EXPECT_EQ(writes[0].property, "value");
    EXPECT_EQ(writes[0].value, "drive-2");
    EXPECT_EQ(writes[0].mode, 1);
    EXPECT_EQ(writes[0].listener, dialog.get());
    EXPECT_EQ(writes[0].eventId, ProfinetNameDialog::ID_WRITE_ANSWER);
    EXPECT_TRUE(messages.Messages().empty());

    // The one-shot answer: 0 shows nothing, another code its text.
    document->AnswerRequests(kNameId, 0);
    // Gives a queued answer the chance to arrive; without it the check for no message would pass
    // too early.
    wxYield();
    EXPECT_TRUE(messages.Take().empty());
    // The first answer used up its registration, so a new write is needed before code 3 can be
    // delivered.
    Press(*dialog, ProfinetNameDialog::ID_WRITE);
    document->AnswerRequests(kNameId, 3);
    ASSERT_TRUE(WaitFor([&] { return !messages.Messages().empty(); }));
    auto shown = messages.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, document->GetErrorText(kNameId, 3));
    EXPECT_EQ(shown[0].style, 0x20400u);

    // A write the document refuses at once.
    writeResult = 5;
    // The refusal comes back from setValue itself, so the message is there when Press returns and
    // no waiting is needed.
    Press(*dialog, ProfinetNameDialog::ID_WRITE);
    shown = messages.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, document->GetErrorText(kNameId, 5));
    EXPECT_TRUE(shown[0].message.Contains("Station name"));
}

TEST_F(ProfinetNameDialogTest, WithoutDocumentReadAndWriteReportTheInternalError)
{
    auto dialog = MakeDialog(nullptr);
    NameOf(*dialog)->SetValue("drive-1");
    EXPECT_FALSE(WriteEnabled(*dialog));
    // Both handlers must cope with a null document. Write is disabled, and Press reaches its
    // handler all the same.
    Press(*dialog, ProfinetNameDialog::ID_READ);
    Press(*dialog, ProfinetNameDialog::ID_WRITE);
    const auto shown = messages.Take();
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& message : shown)
    {
        EXPECT_TRUE(message.message.StartsWith("E99999 ")) << message.message;
        EXPECT_TRUE(message.message.Contains("ProfinetNameDialog.cpp")) << message.message;
    }
    EXPECT_TRUE(writes.empty());
}

TEST_F(ProfinetNameDialogTest, ClosingLeavesNoRegistration)
{
    {
        // It listens to the name and to the connection.
        ProfinetNameDialog dialog(nullptr, "PROFINET Name : test", document.get(), "frame");
        EXPECT_EQ(document->ListenerCount(), 2u);
        ActOnShownDialog(
            [&](wxDialog* shown)
            {
                NameOf(*shown)->SetValue("drive-1");
                ClickWindow(shown->FindWindow(wxID_CANCEL));
            });
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
        // The dialog object still exists here, so it was the closing that removed the two
        // listeners, not the destructor.
        EXPECT_EQ(document->ListenerCount(), 0u);
    }
    {
        // The close box, and a pending write answer.
        ProfinetNameDialog dialog(nullptr, "PROFINET Name : test", document.get(), "frame");
        NameOf(dialog)->SetValue("drive-1");
        Press(dialog, ProfinetNameDialog::ID_WRITE);
        // Two listeners from construction plus the request of the accepted write, which is left
        // unanswered so that closing has to drop it too.
        EXPECT_EQ(document->ListenerCount(), 3u);
        ActOnShownDialog([](wxDialog* shown) { shown->Close(); });
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
        EXPECT_EQ(document->ListenerCount(), 0u);
    }
    {
        // The destructor alone.
        auto dialog = MakeDialog(document.get());
        EXPECT_EQ(document->ListenerCount(), 2u);
        dialog.reset();
        EXPECT_EQ(document->ListenerCount(), 0u);
    }
}
