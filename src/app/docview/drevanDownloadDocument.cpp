/*
 * Loads and saves a parameter-update file as a document and restricts saving by the access level
 * stored in that file.
 */
#include "app/docview/drevanDownloadDocument.h"

#include "app/docview/DrevanDocumentServices.h"
#include "app/docview/FileDocumentClose.h"
#include "device/DeviceServices.h"

wxIMPLEMENT_DYNAMIC_CLASS(drevanDownloadDocument, InverterDocument);

bool drevanDownloadDocument::OnOpenDocument(const wxString& path)
{
    SetFilename(path, true);
    m_state = kStateOpening;
    Modify(false);
    if (!DrevanDocumentServices::Get().loadParameterFile(*this, path, &InitUpdateFileKind))
        return false;
    // Must follow the load, since the level comes from the parameters just read.
    m_documentAccessLevel = GetLong(kUserLevelId, "pwl_user", kDefaultAccessLevel);
    // A file of level 4 opened by a user of level 2 can be viewed, but both Save and Save As are
    // switched off.
    if (m_documentAccessLevel > DeviceServices::Get().GetAccessLevel())
    {
        m_saveEnabled = false;
        m_saveAsEnabled = false;
    }
    UpdateAllViews();
    return true;
}

bool drevanDownloadDocument::OnSaveDocument(const wxString& path)
{
    DrevanDocumentServices& services = DrevanDocumentServices::Get();
    // A failed write returns before markSaved and Modify, so the document still counts as changed.
    if (!services.saveUpdateFile(*this, path))
        return false;
    services.markSaved(*this);
    Modify(false);
    return true;
}

bool drevanDownloadDocument::OnSaveModified()
{
    return AskSaveWhenReady(*this);
}
