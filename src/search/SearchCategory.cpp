/*
 * Stores the category before announcing it, so that listeners already read the new value().
 */
#include "SearchCategory.h"

void SearchCategory::set(Kind value)
{
    m_value = value;
    emit chosen(value);
}
