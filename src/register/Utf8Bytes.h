// The bytes of a UTF-8 file in the making: texts go in as UTF-8 as they come, so that writers of
// many rows make no text of the whole file first and no text per field.
#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QStringView>
#include <algorithm>
#include <cstring>

class Utf8Bytes
{
public:
    explicit Utf8Bytes(qsizetype expected) { m_bytes.resize(expected); }

    void Append(QStringView text); // as QString::toUtf8 makes it: a lone surrogate gives '?'
    void Append(QLatin1StringView ascii)
    {
        if (ascii.isEmpty())
            return;
        std::memcpy(Room(ascii.size()), ascii.data(), std::size_t(ascii.size()));
        m_size += ascii.size();
    }
    void Append(char ascii)
    {
        *Room(1) = ascii;
        ++m_size;
    }

    QByteArray Take() // the bytes made; the writer is empty afterwards
    {
        m_bytes.truncate(m_size);
        m_size = 0;
        return std::move(m_bytes);
    }

private:
    // Where count more bytes go; the room grows by half again when it runs out.
    char *Room(qsizetype count)
    {
        if (m_bytes.size() - m_size < count)
            m_bytes.resize(std::max(m_size + count, m_bytes.size() + m_bytes.size() / 2));
        return m_bytes.data() + m_size;
    }

    QByteArray m_bytes; // the bytes made, then room for more
    qsizetype m_size = 0;
};
