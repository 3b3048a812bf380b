#pragma once

#include "driver/kvxwdm.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

// The texts AnalogSettings shows for what the card driver tells it. Pure, so they are
// checked without a card or a window.

// The line for one installed card, as the installed-cards window lists it and the calibration
// panel offers it: "#1 at D000h, bus 2, slot 4". cardIndex counts from 0; the line counts cards
// from 1. Short enough for one line of the installed-cards window, so the model goes in front
// only when the driver names another one than cardName (the window's caption names the card),
// and the interrupt, which setting up and calibrating never need, stays out. A card the driver
// marks as simulated (KVX_SIMULATED_MARK) ends in " (simulated)".
QString cardInfoLine(int cardIndex, const KvxCardInfo &info, const QString &cardName);

// Whether the driver marks the card as simulated.
bool cardIsSimulated(const KvxCardInfo &info);
// The model the driver names, without the simulated mark and the spaces around it.
QString cardModel(const KvxCardInfo &info);

// The line for a card the driver counts but cannot describe: "NVA-1616 #1".
QString cardLineWithoutInfo(int cardIndex, const QString &model);

// The input ranges the card's jumpers JP1 and JP2 set; the converter's 4096 steps span the range.
enum class InputRange { Bipolar10V, Bipolar5V, Unipolar10V, Unipolar5V };

// Every range, in the order the calibration panel offers them: the factory setting first.
QList<InputRange> inputRanges();
// "-10 V to +10 V", "-5 V to +5 V", "0 to 10 V", "0 to 5 V".
QString inputRangeName(InputRange range);
// The volts at the range's ends: -10 and 10, -5 and 5, 0 and 10, 0 and 5.
std::pair<double, double> inputRangeBounds(InputRange range);

// What a raw A/D reading means in the input range: in -10 V to +10 V, 0 reads -10 V, 2048
// reads 0 V and 4095 one step below +10 V; in 0 to 10 V, 0 reads 0 V and 4095 one step below
// 10 V. Nothing for a value that is no reading (above KVX_AD_MAX, such as KVX_AD_NO_READING).
std::optional<double> readingVolts(quint16 raw, InputRange range = InputRange::Bipolar10V);

// A channel's calibration text: the voltage with three decimals (with its sign in the ranges
// around zero), then the raw count the trimmer steps are given in, "+1.234 V (2301)" or
// "1.234 V (1011)"; "no reading" for a failed channel. The minus is the plain hyphen-minus, the
// one the ANSI code page has.
QString readingText(quint16 raw, InputRange range = InputRange::Bipolar10V);

// The text of a channel that has not been read yet.
QString unreadChannelText();
