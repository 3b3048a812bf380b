/*
 * Reads one card's A/D channels through the llkvxwdm function pointers. A bitmask and a
 * total-failure flag force channels to give no reading. beginPass must run before each pass's
 * reads, because read relies on the m_cardPresent flag it sets.
 */
#include "channelreader.h"

#include "driver/llkvxwdm.h"

namespace {

bool isChannel(int channel)
{
    return channel >= 0 && channel < TChannelReader::ChannelCount;
}

} // namespace

void TChannelReader::setChannelFails(int channel, bool fails)
{
    if (!isChannel(channel))
        return;
    if (fails)
        m_failingChannels |= quint32(1) << channel;
    else
        m_failingChannels &= ~(quint32(1) << channel);
}

bool TChannelReader::channelFails(int channel) const
{
    return !isChannel(channel) || m_totalFailure || (m_failingChannels & (quint32(1) << channel));
}

void TChannelReader::bindDriver()
{
    llkvxwdm::LoadDriverLibrary();
}

void TChannelReader::beginPass()
{
    // Counted afresh each pass: a card that goes away while calibrating stops reading.
    const int cards = llkvxwdm::GetNumCards ? llkvxwdm::GetNumCards() : 0;
    // Null function pointers count as no driver and no card.
    m_cardPresent = m_card >= 0 && m_card < cards && llkvxwdm::RelInPort;
}

quint16 TChannelReader::read(int channel) const
{
    if (channelFails(channel) || !m_cardPresent || !llkvxwdm::RelInPort)
        return KVX_AD_NO_READING;
    const quint16 value = llkvxwdm::RelInPort(m_card, KVX_AD_CHANNEL_OFFSET(channel));
    // A value above KVX_AD_MAX counts as no reading.
    return value > KVX_AD_MAX ? quint16(KVX_AD_NO_READING) : value;
}
