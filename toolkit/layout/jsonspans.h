#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace tk {

// Where each value of a JSON text lies, so that a writer can keep the text of what did not
// change. Offsets are byte offsets into the UTF-8 text; end is one past the value's last byte.
struct JsonSpan
{
    enum Kind { Scalar, Object, Array };

    Kind kind = Scalar;
    int start = 0;
    int end = 0;
    // An object's values or an array's elements, in the text's order.
    std::vector<JsonSpan> items;
    // An object's keys, decoded, and where each member starts (its key's opening quote).
    std::vector<QString> keys;
    std::vector<int> keyStarts;

    // The value of an object's member; nullptr when there is none.
    const JsonSpan *member(const QString &key) const;
};

// The spans of a JSON text's top-level value; nothing when the text is not valid JSON.
std::optional<JsonSpan> scanJson(const QByteArray &text);

} // namespace tk
