// Writing a whole file safely: the one routine behind every file the program writes (register,
// CSV export, pick lists, and whatever else is first made in memory, such as a PDF).
#pragma once

#include <QByteArrayView>
#include <QString>
#include <initializer_list>

// Replaces the file with the parts, one after another, or leaves it as it was. The parts go to
// a temporary file beside it that replaces it only once every write, the flush, the sync to disk
// and the rename have succeeded; the new file keeps the old one's permissions. On any failure
// the temporary file is removed and PennyloftError names the file and the system's reason.
void WriteFileChecked(const QString &fileName, std::initializer_list<QByteArrayView> parts);
