#pragma once
// The language-dependent texts of parameter and MMI objects: "label" in the user's language, and
// for parameters "filter_group", "drevan_id", "helptext" and the group names of group 31.
#include "device/records/NativeID.h"

class DrevanParameterObjectVector;

// Derives the texts of one parameter (kind 2) or MMI (kind 14) object; other kinds are left alone.
// The label is the "usr_name" for an English user, the "def_name" when the device language is the
// user's, else the definition's label, else the "usr_name".
void ApplyDefinitionTexts(DrevanParameterObjectVector& vector, NativeID id);
// Copies "label" and "value_table" of the definitions into every object and derives its texts.
void ApplyDefinitionTextsToAll(DrevanParameterObjectVector& vector);
