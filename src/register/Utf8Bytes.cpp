#include "Utf8Bytes.h"

#include <QString>

// ASCII, as most texts of a register are, is copied unit for unit; from the first unit beyond
// it Qt's own encoder takes over.
void Utf8Bytes::Append(QStringView text)
{
    char *const out = Room(text.size());
    qsizetype ascii = 0;
    for (; ascii < text.size() && text.at(ascii).unicode() < 0x80; ++ascii)
        out[ascii] = char(text.at(ascii).unicode());
    m_size += ascii;
    if (ascii == text.size())
        return;
    const QByteArray rest = text.sliced(ascii).toUtf8();
    std::memcpy(Room(rest.size()), rest.constData(), std::size_t(rest.size()));
    m_size += rest.size();
}
