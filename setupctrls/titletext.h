#pragma once

#include <QString>

// A title without its accelerator marks: every '&' goes, "&&" included.
QString StripAmpersands(const QString &text);

// A title made into a component-name stem: leading characters go up to the first ASCII letter
// or '_', then every character that is not an ASCII letter, digit or '_'. A text that is
// already an identifier, or empty, comes back unchanged.
QString MakeIdentifier(const QString &text);
