#pragma once
#include "common.wx/base/texts/ConsoleMessagePresenter.h"
#include "common.wx/base/texts/MessagePresenter.h"

// The presenter of a batch run without the quiet switch: an error box with a single answer is also
// written to the console, as a quiet run writes it, so that a log of the error stream names every
// error; then every box is shown through the presenter behind.
class BatchMessagePresenter : public qzx::MessagePresenter
{
public:
    // shown: the presenter that shows the boxes (not owned).
    explicit BatchMessagePresenter(qzx::MessagePresenter& shown);

    int Present(const qzx::MessageRequest& request) override;

private:
    qzx::MessagePresenter& m_shown;
    qzx::ConsoleMessagePresenter m_console;
};
