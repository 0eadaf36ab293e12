#pragma once
// The measurement runs: on to the reset page once the drive state has been 4 and left it.
#include "service/SelfComPage.h"

class SelfComPageProcessActive : public SelfComPage
{
public:
    SelfComPageProcessActive(SelfCommissioning* wizard, InverterDocument* document);

private:
    void Shown() override;
    void Notified(uint32_t nativeId) override;
    void Leaving() override;

    SelfCom::Progress m_progress;
};
