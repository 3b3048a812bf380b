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

QWidget *withBrowse(QLineEdit *line, const QString &caption, QWidget *parent, std::function<QString()> choose)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *browse = new QPushButton(QStringLiteral("Browse..."), row);
    browse->setAccessibleName(QStringLiteral("Browse for the %1").arg(caption));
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
    setWindowTitle(QStringLiteral("New Card Program"));
    m_photo->setAccessibleName(QStringLiteral("Photograph"));
    m_name->setAccessibleName(QStringLiteral("Program name"));
    m_name->setPlaceholderText(QStringLiteral("MyCardSettings"));
    m_folder->setAccessibleName(QStringLiteral("Source tree"));
    m_folder->setText(CardProgramMaker::builtFromTree());

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Photograph (JPEG):"),
                 withBrowse(m_photo, QStringLiteral("photograph"), this, [this] {
                     return QFileDialog::getOpenFileName(this, QStringLiteral("Card Photograph"), QString(),
                                                         QStringLiteral("JPEG pictures (*.jpg *.jpeg)"));
                 }));
    form->addRow(QStringLiteral("Program &name:"), m_name);
    form->addRow(QStringLiteral("&Source tree:"), withBrowse(m_folder, QStringLiteral("source tree"), this, [this] {
                     return QFileDialog::getExistingDirectory(this, QStringLiteral("Settings Source Tree"), m_folder->text());
                 }));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Make"));
    connect(buttons, &QDialogButtonBox::accepted, this, &NewCardProgramDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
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
}

void NewCardProgramDialog::accept()
{
    QString problem;
    if (!QFileInfo(photo()).isFile())
        problem = QStringLiteral("Choose the card's photograph, a JPEG file.");
    else if (!CardProgramMaker::nameProblem(name()).isEmpty())
        problem = CardProgramMaker::nameProblem(name());
    else if (CardProgramMaker::scriptIn(folder()).isEmpty())
        problem = QStringLiteral("%1 has no card-program template (scripts/new-card-program.sh): choose the folder of a "
                                 "Settings source tree.")
                      .arg(folder());
    if (!problem.isEmpty()) {
        tk::messageBox(problem, QApplication::applicationDisplayName(), tk::MB_OK | tk::MB_ICONWARNING);
        return;
    }
    QDialog::accept();
}
