#pragma once
// A secondary view of a device document that opens one of the per-document frames: 0 control,
// 1 actual values, 2 device information, 3 error state, 4 oscilloscope (online or offline by
// the document). Closing it does not close the document.
#include <wx/docview.h>

#include <array>
#include <functional>

class InverterDocument;
namespace qzx
{
class DocViewFrame;
}

class InverterView : public wxView
{
public:
    // Makes the frame of a view type: parent, document, view; the frame makes itself the view's
    // frame. Null when the frame cannot be made.
    using FrameMaker = std::function<qzx::DocViewFrame*(wxWindow*, InverterDocument&, wxView*)>;
    struct FrameMakers
    {
        std::array<FrameMaker, 4> byType; // types 0 to 3
        FrameMaker scopeOnline;           // type 4 of a device document
        FrameMaker scopeOffline;          // type 4 of a file document
    };
    // The frames register their makers here.
    static FrameMakers& Makers();

    explicit InverterView(int type) : m_type(type) {}
    ~InverterView() override;

    int GetType() const { return m_type; }

    void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;
    void OnDraw(wxDC* dc) override;
    void OnUpdate(wxView* sender, wxObject* hint) override;
    bool OnCreate(wxDocument* document, long flags) override;
    bool OnClose(bool deleteWindow) override;

private:
    int m_type;
};

// Creates the view of the type and runs its OnCreate for the document; the view is returned also
// when that failed.
InverterView* CreateInverterView(wxDocument* document, int type);
