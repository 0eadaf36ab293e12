/*
 * Passes the document on to the dialog's PrepareDocument and does nothing when either is null.
 */
#include "service/AmortisationCustomInit.h"

#include "service/AmortisationDialog.h"

void AmortisationCustomInit::Process(InverterDocument* document)
{
    if (m_dialog && document)
        m_dialog->PrepareDocument(*document);
}
