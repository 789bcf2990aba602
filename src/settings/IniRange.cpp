// Range-checked integer settings.
#include "settings/IniRange.h"

#include "settings/PrefsIniFile.h"

#include <cmath>

qint32 ReadIntegerWithin(TCustomIniFile &ini, const QString &Section, const QString &Ident,
                         qint32 Default, qint64 lowest, qint64 highest)
{
    const qint32 value = ini.ReadInteger(Section, Ident, Default);
    // The float read shows a stored number before it is made 32 bits; text it cannot read (a
    // hexadecimal integer) gives back the integer read.
    const double stored = ini.ReadFloat(Section, Ident, value);
    if (!(stored >= double(lowest) && stored <= double(highest)) || stored != std::trunc(stored))
        return Default;
    return qint32(quint32(qint64(stored))) == value ? value : Default;
}
