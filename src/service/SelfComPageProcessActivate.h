#pragma once
// Sends the start command and waits for its reply: on to the measurement, or the error page.
#include "device/events/DrevanEventTypes.h"
#include "service/SelfComPage.h"

class SelfComPageProcessActivate : public SelfComPage
{
public:
    SelfComPageProcessActivate(SelfCommissioning* wizard, InverterDocument* document);

private:
    void Shown() override;
    void Leaving() override;
    void OnStartReply(DrevanStartSelfComReplyWxEvent& event);
};
