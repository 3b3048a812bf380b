#pragma once

#include <QString>

class QSettings;

// How large a program shows its board, as the user last chose it: a factor, or "fit to window".
// Kept per program in the user's settings, under the application's name; anything missing,
// unreadable or out of range there reads as 100 %.
class ZoomSetting
{
public:
    ZoomSetting() = default;
    static ZoomSetting factor(double zoom);
    static ZoomSetting fitToWindow();

    bool fits() const { return m_fit; }
    // The factor chosen; 1 while fitting the window.
    double zoom() const { return m_zoom; }
    bool operator==(const ZoomSetting &other) const { return m_fit == other.m_fit && m_zoom == other.m_zoom; }
    bool operator!=(const ZoomSetting &other) const { return !(*this == other); }

    // The stored form: "fit", or the factor in per cent ("150"). Text that is neither, or a
    // factor outside the board's range, gives 100 %.
    QString text() const;
    static ZoomSetting fromText(const QString &text);

    // The setting stored for the running application, in its settings under its organisation
    // (its name as both the organisation and the application when it has no organisation of
    // its own). A zoom kept under the application id by earlier versions is taken over. A store
    // that cannot be read gives 100 %.
    static ZoomSetting load();
    // Stores the setting for the running application; a store that cannot be written is left as
    // it is (the zoom then simply starts at 100 % next time).
    void save() const;
    // The same with a store given, for tests.
    static ZoomSetting load(QSettings &store);
    void save(QSettings &store) const;

private:
    bool m_fit = false;
    double m_zoom = 1.0;
};
