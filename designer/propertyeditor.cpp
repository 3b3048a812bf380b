/*
 * Shows and edits the properties of a design document's selected components in a two-column table,
 * with a PropertyModel for the rows and a PropertyDelegate for the value column. Values typed in
 * the table come back as the model's valueRequested and renameRequested signals. They are applied
 * to the document on a later pass of the event loop. Values chosen in a dialog go to the document
 * at once. The document's selection and edit signals drive showSelection and refresh: the model is
 * rebuilt when the selection differs, and otherwise its stored names, handler class and values are
 * read again. Without a document, edits are dropped. Problems from the document or the delegate
 * appear in an error box, and then the model is read again, so the table shows the values the
 * components really hold.
 */
#include "propertyeditor.h"

#include "designer/designdocument.h"
#include "designer/flagsdialog.h"
#include "designer/formedits.h"
#include "designer/propertydelegate.h"
#include "designer/propertymodel.h"
#include "setupctrls/setupform.h"
#include "toolkit/layout/classregistry.h"
#include "toolkit/layoutmainwindow.h"
#include "toolkit/messagebox.h"
#include "toolkit/picture.h"
#include "toolkit/toolkiterror.h"

#include <QColorDialog>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QJsonArray>
#include <QKeyEvent>
#include <QMenu>

// The model and the delegate have the view as their parent, so they live and die with it.
PropertyEditor::PropertyEditor(QWidget *parent)
    : QTableView(parent)
    , m_model(new PropertyModel(this))
    , m_delegate(new PropertyDelegate(this))
{
    setObjectName(QStringLiteral("PropertyEditor"));
    setAccessibleName(tr("Properties"));
    setModel(m_model);
    // Only the value column gets the delegate; the model's flags keep the name column from being
    // edited.
    setItemDelegateForColumn(1, m_delegate);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing on a selected row start editing its value straight away.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                    | QAbstractItemView::SelectedClicked);
    // With tab navigation off, Tab moves focus out of the table instead of from cell to cell.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    // Rows are 8 pixels taller than a line of text: a 16-pixel font gives 24-pixel rows.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    // The value is set once the editor is closed: a setter's message box must not find an
    // editor still open beneath it.
    connect(m_model, &PropertyModel::valueRequested, this,
            [this](const QList<QObject *> &components, const QByteArray &property, const QVariant &value) {
                // A component deleted between the edit and the queued call drops out of the list.
                // If all of them are gone, nothing is applied.
                QList<QPointer<QObject>> guards(components.begin(), components.end());
                QMetaObject::invokeMethod(this, [this, guards, property, value] {
                    QList<QObject *> alive;
                    for (const QPointer<QObject> &guard : guards) {
                        if (guard)
                            alive.append(guard);
                    }
                    if (!alive.isEmpty())
                        applyValue(alive, property, value);
                }, Qt::QueuedConnection);
            });
    connect(m_model, &PropertyModel::renameRequested, this, [this](QObject *component, const QString &name) {
        // As with values, a component deleted before the queued call runs is not renamed.
        QPointer<QObject> guard(component);
        QMetaObject::invokeMethod(this, [this, guard, name] {
            if (guard)
                applyName(guard, name);
        }, Qt::QueuedConnection);
    });
    // The delegate reports while its editor is still committing, so the error box is put off in
    // the same way.
    connect(m_delegate, &PropertyDelegate::rejected, this, [this](const QString &reason) {
        QMetaObject::invokeMethod(this, [this, reason] { showProblem(reason); }, Qt::QueuedConnection);
    });
    // For dialog rows, activation opens the dialog; other rows are edited in place through the
    // edit triggers.
    connect(this, &QAbstractItemView::activated, this, [this](const QModelIndex &index) {
        if (m_model->isEditedInDialog(index.row()))
            editInDialog(index.row());
    });
    // A reset builds the rows anew, so the filter is applied again to the new list of rows.
    connect(m_model, &QAbstractItemModel::modelReset, this, &PropertyEditor::applyFilter);
}

void PropertyEditor::setDocument(DesignDocument *document)
{
    // The old document and its selection stop calling this view before the new one is connected.
    if (m_document) {
        disconnect(m_document, nullptr, this, nullptr);
        disconnect(m_document->selection(), nullptr, this, nullptr);
    }
    m_document = document;
    if (document) {
        connect(document->selection(), &DesignSelection::changed, this, &PropertyEditor::showSelection);
        connect(document, &DesignDocument::edited, this, &PropertyEditor::refresh);
    }
    // Runs even without a document, which empties the model.
    showSelection();
}

void PropertyEditor::showSelection()
{
    const QList<QObject *> selected = m_document ? m_document->selection()->items() : QList<QObject *>();
    // The same list, in the same order, skips the reset, so the current row and an open editor
    // survive an unrelated change. An empty selection always resets, so the model's form follows a
    // new document even when nothing is selected before or after.
    if (selected != m_model->components() || selected.isEmpty()) {
        m_model->setComponents(selected, m_document ? static_cast<QObject *>(m_document->form()) : nullptr);
        // The name column is sized to the new set of property names.
        resizeColumnToContents(0);
    }
    refresh();
}

void PropertyEditor::refresh()
{
    if (!m_document) {
        m_model->setComponents({}, nullptr);
        return;
    }
    // Components gone from the selection (undone, removed) leave the editor.
    if (m_document->selection()->items() != m_model->components()) {
        showSelection();
        return;
    }
    // A property shows as stored when the layout stores it for any selected component.
    QSet<QString> stored;
    for (QObject *component : m_model->components())
        stored.unite(m_document->storedProperties(component));
    m_model->setStored(stored);
    // The registered program's handlers where its class is known; else the kit's form's, which
    // the form runs as in the designer.
    const QMetaObject *formClass = tk::ClassRegistry::metaObject(m_document->layoutClass());
    // A registered class is checked, so unknown handler names turn red. The fallback is not
    // checked, so any name typed is taken.
    m_model->setHandlerClass(formClass ? formClass : &TSetupForm::staticMetaObject, formClass != nullptr);
    // The state is asked for the component selected last, the one whose values the rows show.
    m_model->setShownForEditing(m_document->isShownForEditing(m_model->component()));
    m_model->refresh();
    // The stored state may have changed, so whether the current row can be reset may have changed
    // too.
    emit rowStateChanged();
}

void PropertyEditor::setFilter(const QString &text)
{
    // Surrounding spaces are dropped: "  Col " filters like "Col".
    m_filter = text.trimmed();
    applyFilter();
}

void PropertyEditor::applyFilter()
{
    // Row 0, the name row, is never hidden. An empty filter shows every row again.
    for (int row = 1; row < m_model->rowCount(); ++row) {
        const tk::EditableProperty *editable = m_model->propertyAt(row);
        setRowHidden(row, editable && !m_filter.isEmpty() && !editable->name().contains(m_filter, Qt::CaseInsensitive));
    }
}

void PropertyEditor::applyValue(const QList<QObject *> &components, const QByteArray &property, const QVariant &value)
{
    if (!m_document)
        return;
    m_document->setProperty(components, property, value);
}

void PropertyEditor::applyName(QObject *component, const QString &name)
{
    if (!m_document)
        return;
    // An empty text means the rename took place; any other text is the reason it did not.
    const QString problem = m_document->rename(component, name);
    if (!problem.isEmpty())
        showProblem(problem);
}

void PropertyEditor::showProblem(const QString &text)
{
    tk::errorBox(text);
    // Read again after the box, so a value that was refused or changed by a setter shows as the
    // component now holds it.
    m_model->refresh();
}

bool PropertyEditor::canResetCurrent() const
{
    // Only a property row (not the name row) whose value the layout stores has a default to go
    // back to.
    return m_document && m_model->propertyAt(currentIndex().row()) && m_model->isStored(currentIndex().row());
}

void PropertyEditor::resetCurrent()
{
    const tk::EditableProperty *editable = m_model->propertyAt(currentIndex().row());
    if (!m_document || !editable)
        return;
    try {
        // Every live component shown is reset together; a failure from the document becomes an
        // error box.
        m_document->resetProperty(m_model->components(), editable->property.name());
    } catch (const tk::ToolkitError &error) {
        showProblem(error.message());
    }
}

void PropertyEditor::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The base class moves the current index first, so listeners to rowStateChanged see the new
    // row.
    QTableView::currentChanged(current, previous);
    emit rowStateChanged();
}

void PropertyEditor::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex at = indexAt(event->pos());
    // Empty space and the name row get no menu.
    if (!at.isValid() || !m_model->propertyAt(at.row()))
        return;
    // The clicked row becomes current, because resetCurrent and canResetCurrent act on the current
    // row.
    setCurrentIndex(at);
    QMenu menu(this);
    // Whether the action is enabled is worked out once, when the menu opens.
    QAction *reset = menu.addAction(tr("&Reset to Default"), this, &PropertyEditor::resetCurrent);
    reset->setEnabled(canResetCurrent());
    menu.exec(event->globalPos());
}

void PropertyEditor::editInDialog(int row)
{
    const tk::EditableProperty *editable = m_model->propertyAt(row);
    // The dialog starts from the value of the component selected last, even when the others hold
    // different values.
    QObject *component = m_model->component();
    const QList<QObject *> components = m_model->components();
    if (!editable || !component || !m_document)
        return;
    // One component gives "OkButton.Text"; three give "Text of 3 components".
    const QString title = components.size() == 1 ? QStringLiteral("%1.%2").arg(component->objectName(), editable->name())
                                                 : tr("%1 of %2 components").arg(editable->name(), QString::number(components.size()));
    const QVariant value = editable->property.read(component);
    const QByteArray property = editable->property.name();
    switch (editable->kind) {
    case tk::LayoutValueKind::StringList: {
        bool ok = false;
        const QString text = QInputDialog::getMultiLineText(this, title, tr("One line of text per line:"),
                                                            value.toStringList().join(QLatin1Char('\n')), &ok);
        // Cancel changes nothing. Empty text gives an empty list rather than a list of one empty
        // line.
        if (ok)
            applyValue(components, property, text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
        break;
    }
    case tk::LayoutValueKind::Color: {
        const QColor chosen = QColorDialog::getColor(value.value<QColor>(), this, title);
        // A cancelled colour dialog returns an invalid colour, so nothing is applied.
        if (chosen.isValid())
            applyValue(components, property, QVariant::fromValue(chosen));
        break;
    }
    case tk::LayoutValueKind::Flags: {
        const QMetaEnum enumerator = editable->property.enumerator();
        // The value's key names are OR-ed into bits: keys A and B with values 1 and 4 give 5.
        int bits = 0;
        for (const QJsonValue &key : tk::plainValueToJson(editable->property, value).toArray())
            bits |= enumerator.keyToValue(key.toString().toLatin1().constData());
        FlagsDialog dialog(enumerator, bits, title, this);
        if (dialog.exec() == QDialog::Accepted) {
            QJsonArray keys;
            const QByteArray names = editable->property.enumerator().valueToKeys(dialog.value());
            // Zero is passed on as an empty key list, without asking the enumerator for the names
            // of no bits.
            if (dialog.value() != 0) {
                for (const QByteArray &name : names.split('|'))
                    keys.append(QString::fromLatin1(name));
            }
            // The chosen bits go back through the same JSON form of key names that the value was
            // read from.
            applyValue(components, property, tk::plainValueFromJson(editable->property, keys));
        }
        break;
    }
    case tk::LayoutValueKind::Picture: {
        // The file dialog opens in the folder of the document's file.
        const QString directory = QFileInfo(m_document->filePath()).absolutePath();
        const QString file = QFileDialog::getOpenFileName(this, title, directory, tr("JPEG pictures (*.jpg *.jpeg)"));
        if (file.isEmpty())
            break;
        try {
            // The document loads the file itself instead of taking a value through applyValue. A
            // load error is shown in an error box.
            m_document->setPicture(components, property, file);
        } catch (const tk::ToolkitError &error) {
            showProblem(error.message());
        }
        break;
    }
    // Every other kind of value is edited in the table.
    default:
        break;
    }
}

void PropertyEditor::keyPressEvent(QKeyEvent *event)
{
    // F2 on a dialog row opens the dialog. On other rows it goes on to the base class, where it
    // starts the table's own editor.
    if (event->key() == Qt::Key_F2 && currentIndex().isValid() && m_model->isEditedInDialog(currentIndex().row())) {
        editInDialog(currentIndex().row());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
