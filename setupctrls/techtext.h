#pragma once

#include <QString>

// The technical-support window's text: two paragraphs with an empty line between them.
QString techSupportText(const QString &companyName, const QString &callHow);
