#pragma once
// Work done on the next simulator document once it is opened (DrevanDocument::SetProcessor).
class InverterDocument;

class DrevanDocumentProcessor
{
public:
    virtual ~DrevanDocumentProcessor() = default;
    virtual void Process(InverterDocument* document) = 0;
};
