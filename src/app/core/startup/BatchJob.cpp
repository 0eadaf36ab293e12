/*
 * Tells whether any batch option leaves work to do.
 */
#include "app/core/startup/BatchJob.h"

bool BatchJob::IsEmpty() const
{
    return !reset && mmiLanguage.empty() && exportSpec.empty() && update.empty() && eolFile.empty() &&
           downloadFiles.empty();
}
