/*
 * Opens, saves and closes motor files by way of the shared services, and withholds saving from
 * users whose access level is below the document's.
 */
#include "app/docview/DrevanMotorDocument.h"

#include "app/docview/DrevanDocumentServices.h"
#include "app/docview/FileDocumentClose.h"
#include "device/DeviceServices.h"

wxIMPLEMENT_DYNAMIC_CLASS(DrevanMotorDocument, InverterDocument);

bool DrevanMotorDocument::OnOpenDocument(const wxString& path)
{
    SetFilename(path, true);
    m_state = kStateOpening;
    Modify(false);
    if (!DrevanDocumentServices::Get().loadParameterFile(*this, path, &InitMotorFileKind))
        return false;
    // The document's level is 3: a user at level 2 can open the file but not save it, while at
    // level 3 both flags stay as they were.
    if (GetDocumentAccessLevel() > DeviceServices::Get().GetAccessLevel())
    {
        m_saveEnabled = false;
        m_saveAsEnabled = false;
    }
    UpdateAllViews();
    return true;
}

bool DrevanMotorDocument::OnSaveDocument(const wxString& path)
{
    DrevanDocumentServices& services = DrevanDocumentServices::Get();
    if (!services.saveMotorFile(*this, path))
        return false;
    // Two separate marks are cleared, and only after a successful write: those of the values, then
    // the document's own modified flag.
    services.markSaved(*this);
    Modify(false);
    return true;
}

bool DrevanMotorDocument::OnSaveModified()
{
    return AskSaveWhenReady(*this);
}
