/*
 * Stores the message and its UTF-8 bytes, which what() returns.
 */
#include "toolkiterror.h"

#include <utility>

namespace tk {

ToolkitError::ToolkitError(QString message)
    : m_message(std::move(message)), m_utf8(m_message.toUtf8())
{
}

} // namespace tk
