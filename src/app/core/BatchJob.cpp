/*
 * Decides whether a batch job holds no work at all: a reset alone already counts as work.
 */
#include "app/core/BatchJob.h"

bool BatchJob::IsEmpty() const
{
    return !reset && mmiLanguage.empty() && exportSpec.empty() && update.empty() && eolFile.empty() &&
           downloadFiles.empty();
}
