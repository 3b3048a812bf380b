#pragma once

#include <QDialog>
#include <QString>

class QLabel;

// What the About box tells of a program.
struct AboutFacts
{
    QString programName;
    QString version;
    QString description;  // one line on what the program does
};

// The Help menu's About box: the program's name, version and purpose, its licence and the Qt
// version it runs on, with a Close button (Enter and Escape close it too). Modal to the window
// it belongs to; a screen reader reads the whole text as the box's description.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    TAboutBox(const AboutFacts &facts, QWidget *owner);

    // The lines the box shows, in order, as a screen reader reads them.
    QStringList lines() const;

private:
    QList<QLabel *> m_lines;
};
