#pragma once

#include "core/reports/RepTemplate.h"

#include <QString>

// Checks what an object prints while it is typed: the bracketed expressions of
// a text, or the whole expression of a bar code or picture. Returns the reason
// of the first expression that does not parse, or empty text when all parse.
QString DesignerExprCheck(TRepObjectKind kind, const QString& text);
