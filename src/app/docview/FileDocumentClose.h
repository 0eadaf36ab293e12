#pragma once
// The question before a file document (motor, download, scope) closes.
class InverterDocument;

// A ready document asks the device document's save question; any other closes unasked.
bool AskSaveWhenReady(InverterDocument& document);
