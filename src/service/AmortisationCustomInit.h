#pragma once
// Prepares the document that the amortisation dialog opens: the dialog's schematic and custom
// parameters, applied once when the simulator file opens.
#include "app/docview/DrevanDocumentProcessor.h"

class AmortisationDialog;

class AmortisationCustomInit : public DrevanDocumentProcessor
{
public:
    explicit AmortisationCustomInit(AmortisationDialog* dialog) : m_dialog(dialog) {}

    void Process(InverterDocument* document) override;

private:
    AmortisationDialog* m_dialog;
};
