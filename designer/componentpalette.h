#pragma once

#include <QListWidget>

// The components a form can be given, as a list to drag onto the form or to double-click: the
// kit's (each kind of highlight, the info panel, the board image) and the toolkit's common
// controls (label, button, memo, list box, combo box, panel) and menu entries. A drag carries MimeType with
// the entry's class name and, for a highlight, its kind.
class ComponentPalette : public QListWidget
{
    Q_OBJECT

public:
    static const QString MimeType;

    struct Entry
    {
        QString className;
        // The highlight's kind for TBoardHighlight; -1 for any other class.
        int kind = -1;
    };

    explicit ComponentPalette(QWidget *parent = nullptr);

    // The entry that clipboard data of MimeType stands for.
    static Entry entryFrom(const QByteArray &data);

signals:
    // An entry was double-clicked, or chosen with Enter.
    void chosen(const ComponentPalette::Entry &entry);

protected:
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override;

private:
    void addEntry(const QString &text, const QString &className, int kind = -1);
};
