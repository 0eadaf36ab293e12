#pragma once
// The view every document template creates: it binds its document to the main frame. Closing it
// closes the document and leaves the main frame empty.
#include <wx/docview.h>

#include <functional>

namespace qzx
{
class DocFrame;
}

class InverterViewMain : public wxView
{
public:
    // How the view reaches the main frame. The defaults take a main frame without a document or
    // make a plain one, and refresh nothing.
    struct MainFrameAccess
    {
        std::function<qzx::DocFrame*(wxDocManager*)> getOrCreate;
        std::function<void(qzx::DocFrame*)> updateDocumentState;
    };
    static MainFrameAccess& Access();
    // Puts the defaults back.
    static void ResetAccess();

    InverterViewMain() = default;
    ~InverterViewMain() override;

    void OnDraw(wxDC* dc) override;
    void OnUpdate(wxView* sender, wxObject* hint) override;
    void OnChangeFilename() override;
    bool OnCreate(wxDocument* document, long flags) override;
    // The document's close; when it agrees the main frame loses view and document.
    bool Close(bool deleteWindow = true) override;

private:
    qzx::DocFrame* GetMainFrame() const;
    void UpdateMainFrame();

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(InverterViewMain);
};
