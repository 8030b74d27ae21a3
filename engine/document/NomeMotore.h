#pragma once

#include <QString>

// The source of the numbered errors that the document model raises.
inline QString NomeMotore()
{
    return QStringLiteral("Velcore");
}
