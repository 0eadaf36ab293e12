#pragma once
// The commands on a document's recording: save it as a scope file, export the diagram as an image
// (handled by the diagram panel), export the samples as CSV or text, and comment it. AppendItems
// puts them into any menu; an object connects their handlers and enabling to the top-level window of
// its panel, so the commands work from context menus and frame menus alike.
#include <wx/event.h>
#include <wx/string.h>

#include <cstdint>

class InverterDocument;
class ScopeDisplayData;
class wxMenu;
class wxWindow;

class OscilloscopeMenu : public wxEvtHandler
{
public:
    static constexpr int ID_SAVE_SCOPE_DATA = 6017;
    static constexpr int ID_EXPORT_IMAGE = 6018;
    static constexpr int ID_EXPORT_DATA = 6019;
    static constexpr int ID_ADD_COMMENT = 6020;
    // What every oscilloscope window asks the document for.
    static constexpr uint32_t kChannelSlots = 4;
    static constexpr uint32_t kCapacity = 393216;

    OscilloscopeMenu(wxWindow* window, InverterDocument* document);
    ~OscilloscopeMenu() override;
    OscilloscopeMenu(const OscilloscopeMenu&) = delete;
    OscilloscopeMenu& operator=(const OscilloscopeMenu&) = delete;

    // Appends the four items (save only for a document that is not a scope file document) to the
    // menu, or to a new one when none is given; returns the menu.
    static wxMenu* AppendItems(wxMenu* menu, const InverterDocument* document);
    // True when the document's class (or a base of it) has the scope file document's class name.
    static bool IsScopeFileDocument(const InverterDocument* document);
    // The class name IsScopeFileDocument looks for.
    static void SetScopeFileDocumentClass(const wxString& className) { s_scopeFileDocumentClass = className; }
    static const wxString& GetScopeFileDocumentClass() { return s_scopeFileDocumentClass; }

    void SetDocument(InverterDocument* document) { m_document = document; }
    InverterDocument* GetDocument() const { return m_document; }
    // The document's scope data (created on first use); null without a document.
    ScopeDisplayData* GetScope() const;

    // Asks for a scope file over the window and saves the document's recording into it; true when
    // saved (false when the user cancelled or the document reported an error).
    static bool SaveScopeData(wxWindow* window, InverterDocument* document);
    bool SaveScopeData() { return SaveScopeData(m_window, m_document); }
    void ExportData();
    void AddComment();

private:
    void OnSaveScopeData(wxCommandEvent& event);
    void OnExportData(wxCommandEvent& event);
    void OnAddComment(wxCommandEvent& event);
    void OnUpdateItem(wxUpdateUIEvent& event);
    void Connect(bool connect);

    static wxString s_scopeFileDocumentClass;

    wxWindow* m_window;
    wxWindow* m_topLevel;
    InverterDocument* m_document;
};
