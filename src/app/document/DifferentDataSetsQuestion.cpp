/*
 * Holds one replaceable runner for the dialog and falls back to a cancelling answer.
 */
#include "app/document/DifferentDataSetsQuestion.h"

#include <utility>

namespace
{
// Created at first use, so that a runner can be installed even during static initialisation.
DifferentDataSetsRunner& InstalledRunner()
{
    static DifferentDataSetsRunner runner;
    return runner;
}
} // namespace

DifferentDataSetsRunner InstallDifferentDataSetsRunner(DifferentDataSetsRunner runner)
{
    return std::exchange(InstalledRunner(), std::move(runner));
}

int AskDifferentDataSets(wxWindow* parent, InverterDocument& document, const std::vector<uint32_t>& ids)
{
    const DifferentDataSetsRunner& runner = InstalledRunner();
    return runner ? runner(parent, document, ids) : wxID_CANCEL;
}
