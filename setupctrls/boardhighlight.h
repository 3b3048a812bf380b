#pragma once

#include "setupctrls/highlightlooks.h"
#include "setupctrls/highlighttype.h"
#include "setupctrls/radiopanel.h"
#include "toolkit/control.h"
#include "toolkit/message.h"
#include "toolkit/notifyevent.h"

#include <QImage>
#include <QPointer>
#include <QString>

class TMainMenu;
class TMenuItem;
class QPainter;
class TPopupForm;

// A round shaded highlight over one spot of the card picture. It shows one of three looks
// shaded over what lay beneath it at its first paint (HighlightLooks), lights up together
// with its linked highlights (HighlightGroup), opens the group's popup window (TPopupForm
// builds and places it), and lists the group in the category menu of its type (the menu
// operations are in categorymenus).
class TBoardHighlight : public tk::Control
{
    Q_OBJECT
    Q_PROPERTY(bool CreatePopup READ createPopup WRITE setCreatePopup)
    Q_PROPERTY(kit::THighlightType HighlightType READ highlightType WRITE setHighlightType)
    Q_PROPERTY(TRadioPanel *RadioPanel READ radioPanel WRITE setRadioPanel)
    Q_PROPERTY(QString Title READ title WRITE setTitle)
    Q_PROPERTY(tk::NotifyEvent OnClick MEMBER m_onClick)
    Q_CLASSINFO("translate:Title", "true")
    Q_CLASSINFO("default:CreatePopup", "true")
    Q_CLASSINFO("default:HighlightType", "htSettings")

public:
    explicit TBoardHighlight(QWidget *parent = nullptr);
    ~TBoardHighlight() override;

    bool createPopup() const { return m_createPopup; }
    void setCreatePopup(bool value) { m_createPopup = value; }
    THighlightType highlightType() const { return m_highlightType; }
    void setHighlightType(THighlightType value);
    TRadioPanel *radioPanel() const { return m_radioPanel; }
    void setRadioPanel(TRadioPanel *panel);
    // Stores the panel without any check: what a designer restores a decided value with.
    Q_INVOKABLE void assignRadioPanel(TRadioPanel *panel);
    const QString &title() const { return m_title; }
    void setTitle(const QString &title);

    // Looks.
    const HighlightLooks &looks() const { return m_looks; }
    ShadeColor shadeColor() const { return m_looks.color(); }
    float idleStrength() const { return m_looks.idleStrength(); }
    float hotStrength() const { return m_looks.hotStrength(); }
    float litStrength() const { return m_looks.litStrength(); }
    const QImage &idleBitmap() const { return m_looks.idle(); }
    const QImage &hotBitmap() const { return m_looks.hot(); }
    const QImage &litBitmap() const { return m_looks.lit(); }
    const QImage &currentLook() const { return m_looks.shown(m_hovered, m_activeLook); }
    void buildBitmaps();
    void prepareAtFirstPaint();
    // The looks were shaded for the highlight's present size and the screen's pixel ratio. Not
    // so after a zoom step, until they are shaded again (the highlight shows its old looks
    // scaled meanwhile).
    bool looksCurrent() const;
    // Shades the looks again over what lies beneath now, at the present size, in device pixels,
    // and repaints. A highlight not yet painted waits for its first paint instead.
    void reshade();
    // The board's picture is being replaced: what lay beneath the highlight, kept for the looks
    // still to be shaded, becomes a copy of its own, so the old picture is not kept for it.
    void ownPictureBeneath() { m_looks.ownPictureBeneath(); }

    // State shared with the group, the popup and the menus.
    bool isHovered() const { return m_hovered; }
    bool isActiveLook() const { return m_activeLook; }
    bool isPinned() const { return m_pinned; }
    // The group's popup is on screen and pinned, whichever member owns it.
    bool isGroupPinned() const;
    bool isPrepared() const { return m_prepared; }
    // The focus ring shows once the keyboard brought the focus here.
    bool showsFocusRing() const { return hasFocus() && m_keyboardFocus; }
    TPopupForm *popupForm() const;
    const QString &plainTitle() const { return m_plainTitle; }
    const QString &titleIdent() const { return m_titleIdent; }
    TMainMenu *boardMenu() const;

    // Linking: K is in this highlight's group (this one included).
    bool isLinkedWith(const QObject *other) const;

    // Hover, click and pinning.
    void mouseEnterMessage(tk::Message &message);
    void mouseLeaveMessage(tk::Message &message);
    void click() override;
    void pinGroup();
    void pinPopup();
    void setActive(bool value) { setActiveLook(value, true); }
    void setActiveLook(bool value, bool propagate);
    void clearHover();
    // A click from the keyboard or an assistive tool: the click, and the group's popup, now
    // on screen, hands the focus back here when it closes.
    void keyboardClick();
    // The group's popup, whichever member owns it.
    TPopupForm *groupPopup() const;

    // The group's popup window.
    void showPopup();
    void popupClose(QObject *sender);
    void doneClick(QObject *sender);

    // The category menu.
    void addToMenu();
    void checkMenuItem(bool value);
    void menuItemClick(QObject *sender);
    void previousClick(QObject *sender);
    void nextClick(QObject *sender);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    friend class LookReshader;

    void stepInCategory(int step);
    void paintFocusRing(QPainter &painter) const;
    // Takes panel as this highlight's, telling the old panel and the new one.
    void usePanel(TRadioPanel *panel);
    double boardZoom() const;

    bool m_createPopup = true;
    THighlightType m_highlightType = htOptions;
    QPointer<TRadioPanel> m_radioPanel;
    QString m_title;
    tk::NotifyEvent m_onClick;

    HighlightLooks m_looks;

    bool m_hovered = false;
    bool m_activeLook = false;
    bool m_pinned = false;
    bool m_prepared = false;
    bool m_keyboardFocus = false;
    // Waiting in the board's queue to be shaded again.
    bool m_reshadeQueued = false;
    QPointer<TPopupForm> m_popupForm;
    QString m_plainTitle;
    QString m_titleIdent;
    QPointer<TMainMenu> m_boardMenu;
};
