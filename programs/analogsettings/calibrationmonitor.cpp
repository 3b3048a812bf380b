/*
 * Lays a StripChart out above a statistics table, placing both by hand in resizeEvent. begin sets
 * the chart's axis from the record's range and clears it, passAdded hands the chart the newest
 * pass's volts, and setShownChannels changes the chart's choice of channels. Each of them then
 * rebuilds the table through showStatistics, which takes its rows from the chart's shown channels.
 * The record is passed in every call and never kept.
 */
#include "calibrationmonitor.h"

#include "programs/analogsettings/analogtext.h"
#include "programs/analogsettings/calibrationrecord.h"
#include "programs/analogsettings/stripchart.h"

#include <QHeaderView>
#include <QPixmap>
#include <QTableWidget>

namespace {

constexpr int ChartHeight = 180;

// The small square in the channel's colour that ties a row to its line in the chart.
QIcon colourSwatch(const QColor &colour)
{
    // Ten pixels square, the size the table's icons are set to.
    QPixmap swatch(10, 10);
    swatch.fill(colour);
    return QIcon(swatch);
}

} // namespace

// The digits come from the absolute value, so the sign is written once. Examples: -0.00004 gives
// "0.0000" with no sign, and 0.0244 gives "+0.0244". With withSign false only the digits come
// back, as for the noise.
QString statisticText(double volts, bool withSign)
{
    const QString number = QString::number(qAbs(volts), 'f', 4);
    // Rounded to zero, it has no sign.
    if (!withSign || number == QLatin1String("0.0000"))
        return number;
    return (volts < 0 ? QStringLiteral("-") : QStringLiteral("+")) + number;
}

CalibrationMonitor::CalibrationMonitor(QWidget *parent)
    : QWidget(parent)
    , m_chart(new StripChart(this))
    , m_table(new QTableWidget(0, 5, this))
{
    setObjectName(QStringLiteral("CalibrationMonitor"));
    m_chart->setObjectName(QStringLiteral("ReadingsChart"));
    m_table->setObjectName(QStringLiteral("ChannelStatistics"));
    m_table->setAccessibleName(tr("Channel statistics since Start"));
    m_table->setHorizontalHeaderLabels({tr("Channel"), tr("Min. (V)"), tr("Max. (V)"), tr("Mean (V)"), tr("Noise (V)")});
    m_table->verticalHeader()->hide();
    // Rows one font line plus 4 pixels high.
    m_table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The channel column fits its text, and the four value columns share the rest.
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setWordWrap(false);
    m_table->setIconSize(QSize(10, 10));
    // Before any record, the axis is ±10 V.
    m_chart->setVoltRange(-10, 10, inputRangeName(InputRange::Bipolar10V));
}

void CalibrationMonitor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // 180 pixels, or three fifths of the height when that is less: a height of 200 gives 120. The
    // table gets the rest below a 6-pixel gap, never a negative height.
    const int chartHeight = qMin(ChartHeight, height() * 3 / 5);
    m_chart->setGeometry(0, 0, width(), chartHeight);
    m_table->setGeometry(0, chartHeight + 6, width(), qMax(0, height() - chartHeight - 6));
}

void CalibrationMonitor::begin(const CalibrationRecord &record)
{
    // The axis is set before clearing; setVoltRange repaints only if the range changed.
    const auto [low, high] = inputRangeBounds(record.range());
    m_chart->setVoltRange(low, high, inputRangeName(record.range()));
    m_chart->clear();
    showStatistics(record);
}

void CalibrationMonitor::passAdded(const CalibrationRecord &record)
{
    // Without a pass, passCount() - 1 would be -1.
    if (record.isEmpty())
        return;
    // Only the newest pass is taken, so calling this twice for one pass adds it to the chart
    // twice.
    const int pass = record.passCount() - 1;
    QList<std::optional<double>> volts;
    for (int channel = 0; channel < record.channelCount(); ++channel)
        volts << record.volts(pass, channel);
    m_chart->addPass(record.passMsecs(pass), volts);
    showStatistics(record);
}

void CalibrationMonitor::setShownChannels(const QList<int> &channels, const CalibrationRecord &record)
{
    m_chart->setShownChannels(channels);
    showStatistics(record);
}

void CalibrationMonitor::showStatistics(const CalibrationRecord &record)
{
    // When nothing is chosen, the chart lists the channels of its newest pass. Before any pass
    // that list is empty, so the record's channel count fills in.
    QList<int> channels = m_chart->shownChannels();
    if (channels.isEmpty()) {
        for (int channel = 0; channel < record.channelCount(); ++channel)
            channels << channel;
    }
    // Existing items in kept rows are reused, and only their text is set again.
    m_table->setRowCount(int(channels.size()));
    for (int row = 0; row < channels.size(); ++row) {
        const int channel = channels[row];
        QStringList cells{tr("Channel %1").arg(channel)};
        // A chosen channel beyond the record's count shows dashes instead of reading past its
        // statistics.
        const bool known = channel < record.channelCount() && record.statistics(channel).hasValues();
        if (known) {
            const ChannelStatistics &s = record.statistics(channel);
            cells << statisticText(s.minimum()) << statisticText(s.maximum()) << statisticText(s.mean())
                  << statisticText(s.standardDeviation(), false);
        } else {
            // No working reading yet, or none at all.
            cells << QStringLiteral("\u2014") << QStringLiteral("\u2014") << QStringLiteral("\u2014") << QStringLiteral("\u2014");
        }
        for (int column = 0; column < cells.size(); ++column) {
            QTableWidgetItem *item = m_table->item(row, column);
            // An item is made once per cell, and its alignment is set only then.
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
                m_table->setItem(row, column, item);
            }
            item->setText(cells[column]);
        }
        // The swatch is made again only where the row shows another channel than it did.
        QTableWidgetItem *name = m_table->item(row, 0);
        // A new item has no data under UserRole, so the comparison fails and its first swatch is
        // set.
        if (name->data(Qt::UserRole) != channel) {
            name->setData(Qt::UserRole, channel);
            name->setIcon(colourSwatch(StripChart::channelColour(channel)));
        }
    }
}
