// Integer settings that must lie within a range: sizes, font sizes and colours on screen, which a
// hand-edited or damaged settings file must not shrink to nothing or blow up.
#pragma once

#include <QString>
#include <QtGlobal>

class TCustomIniFile;

// The colours' range: every 32-bit value, in its signed or its unsigned form.
inline constexpr qint64 kLowestColor = -0x80000000LL;
inline constexpr qint64 kHighestColor = 0xFFFFFFFFLL;

// The integer stored under the key when it lies within [lowest, highest], else Default. The
// number as stored is checked, not the 32-bit value that ReadInteger wraps or cuts it to; a value
// above the 32-bit signed range (a colour in its unsigned form) reads as the same 32 bits.
qint32 ReadIntegerWithin(TCustomIniFile &ini, const QString &Section, const QString &Ident,
                         qint32 Default, qint64 lowest, qint64 highest);
