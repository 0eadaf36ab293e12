#pragma once
#include "common.wx/base/texts/ConsoleMessagePresenter.h"
#include "common.wx/base/texts/MessagePresenter.h"

// The presenter of a quiet run: a box with a single answer (a notice, an error) becomes a console
// line and is answered as closed, so that nothing holds a batch run; a box that offers a choice is
// still asked through the presenter behind it.
class QuietMessagePresenter : public qzx::MessagePresenter
{
public:
    // asking: the presenter of the boxes that offer a choice (not owned).
    explicit QuietMessagePresenter(qzx::MessagePresenter& asking);

    int Present(const qzx::MessageRequest& request) override;

    // More than one button to choose from.
    static bool OffersChoice(const qzx::MessageRequest& request);

private:
    qzx::MessagePresenter& m_asking;
    qzx::ConsoleMessagePresenter m_console;
};
