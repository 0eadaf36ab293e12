#pragma once
// Takes a device document off its port for an operation that needs the port itself, and puts it
// back on Release or, at the latest, on destruction.
#include <wx/string.h>

class InverterDocument;

class DisconnectGuard
{
public:
    explicit DisconnectGuard(InverterDocument* document);
    // Releases when not yet released.
    ~DisconnectGuard();
    DisconnectGuard(const DisconnectGuard&) = delete;
    DisconnectGuard& operator=(const DisconnectGuard&) = delete;

    // Remembers the document and disconnects it when it is online and has a thread.
    void Disconnect(InverterDocument* document);
    // Connects the document again when this guard disconnected it; false otherwise or on failure.
    bool Reconnect();
    // Reconnect, then forgets the document; a second call does nothing.
    bool Release();
    // The document's port when it is online; empty otherwise.
    wxString GetPort() const;
    InverterDocument* GetDocument() const { return m_document; }
    bool IsDisconnected() const { return m_disconnected; }

private:
    bool m_disconnected = false;
    bool m_refusedBefore = false; // the document's drive binding was refused when it was disconnected
    InverterDocument* m_document = nullptr;
};
