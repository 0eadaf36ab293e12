#pragma once
// Next only while the motor stands still; back to the release page when the release is dropped.
#include "service/SelfComPage.h"

class SelfComPageStandstill : public SelfComPage
{
public:
    SelfComPageStandstill(SelfCommissioning* wizard, InverterDocument* document);

private:
    // Hint, Next and drive state from the current drive state.
    void ShowState();
    void Shown() override;
    void Notified(uint32_t nativeId) override;
    void Leaving() override;
};
