// The settings file: any bytes are read as a property list or refused, and what was read,
// written and read again writes the same bytes.
#include "FuzzSupport.h"

#include "settings/PropertyList.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    PlistDictionary read;
    if (!ParsePropertyList(QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                                   qsizetype(size)),
                           read, nullptr))
        return 0;
    // The first write may change what the file cannot keep (fractions of a second, characters
    // XML cannot carry); from then on nothing changes.
    const QByteArray written = SerializePropertyList(read);
    PlistDictionary readAgain;
    if (!ParsePropertyList(written, readAgain, nullptr)
        || SerializePropertyList(readAgain) != written)
        std::abort();
    return 0;
}
