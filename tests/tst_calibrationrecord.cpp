// The calibration record AnalogSettings keeps: the statistics of known readings, the CSV file
// it writes (quoted as RFC 4180 says, and read back with Python's csv module), the strip
// chart's lines and gaps, and the form that keeps the record from Start to the next Start,
// saves it and asks before a window with an unsaved record closes.

#include "driver/llkvxwdm.h"
#include "driver/simulated/simulatedcard.h"
#include "programs/analogsettings/analogform.h"
#include "programs/analogsettings/calibrationcsv.h"
#include "programs/analogsettings/calibrationmonitor.h"
#include "programs/analogsettings/calibrationrecord.h"
#include "programs/analogsettings/channelstatistics.h"
#include "programs/analogsettings/stripchart.h"
#include "setupctrls/programcommandline.h"
#include "setupctrls/setupsupporter.h"
#include "tests/testsupport/testsupport.h"
#include "toolkit/message.h"
#include "toolkit/messagebox.h"
#include "toolkit/messagewindow.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Card 0's channels 0, 8 and 15 as the simulated driver reads them at 0.0, 0.1, ... 1.1 s.
struct KnownReadings
{
    // Channel number on card 0.
    int channel;
    // Raw converter counts, one per 0.1 s. knownReadingsAreTheSimulatedDriversOwn checks them
    // against simulatedReading, so a change in the simulated driver shows up there first.
    QList<quint16> raw;
};
const KnownReadings Simulated[] = {
    {0, {1279, 1282, 1281, 1283, 1284, 1284, 1284, 1286, 1284, 1286, 1286, 1286}},
    {8, {2054, 2054, 2055, 2054, 2052, 2052, 2052, 2051, 2051, 2050, 2048, 2047}},
    {15, {2723, 2724, 2723, 2721, 2721, 2721, 2719, 2720, 2717, 2719, 2718, 2717}},
};

// Returns an empty list for a channel that has no row in Simulated.
QList<quint16> simulated(int channel)
{
    for (const KnownReadings &known : Simulated) {
        if (known.channel == channel)
            return known.raw;
    }
    return {};
}

// Runs one pass synchronously by giving WndProc the timer message and TimerId the supporter's own
// timer would send.
void tick(TSetupSupporter *supporter)
{
    tk::Message message;
    message.msg = tk::WM_TIMER;
    message.wParam = TSetupSupporter::TimerId;
    supporter->WndProc(message);
}

// The tolerance is relative above magnitude 1 and absolute below it. For example, an expected
// -3.73 allows 3.73e-12, while an expected 0 allows 1e-12.
bool near(double actual, double expected)
{
    return std::abs(actual - expected) <= 1e-12 * qMax(1.0, std::abs(expected));
}

// The rows of a CSV file as Python's csv module reads them; "bom" says whether it starts with one.
QJsonObject csvRows(const QString &path)
{
    // Runs python3 on the csvrows.py script from the source tree and allows 60 s. A start failure,
    // a timeout, a crash or a non-zero exit logs stderr and gives an empty object, which callers
    // check for.
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral(SETTINGS_SOURCE_DIR "/tests/csvrows.py"), path});
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        qWarning("%s", python.readAllStandardError().constData());
        return {};
    }
    // The script's stdout is parsed as one JSON object; callers read its "rows" array of string
    // arrays and its "bom" flag.
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// A value that is not an array gives an empty list; by QJsonValue's rules, a field that is not a
// string becomes an empty string.
QStringList fields(const QJsonValue &row)
{
    QStringList result;
    for (const QJsonValue &field : row.toArray())
        result << field.toString();
    return result;
}

// Whether a pixel shows the colour, or the colour blended with the white around a line drawn
// smooth; the grey of the grid and the black of the labels do not.
bool shows(const QColor &pixel, const QColor &colour)
{
    // Spread is the gap between the largest and smallest of red, green and blue, so a grey or
    // black pixel, with a spread near 0, is refused. Distance sums the channel differences. For
    // example, pixel (255,40,40) against colour (255,0,0) has spread 215 and distance 80, so it
    // counts.
    const int spread = qMax(pixel.red(), qMax(pixel.green(), pixel.blue())) - qMin(pixel.red(), qMin(pixel.green(), pixel.blue()));
    const int distance = qAbs(pixel.red() - colour.red()) + qAbs(pixel.green() - colour.green()) + qAbs(pixel.blue() - colour.blue());
    return spread > 50 && distance < 160;
}

// The columns of a chart's picture that show the colour below the legend's line, where the
// plot is.
QList<int> columnsShowing(const QImage &image, const QColor &colour)
{
    // Skips the top 24 rows and the bottom 20 rows. Each column goes into the list at most once,
    // at its first matching pixel, so the result is in ascending order.
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 24; y < image.height() - 20; ++y) {
            if (shows(image.pixelColor(x, y), colour)) {
                columns << x;
                break;
            }
        }
    }
    return columns;
}

// Runs of neighbouring columns, as (first, last) pairs.
QList<QPair<int, int>> runs(const QList<int> &columns)
{
    // A column joins the last run when it lies at most one past the run's end, so 3,4,5,9 gives
    // (3,5),(9,9). The input must be ascending, as columnsShowing gives it.
    QList<QPair<int, int>> result;
    for (int x : columns) {
        if (!result.isEmpty() && result.last().second + 1 >= x)
            result.last().second = x;
        else
            result.append({x, x});
    }
    return result;
}

std::unique_ptr<TAnalogForm> calibratingForm()
{
    // The form is built through the registered AnalogSettings program. A null result is passed
    // back unshown so the caller can check it.
    std::unique_ptr<TAnalogForm> form = createMainForm<TAnalogForm>(analogSettingsProgram());
    if (form)
        form->show();
    return form;
}

} // namespace

// Lets InputRange serve as a QTest data column.
Q_DECLARE_METATYPE(InputRange)

class TestCalibrationRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void knownReadingsAreTheSimulatedDriversOwn();
    void statisticsOfKnownReadings_data();
    void statisticsOfKnownReadings();
    void statisticsStaySoundFarFromZero();

    void csvFieldsAreQuotedAsRfc4180Says_data();
    void csvFieldsAreQuotedAsRfc4180Says();
    void recordReadsBackAsColumns();
    void recordFileNameStaysInItsFolder_data();
    void recordFileNameStaysInItsFolder();

    void chartDrawsShownChannelsWithGaps();
    void chartKeepsTheLastMinute();

    void recordKeepsEveryPassFromStartToTheNextStart();
    void failedReadingsAreKeptAndMarked();
    void closingWithAnUnsavedRecordAsks_data();
    void closingWithAnUnsavedRecordAsks();
    void saveSuggestsAFileAndTellsAFailure();
};

void TestCalibrationRecord::initTestCase()
{
    // Classes are registered before any form is created.
    analogSettingsProgram().registerClasses();
    // Clears the simulated driver's environment switches so that none left over changes the card
    // count or makes channels fail.
    for (const char *name : {"KVXWDM_SIM_CARDS", "KVXWDM_SIM_FAIL_CHANNEL", "KVXWDM_SIM_TOTAL_FAILURE"})
        qunsetenv(name);
    llkvxwdm::LoadDriverLibrary();
    // Without the simulated driver, every test below would fail, so the whole case stops here.
    QVERIFY2(llkvxwdm::DriverLoaded, "the simulated card driver was not found");
}

void TestCalibrationRecord::knownReadingsAreTheSimulatedDriversOwn()
{
    for (const KnownReadings &known : Simulated) {
        for (int i = 0; i < known.raw.size(); ++i)
            QCOMPARE(simulatedReading(0, known.channel, i * 0.1), known.raw[i]);
    }
}

void TestCalibrationRecord::statisticsOfKnownReadings_data()
{
    QTest::addColumn<QList<quint16>>("raw");
    QTest::addColumn<InputRange>("range");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("failures");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("deviation");
    // Bipolar10V maps raw r to (r − 2048) × 10 / 2048 V, so 1279 gives −769 × 0.0048828125 =
    // −3.7548828125. Unipolar5V maps it to r × 5 / 4096, so 1279 gives 1.561279296875.
    const InputRange b10 = InputRange::Bipolar10V, u5 = InputRange::Unipolar5V;
    const quint16 none = KVX_AD_NO_READING;
    // Expected values from Python's statistics module (mean, stdev) over the readings' volts.
    QTest::newRow("simulated channel 0, -10..10") << simulated(0) << b10 << 12 << 0 << -3.7548828125 << -3.720703125
                                                  << -3.731689453125 << 0.010843602184220622;
    QTest::newRow("simulated channel 8, -10..10") << simulated(8) << b10 << 12 << 0 << -0.0048828125 << 0.0341796875
                                                  << 0.017903645833333332 << 0.012020653415950463;
    QTest::newRow("simulated channel 15, -10..10") << simulated(15) << b10 << 12 << 0 << 3.2666015625 << 3.30078125
                                                   << 3.282470703125 << 0.011427526333323865;
    QTest::newRow("simulated channel 0, 0..5") << simulated(0) << u5 << 12 << 0 << 1.561279296875 << 1.56982421875
                                               << 1.56707763671875 << 0.0027109005460551555;
    QTest::newRow("simulated channel 15, 0..5") << simulated(15) << u5 << 12 << 0 << 3.316650390625 << 3.3251953125
                                                << 3.32061767578125 << 0.0028568815833309663;
    // One value has no sample deviation, and the test expects 0.
    QTest::newRow("one reading: no noise yet") << QList<quint16>{2048} << b10 << 1 << 0 << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("a step either side of zero") << QList<quint16>{2047, 2048, 2049} << b10 << 3 << 0 << -0.0048828125
                                                << 0.0048828125 << 0.0 << 0.0048828125;
    // 0 maps to −10 V and 4095 to 9.9951171875 V. Their mean is −0.00244140625, and the sample
    // deviation of two values is their difference over √2.
    QTest::newRow("the converter's ends") << QList<quint16>{0, 4095} << b10 << 2 << 0 << -10.0 << 9.9951171875
                                          << -0.00244140625 << 19.9951171875 / std::sqrt(2.0);
    // Failed readings are counted as failures and kept out of count, min, max, mean and deviation.
    QTest::newRow("failed readings take no part") << QList<quint16>{none, 2047, none, 2049, none} << b10 << 2 << 3
                                                  << -0.0048828125 << 0.0048828125 << 0.0 << 0.0048828125 * std::sqrt(2.0);
    // 4096 lies past the converter's top count of 4095, and the test expects it counted as a
    // failure.
    QTest::newRow("beyond the converter is no reading") << QList<quint16>{4096, 2048} << b10 << 1 << 1 << 0.0 << 0.0
                                                        << 0.0 << 0.0;
    // With no values at all, hasValues is false and every statistic reads 0.
    QTest::newRow("nothing read") << QList<quint16>{none, none} << b10 << 0 << 2 << 0.0 << 0.0 << 0.0 << 0.0;
}

// Through the record, as the form feeds it: one channel, one pass per reading.
void TestCalibrationRecord::statisticsOfKnownReadings()
{
    QFETCH(QList<quint16>, raw);
    QFETCH(InputRange, range);
    QFETCH(int, count);
    QFETCH(int, failures);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, mean);
    QFETCH(double, deviation);
    CalibrationRecord record;
    // A default card, one channel, starting now; only range and readings matter here.
    record.begin(CalibrationCard(), range, 1, QDateTime::currentDateTime());
    for (int i = 0; i < raw.size(); ++i)
        record.addPass(100 * i, {raw[i]});
    const ChannelStatistics &s = record.statistics(0);
    QCOMPARE(s.count(), qint64(count));
    QCOMPARE(s.failures(), qint64(failures));
    QCOMPARE(s.hasValues(), count > 0);
    QVERIFY2(near(s.minimum(), minimum), qPrintable(QString::number(s.minimum(), 'g', 17)));
    QVERIFY2(near(s.maximum(), maximum), qPrintable(QString::number(s.maximum(), 'g', 17)));
    QVERIFY2(near(s.mean(), mean), qPrintable(QString::number(s.mean(), 'g', 17)));
    QVERIFY2(near(s.standardDeviation(), deviation), qPrintable(QString::number(s.standardDeviation(), 'g', 17)));
}

// A small noise on a large level: a running sum of squares loses it to rounding, Welford's
// method does not.
void TestCalibrationRecord::statisticsStaySoundFarFromZero()
{
    ChannelStatistics s;
    // Offsets 4, 7, 13 and 16 average 10, so the mean is 1e9 + 10 over a million values.
    for (int round = 0; round < 250000; ++round) {
        for (double offset : {4.0, 7.0, 13.0, 16.0})
            s.add(1e9 + offset);
    }
    QCOMPARE(s.count(), qint64(1000000));
    QVERIFY2(std::abs(s.mean() - (1e9 + 10)) < 1e-6, qPrintable(QString::number(s.mean(), 'f', 9)));
    // The squared deviations of 4, 7, 13, 16 from 10 are 22.5 on average: the sample
    // deviation is sqrt(22.5 n / (n - 1)).
    const double expected = std::sqrt(22.5 * 1e6 / (1e6 - 1));
    QVERIFY2(std::abs(s.standardDeviation() - expected) < 1e-6, qPrintable(QString::number(s.standardDeviation(), 'f', 9)));
    QCOMPARE(s.minimum(), 1e9 + 4);
    QCOMPARE(s.maximum(), 1e9 + 16);

    ChannelStatistics same;
    for (int i = 0; i < 1000; ++i)
        same.add(0.1);
    QCOMPARE(same.standardDeviation(), 0.0);
    // NaN is counted as a failure, not as a value.
    same.add(qQNaN());
    QCOMPARE(same.count(), qint64(1000));
    QCOMPARE(same.failures(), qint64(1));
}

void TestCalibrationRecord::csvFieldsAreQuotedAsRfc4180Says_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    // csvText also puts an apostrophe before text starting with −, +, =, @ or a tab, and then
    // quotes it as csvField would. So −0.004883 becomes '−0.004883, while a plain field keeps it
    // as is.
    QTest::addColumn<QString>("outside");  // the same, as a text from outside
    QTest::newRow("plain") << "NVA-1616" << "NVA-1616" << "NVA-1616";
    QTest::newRow("empty") << "" << "" << "";
    QTest::newRow("comma") << "rack 3, left" << "\"rack 3, left\"" << "\"rack 3, left\"";
    QTest::newRow("quotes doubled") << "the \"A\" card" << "\"the \"\"A\"\" card\"" << "\"the \"\"A\"\" card\"";
    QTest::newRow("only a quote") << "\"" << "\"\"\"\"" << "\"\"\"\"";
    QTest::newRow("line feed") << "one\ntwo" << "\"one\ntwo\"" << "\"one\ntwo\"";
    QTest::newRow("CR LF") << "one\r\ntwo" << "\"one\r\ntwo\"" << "\"one\r\ntwo\"";
    QTest::newRow("spaces kept around") << " 16 " << "\" 16 \"" << "\" 16 \"";
    QTest::newRow("not UTF-8 only") << "\u00b110 V \u03a9" << "\u00b110 V \u03a9" << "\u00b110 V \u03a9";
    QTest::newRow("a number keeps its sign") << "-0.004883" << "-0.004883" << "'-0.004883";
    QTest::newRow("formula") << "=HYPERLINK(\"x\")" << "\"=HYPERLINK(\"\"x\"\")\"" << "\"'=HYPERLINK(\"\"x\"\")\"";
    QTest::newRow("plus") << "+1" << "+1" << "'+1";
    QTest::newRow("at") << "@SUM(A1)" << "@SUM(A1)" << "'@SUM(A1)";
    QTest::newRow("tab") << "\tx" << "\tx" << "'\tx";
}

void TestCalibrationRecord::csvFieldsAreQuotedAsRfc4180Says()
{
    QFETCH(QString, text);
    QFETCH(QString, field);
    QFETCH(QString, outside);
    QCOMPARE(csvField(text), field);
    QCOMPARE(csvText(text), outside);
    // csvRow joins fields with commas and ends the row with CR LF.
    QCOMPARE(csvRow({text, text}), field + QLatin1Char(',') + field + QStringLiteral("\r\n"));
}

void TestCalibrationRecord::recordReadsBackAsColumns()
{
    CalibrationCard card;
    card.index = 1;
    // A quote, a comma, a line feed and a non-ASCII letter exercise every quoting rule at once.
    card.model = QStringLiteral("Lab \"A\", rack 3\n\u03a9-1616");
    card.simulated = true;
    card.described = true;
    card.bus = 2;
    card.slot = 5;
    card.baseAddress = 0xD100;
    CalibrationRecord record;
    const QDateTime start(QDate(2026, 12, 17), QTime(9, 30, 0, 0));
    record.begin(card, InputRange::Bipolar10V, 4, start);
    const quint16 none = KVX_AD_NO_READING;
    // Four channels over three passes. Channel 2 never gives a reading, and channel 3 swings from
    // end to end of the converter.
    const QList<QList<quint16>> passes{{2048, 2047, none, 4095}, {2049, 2047, none, 0}, {2050, 2048, none, 4095}};
    for (int pass = 0; pass < passes.size(); ++pass)
        record.addPass(100 * pass + 25, passes[pass]);
    record.finish(start.addMSecs(500));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("record.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray bytes = calibrationRecordCsv(record);
    file.write(bytes);
    file.close();
    // A device that takes nothing (a full disk) is told.
    QBuffer refusing;
    // A buffer opened read-only accepts no bytes, so writeCalibrationRecordCsv must report false.
    QVERIFY(refusing.open(QIODevice::ReadOnly));
    QVERIFY(!writeCalibrationRecordCsv(record, refusing));
    // Every line ends in CR LF; the one line break inside a field is the model's own.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // Each line feed is counted once, and the single one that is not part of a CR LF is the
    // model's own.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n") + 1);

    const QJsonObject read = csvRows(path);
    QVERIFY2(!read.isEmpty(), "Python's csv module did not read the record");
    QVERIFY(read.value(QLatin1String("bom")).toBool());
    const QJsonArray rows = read.value(QLatin1String("rows")).toArray();
    int at = 0;
    // The title row carries the program's version.
    QCOMPARE(fields(rows[at++]), (QStringList{"Calibration record", "AnalogSettings " + ProgramCommandLine::projectVersion()}));
    // The test expects card index 1 written as "2", the base address in hex followed by h, and the
    // model marked as simulated. The UTC offset is pinned only when local time is UTC; otherwise
    // the row's own value is taken, so only its name is checked.
    const QList<QStringList> summary{
        {"Card model", "Lab \"A\", rack 3\n\u03a9-1616 (simulated)"}, {"Card", "2"}, {"Bus", "2"}, {"Slot", "5"},
        {"Base address", "D100h"}, {"Input range", "\u00b110 V"}, {"Start", "2026-12-17 09:30:00.000"},
        {"End", "2026-12-17 09:30:00.500"}, {"UTC offset", start.offsetFromUtc() == 0 ? "+00:00" : fields(rows[9]).value(1)},
        {"Passes", "3"}};
    for (const QStringList &expected : summary)
        QCOMPARE(fields(rows[at++]), expected);
    QCOMPARE(fields(rows[at++]), QStringList{});
    QCOMPARE(fields(rows[at++]),
             (QStringList{"Channel", "Readings", "Failed", "Minimum (V)", "Maximum (V)", "Mean (V)", "Noise (V)"}));
    // Channel 0 reads 2048, 2049 and 2050: 0, 0.004883 and 0.009766 V. The mean is the middle
    // value, and the deviation is one step, written with six decimals.
    QCOMPARE(fields(rows[at++]), (QStringList{"0", "3", "0", "0.000000", "0.009766", "0.004883", "0.004883"}));
    QCOMPARE(fields(rows[at++]), (QStringList{"1", "3", "0", "-0.004883", "0.000000", "-0.003255", "0.002819"}));
    // A channel with no values leaves its four statistic fields empty.
    QCOMPARE(fields(rows[at++]), (QStringList{"2", "0", "3", "", "", "", ""}));
    // Channel 3 reads 4095, 0 and 4095: (2 × 9.9951171875 − 10) / 3 = 3.330078 V mean.
    QCOMPARE(fields(rows[at++]), (QStringList{"3", "3", "0", "-10.000000", "9.995117", "3.330078", "11.544186"}));
    QCOMPARE(fields(rows[at++]), QStringList{});
    QCOMPARE(fields(rows[at++]), (QStringList{"Time", "Seconds", "Card", "Channel", "Raw value", "Volts", "Status"}));
    // One row per channel per pass: 3 × 4 = 12.
    QCOMPARE(rows.size() - at, 3 * 4);
    for (int pass = 0; pass < passes.size(); ++pass) {
        for (int channel = 0; channel < 4; ++channel) {
            const QStringList row = fields(rows[at++]);
            QCOMPARE(row.size(), 7);
            // The time column is the start plus the pass's milliseconds, and the seconds column is
            // the elapsed time; both use three-digit milliseconds.
            QCOMPARE(row[0], QStringLiteral("2026-12-17 09:30:00.%1").arg(100 * pass + 25, 3, 10, QLatin1Char('0')));
            QCOMPARE(row[1], QStringLiteral("0.%1").arg(100 * pass + 25, 3, 10, QLatin1Char('0')));
            QCOMPARE(row[2], QStringLiteral("2"));
            QCOMPARE(row[3], QString::number(channel));
            const quint16 raw = passes[pass][channel];
            if (raw == none) {
                QCOMPARE(row.mid(4), (QStringList{"", "", "no reading"}));
                continue;
            }
            QCOMPARE(row[4], QString::number(raw));
            // Written closely enough to give back the raw value.
            QCOMPARE(std::lround(row[5].toDouble() * 2048.0 / 10.0) + 2048, long(raw));
            QCOMPARE(row[6], QStringLiteral("ok"));
        }
    }
}

void TestCalibrationRecord::recordFileNameStaysInItsFolder_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("name");
    // The name is the trimmed model with separators and the other listed characters replaced by
    // "-", then " calibration" and the start to the minute. The seconds are dropped, so 09:30:12
    // gives 0930.
    QTest::newRow("the card's") << "NVA-1616" << "NVA-1616 calibration 2026-12-17 0930.csv";
    QTest::newRow("slashes") << "../NVA/16\\16" << "..-NVA-16-16 calibration 2026-12-17 0930.csv";
    QTest::newRow("refused by some") << "A:B*C?D\"E<F>G|H\tI" << "A-B-C-D-E-F-G-H-I calibration 2026-12-17 0930.csv";
    QTest::newRow("spaces around") << "  NVA  " << "NVA calibration 2026-12-17 0930.csv";
}

void TestCalibrationRecord::recordFileNameStaysInItsFolder()
{
    QFETCH(QString, model);
    QFETCH(QString, name);
    CalibrationCard card;
    card.model = model;
    CalibrationRecord record;
    record.begin(card, InputRange::Bipolar10V, 16, QDateTime(QDate(2026, 12, 17), QTime(9, 30, 12)));
    QCOMPARE(recordFileName(record), name);
    // Joined onto /records, the name must resolve to a file directly inside /records.
    QCOMPARE(QFileInfo(QDir(QStringLiteral("/records")).filePath(recordFileName(record))).absolutePath(),
             QStringLiteral("/records"));
}

void TestCalibrationRecord::chartDrawsShownChannelsWithGaps()
{
    StripChart chart;
    chart.resize(400, 200);
    chart.setVoltRange(-10, 10, QStringLiteral("-10 V to +10 V"));
    // Seventy seconds, ten passes a second; channel 0 fails from 30 s to 40 s, channel 1 never.
    for (int pass = 0; pass <= 700; ++pass) {
        const qint64 msecs = 100 * pass;
        // The failure window is strictly between 30 s and 40 s.
        const bool failing = msecs > 30000 && msecs < 40000;
        // Channel 0 sits at 5 V or has no reading, and channel 1 stays at −5 V throughout.
        chart.addPass(msecs, {failing ? std::nullopt : std::optional<double>(5.0), std::optional<double>(-5.0)});
    }
    chart.setShownChannels({0});
    QCOMPARE(chart.shownChannels(), QList<int>{0});
    const QImage shown = chart.grab().toImage();
    // Runs of columns in channel 0's colour: each unbroken stretch of the line is one run.
    const QList<QPair<int, int>> line = runs(columnsShowing(shown, StripChart::channelColour(0)));
    // The last minute, 10 s to 70 s, in two pieces with the ten failed seconds between them.
    QCOMPARE(line.size(), 2);
    const double whole = line[1].second - line[0].first;
    const double gap = line[1].first - line[0].second;
    // The gap must be 10 s of the 60 s shown, within 2 % of the width.
    QVERIFY2(qAbs(gap / whole - 10.0 / 60.0) < 0.02, qPrintable(QStringLiteral("gap %1 of %2").arg(gap).arg(whole)));
    // The piece before the gap covers 10 s to 30 s, that is 20 of the 60 s.
    QVERIFY2(qAbs((line[0].second - line[0].first) / whole - 20.0 / 60.0) < 0.02, "the line before the gap");
    // A channel left out of the shown list draws nothing.
    QVERIFY(columnsShowing(shown, StripChart::channelColour(1)).isEmpty());

    // None chosen: every channel.
    chart.setShownChannels({});
    QCOMPARE(chart.shownChannels(), (QList<int>{0, 1}));
    const QImage all = chart.grab().toImage();
    QCOMPARE(runs(columnsShowing(all, StripChart::channelColour(1))).size(), 1);
    // Channel 0 above channel 1: 5 V above -5 V.
    const auto rowOf = [&all](const QColor &colour) {
        const int x = all.width() - 20;
        for (int y = 24; y < all.height() - 20; ++y) {
            if (shows(all.pixelColor(x, y), colour))
                return y;
        }
        return -1;
    };
    const int five = rowOf(StripChart::channelColour(0));
    const int minusFive = rowOf(StripChart::channelColour(1));
    QVERIFY(five > 0 && minusFive > five);

    // A pause between passes (a box held calibration) is a gap too.
    StripChart paused;
    paused.resize(400, 200);
    // The jump from 300 ms to 30 s with no passes between must split the line into two runs.
    for (qint64 msecs : {0, 100, 200, 300, 30000, 30100, 30200})
        paused.addPass(msecs, {std::optional<double>(0.0)});
    QCOMPARE(runs(columnsShowing(paused.grab().toImage(), StripChart::channelColour(0))).size(), 2);
}

void TestCalibrationRecord::chartKeepsTheLastMinute()
{
    StripChart chart;
    // 3000 passes at 100 ms span 0 to 299.9 s. Passes from 239.9 s to 299.9 s make 601, and the
    // one before them brings the count to 602.
    for (int pass = 0; pass < 3000; ++pass)
        chart.addPass(100 * pass, {std::optional<double>(1.0)});
    // A minute of passes, and the one before it that the line starts from at the left edge.
    QCOMPARE(chart.passCount(), 602);
    chart.clear();
    QCOMPARE(chart.passCount(), 0);
    // Five evenly spaced ticks including both ends; an empty span or a NaN end gives none.
    QVERIFY(stripChartTicks(-10, 10) == (QList<double>{-10, -5, 0, 5, 10}));
    QVERIFY(stripChartTicks(0, 5) == (QList<double>{0, 1.25, 2.5, 3.75, 5}));
    QVERIFY(stripChartTicks(5, 5).isEmpty());
    QVERIFY(stripChartTicks(qQNaN(), 5).isEmpty());
}

void TestCalibrationRecord::recordKeepsEveryPassFromStartToTheNextStart()
{
    // Three simulated cards, so choosing index 1 after updateCardChoice picks a card other than
    // the first.
    qputenv("KVXWDM_SIM_CARDS", "3");
    std::unique_ptr<TAnalogForm> form = calibratingForm();
    QVERIFY(form);
    form->updateCardChoice();
    form->cardChoice()->setCurrentIndex(1);
    TSetupSupporter *support = form->supporter();
    ScriptedMessageBoxes boxes;
    QVERIFY(form->saveRecordItem());
    // The save item exists, but it stays disabled until a record has readings.
    QVERIFY(!form->saveRecordItem()->isEnabled());
    QVERIFY(!form->hasUnsavedRecord());

    const QDateTime before = QDateTime::currentDateTime();
    form->startButton()->click();
    // Card and range are locked while calibrating, so the record's card and range cannot change
    // mid-run.
    QVERIFY(!form->cardChoice()->isEnabled() && !form->rangeChoice()->isEnabled());
    for (int pass = 0; pass < 5; ++pass)
        tick(support);
    form->startButton()->click();
    // The variable is cleared once the form has read it, so later tests see the default card
    // count.
    qunsetenv("KVXWDM_SIM_CARDS");
    QVERIFY(!support->calibrating());
    QVERIFY(form->cardChoice()->isEnabled() && form->rangeChoice()->isEnabled());

    const CalibrationRecord &record = form->calibrationRecord();
    QCOMPARE(record.passCount(), 5);
    QCOMPARE(record.channelCount(), 16);
    QCOMPARE(record.card().index, 1);
    // The card details are those the test expects the simulated driver to report.
    QCOMPARE(record.card().model, QStringLiteral("NVA-1616"));
    QVERIFY(record.card().simulated && record.card().described);
    QCOMPARE(record.card().bus, 2);
    QCOMPARE(record.card().slot, 5);
    QCOMPARE(record.card().baseAddress, quint32(0xD100));
    QCOMPARE(record.range(), InputRange::Bipolar10V);
    QVERIFY(record.start() >= before.addMSecs(-1) && record.end() >= record.start());
    // Pass times never decrease.
    for (int pass = 1; pass < 5; ++pass)
        QVERIFY(record.passMsecs(pass) >= record.passMsecs(pass - 1));
    // The list showed the last pass.
    for (int channel = 0; channel < 16; ++channel) {
        const QString line = form->channelList()->item(channel)->text();
        // The list shows the last pass, pass 4; its text after the tab must match readingText for
        // that raw value.
        QCOMPARE(line.section(QLatin1Char('\t'), 1), readingText(record.raw(4, channel)));
        QCOMPARE(record.statistics(channel).count(), qint64(5));
    }
    QVERIFY(form->saveRecordItem()->isEnabled());
    QVERIFY(form->hasUnsavedRecord());

    // Beside the list: every channel while none is chosen; the chosen ones, in order, once some are.
    CalibrationMonitor *monitor = form->calibrationMonitor();
    QVERIFY(monitor);
    // The monitor shares the list's parent, lies to the list's right and fits wholly inside the
    // parent.
    QCOMPARE(monitor->parentWidget(), form->channelList()->parentWidget());
    QVERIFY(monitor->geometry().left() > form->channelList()->geometry().right());
    QVERIFY(monitor->parentWidget()->rect().contains(monitor->geometry()));
    QCOMPARE(monitor->chart()->passCount(), 5);
    QTableWidget *table = monitor->statisticsTable();
    QCOMPARE(table->rowCount(), 16);
    form->channelList()->item(7)->setSelected(true);
    form->channelList()->item(2)->setSelected(true);
    // Selecting 7 and then 2 gives 2, 7: the shown channels follow channel order, not selection
    // order.
    QCOMPARE(monitor->chart()->shownChannels(), (QList<int>{2, 7}));
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Channel 2"));
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("Channel 7"));
    const ChannelStatistics &seven = record.statistics(7);
    QCOMPARE(table->item(1, 1)->text(), statisticText(seven.minimum()));
    QCOMPARE(table->item(1, 2)->text(), statisticText(seven.maximum()));
    QCOMPARE(table->item(1, 3)->text(), statisticText(seven.mean()));
    QCOMPARE(table->item(1, 4)->text(), statisticText(seven.standardDeviation(), false));

    // Kept until the next Start, which begins a new one.
    tick(support);
    QCOMPARE(record.passCount(), 5);
    form->startButton()->click();
    // The next Start empties the record and the chart and disables saving again, while the card
    // choice stays on index 1.
    QCOMPARE(record.passCount(), 0);
    QCOMPARE(monitor->chart()->passCount(), 0);
    QVERIFY(!form->saveRecordItem()->isEnabled());
    tick(support);
    QCOMPARE(record.passCount(), 1);
    QCOMPARE(record.card().index, 1);
    form->startButton()->click();
    QVERIFY(boxes.shown().isEmpty());
}

void TestCalibrationRecord::failedReadingsAreKeptAndMarked()
{
    std::unique_ptr<TAnalogForm> form = calibratingForm();
    // The form's reader is made to fail channel 3 on every pass.
    form->reader().setChannelFails(3);
    // Picks Unipolar5V by its place in inputRanges, so the test does not depend on the combo's
    // order.
    form->rangeChoice()->setCurrentIndex(int(inputRanges().indexOf(InputRange::Unipolar5V)));
    ScriptedMessageBoxes boxes;
    form->startButton()->click();
    for (int pass = 0; pass < 3; ++pass)
        tick(form->supporter());
    form->startButton()->click();
    const CalibrationRecord &record = form->calibrationRecord();
    QCOMPARE(record.passCount(), 3);
    // The chart's axis spans the record's range.
    QCOMPARE(record.range(), InputRange::Unipolar5V);
    QCOMPARE(form->calibrationMonitor()->chart()->lowVolts(), 0.0);
    QCOMPARE(form->calibrationMonitor()->chart()->highVolts(), 5.0);
    for (int pass = 0; pass < 3; ++pass) {
        QCOMPARE(record.raw(pass, 3), quint16(KVX_AD_NO_READING));
        // A failed reading has no volts, while channel 4 beside it has some.
        QVERIFY(!record.volts(pass, 3));
        QVERIFY(record.volts(pass, 4));
    }
    QCOMPARE(record.statistics(3).count(), qint64(0));
    QCOMPARE(record.statistics(3).failures(), qint64(3));
    form->channelList()->item(3)->setSelected(true);
    QTableWidget *table = form->calibrationMonitor()->statisticsTable();
    QCOMPARE(table->rowCount(), 1);
    // A channel with no values shows a dash rather than a number.
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("\u2014"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("failing.csv"));
    QVERIFY(form->saveCalibrationRecord(path));
    const QJsonArray rows = csvRows(path).value(QLatin1String("rows")).toArray();
    int failed = 0;
    for (const QJsonValue &row : rows) {
        const QStringList f = fields(row);
        // Only the reading rows have seven fields with a status. The failed ones must name channel
        // 3 and leave raw and volts empty.
        if (f.size() == 7 && f[6] == QLatin1String("no reading")) {
            QCOMPARE(f[3], QStringLiteral("3"));
            QVERIFY(f[4].isEmpty() && f[5].isEmpty());
            ++failed;
        }
    }
    QCOMPARE(failed, 3);
    QVERIFY(boxes.shown().isEmpty());
}

void TestCalibrationRecord::closingWithAnUnsavedRecordAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("fileChosen");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    // The answer goes in as an int. NoButton stands for a box closed without choosing, and "no
    // file chosen" means the chooser returned an empty path.
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << true << false << false;
    QTest::newRow("Discard") << int(QMessageBox::Discard) << true << true << false;
    QTest::newRow("Save") << int(QMessageBox::Save) << true << true << true;
    QTest::newRow("Save, no file chosen") << int(QMessageBox::Save) << false << false << false;
    QTest::newRow("box closed otherwise") << int(QMessageBox::NoButton) << true << false << false;
}

void TestCalibrationRecord::closingWithAnUnsavedRecordAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, fileChosen);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("closing.csv"));
    std::unique_ptr<TAnalogForm> form = calibratingForm();
    int asked = 0;
    // Replaces the question box and counts how often it is asked.
    form->setUnsavedRecordQuestion([&asked, answer](QWidget *) {
        ++asked;
        return QMessageBox::StandardButton(answer);
    });
    // Returns the temporary path, or an empty string as if the file dialog were cancelled.
    form->setRecordFileChooser([&](QWidget *, const QString &) { return fileChosen ? path : QString(); });

    // Nothing read yet: nothing to ask about.
    QVERIFY(form->close());
    QCOMPARE(asked, 0);
    // Shown again after the close so the Start button and ticks work on a visible form.
    form->show();
    ScriptedMessageBoxes boxes;
    form->startButton()->click();
    tick(form->supporter());
    tick(form->supporter());
    form->startButton()->click();
    QCOMPARE(form->close(), closes);
    QCOMPARE(asked, 1);
    QCOMPARE(form->isVisible(), !closes);
    QCOMPARE(QFile::exists(path), saved);
    QCOMPARE(form->hasUnsavedRecord(), !saved);
    if (saved) {
        const QJsonArray rows = csvRows(path).value(QLatin1String("rows")).toArray();
        // 1 title, 10 summary rows, 1 blank, a header plus 16 channel rows, 1 blank, 1 header, and
        // 2 passes × 16 channel rows.
        QCOMPARE(rows.size(), 1 + 10 + 1 + 17 + 1 + 1 + 2 * 16);
    }
    // Saved, it closes without a question; more readings make it unsaved again.
    if (!closes) {
        // Once the record is saved, close goes ahead without asking, and the count stays at 1.
        QVERIFY(form->saveCalibrationRecord(path));
        QVERIFY(form->close());
        QCOMPARE(asked, 1);
        form->show();
        form->startButton()->click();
        // A new Start and pass make the record unsaved again.
        tick(form->supporter());
        QVERIFY(form->hasUnsavedRecord());
    }
    QVERIFY(boxes.shown().isEmpty());
}

void TestCalibrationRecord::saveSuggestsAFileAndTellsAFailure()
{
    std::unique_ptr<TAnalogForm> form = calibratingForm();
    QStringList suggested;
    QString answer;
    // Records each suggestion and returns the current answer. It starts empty, so the first click
    // saves nothing.
    form->setRecordFileChooser([&](QWidget *, const QString &suggestion) {
        suggested << suggestion;
        return answer;
    });
    ScriptedMessageBoxes boxes;
    form->startButton()->click();
    tick(form->supporter());
    form->startButton()->click();
    // Uses the same format as the file name's date part.
    const QString day = form->calibrationRecord().start().toString(QStringLiteral("yyyy-MM-dd HHmm"));

    // First in the documents folder, named after the card and the start.
    form->saveRecordItem()->click();
    QCOMPARE(suggested.size(), 1);
    QCOMPARE(QFileInfo(suggested[0]).fileName(), QStringLiteral("NVA-1616 calibration %1.csv").arg(day));
    QCOMPARE(QFileInfo(suggested[0]).absolutePath(),
             QFileInfo(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/x")).absolutePath());
    QVERIFY(form->hasUnsavedRecord());

    // A folder that is not there: told, and the record stays unsaved.
    QTemporaryDir dir;
    // A path whose folder does not exist makes saving fail. The box must name the path in native
    // separators and use the error icon.
    answer = dir.filePath(QStringLiteral("missing/record.csv"));
    form->saveRecordItem()->click();
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown()[0].caption, QStringLiteral("Save Calibration Record"));
    QVERIFY2(boxes.shown()[0].text.contains(QDir::toNativeSeparators(answer)), qPrintable(boxes.shown()[0].text));
    // Only the icon bits are compared, so other flags in the box do not matter.
    QCOMPARE(boxes.shown()[0].flags & tk::MB_ICONMASK, tk::MB_ICONERROR);
    QVERIFY(form->hasUnsavedRecord());

    // Saved, the next suggestion is in the folder it went to.
    answer = dir.filePath(QStringLiteral("record.csv"));
    form->saveRecordItem()->click();
    QVERIFY(!form->hasUnsavedRecord());
    QVERIFY(QFile::exists(answer));
    // The suggestion after a successful save points at the folder last saved to. No second box
    // appears, so this save went through as well.
    form->saveRecordItem()->click();
    QCOMPARE(QFileInfo(suggested.last()).absolutePath(), QFileInfo(answer).absolutePath());
    QCOMPARE(boxes.shown().size(), 1);
}

QTEST_MAIN(TestCalibrationRecord)
#include "tst_calibrationrecord.moc"
