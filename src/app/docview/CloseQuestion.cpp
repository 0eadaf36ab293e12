/*
 * Builds the texts of the closing question, shows it and turns the pressed button into a
 * CloseAnswer, running the caller's save action in between so that the answer already reflects
 * whether saving worked.
 */
#include "app/docview/CloseQuestion.h"

#include "app/docview/SaveDialogTexts.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/StandardTexts.h"

#include <wx/app.h>

CloseAnswer AskCloseQuestion(wxWindow* parent, const wxString& question, const qzx::ResText& firstButton,
                             bool forced, const std::function<bool()>& save)
{
    const wxString action = SaveDialogTexts::Close.GetText();
    // Without an application object the title simply gets an empty name.
    const wxString appName =
        wxAppConsole::GetInstance() ? wxAppConsole::GetInstance()->GetAppName() : wxString();
    const wxString title = SaveDialogTexts::Title.Format2(action, appName);
    const wxString first = firstButton.Format1(action);
    const wxString discard = SaveDialogTexts::DiscardAnd.Format1(action);
    for (;;)
    {
        // Closing the box without a choice answers Abort: nothing is discarded unasked.
        const int answer =
            forced
                ? ShowThreeButtonDialog(parent, question, title, MSG_ICON_QUESTION, first, wxID_CLOSE,
                                        discard, wxString())
                : ShowThreeButtonDialog(parent, question, title, MSG_ICON_QUESTION | MSG_ESCAPE_THIRD, first,
                                        wxID_CLOSE, discard, qzx::StandardTexts::ButtonAbort.GetText());
        if (answer == wxID_SAVE)
        {
            if (save())
                return CloseAnswer::Save;
            // A forced close cannot fall back to staying open, so the question returns until
            // saving succeeds or the user discards.
            if (forced)
                continue;
            return CloseAnswer::Stay;
        }
        // Under a forced close even an unexpected answer ends here, so Stay is returned only when
        // the close can be refused.
        if (answer == wxID_CLOSE || forced)
            return CloseAnswer::Discard;
        return CloseAnswer::Stay;
    }
}
