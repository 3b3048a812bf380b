#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class CalibrationRecord;
class QIODevice;

// A calibration record as a file of comma-separated values that spreadsheets open as columns
// and scripts read with any CSV reader:
//
// - Comma-separated, quoted and ended with CR LF as RFC 4180 says: the form every CSV reader
//   takes without being told, and Excel's own where the list separator is the comma.
// - UTF-8 with a byte-order mark: Excel takes a file without one for the system's code page,
//   so a driver's model name with other letters than ASCII (and the range's "±") would not
//   arrive as it was; readers that know UTF-8 drop the mark.
// - Numbers with a decimal point and no grouping, times as "2026-12-17 09:30:00.125" in local
//   time (the offset from UTC in the summary): the forms both read as numbers and times.
// - The summary comes first, then the statistics, then the readings, each block with its own
//   header row and an empty row between them, so that a person reads the summary on top and a
//   script finds the readings at the row that begins with "Time". The words are English in
//   every language the program speaks: a script must find them in every record.
// Writes the record to the device, a block at a time; whether every byte was taken.
bool writeCalibrationRecordCsv(const CalibrationRecord &record, QIODevice &device);
// The same, whole, in memory.
QByteArray calibrationRecordCsv(const CalibrationRecord &record);

// The name of the input range in a record: "±10 V", "0 to 5 V". A spreadsheet takes a field
// that begins with a sign for a formula, so the record does not say "-10 V to +10 V".
QString recordRangeName(const CalibrationRecord &record);

// The name a record's file is offered under: "NVA-1616 calibration 2026-12-17 0930.csv", in
// the language the program speaks. The model is the driver's text: a character that would
// lead the name out of its folder, or that a file system refuses, becomes a hyphen.
QString recordFileName(const CalibrationRecord &record);

// One field as RFC 4180 writes it: as it is, or in double quotes, each quote doubled, when it
// holds a comma, a quote or a line break, or begins or ends with a space.
QString csvField(const QString &text);
// A text from outside (such as the driver's model name) as a field: one that a spreadsheet
// would take for a formula (beginning with =, +, -, @, a tab or a carriage return) gets an
// apostrophe in front, so that opening the record never runs anything.
QString csvText(const QString &text);
// The fields joined with commas, and CR LF.
QString csvRow(const QStringList &fields);
