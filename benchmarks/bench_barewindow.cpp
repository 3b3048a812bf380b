// The reference of bench_firstframe: a bare Qt window titled "Setup" that shows the photograph
// Settings shows, centred on white and maximised as Settings' main window opens, and nothing
// else. It runs until its window is closed.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QImage photo(QStringLiteral(":/card.jpg"));
    if (photo.isNull()) {
        std::fprintf(stderr, "bench_barewindow: the bundled photograph cannot be read\n");
        return 1;
    }
    QLabel window;
    window.setAlignment(Qt::AlignCenter);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    window.setPixmap(QPixmap::fromImage(photo));
    window.setWindowTitle(QStringLiteral("Setup"));
    window.showMaximized();
    return QApplication::exec();
}
