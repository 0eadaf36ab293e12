#pragma once
// The parameter-table items (export, data-set copies, comparison) for every window that shows a
// parameter grid, and the comparison commands. An object connects its handlers to the top-level
// window of the window it serves and disconnects them when it dies, so it must die before that
// window.
#include "app/core/FileKind.h"

#include <wx/event.h>
#include <wx/string.h>

class InverterDocument;
class wxMenu;
class wxWindow;

class ParameterMenu : public wxEvtHandler
{
public:
    static constexpr int ID_EXPORT = 6010;
    static constexpr int ID_DATA_SETS = 6021;
    static constexpr int ID_COMPARE = 6032;
    static constexpr int ID_COMPARE_WITH_FILE = 6033;
    static constexpr int ID_COMPARE_WITH_FACTORY_SETTINGS = 6034;
    static constexpr int ID_COMPARE_OFF = 6035;
    // The window configuration key of the folder of the last compare file.
    static const wxString kPathKey;

    ParameterMenu(wxWindow* window, InverterDocument* document);
    ~ParameterMenu() override;
    ParameterMenu(const ParameterMenu&) = delete;
    ParameterMenu& operator=(const ParameterMenu&) = delete;

    void SetDocument(InverterDocument* document) { m_document = document; }
    InverterDocument* GetDocument() const { return m_document; }

    // Appends "&Export", the "&Data sets" submenu and, when asked, the "&Compare" submenu.
    static void AppendItems(wxMenu* menu, bool withCompare);
    // All items with the comparison, into the menu or a new one; returns the menu.
    static wxMenu* CreateMenu(wxMenu* menu);

    static void CompareWithFile(wxWindow* parent, InverterDocument* document);
    static void CompareWithFactorySettings(InverterDocument* document, wxWindow* parent);
    // Loads the file of the kind into the document's compare values; false with the error box
    // when it cannot, the compare values then stay as they were.
    static bool LoadCompareValues(const wxString& path, wxWindow* parent, InverterDocument* document,
                                  const FileKind& kind);

private:
    void Connect(bool connect);
    void OnCompareWithFile(wxCommandEvent& event);
    void OnCompareWithFactorySettings(wxCommandEvent& event);
    void OnCompareOff(wxCommandEvent& event);
    void OnUpdateFactorySettings(wxUpdateUIEvent& event);
    void OnUpdateCompareOff(wxUpdateUIEvent& event);

    wxWindow* m_window;
    wxWindow* m_topLevel;
    InverterDocument* m_document;
};
