#pragma once
// Failure: the wizard's error text and Finish only.
#include "service/SelfComPage.h"

class SelfComPageError : public SelfComPage
{
public:
    explicit SelfComPageError(SelfCommissioning* wizard);

private:
    void Shown() override;
};
