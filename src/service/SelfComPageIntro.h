#pragma once
// The first page: what self commissioning does.
#include "service/SelfComPage.h"

class SelfComPageIntro : public SelfComPage
{
public:
    explicit SelfComPageIntro(SelfCommissioning* wizard);
};
