// The setup sheet as the user keeps it: what it lists and in which order, the photograph with
// every highlight lit and numbered, the PDF read back with poppler's tools (the texts in order,
// each number near its highlight on the photograph's page), long texts over several pages, the
// PNG, broken boards, and the File menu's commands and their export dialog.

#include "programs/analogsettings/analogform.h"
#include "programs/settings/settingsprogram.h"
#include "programs/settings/template.h"
#include "setupctrls/boardhighlight.h"
#include "setupctrls/boardimage.h"
#include "setupctrls/setupsheet.h"
#include "setupctrls/setupsheetcommands.h"
#include "setupctrls/setupsheetlayout.h"
#include "setupctrls/setupsheetwriter.h"
#include "setupctrls/setupsupporter.h"
#include "setupctrls/titletext.h"
#include "tests/testsupport/boardform.h"
#include "tests/testsupport/testsupport.h"
#include "toolkit/mainmenu.h"
#include "toolkit/menuitem.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <cmath>
#include <memory>

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of a PDF as pdftotext reads it, the footers (title and page number) left out, every
// run of white space one blank.
QString pdfText(const QString &pdf)
{
    QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    QStringList kept;
    static const QRegularExpression footer(QStringLiteral("^Page \\d+ of \\d+\\s*$"));
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (!footer.match(line).hasMatch()) {
            kept << line;
            continue;
        }
        // The footer's other half, the title, stands on the line before its page number.
        while (!kept.isEmpty() && kept.last().trimmed().isEmpty())
            kept.removeLast();
        if (!kept.isEmpty())
            kept.removeLast();
    }
    return kept.join(QLatin1Char(' ')).simplified();
}

// Finds each text after the one before it; the first missing is returned.
QString firstMissingInOrder(const QString &text, const QStringList &wanted)
{
    qsizetype from = 0;
    for (const QString &words : wanted) {
        const qsizetype at = text.indexOf(words.simplified(), from);
        if (at < 0)
            return words;
        from = at + words.simplified().size();
    }
    return QString();
}

// What the sheet says, in the order it says it.
QStringList sheetTexts(const SetupSheet &sheet)
{
    QStringList texts{sheet.title};
    for (const SetupSheet::Category &category : sheet.categories) {
        texts << category.caption;
        for (const SetupSheet::Entry &entry : category.entries) {
            texts << QString::number(entry.number) + QStringLiteral("\u2002") + entry.title << entry.kind;
            for (const QString &line : entry.lines) {
                if (!line.trimmed().isEmpty())
                    texts << line;
            }
        }
    }
    return texts;
}

struct Word
{
    int page;
    QRectF box;
    QString text;
};

// Every word of the PDF with its box in points, as pdftotext -bbox gives them.
QList<Word> pdfWords(const QString &pdf)
{
    QList<Word> words;
    QXmlStreamReader xml(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    int page = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++page;
        } else if (xml.name() == QLatin1String("word")) {
            const auto a = xml.attributes();
            const QPointF topLeft(a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble());
            const QPointF bottomRight(a.value(QLatin1String("xMax")).toDouble(), a.value(QLatin1String("yMax")).toDouble());
            words.append({page, QRectF(topLeft, bottomRight), xml.readElementText()});
        }
    }
    return words;
}

// The first page at 72 dots per inch, one pixel a point, as pdftoppm draws it.
QImage firstPage(const QString &pdf, const QString &folder)
{
    const QString stem = folder + QStringLiteral("/page");
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"), QStringLiteral("1"),
                                     QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}

// The photograph on the page: the largest block of rows that are mostly not white, and its
// columns that are.
QRect photographOn(const QImage &page)
{
    const auto inked = [&page](int x, int y) { return qGray(page.pixel(x, y)) < 235; };
    int bestTop = -1, bestHeight = 0, runTop = -1;
    for (int y = 0; y <= page.height(); ++y) {
        int count = 0;
        for (int x = 0; y < page.height() && x < page.width(); ++x)
            count += inked(x, y);
        const bool full = y < page.height() && count > page.width() / 2;
        if (full && runTop < 0)
            runTop = y;
        if (!full && runTop >= 0) {
            if (y - runTop > bestHeight) {
                bestTop = runTop;
                bestHeight = y - runTop;
            }
            runTop = -1;
        }
    }
    if (bestTop < 0)
        return QRect();
    const int middle = bestTop + bestHeight / 2;
    int left = 0, right = page.width() - 1;
    while (left < right && !inked(left, middle))
        ++left;
    while (right > left && !inked(right, middle))
        --right;
    return QRect(QPoint(left, bestTop), QPoint(right, bestTop + bestHeight - 1));
}

double distance(const QRectF &a, const QRectF &b)
{
    const double dx = std::max({0.0, a.left() - b.right(), b.left() - a.right()});
    const double dy = std::max({0.0, a.top() - b.bottom(), b.top() - a.bottom()});
    return std::hypot(dx, dy);
}

template<class Form>
std::unique_ptr<Form> shownForm(const SetupProgram &program)
{
    std::unique_ptr<Form> form = createMainForm<Form>(program);
    if (!form)
        return nullptr;
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    return form;
}

QStringList actionTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

} // namespace

class TestSetupSheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void legendFollowsTheCategoryMenus();
    void photographShowsEveryHighlightLit();
    void pdfHoldsEveryTextInOrderAndEveryNumberByItsHighlight_data();
    void pdfHoldsEveryTextInOrderAndEveryNumberByItsHighlight();
    void printerGetsThePhotographAtItsResolution();
    void longTextsFlowOntoMorePages();
    void richTextIsReadAsText();
    void brokenBoardsStillGiveASheet();
    void pngIsOnePageWide();
    void failedWriteKeepsTheFileAndSaysWhy();
    void badgesStandBesideTheirHighlights();
    void fileMenuHoldsTheCommandsAboveExit();
    void exportDialogOffersBothAndRemembersTheFolder();
    void printAndPreviewOpenTheirDialogs();

private:
    QTemporaryDir m_folder;
};

void TestSetupSheet::initTestCase()
{
    // Never the user's own settings or documents.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_folder.isValid());
    // SETUPSHEET_KEEP=1 keeps the files written, to look at them.
    if (qEnvironmentVariableIsSet("SETUPSHEET_KEEP")) {
        m_folder.setAutoRemove(false);
        qInfo("files in %s", qPrintable(m_folder.path()));
    }
    settingsProgram().registerClasses();
    analogSettingsProgram().registerClasses();
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(), "poppler-utils is not installed");
}

void TestSetupSheet::cleanup()
{
    if (const auto store = QSettings(QSettings::UserScope, QCoreApplication::applicationName(), QCoreApplication::applicationName()).fileName(); !store.isEmpty())
        QFile::remove(store);
}

void TestSetupSheet::legendFollowsTheCategoryMenus()
{
    const auto form = shownForm<TAnalogForm>(analogSettingsProgram());
    QVERIFY(form);
    QTRY_VERIFY(form->findChild<TBoardHighlight *>()->isPrepared());
    const SetupSheet sheet = SetupSheet::ofWindow(form.get());

    // The categories as the menu bar shows them, each listing its groups as its menu does.
    QStringList menus;
    QList<QStringList> items;
    for (TMenuItem *item : form->mainMenu()->items()) {
        const QStringList kinds{QStringLiteral("&Settings"), QStringLiteral("&Calibration"), QStringLiteral("&Options")};
        if (!kinds.contains(item->caption()))
            continue;
        menus << StripAmpersands(item->caption());
        QStringList titles;
        for (TMenuItem *sub : item->items())
            titles << StripAmpersands(sub->caption());
        items << titles;
    }
    QStringList captions;
    QList<QStringList> titles;
    int number = 0;
    for (const SetupSheet::Category &category : sheet.categories) {
        captions << category.caption;
        QStringList listed;
        for (const SetupSheet::Entry &entry : category.entries) {
            QCOMPARE(entry.number, ++number);
            QCOMPARE(entry.kind.section(QLatin1Char(' '), 0, 0), category.caption);
            listed << entry.title;
        }
        titles << listed;
    }
    QCOMPARE(captions, menus);
    QCOMPARE(titles, items);
    QVERIFY(sheet.entries().at(0).kind.contains(QStringLiteral("Yellow circles")));

    // Every highlight is on the photograph with its group's number, and each group's text is
    // its panel's.
    const QList<TBoardHighlight *> highlights = form->findChildren<TBoardHighlight *>();
    QCOMPARE(sheet.marks.size(), highlights.size());
    for (const TBoardHighlight *highlight : highlights) {
        const auto mark = std::find_if(sheet.marks.cbegin(), sheet.marks.cend(),
                                       [&](const SetupSheet::Mark &m) { return m.place == highlight->geometry(); });
        QVERIFY(mark != sheet.marks.cend());
        const SetupSheet::Entry entry = sheet.entries().at(mark->number - 1);
        QCOMPARE(entry.title, highlight->plainTitle());
        QCOMPARE(entry.lines, highlight->radioPanel()->lines());
    }

    // The title line is the sheet's title; before the start-up made it, the window's caption.
    QCOMPARE(sheet.title, form->supporter()->headerLabel()->text());
    delete form->supporter()->headerLabel();
    QCOMPARE(SetupSheet::ofWindow(form.get()).title, form->windowTitle());
}

void TestSetupSheet::photographShowsEveryHighlightLit()
{
    const auto form = shownForm<TAnalogForm>(analogSettingsProgram());
    QVERIFY(form);
    const QList<TBoardHighlight *> highlights = form->findChildren<TBoardHighlight *>();
    for (TBoardHighlight *highlight : highlights)
        QTRY_VERIFY(highlight->isPrepared() && highlight->looksCurrent());
    TBoardImage *board = form->findChild<TBoardImage *>();
    const SetupSheet sheet = SetupSheet::ofWindow(form.get());
    // At the board's own size, each highlight is its lit look, pixel for pixel.
    const QImage lit = sheet.litBoard(sheet.boardSize);
    for (const TBoardHighlight *highlight : highlights) {
        if (highlight->litBitmap().devicePixelRatio() != 1.0)
            QSKIP("the screen has more than one device pixel per pixel");
        const QImage expected = highlight->litBitmap().convertToFormat(QImage::Format_RGB32);
        const QImage actual = lit.copy(highlight->geometry());
        QVERIFY2(actual == expected, qPrintable(highlight->objectName()));
    }
    // A zoomed board gives the same sheet: it is drawn from the layout and the photograph.
    board->setZoom(2.0);
    const SetupSheet zoomed = SetupSheet::ofWindow(form.get());
    QCOMPARE(zoomed.boardSize, sheet.boardSize);
    QCOMPARE(zoomed.litBoard(zoomed.boardSize), lit);
    // Larger, the rings are shaded at the larger size, not scaled: the ring's bright line is as
    // thin as at 100 %, relative to the highlight, and its colour is the lit look's.
    const QImage large = sheet.litBoard(sheet.boardSize * 4);
    const TBoardHighlight *range = form->findChild<TBoardHighlight *>(QStringLiteral("AddressHighlight1"));
    const QRect place = sheet.scaledPlace(board->designGeometryOf(range), sheet.boardSize * 4);
    QImage expected = large.copy(place);
    QImage beneath(place.size(), QImage::Format_RGB32);
    {
        SetupSheet bare = sheet;
        bare.marks.clear();
        beneath = bare.litBoard(sheet.boardSize * 4).copy(place);
    }
    ShadeRing(beneath, beneath.width() - 1, beneath.height() - 1, false, range->shadeColor(), range->litStrength());
    QCOMPARE(expected, beneath);
}

void TestSetupSheet::pdfHoldsEveryTextInOrderAndEveryNumberByItsHighlight_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("Settings") << QStringLiteral("Settings");
    QTest::newRow("AnalogSettings") << QStringLiteral("AnalogSettings");
}

void TestSetupSheet::pdfHoldsEveryTextInOrderAndEveryNumberByItsHighlight()
{
    QFETCH(QString, program);
    std::unique_ptr<tk::LayoutMainWindow> form =
        program == QLatin1String("Settings") ? std::unique_ptr<tk::LayoutMainWindow>(shownForm<TMainForm>(settingsProgram()))
                                             : std::unique_ptr<tk::LayoutMainWindow>(shownForm<TAnalogForm>(analogSettingsProgram()));
    QVERIFY(form);
    form->findChild<TSetupSupporter *>()->StartUp();
    const SetupSheet sheet = SetupSheet::ofWindow(form.get());
    QVERIFY(!sheet.marks.isEmpty());
    const QString pdf = m_folder.filePath(program + QStringLiteral(".pdf"));
    QString error;
    QVERIFY2(SetupSheetWriter::write(sheet, pdf, SetupSheetWriter::Pdf, &error), qPrintable(error));

    const QString text = pdfText(pdf);
    QCOMPARE(firstMissingInOrder(text, sheetTexts(sheet)), QString());

    // The photograph's page: each number next to its highlight's place on the photograph.
    const QImage page = firstPage(pdf, m_folder.path());
    QVERIFY(!page.isNull());
    const QRect photo = photographOn(page);
    QVERIFY2(photo.width() > page.width() / 2, qPrintable(QStringLiteral("photograph at %1,%2 %3x%4").arg(photo.x()).arg(photo.y()).arg(photo.width()).arg(photo.height())));
    const double scale = double(photo.width()) / sheet.boardSize.width();
    QVERIFY(qAbs(photo.height() / scale - sheet.boardSize.height()) <= 2);
    QList<Word> numbers;
    for (const Word &word : pdfWords(pdf)) {
        if (word.page == 0 && photo.adjusted(-1, -1, 1, 1).contains(word.box.toRect()))
            numbers << word;
    }
    QCOMPARE(numbers.size(), sheet.marks.size());
    for (const SetupSheet::Mark &mark : sheet.marks) {
        const QRectF place(photo.x() + mark.place.x() * scale, photo.y() + mark.place.y() * scale,
                           mark.place.width() * scale, mark.place.height() * scale);
        const auto near = std::find_if(numbers.begin(), numbers.end(), [&](const Word &word) {
            return word.text == QString::number(mark.number) && distance(word.box, place) < 8;
        });
        QVERIFY2(near != numbers.end(), qPrintable(QStringLiteral("no %1 near its highlight").arg(mark.number)));
        numbers.erase(near);
    }
}

// The resolution of the PDF's one image (the photograph), as pdfimages -list says it.
int photographPpi(const QString &pdf)
{
    const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.size() != 3)
        return 0;
    return lines.at(2).split(QLatin1Char(' '), Qt::SkipEmptyParts).value(12).toInt();
}

void TestSetupSheet::printerGetsThePhotographAtItsResolution()
{
    const auto form = shownForm<TMainForm>(settingsProgram());
    QVERIFY(form);
    const SetupSheet sheet = SetupSheet::ofWindow(form.get());
    // The exported PDF carries the photograph at 300 dots per inch.
    const QString exported = m_folder.filePath(QStringLiteral("exported.pdf"));
    QVERIFY(SetupSheetWriter::write(sheet, exported, SetupSheetWriter::Pdf, nullptr));
    QCOMPARE(photographPpi(exported), SetupSheetWriter::PdfDpi);
    // A printer of 1200 dots per inch gets it at 600, with the same texts.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString printed = m_folder.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(printed);
    QCOMPARE(printer.resolution(), 1200);
    QVERIFY(SetupSheetWriter::paint(sheet, printer));
    QCOMPARE(photographPpi(printed), int(SetupSheetLayout::MaxPhotoDpi));
    QCOMPARE(firstMissingInOrder(pdfText(printed), sheetTexts(sheet)), QString());
}

void TestSetupSheet::longTextsFlowOntoMorePages()
{
    BoardForm form;
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("Paragraph %1 of a long description that takes more than one line on the page, so that it "
                                "flows on from page to page as a manual does.").arg(i);
    TRadioPanel *panel = form.addPanel(QStringLiteral("longPanel"), QRect(80, 184, 201, 9), lines);
    form.addHighlight(QStringLiteral("Long1"), QStringLiteral("&Long Story"), htSettings)->setRadioPanel(panel);
    form.addHighlight(QStringLiteral("After1"), QStringLiteral("&After It"), htOptions);
    const SetupSheet sheet = SetupSheet::of(form.board, QStringLiteral("Long Sheet"));
    const QString pdf = m_folder.filePath(QStringLiteral("long.pdf"));
    QString error;
    QVERIFY2(SetupSheetWriter::write(sheet, pdf, SetupSheetWriter::Pdf, &error), qPrintable(error));
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    const int pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    QVERIFY2(pages >= 3, qPrintable(info));
    const QString text = pdfText(pdf);
    QCOMPARE(firstMissingInOrder(text, sheetTexts(sheet)), QString());
    // Every line stands on one page only: none is found twice.
    for (int i = 1; i <= 150; ++i)
        QCOMPARE(text.count(QStringLiteral("Paragraph %1 of").arg(i)), 1);
    QCOMPARE(text.count(QStringLiteral("After It")), 1);

    // Each page says which it is, and no heading stands alone at the foot of a page.
    const QList<Word> words = pdfWords(pdf);
    for (int page = 0; page < pages; ++page) {
        QStringList onPage;
        for (const Word &word : words) {
            if (word.page == page)
                onPage << word.text;
        }
        QVERIFY2(onPage.join(QLatin1Char(' ')).contains(QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages)), qPrintable(onPage.join(' ')));
        const qsizetype after = onPage.lastIndexOf(QStringLiteral("After"));
        if (after >= 0)
            QVERIFY(onPage.indexOf(QStringLiteral("Page"), after) > after);
    }
}

void TestSetupSheet::richTextIsReadAsText()
{
    BoardForm form;
    TRadioPanel *panel = form.addPanel(QStringLiteral("richPanel"), QRect(80, 184, 201, 9),
                                       {QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"),
                                        QStringLiteral("\\f0 {\\b Bold words} and plain \\'e9t\\'e9\\par A second paragraph.}")});
    form.addHighlight(QStringLiteral("Rich1"), QStringLiteral("&Rich"), htSettings)->setRadioPanel(panel);
    const SetupSheet sheet = SetupSheet::of(form.board, QStringLiteral("Rich Sheet"));
    QVERIFY(sheet.entries().at(0).isRtf());
    const QString pdf = m_folder.filePath(QStringLiteral("rich.pdf"));
    QVERIFY(SetupSheetWriter::write(sheet, pdf, SetupSheetWriter::Pdf, nullptr));
    const QString text = pdfText(pdf);
    QCOMPARE(firstMissingInOrder(text, {QStringLiteral("Rich"), QStringLiteral("Bold words and plain été"),
                                        QStringLiteral("A second paragraph.")}), QString());
    QVERIFY2(!text.contains(QLatin1String("rtf")) && !text.contains(QLatin1Char('\\')), qPrintable(text));
}

void TestSetupSheet::brokenBoardsStillGiveASheet()
{
    // No board at all: the title alone.
    QWidget bare;
    bare.setWindowTitle(QStringLiteral("No Board"));
    const SetupSheet empty = SetupSheet::ofWindow(&bare);
    QCOMPARE(empty.title, QStringLiteral("No Board"));
    QVERIFY(empty.marks.isEmpty() && empty.categories.isEmpty());
    QVERIFY(SetupSheetWriter::write(empty, m_folder.filePath(QStringLiteral("empty.pdf")), SetupSheetWriter::Pdf, nullptr));
    QCOMPARE(firstMissingInOrder(pdfText(m_folder.filePath(QStringLiteral("empty.pdf"))), {QStringLiteral("No Board")}), QString());

    // A board without a picture, highlights of no size, one pixel, past the board's edge, of a
    // kind outside the menus, without a title or a panel.
    BoardForm form;
    form.board->picture()->clear();
    form.addHighlight(QStringLiteral("Zero1"), QStringLiteral("&Zero"), htSettings, QRect(10, 10, 0, 0));
    form.addHighlight(QStringLiteral("Thin1"), QStringLiteral("&Thin"), htSettings, QRect(20, 10, 1, 40));
    form.addHighlight(QStringLiteral("Past1"), QStringLiteral("&Past"), htCalibration, QRect(580, 380, 100, 100));
    form.addHighlight(QStringLiteral("Odd1"), QStringLiteral("&Odd"), THighlightType(7), QRect(100, 100, 30, 30));
    form.addHighlight(QStringLiteral("Bare1"), QString(), htOptions, QRect(200, 100, 30, 30));
    form.addHighlight(QStringLiteral("Huge1"), QStringLiteral("&Huge"), htOptions, QRect(-500000, -500000, 1000000, 1000000));
    const SetupSheet sheet = SetupSheet::of(form.board, QStringLiteral("Broken"));
    QCOMPARE(sheet.marks.size(), 6);
    QCOMPARE(sheet.categories.last().caption, QString());
    QCOMPARE(sheet.categories.last().entries.at(0).title, QStringLiteral("Odd"));
    QVERIFY(!sheet.litBoard(QSize(1200, 814)).isNull());
    QVERIFY(SetupSheetWriter::write(sheet, m_folder.filePath(QStringLiteral("broken.pdf")), SetupSheetWriter::Pdf, nullptr));
    QVERIFY(SetupSheetWriter::write(sheet, m_folder.filePath(QStringLiteral("broken.png")), SetupSheetWriter::Png, nullptr));
    // A title of a page and more: the photograph follows it, on its own page.
    SetupSheet wordy = sheet;
    wordy.title = QStringLiteral("A very long title line. ").repeated(200);
    const QString wordyPdf = m_folder.filePath(QStringLiteral("wordy.pdf"));
    QVERIFY(SetupSheetWriter::write(wordy, wordyPdf, SetupSheetWriter::Pdf, nullptr));
    QCOMPARE(firstMissingInOrder(pdfText(wordyPdf), {QStringLiteral("title line."), QStringLiteral("Zero")}), QString());
    QCOMPARE(firstMissingInOrder(pdfText(m_folder.filePath(QStringLiteral("broken.pdf"))),
                                 {QStringLiteral("Broken"), QStringLiteral("Zero"), QStringLiteral("Thin"), QStringLiteral("Past"), QStringLiteral("Odd")}),
             QString());
}

void TestSetupSheet::pngIsOnePageWide()
{
    const auto form = shownForm<TMainForm>(settingsProgram());
    QVERIFY(form);
    const SetupSheet sheet = SetupSheet::ofWindow(form.get());
    const QString png = m_folder.filePath(QStringLiteral("settings.png"));
    QVERIFY(SetupSheetWriter::write(sheet, png, SetupSheetWriter::Png, nullptr));
    const QImage image(png);
    QVERIFY(!image.isNull());
    const double width = SetupSheetWriter::paperSize().size(QPageSize::Millimeter).width() / 25.4 * 150;
    QCOMPARE(image.width(), qRound(width));
    QVERIFY(image.height() > image.width() / 2);
    QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), 150);
}

void TestSetupSheet::failedWriteKeepsTheFileAndSaysWhy()
{
    const QString path = m_folder.filePath(QStringLiteral("kept.pdf"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("what was there");
    }
    // A folder that does not exist, and a file name that is a folder.
    QString error;
    QVERIFY(!SetupSheetWriter::write(SetupSheet(), m_folder.filePath(QStringLiteral("missing/sheet.pdf")), SetupSheetWriter::Pdf, &error));
    QVERIFY(!error.isEmpty());
    error.clear();
    QVERIFY(!SetupSheetWriter::write(SetupSheet(), m_folder.path(), SetupSheetWriter::Png, &error));
    QVERIFY(!error.isEmpty());

    // The command tells the user, and leaves the file as it was.
    QMainWindow window;
    SetupSheetCommands commands(&window, [] { return SetupSheet(); });
    ScriptedMessageBoxes boxes({tk::IDOK});
    QVERIFY(!commands.exportTo(m_folder.filePath(QStringLiteral("missing/kept.pdf")), SetupSheetWriter::Pdf));
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY(boxes.shown().at(0).text.contains(QStringLiteral("missing")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("what was there"));

    QCOMPARE(SetupSheetWriter::formatOf(QStringLiteral("a.PNG"), SetupSheetWriter::Pdf), SetupSheetWriter::Png);
    QCOMPARE(SetupSheetWriter::formatOf(QStringLiteral("a.pdf"), SetupSheetWriter::Png), SetupSheetWriter::Pdf);
    QCOMPARE(SetupSheetWriter::formatOf(QStringLiteral("a.sheet"), SetupSheetWriter::Png), SetupSheetWriter::Png);
}

void TestSetupSheet::badgesStandBesideTheirHighlights()
{
    // Two narrow highlights close together, one at the right edge, one filling the area.
    const QRectF area(0, 0, 600, 400);
    const QList<QRectF> places{{100, 50, 14, 34}, {130, 50, 14, 34}, {590, 10, 10, 30}, {0, 0, 600, 400}};
    const QList<QRectF> badges = SetupSheetLayout::placeBadges(places, area, 12);
    QCOMPARE(badges.size(), places.size());
    for (int i = 0; i < badges.size(); ++i) {
        QVERIFY(area.contains(badges[i]));
        QCOMPARE(badges[i].size(), QSizeF(12, 12));
        QVERIFY(distance(badges[i], places[i]) < 12);
        for (int j = 0; j < i; ++j)
            QVERIFY(!badges[i].intersects(badges[j]));
    }
    QVERIFY(!badges[0].intersects(places[0]) && !badges[0].intersects(places[1]));
    QVERIFY(!badges[1].intersects(places[1]) && !badges[1].intersects(places[0]));
}

void TestSetupSheet::fileMenuHoldsTheCommandsAboveExit()
{
    const auto settings = shownForm<TMainForm>(settingsProgram());
    QVERIFY(settings);
    QMenu *file = settings->File1->menu();
    QCOMPARE(actionTexts(file), (QStringList{QStringLiteral("-"), QStringLiteral("&Print..."), QStringLiteral("Print Pre&view..."),
                                             QStringLiteral("Expor&t Setup Sheet..."), QStringLiteral("-"), QStringLiteral("&Exit")}));
    // The layout's entries are still the layout's alone.
    QCOMPARE(settings->File1->count(), 1);
    QCOMPARE(settings->File1->item(0), settings->Exit2.data());

    // Whatever comes in later goes above the commands: the installed-cards command at the top,
    // a program's own command above Exit, one added at the end.
    const auto analog = shownForm<TAnalogForm>(analogSettingsProgram());
    QVERIFY(analog);
    analog->supporter()->StartUp();
    TMenuItem *analogFile = analog->mainMenu()->item(0);
    QMenu *menu = analogFile->menu();
    auto *own = new TMenuItem(analog.get());
    own->setCaption(QStringLiteral("&Save Record..."));
    analogFile->insert(analogFile->count() - 1, own);
    auto *plain = new QAction(QStringLiteral("&Another..."), menu);
    menu->insertAction(analogFile->item(analogFile->count() - 1), plain);
    const QStringList texts = actionTexts(menu);
    QCOMPARE(texts.mid(texts.size() - 6), (QStringList{QStringLiteral("-"), QStringLiteral("&Print..."), QStringLiteral("Print Pre&view..."),
                                                        QStringLiteral("Expor&t Setup Sheet..."), QStringLiteral("-"), QStringLiteral("E&xit")}));
    QCOMPARE(texts.first(), QStringLiteral("Display NVA-1616 Cards Installed"));
    QVERIFY(texts.indexOf(QStringLiteral("&Save Record...")) < texts.indexOf(QStringLiteral("&Another...")));
    QVERIFY(texts.indexOf(QStringLiteral("&Another...")) < texts.size() - 6);
    QCOMPARE(analogFile->item(0)->objectName(), QStringLiteral("DisplayPCI"));
    // An entry added after Exit leaves the commands directly above Exit.
    auto *after = new TMenuItem(analog.get());
    after->setCaption(QStringLiteral("&Mine..."));
    analogFile->add(after);
    const QStringList withAfter = actionTexts(menu);
    QCOMPARE(withAfter.mid(withAfter.size() - 7), (QStringList{QStringLiteral("-"), QStringLiteral("&Print..."), QStringLiteral("Print Pre&view..."),
                                                                QStringLiteral("Expor&t Setup Sheet..."), QStringLiteral("-"), QStringLiteral("E&xit"),
                                                                QStringLiteral("&Mine...")}));

    // The View menu still follows File, the categories keep their places.
    QStringList bar;
    for (const QAction *action : analog->menuBar()->actions())
        bar << action->text();
    QCOMPARE(bar, (QStringList{QStringLiteral("&File"), QStringLiteral("&View"), QStringLiteral("&Settings"), QStringLiteral("&Calibration"),
                               QStringLiteral("&Options"), QStringLiteral("&Help")}));

    // A window whose layout has no File menu gets one of the kit's own, first on the bar.
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&Help"));
    SetupSheetCommands commands(&window, [] { return SetupSheet(); });
    QCOMPARE(window.menuBar()->actions().at(0)->text(), QStringLiteral("&File"));
    QCOMPARE(actionTexts(commands.fileMenu()).mid(1, 3),
             (QStringList{QStringLiteral("&Print..."), QStringLiteral("Print Pre&view..."), QStringLiteral("Expor&t Setup Sheet...")}));
    QCOMPARE(commands.printAction()->shortcut(), QKeySequence(QKeySequence::Print));

    // A layout whose File item is a command of its own keeps it a command.
    QMainWindow plainFile;
    auto *plainBar = new TMainMenu(&plainFile);
    plainFile.setMenuWidget(plainBar);
    auto *fileCommand = new TMenuItem(&plainFile);
    fileCommand->setCaption(QStringLiteral("&File"));
    plainBar->add(fileCommand);
    SetupSheetCommands onCommand(&plainFile, [] { return SetupSheet(); });
    QVERIFY(!onCommand.fileMenu());
    QVERIFY(!fileCommand->menu());
    QVERIFY(plainFile.actions().contains(onCommand.printAction()));
}

void TestSetupSheet::exportDialogOffersBothAndRemembersTheFolder()
{
    const auto form = shownForm<TMainForm>(settingsProgram());
    QVERIFY(form);
    SetupSheetCommands *commands = form->sheetCommands();
    QVERIFY(commands);
    QCOMPARE(SetupSheetCommands::exportFolder(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));

    // The dialog, answered from inside its own loop: it opens where it should, offers both
    // formats, and takes the name typed.
    const auto answer = [](const QString &name, bool png, QString *openedIn, QStringList *filters) {
        QTimer::singleShot(0, [=] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            *openedIn = dialog->directory().absolutePath();
            *filters = dialog->nameFilters();
            // The user's choice of the file type, as the type's box tells it.
            if (auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")); png && types) {
                types->setCurrentIndex(1);
                emit types->activated(1);
                emit types->textActivated(types->currentText());
            }
            dialog->selectFile(name);
            static_cast<QDialog *>(dialog)->accept();
        });
    };
    QDir(m_folder.path()).mkdir(QStringLiteral("sheets"));
    const QString sheets = m_folder.filePath(QStringLiteral("sheets"));
    QString openedIn;
    QStringList filters;
    answer(sheets + QStringLiteral("/first.pdf"), false, &openedIn, &filters);
    commands->exportSheet();
    QCOMPARE(filters, (QStringList{QStringLiteral("PDF document (*.pdf)"), QStringLiteral("PNG image (*.png)")}));
    QVERIFY(QFile::exists(sheets + QStringLiteral("/first.pdf")));
    QCOMPARE(SetupSheetCommands::exportFolder(), sheets);

    // The next export opens in that folder; the PNG filter with a bare name writes a PNG.
    answer(sheets + QStringLiteral("/second"), true, &openedIn, &filters);
    commands->exportSheet();
    QCOMPARE(openedIn, sheets);
    QVERIFY(!QImage(sheets + QStringLiteral("/second.png")).isNull());

    // A folder that went away gives the documents again.
    SetupSheetCommands::setExportFolder(m_folder.filePath(QStringLiteral("gone")));
    QCOMPARE(SetupSheetCommands::exportFolder(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

void TestSetupSheet::printAndPreviewOpenTheirDialogs()
{
    const auto form = shownForm<TAnalogForm>(analogSettingsProgram());
    QVERIFY(form);
    SetupSheetCommands *commands = form->sheetCommands();
    QVERIFY(commands);
    ScriptedMessageBoxes boxes;

    // The print dialog, cancelled: nothing is printed and nothing is said.
    QString printTitle;
    QTimer::singleShot(0, [&printTitle] {
        if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
            printTitle = dialog->windowTitle();
            dialog->reject();
        }
    });
    commands->printAction()->trigger();
    QCOMPARE(printTitle, QStringLiteral("Print Setup Sheet"));

    // The preview shows the sheet's pages.
    int pages = 0;
    QString previewTitle;
    QTimer::singleShot(0, [&pages, &previewTitle] {
        auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        previewTitle = dialog->windowTitle();
        if (auto *view = dialog->findChild<QPrintPreviewWidget *>()) {
            view->updatePreview();
            pages = view->pageCount();
        }
        dialog->reject();
    });
    commands->previewAction()->trigger();
    QCOMPARE(previewTitle, QStringLiteral("Print Preview: ") + SetupSheet::ofWindow(form.get()).title);
    QCOMPARE(pages, 2);
    QVERIFY(boxes.shown().isEmpty());
}

QTEST_MAIN(TestSetupSheet)
#include "tst_setupsheet.moc"
