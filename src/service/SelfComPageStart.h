#pragma once
// The last page before the start: back when the release is dropped or the motor moves.
#include "service/SelfComPage.h"

class SelfComPageStart : public SelfComPage
{
public:
    SelfComPageStart(SelfCommissioning* wizard, InverterDocument* document);

private:
    void Shown() override;
    void Notified(uint32_t nativeId) override;
    void Leaving() override;
};
