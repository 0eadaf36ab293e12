#pragma once
// A secondary view of a device document that opens a parameter frame. The view type is the
// frame's mode: 0 parameters, 1 parameter administration, 3 MMI administration.
#include <wx/docview.h>

#include <functional>

class InverterDocument;
namespace qzx
{
class DocViewFrame;
}

class InverterViewParameter : public wxView
{
public:
    // Makes the parameter frame: parent, document, mode, initial group, view; the frame makes
    // itself the view's frame. Null when the frame cannot be made.
    using FrameMaker = std::function<qzx::DocViewFrame*(wxWindow*, InverterDocument&, int, int, wxView*)>;
    // The parameter frame registers its maker here.
    static FrameMaker& Maker();

    explicit InverterViewParameter(int type = 0) : m_type(type) {}
    ~InverterViewParameter() override;

    int GetType() const { return m_type; }
    void SetInitialGroup(int group) { m_initialGroup = group; }
    int GetInitialGroup() const { return m_initialGroup; }

    void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;
    void OnDraw(wxDC* dc) override;
    void OnUpdate(wxView* sender, wxObject* hint) override;
    bool OnCreate(wxDocument* document, long flags) override;
    bool OnClose(bool deleteWindow) override;

private:
    int m_type;
    int m_initialGroup = -1;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(InverterViewParameter);
};

// Creates the parameter view of the type and runs its OnCreate for the document; the view is
// returned also when that failed.
InverterViewParameter* CreateParameterView(wxDocument* document, int type);
