#include "propertyeditor.h"

#include "designer/designdocument.h"
#include "designer/flagsdialog.h"
#include "designer/formedits.h"
#include "designer/propertydelegate.h"
#include "designer/propertymodel.h"
#include "toolkit/layoutmainwindow.h"
#include "toolkit/messagebox.h"
#include "toolkit/picture.h"
#include "toolkit/toolkiterror.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QJsonArray>
#include <QKeyEvent>

PropertyEditor::PropertyEditor(QWidget *parent)
    : QTableView(parent)
    , m_model(new PropertyModel(this))
    , m_delegate(new PropertyDelegate(this))
{
    setObjectName(QStringLiteral("PropertyEditor"));
    setAccessibleName(QStringLiteral("Properties"));
    setModel(m_model);
    setItemDelegateForColumn(1, m_delegate);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                    | QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    // The value is set once the editor is closed: a setter's message box must not find an
    // editor still open beneath it.
    connect(m_model, &PropertyModel::valueRequested, this,
            [this](QObject *component, const QByteArray &property, const QVariant &value) {
                QPointer<QObject> guard(component);
                QMetaObject::invokeMethod(this, [this, guard, property, value] {
                    if (guard)
                        applyValue(guard, property, value);
                }, Qt::QueuedConnection);
            });
    connect(m_model, &PropertyModel::renameRequested, this, [this](QObject *component, const QString &name) {
        QPointer<QObject> guard(component);
        QMetaObject::invokeMethod(this, [this, guard, name] {
            if (guard)
                applyName(guard, name);
        }, Qt::QueuedConnection);
    });
    connect(m_delegate, &PropertyDelegate::rejected, this, [this](const QString &reason) {
        QMetaObject::invokeMethod(this, [this, reason] { showProblem(reason); }, Qt::QueuedConnection);
    });
    connect(this, &QAbstractItemView::activated, this, [this](const QModelIndex &index) {
        if (m_model->isEditedInDialog(index.row()))
            editInDialog(index.row());
    });
}

void PropertyEditor::setDocument(DesignDocument *document)
{
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    if (document) {
        connect(document->selection(), &DesignSelection::changed, this, &PropertyEditor::showPrimary);
        connect(document, &DesignDocument::edited, this, [this] {
            if (m_document && m_model->component() == m_document->selection()->primary()) {
                m_model->setShownForEditing(m_document->isShownForEditing(m_model->component()));
                m_model->refresh();
            } else {
                showPrimary();
            }
        });
    }
    showPrimary();
}

void PropertyEditor::showPrimary()
{
    QObject *primary = m_document ? m_document->selection()->primary() : nullptr;
    if (primary == m_model->component() && primary)
        return;
    m_model->setComponent(primary, m_document ? static_cast<QObject *>(m_document->form()) : nullptr);
    if (m_document)
        m_model->setShownForEditing(m_document->isShownForEditing(primary));
    resizeColumnToContents(0);
}

void PropertyEditor::applyValue(QObject *component, const QByteArray &property, const QVariant &value)
{
    if (!m_document)
        return;
    m_document->setProperty(component, property, value);
    m_model->refresh();
}

void PropertyEditor::applyName(QObject *component, const QString &name)
{
    if (!m_document)
        return;
    const QString problem = m_document->rename(component, name);
    if (!problem.isEmpty())
        showProblem(problem);
    m_model->refresh();
}

void PropertyEditor::showProblem(const QString &text)
{
    tk::errorBox(text);
    m_model->refresh();
}

void PropertyEditor::editInDialog(int row)
{
    const tk::EditableProperty *editable = m_model->propertyAt(row);
    QObject *component = m_model->component();
    if (!editable || !component || !m_document)
        return;
    const QString title = QStringLiteral("%1.%2").arg(component->objectName(), editable->name());
    const QVariant value = editable->property.read(component);
    const QByteArray property = editable->property.name();
    switch (editable->kind) {
    case tk::LayoutValueKind::StringList: {
        bool ok = false;
        const QString text = QInputDialog::getMultiLineText(this, title, QStringLiteral("One line of text per line:"),
                                                            value.toStringList().join(QLatin1Char('\n')), &ok);
        if (ok)
            applyValue(component, property, text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
        break;
    }
    case tk::LayoutValueKind::Color: {
        const QColor chosen = QColorDialog::getColor(value.value<QColor>(), this, title);
        if (chosen.isValid())
            applyValue(component, property, QVariant::fromValue(chosen));
        break;
    }
    case tk::LayoutValueKind::Flags: {
        const QMetaEnum enumerator = editable->property.enumerator();
        int bits = 0;
        for (const QJsonValue &key : tk::plainValueToJson(editable->property, value).toArray())
            bits |= enumerator.keyToValue(key.toString().toLatin1().constData());
        FlagsDialog dialog(enumerator, bits, title, this);
        if (dialog.exec() == QDialog::Accepted) {
            QJsonArray keys;
            const QByteArray names = editable->property.enumerator().valueToKeys(dialog.value());
            if (dialog.value() != 0) {
                for (const QByteArray &name : names.split('|'))
                    keys.append(QString::fromLatin1(name));
            }
            applyValue(component, property, tk::plainValueFromJson(editable->property, keys));
        }
        break;
    }
    case tk::LayoutValueKind::Picture: {
        const QString directory = QFileInfo(m_document->filePath()).absolutePath();
        const QString file = QFileDialog::getOpenFileName(this, title, directory, QStringLiteral("JPEG pictures (*.jpg *.jpeg)"));
        if (file.isEmpty())
            break;
        try {
            m_document->setPicture(component, property, file);
        } catch (const tk::ToolkitError &error) {
            showProblem(error.message());
        }
        m_model->refresh();
        break;
    }
    default:
        break;
    }
}

void PropertyEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F2 && currentIndex().isValid() && m_model->isEditedInDialog(currentIndex().row())) {
        editInDialog(currentIndex().row());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
