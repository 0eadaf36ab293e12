#pragma once
// Base of the panels of the main frame's centre pane: a hidden panel that knows its document and
// answers the frame's questions (request values, take a document, which window to dock, whether
// periodic values are needed).
#include <wx/panel.h>
#include <wx/weakref.h>

class InverterDocument;

class MainPanel : public wxPanel
{
public:
    // Style of every centre panel: wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE.
    static constexpr long kStyle = 0x90000;

    // Leaves the window uncreated, without document.
    MainPanel() = default;
    // Creates the panel hidden; the main frame shows it when it docks it.
    MainPanel(wxWindow* parent, InverterDocument* document, const wxString& name);
    // Ends every listener registration of the panel with its document.
    ~MainPanel() override;

    // Asks every child that shows device values to request them from the document.
    virtual void RequestValues() = 0;
    // Unregisters the panel from the previous document and keeps the new one (may be null);
    // registers nothing. Overrides call this first.
    virtual void SetDocument(InverterDocument* document);
    // The window the main frame docks in its centre pane: the panel or a wrapper around it.
    virtual wxWindow* GetPaneWindow() = 0;
    // True when a periodic refresh is meaningful for the panel.
    virtual bool NeedsValues() { return false; }

    InverterDocument* GetDocument() const { return m_document; }

protected:
    wxWeakRef<InverterDocument> m_document;

private:
    wxDECLARE_ABSTRACT_CLASS(MainPanel);
    wxDECLARE_NO_COPY_CLASS(MainPanel);
};
