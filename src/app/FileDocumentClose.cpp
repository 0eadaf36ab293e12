/*
 * Lets a document that is not ready close without a question, and otherwise returns the answer of
 * InverterDocument's own OnSaveModified, called without virtual dispatch.
 */
#include "app/FileDocumentClose.h"

#include "app/InverterDocument.h"

bool AskSaveWhenReady(InverterDocument& document)
{
    if (document.GetState() != InverterDocument::kStateReady)
        return true;
    return document.InverterDocument::OnSaveModified();
}
