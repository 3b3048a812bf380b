#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

class DesignDocument;
namespace tk {
class LayoutMainWindow;
}

// Form > Run: the form as it is now, unsaved changes and all, running as its program runs it,
// in a window of its own. It is made afresh from the layout text, so what it does (the
// supporter starting, popups, menus, the tour) never reaches the form being designed. A form
// class the designer knows (a registered one) runs with its own code; any other runs as the
// kit's form, with the handlers that form has.
class FormRunner : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~FormRunner() override;

    // Shows the running form, or brings the one already running to the front. Raises
    // tk::ToolkitError when the form cannot be made.
    void run(const DesignDocument &document);
    tk::LayoutMainWindow *running() const;
    // Handlers the form's events name that the running form does not have.
    const QStringList &unbound() const { return m_unbound; }

signals:
    void finished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void end();

    QPointer<tk::LayoutMainWindow> m_form;
    QPointer<QWidget> m_previousMainForm;
    QStringList m_unbound;
};
