/*
 * Keeps one set of replaceable functions for a document's loading, saving, device writing and
 * scope data. The defaults send file work to InverterDocument's own methods, while the other
 * entries do nothing or report nothing. Get hands out a mutable reference, so single entries can
 * be replaced, and Reset assigns the defaults to the same object, so references from Get stay
 * valid.
 */
#include "app/DrevanDocumentServices.h"

#include "app/InverterDocument.h"

namespace
{
DrevanDocumentServices MakeDefaults()
{
    DrevanDocumentServices services;
    // The qualified call bypasses virtual dispatch: an override that forwards to this service
    // would otherwise call itself without end. The save functions below do the same.
    services.loadParameterFile =
        [](InverterDocument& document, const wxString& path, DrevanDocumentServices::InitKind)
    { return document.InverterDocument::OnOpenDocument(path); };
    const auto save = [](InverterDocument& document, const wxString& path)
    { return document.InverterDocument::OnSaveDocument(path); };
    services.saveParameterFile = save;
    services.saveMotorFile = save;
    services.saveUpdateFile = save;
    services.saveScopeFile = save;
    services.markSaved = [](InverterDocument&) {};
    services.hasModifiedData = [](const InverterDocument&) { return false; };
    // Nothing is written: the close is vetoed rather than the changes silently lost.
    services.writeToDevice = [](InverterDocument&, wxWindow*) { return 0; };
    services.resetManualControl = [](InverterDocument&) {};
    services.prepareSimulatorDocument = [](InverterDocument&) {};
    services.prepareFileDocument = [](InverterDocument&) {};
    services.scopeData = [](InverterDocument&) -> ScopeDisplayData* { return nullptr; };
    return services;
}
} // namespace

DrevanDocumentServices& DrevanDocumentServices::Get()
{
    static DrevanDocumentServices services = MakeDefaults();
    return services;
}

void DrevanDocumentServices::Reset()
{
    Get() = MakeDefaults();
}
