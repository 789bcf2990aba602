// Reading and writing a flat dictionary as an XML property list, the format the user defaults
// are kept in on disk.
#pragma once

#include "settings/PlistValue.h"

#include <QByteArray>
#include <QString>

// Parses a property list whose root is a dictionary. Returns false, with a reason in *error,
// when the text is no such property list.
bool ParsePropertyList(const QByteArray &xml, PlistDictionary &values, QString *error);

// The dictionary as an XML property list. Dates are written to the whole second; characters
// that XML cannot carry are written as U+FFFD.
QByteArray SerializePropertyList(const PlistDictionary &values);
