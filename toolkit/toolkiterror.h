#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace tk {

// Base of every error the toolkit and the kit raise. What leaves an event handler is caught
// by the application object and shown in the standard error report.
class ToolkitError : public std::exception
{
public:
    explicit ToolkitError(QString message);
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A stored layout that cannot be read or written; the text names the file and the place.
class LayoutError : public ToolkitError
{
public:
    using ToolkitError::ToolkitError;
};

// A picture whose data cannot be decoded, or whose format nobody registered.
class GraphicError : public ToolkitError
{
public:
    using ToolkitError::ToolkitError;
};

// The system refused a resource, such as a timer.
class OutOfResourcesError : public ToolkitError
{
public:
    using ToolkitError::ToolkitError;
};

} // namespace tk
