#pragma once
// Success: Finish only, and the document reads its values again.
#include "service/SelfComPage.h"

class SelfComPageDone : public SelfComPage
{
public:
    SelfComPageDone(SelfCommissioning* wizard, InverterDocument* document);

private:
    void Shown() override;
};
