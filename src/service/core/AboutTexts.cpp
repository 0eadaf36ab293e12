/*
 * Defines the about box's texts, each by context, key and English text with numbered placeholders.
 */
#include "service/core/AboutTexts.h"

namespace AboutTexts
{
qzx::ResText Title("About", "Title", "About $1");
qzx::ResText Version("About", "Version", "$1\nVersion $2 (Build $3)");
qzx::ResText Description("About", "Description", "This is the PC user interface for $1 of $2");
qzx::ResText Copyright("About", "Copyright", "Copyright (C) $1. All rights reserved.");
} // namespace AboutTexts
