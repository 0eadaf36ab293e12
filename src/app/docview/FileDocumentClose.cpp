/*
 * Limits the save question to documents that finished opening.
 */
#include "app/docview/FileDocumentClose.h"

#include "app/document/InverterDocument.h"

bool AskSaveWhenReady(InverterDocument& document)
{
    if (document.GetState() != InverterDocument::kStateReady)
        return true;
    // The qualified name bypasses virtual dispatch; the overrides call this function and would
    // otherwise recurse endlessly.
    return document.InverterDocument::OnSaveModified();
}
