#include "common.wx/gui/docview/Document.h"

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(Document, wxDocument);

Document::~Document() = default;
} // namespace qzx
