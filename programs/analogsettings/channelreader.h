#pragma once

#include "driver/kvxwdm.h"

#include <QtGlobal>

// Reads the A/D channels of one card through the driver binding. Channels can be told to fail,
// so the calibration's failure handling can be seen without a broken card: a failing channel
// reads KVX_AD_NO_READING whatever the card says.
class TChannelReader
{
public:
    static constexpr int ChannelCount = KVX_AD_CHANNELS;

    int card() const { return m_card; }
    void setCard(int card) { m_card = card; }

    // Channels 0 to ChannelCount - 1; other numbers are ignored.
    void setChannelFails(int channel, bool fails = true);
    bool channelFails(int channel) const;
    // Every channel fails.
    bool totalFailure() const { return m_totalFailure; }
    void setTotalFailure(bool value) { m_totalFailure = value; }

    // Binds the driver library, unless it is bound already.
    void bindDriver();
    // At the start of each pass: whether the card is there now. Without a driver, or with
    // fewer cards than card() needs, every channel fails.
    void beginPass();
    bool cardPresent() const { return m_cardPresent; }

    // One reading of the channel: 0 to KVX_AD_MAX, or KVX_AD_NO_READING when the channel
    // gave none.
    quint16 read(int channel) const;

private:
    int m_card = 0;
    quint32 m_failingChannels = 0; // bit n: channel n fails
    bool m_totalFailure = false;
    bool m_cardPresent = false;
};
