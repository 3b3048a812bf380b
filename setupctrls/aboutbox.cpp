/*
 * Builds the modal About dialog from a program's facts: an icon beside a column of text labels,
 * with a Close button below. One helper makes and records every label, and that record feeds the
 * text column, the minimum widths, the accessible description and lines(), so all share one order.
 */
#include "aboutbox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAboutBox::TAboutBox(const AboutFacts &facts, QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("About %1").arg(facts.programName));
    setModal(true);
    // Above the kit's help and support windows, which stay on top themselves.
    setWindowFlag(Qt::WindowStaysOnTopHint);

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("AboutIcon"));
    icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    // The icon repeats the name beside it; a screen reader need not stop there.
    icon->setAccessibleName(facts.programName);

    // Each line is selectable, wrapped and plain text, so markup in a name or description is shown
    // as written, not rendered.
    const auto addLine = [this](const char *name, const QString &text) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(name));
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setTextFormat(Qt::PlainText);
        m_lines << label;
        return label;
    };
    QLabel *name = addLine("AboutName", facts.programName);
    QFont large = name->font();
    large.setBold(true);
    // pixelSize() is -1 for a font set in points, so such a font ends at 11 * 3 / 2 = 16 pixels.
    large.setPixelSize(qMax(large.pixelSize(), 11) * 3 / 2);
    name->setFont(large);
    addLine("AboutVersion", tr("Version %1").arg(facts.version));
    // With no description its line is skipped, and lines() has one entry fewer.
    if (!facts.description.isEmpty())
        addLine("AboutDescription", facts.description);
    addLine("AboutCopyright", tr("Copyright © the Settings developers"));
    addLine("AboutLicence", tr("Released under the MIT licence."));
    addLine("AboutQt", tr("Uses Qt %1.").arg(QString::fromLatin1(qVersion())));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("AboutButtons"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Made the default button, so Enter presses it; Escape rejects through QDialog.
    if (QPushButton *close = buttons->button(QDialogButtonBox::Close)) {
        close->setDefault(true);
        close->setFocus();
    }

    auto *text = new QVBoxLayout;
    for (QLabel *line : std::as_const(m_lines))
        text->addWidget(line);
    auto *top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addLayout(text, 1);
    auto *whole = new QVBoxLayout(this);
    whole->addLayout(top);
    whole->addSpacing(8);
    whole->addWidget(buttons);
    // The dialog is fixed at its layout's size hint and cannot be resized.
    whole->setSizeConstraint(QLayout::SetFixedSize);
    // Wide enough for the description to take two or three lines, not a column of words.
    for (QLabel *line : std::as_const(m_lines))
        line->setMinimumWidth(340);

    setAccessibleName(windowTitle());
    // Set after every line exists, so the description holds all of them, one per line.
    setAccessibleDescription(lines().join(QLatin1Char('\n')));
}

QStringList TAboutBox::lines() const
{
    QStringList result;
    // Reads each label's current text, in the order addLine recorded them.
    for (const QLabel *line : m_lines)
        result << line->text();
    return result;
}
