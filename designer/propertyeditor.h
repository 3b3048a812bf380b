#pragma once

#include <QPointer>
#include <QTableView>

class DesignDocument;
class PropertyDelegate;
class PropertyModel;

// The properties of the component selected last: its name and every property its layout
// stores, set through the component's own setter (so its design-time messages appear), one
// undo step each. Texts, numbers, choices and references are edited in the table; lists of
// lines, colours, flags and pictures in a dialog that Enter or a double click opens.
class PropertyEditor : public QTableView
{
    Q_OBJECT

public:
    explicit PropertyEditor(QWidget *parent = nullptr);

    void setDocument(DesignDocument *document);
    PropertyModel *propertyModel() const { return m_model; }
    // Opens the dialog of a row edited in one.
    void editInDialog(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showPrimary();
    void applyValue(QObject *component, const QByteArray &property, const QVariant &value);
    void applyName(QObject *component, const QString &name);
    void showProblem(const QString &text);

    QPointer<DesignDocument> m_document;
    PropertyModel *m_model;
    PropertyDelegate *m_delegate;
};
