#pragma once
// Next only while the drive is released (state 3); the drive state and the reason are shown.
#include "service/SelfComPage.h"

class wxTextCtrl;

class SelfComPageRelease : public SelfComPage
{
public:
    SelfComPageRelease(SelfCommissioning* wizard, InverterDocument* document);

private:
    // Hint, Next and drive state from the current drive state.
    void ShowState();
    void Shown() override;
    void Notified(uint32_t nativeId) override;
    void Leaving() override;

    wxTextCtrl* m_state = nullptr;
};
