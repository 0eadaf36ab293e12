/*
 * Tests an item's binding in two steps, document before object, because the second uses the
 * document that the first proves present. Success leaves the item's error text untouched.
 */
#include "items/ItemDocumentChecks.h"

#include "app/document/InverterDocument.h"
#include "app/core/CatalogueTexts.h"
#include "items/ControlItem.h"

bool CheckItemDocument(ControlItem& item)
{
    if (item.GetDocument())
        return true;
    item.SetErrorText(CatalogueTexts::E1007.GetText());
    return false;
}

bool CheckItemObject(ControlItem& item, uint32_t nativeId)
{
    if (item.GetDocument()->HasObject(nativeId))
        return true;
    item.SetErrorText(CatalogueTexts::E1008.Format1(item.GetProperties().GetAsString("paramobjid", "-")));
    return false;
}
