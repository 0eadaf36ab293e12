#pragma once
// The common part of the self-commissioning wizard's pages: the page's text, its hint line, the
// button labels, the document's value notifications (event id 7233) and leaving the page.
#include "service/core/SelfComRules.h"

#include <wx/wizard.h>

#include <cstdint>
#include <initializer_list>

class InverterDocument;
class SelfCommissioning;
class wxBoxSizer;
class wxStaticText;

class SelfComPage : public wxWizardPageSimple
{
public:
    static constexpr int ID_VALUE = 7233;

    SelfComPage(SelfCommissioning* wizard, InverterDocument* document, SelfCom::Page kind);
    // Unregisters from the document, so that no notification reaches a destroyed page.
    ~SelfComPage() override;

    SelfCom::Page GetKind() const { return m_kind; }

protected:
    SelfCommissioning* GetOwner() const { return m_owner; }
    InverterDocument* GetDocument() const { return m_document; }
    uint32_t DriveState() const;
    double StandstillValue() const;
    bool IsCurrent() const;

    void AddText(const wxString& text);
    // An empty line for hints, below what the page holds.
    void AddHintLine();
    void SetHint(const SelfCom::Hint& hint);
    void EnableNext(bool enable);
    void ShowCancel(bool show);
    void Listen(std::initializer_list<uint32_t> nativeIds);
    void StopListening();
    // Jumps (going forward) to the wizard's page of that kind while this page is current.
    void JumpTo(SelfCom::Page page);

    // The page was shown; the buttons are relabelled already.
    virtual void Shown() {}
    // A value notification of the document.
    virtual void Notified(uint32_t) {}
    // The page is left by a button, a jump or Cancel.
    virtual void Leaving() {}

    wxBoxSizer* m_sizer = nullptr;
    wxStaticText* m_hint = nullptr;

private:
    void RelabelButtons();
    void OnChanged(wxWizardEvent& event);
    void OnChanging(wxWizardEvent& event);
    void OnValue(wxCommandEvent& event);

    SelfCommissioning* m_owner;
    InverterDocument* m_document;
    SelfCom::Page m_kind;
};
