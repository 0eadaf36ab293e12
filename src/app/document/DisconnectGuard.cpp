/*
 * Lends a document's port to another operation by disconnecting the document and connecting it
 * again later.
 */
#include "app/document/DisconnectGuard.h"

#include "app/document/InverterDocument.h"

DisconnectGuard::DisconnectGuard(InverterDocument* document)
{
    Disconnect(document);
}

DisconnectGuard::~DisconnectGuard()
{
    Release();
}

void DisconnectGuard::Disconnect(InverterDocument* document)
{
    m_document = document;
    m_disconnected = false;
    if (m_document && m_document->IsOnline() && m_document->HasComThread())
    {
        m_disconnected = true;
        // Read before the connection ends, so that Reconnect can tell a refusal that came in the
        // meantime.
        m_refusedBefore = m_document->GetDriveBinding()->IsRefused();
        m_document->Disconnect();
    }
}

bool DisconnectGuard::Reconnect()
{
    if (!m_document || !m_disconnected)
        return false;
    // Cleared before the attempt: when Connect fails, the destructor does not try again.
    m_disconnected = false;
    // The transfer's session met another drive, and its dialog said so.
    if (!m_refusedBefore && m_document->GetDriveBinding()->IsRefused())
        m_document->NoteOtherDriveTold();
    return m_document->Connect();
}

bool DisconnectGuard::Release()
{
    const bool result = Reconnect();
    m_document = nullptr;
    return result;
}

wxString DisconnectGuard::GetPort() const
{
    return m_document && m_document->IsOnline() ? m_document->GetPort() : wxString();
}
