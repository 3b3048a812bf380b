/*
 * Collects a photograph path, a program name and a folder. The folder is filled from the name
 * through CardProgramMaker::defaultFolder until the user types in it, browses to one, or it is set
 * from code. accept checks the three fields in order, shows only the first problem in a message
 * box and keeps the dialog open. The getters return each field trimmed.
 */
#include "newcardprogramdialog.h"

#include "designer/cardprogrammaker.h"
#include "toolkit/messagebox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Builds a row holding line and a Browse button; the layout moves line into the row. The button
// runs choose and writes its answer into line only when the answer is not empty, so a cancelled
// file dialog leaves the text as it was.
QWidget *withBrowse(QLineEdit *line, const QString &accessibleName, QWidget *parent, std::function<QString()> choose)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *browse = new QPushButton(NewCardProgramDialog::tr("Browse..."), row);
    browse->setAccessibleName(accessibleName);
    // Stretch 1 gives the line all the extra width while the button keeps its own size.
    layout->addWidget(line, 1);
    layout->addWidget(browse);
    QObject::connect(browse, &QPushButton::clicked, row, [line, choose] {
        const QString chosen = choose();
        if (!chosen.isEmpty())
            line->setText(chosen);
    });
    return row;
}

} // namespace

NewCardProgramDialog::NewCardProgramDialog(QWidget *parent)
    : QDialog(parent)
    , m_photo(new QLineEdit(this))
    , m_name(new QLineEdit(this))
    , m_folder(new QLineEdit(this))
{
    setWindowTitle(tr("New Card Program"));
    m_photo->setAccessibleName(tr("Photograph"));
    m_name->setAccessibleName(tr("Program name"));
    m_name->setPlaceholderText(QStringLiteral("MyCardSettings"));
    m_folder->setAccessibleName(tr("Folder"));
    // textEdited fires only for the user's typing, not for setText, so setName does not move the
    // folder. A blank name clears the folder instead of making a default from nothing.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &name) {
        if (!m_folderChosen)
            m_folder->setText(name.trimmed().isEmpty() ? QString() : CardProgramMaker::defaultFolder(name.trimmed()));
    });
    // Any typing in the folder, even clearing it, stops it from following the name.
    connect(m_folder, &QLineEdit::textEdited, this, [this] { m_folderChosen = true; });

    auto *form = new QFormLayout;
    form->addRow(tr("&Photograph (JPEG):"),
                 withBrowse(m_photo, tr("Browse for the photograph"), this, [this] {
                     return QFileDialog::getOpenFileName(this, tr("Card Photograph"), QString(),
                                                         tr("JPEG pictures (*.jpg *.jpeg)"));
                 }));
    form->addRow(tr("Program &name:"), m_name);
    // The folder dialog opens at the current folder text. Only a folder actually chosen marks it
    // as the user's own, so cancelling leaves it following the name.
    form->addRow(tr("&Folder:"), withBrowse(m_folder, tr("Browse for the folder"), this, [this] {
                     const QString chosen =
                         QFileDialog::getExistingDirectory(this, tr("Folder of the Card Program"), m_folder->text());
                     if (!chosen.isEmpty())
                         m_folderChosen = true;
                     return chosen;
                 }));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Make"));
    connect(buttons, &QDialogButtonBox::accepted, this, &NewCardProgramDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The width gives room for long paths, and the height stays the one the layout asks for.
    resize(560, sizeHint().height());
}

QString NewCardProgramDialog::photo() const
{
    return m_photo->text().trimmed();
}

QString NewCardProgramDialog::name() const
{
    return m_name->text().trimmed();
}

QString NewCardProgramDialog::folder() const
{
    return m_folder->text().trimmed();
}

void NewCardProgramDialog::setPhoto(const QString &path)
{
    m_photo->setText(path);
}

void NewCardProgramDialog::setName(const QString &name)
{
    m_name->setText(name);
}

void NewCardProgramDialog::setFolder(const QString &path)
{
    m_folder->setText(path);
    // A folder set from code counts as chosen, so later name edits do not overwrite it.
    m_folderChosen = true;
}

void NewCardProgramDialog::accept()
{
    QString problem;
    // The first failing check decides the message. An empty string from CardProgramMaker means
    // that the name or folder passed.
    if (!QFileInfo(photo()).isFile())
        problem = tr("Choose the card's photograph, a JPEG file.");
    else if (!CardProgramMaker::nameProblem(name()).isEmpty())
        problem = CardProgramMaker::nameProblem(name());
    else if (!CardProgramMaker::folderProblem(folder()).isEmpty())
        problem = CardProgramMaker::folderProblem(folder());
    if (!problem.isEmpty()) {
        // Returning without calling QDialog::accept keeps the dialog open with what the user
        // typed, so it can be corrected.
        tk::messageBox(problem, QApplication::applicationDisplayName(), tk::MB_OK | tk::MB_ICONWARNING);
        return;
    }
    QDialog::accept();
}
