/*
 * Builds the settings utility's help window and starts the guided tour from it. build creates a
 * heading, a read-only text box filled from an RTF document and a Start button. It then sizes the
 * form in a fixed order: fit to the controls, add a margin, anchor the controls, centre the
 * button, and scale to the screen through scaledHelpClientSize. Pressing Start runs
 * StartButtonClick, which hides the window and sends WM_STARTTOUR to the board image that
 * firstBoardImageOf finds on the main form.
 */
#include "helpform.h"

#include "toolkit/anchors.h"
#include "toolkit/application.h"
#include "toolkit/classicfont.h"
#include "toolkit/message.h"
#include "toolkit/codecs/rtfreader.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTextEdit>

#include <cmath>

THelpForm::THelpForm(QWidget *owner)
    : tk::KitForm(owner)
{
}

THelpForm *THelpForm::build(QWidget *owner, const QString &rtfDocument, const QSize &screen)
{
    auto *form = new THelpForm(owner);
    form->setObjectName(QStringLiteral("HelpForm"));
    form->setWindowTitle(tr("Instructions for Settings utility"));
    form->setStayOnTop(true);
    form->setPosition(tk::poMainFormCenter);

    form->HelpLabel = new QLabel(form);
    form->HelpLabel->setObjectName(QStringLiteral("HelpLabel"));
    form->HelpLabel->setText(tr("How to use this program"));
    form->HelpLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    form->HelpLabel->setFont(tk::classicFont(QStringLiteral("Verdana"), 12, true));
    tk::alignToTop(form->HelpLabel);

    form->HelpRich = new QTextEdit(form);
    form->HelpRich->setObjectName(QStringLiteral("HelpRich"));
    form->HelpRich->setGeometry(0, 24, 305, 73);
    form->HelpRich->setReadOnly(true);
    form->HelpRich->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    form->HelpRich->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    form->HelpRich->setLineWrapMode(QTextEdit::WidgetWidth);
    QPalette palette = form->HelpRich->palette();
    palette.setColor(QPalette::Base, QColor(221, 221, 221));
    form->HelpRich->setPalette(palette);
    // The RTF reader takes bytes, so the document is narrowed to Latin-1 first.
    tk::readRtf(rtfDocument.toLatin1(), form->HelpRich->document());
    // The reader leaves the cursor at the end; the reader of the window starts at the top.
    form->HelpRich->moveCursor(QTextCursor::Start);

    form->StartButton = new QPushButton(form);
    form->StartButton->setObjectName(QStringLiteral("StartButton"));
    form->StartButton->setGeometry(0, 105, 173, 25);
    form->StartButton->setText(tr("Start"));
    form->setDefaultButton(form->StartButton);
    form->setCancelButton(form->StartButton);
    QWidget::setTabOrder(form->StartButton, form->HelpRich);
    form->StartButton->setFocus();
    QObject::connect(form->StartButton, &QPushButton::clicked, form,
                     [form] { form->StartButtonClick(form->StartButton); });

    // The form first takes the text box's width, so the fit that follows starts from the box's
    // width.
    form->setClientSize(QSize(form->HelpRich->width(), form->height()));
    form->fitToControlsOnce();
    // Eight pixels are added below the controls once they are fitted.
    form->setClientSize(form->size() + QSize(0, 8));
    // Anchors are set only after the fit and the margin, so the final scaled resize is the one
    // that stretches the box and carries the button with the bottom edge.
    tk::setAnchors(form->HelpRich, tk::akLeft | tk::akTop | tk::akRight | tk::akBottom);
    // Centres the button across the fitted width: a 305-wide form and the 173-wide button give x =
    // 66.
    form->StartButton->move((form->width() - form->StartButton->width()) / 2, form->StartButton->y());
    tk::setAnchors(form->StartButton, tk::akBottom);
    form->setClientSize(scaledHelpClientSize(form->size(), screen));
    return form;
}

void THelpForm::StartButtonClick(QObject *)
{
    hide();
    // Without a main form, or without a board image on it, the window is only hidden.
    if (QWidget *board = firstBoardImageOf(tk::Application::mainForm()))
        tk::sendMessage(board, tk::WM_STARTTOUR, 0, 0);
}

QSize scaledHelpClientSize(const QSize &fitted, const QSize &screen)
{
    // Example: a 1200x900 screen gives min(2, 1.5) = 1.5, so a 305-wide fitted form becomes 457.5,
    // rounded to 458.
    double scale = std::min(double(screen.height()) / 450.0, double(screen.width()) / 800.0);
    // A screen smaller than 800x450 in either direction never shrinks the form: 640x480 gives 0.8,
    // which is raised to 1.
    if (!(scale >= 1.0))
        scale = 1.0;
    // nearbyint rounds in the current mode, which is to nearest with ties to even.
    const int width = int(std::nearbyint(fitted.width() * scale));
    const int height = int(std::nearbyint(fitted.height() * scale));
    return QSize(width, height);
}

QWidget *firstBoardImageOf(QWidget *window)
{
    if (!window)
        return nullptr;
    // For a main window with a central widget, only that widget's direct children are searched,
    // not deeper descendants.
    QWidget *clientArea = window;
    if (auto *main = qobject_cast<QMainWindow *>(window); main && main->centralWidget())
        clientArea = main->centralWidget();
    const auto children = clientArea->children();
    for (QObject *child : children) {
        // inherits compares by class name, so classes derived from TBoardImage match too.
        if (child->isWidgetType() && child->inherits("TBoardImage"))
            return static_cast<QWidget *>(child);
    }
    return nullptr;
}
