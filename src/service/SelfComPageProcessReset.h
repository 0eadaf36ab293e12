#pragma once
// The drive initialises its parameters: done once it is in state 2 or 3.
#include "service/SelfComPage.h"

class SelfComPageProcessReset : public SelfComPage
{
public:
    SelfComPageProcessReset(SelfCommissioning* wizard, InverterDocument* document);

private:
    void Shown() override;
    void Notified(uint32_t nativeId) override;
    void Leaving() override;
};
