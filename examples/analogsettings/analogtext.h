#pragma once

#include "driver/kvxwdm.h"

#include <QString>

#include <optional>

// The texts AnalogSettings shows for what the card driver tells it. Pure, so they are
// checked without a card or a window.

// The line for one installed card, as the installed-cards window lists it:
// "NVA-1616 #1: bus 2, slot 4, base D000h, IRQ 16". cardIndex counts from 0; the line counts
// cards from 1. A card whose model field is empty goes by fallbackModel.
QString cardInfoLine(int cardIndex, const KvxCardInfo &info, const QString &fallbackModel);

// The line for a card the driver counts but cannot describe: "NVA-1616 #1".
QString cardLineWithoutInfo(int cardIndex, const QString &model);

// What a raw A/D reading means in the card's factory range, -10 V to +10 V: 0 reads
// -10 V, 2048 reads 0 V, 4095 one step below +10 V. Nothing for a value that is no reading
// (above KVX_AD_MAX, such as KVX_AD_NO_READING).
std::optional<double> readingVolts(quint16 raw);

// A channel's calibration text: the voltage with its sign and three decimals, then the raw
// count the trimmer steps are given in, "+1.234 V (2301)"; "no reading" for a failed channel.
// The minus is the plain hyphen-minus, the one the ANSI code page has.
QString readingText(quint16 raw);

// The text of a channel that has not been read yet.
QString unreadChannelText();
