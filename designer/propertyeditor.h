#pragma once

#include <QPointer>
#include <QTableView>

class DesignDocument;
class PropertyDelegate;
class PropertyModel;

// The properties of the selected components: their name and every property their layout
// stores that all of them have, set through the components' own setters (so their design-time
// messages appear), one undo step for all of them. Texts, numbers, choices, references and
// handlers are edited in the table; lists of lines, colours, flags and pictures in a dialog
// that Enter or a double click opens. Values the layout stores show in bold; the context menu
// (and resetCurrent) gives a property its class's value back; a filter hides the rows whose
// names do not hold its text.
class PropertyEditor : public QTableView
{
    Q_OBJECT

public:
    explicit PropertyEditor(QWidget *parent = nullptr);

    void setDocument(DesignDocument *document);
    PropertyModel *propertyModel() const { return m_model; }
    // Opens the dialog of a row edited in one.
    void editInDialog(int row);
    // Gives the current row's property its default value on every component shown.
    void resetCurrent();
    bool canResetCurrent() const;
    // Shows only the rows whose property names hold text (any case); the name row stays.
    void setFilter(const QString &text);

signals:
    // The current row, or what can be done with it, changed.
    void rowStateChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void showSelection();
    void refresh();
    void applyFilter();
    void applyValue(const QList<QObject *> &components, const QByteArray &property, const QVariant &value);
    void applyName(QObject *component, const QString &name);
    void showProblem(const QString &text);

    QPointer<DesignDocument> m_document;
    PropertyModel *m_model;
    PropertyDelegate *m_delegate;
    QString m_filter;
};
