#pragma once

#include <QAccessibleWidget>

class QObject;
class QString;
class TBoardHighlight;
class TBoardImage;
class TPopupForm;
class TRadioPanel;

// What a screen reader meets on the board. A highlight is a button named by its plain title
// and described by its info panel's text; pressing it is its click, and it reads as pressed
// while its group's popup is pinned.
class HighlightAccessible : public QAccessibleWidget
{
public:
    explicit HighlightAccessible(TBoardHighlight *highlight);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    TBoardHighlight *highlight() const;
};

// The board image is a graphic named after the card: the card name of the setup supporter on
// its window, else the window's title, else its own name. A name set on it wins.
class BoardImageAccessible : public QAccessibleWidget
{
public:
    explicit BoardImageAccessible(TBoardImage *board);

    QString text(QAccessible::Text t) const override;
    static QString cardName(const TBoardImage *board);
};

// A popup is a dialog named by its title. Its controls read as the window shows them from the
// top: the info panel, its text, Previous, Next, Done, then the status bar.
class PopupAccessible : public QAccessibleWidget
{
public:
    explicit PopupAccessible(TPopupForm *popup);

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    QList<QWidget *> readingOrder() const;
};

// An info panel inside a popup is what the popup focuses as it opens: a group named by the
// popup's title and described by the popup's text, so that a screen reader reads both as the
// popup opens. A name or description set on the panel wins; elsewhere it is a plain group.
class RadioPanelAccessible : public QAccessibleWidget
{
public:
    explicit RadioPanelAccessible(TRadioPanel *panel);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

private:
    const TPopupForm *popup() const;
};

// The factory Qt asks for the interfaces above; installed once with the kit's classes.
QAccessibleInterface *setupControlsAccessible(const QString &className, QObject *object);
void installSetupControlsAccessibility();
