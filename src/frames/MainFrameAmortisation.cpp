// The main frame's command of the amortisation edition.
#include "frames/MainFrame.h"
#include "service/AmortisationDialog.h"

void MainFrame::OnAmortisation(wxCommandEvent&)
{
    AmortisationDialog dialog(this, wxEmptyString, wxS("frame"));
    dialog.ShowModal();
}
