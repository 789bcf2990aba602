// The three pick lists of the transaction dialog (pay types, payees, memos) and their files in the
// Library folder of the home directory: one entry per line, read and written as they stand.
#pragma once

#include <QStringConverter>
#include <QStringList>

enum class PickList { PayTypes, Payees, Memos };

// The entries of one pick list and the encoding its file is written in: UTF-8 unless the list was
// read from a file whose byte-order mark named UTF-16.
struct PickListData
{
    QStringList entries;
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
};

// HOME + "Library/" + paytype.txt, payee.txt or memo.txt, built afresh at every call.
QString PickListFileName(PickList list);

// The file's entries in file order; an empty list when the file does not exist. A file that
// exists but cannot be read throws PennyloftError.
PickListData LoadPickList(PickList list);
// Writes every entry followed by LF, after the byte-order mark, with WriteFileChecked (the old
// file stays whole unless the new one is complete); a missing Library folder is created. Throws
// PennyloftError when the file cannot be written.
void SavePickList(PickList list, const PickListData &data);

// Decoding and encoding of a pick-list file's bytes (exposed for tests).
PickListData PickListFromBytes(const QByteArray &bytes);
QByteArray PickListToBytes(const PickListData &data);

// The order of the list editor: character codes compared after mapping a-z to A-Z.
bool PickListLess(const QString &left, const QString &right);

// The text without control characters (U+0000 to U+001F and U+007F), which a register file or
// a pick-list file cannot carry.
QString WithoutControlCharacters(const QString &text);
