// The memory an open register takes, and the refusal of a register file whose opening would take
// more than the program can get: asked before its contents are read and before its rows are
// built, or given when an allocation fails on the way.
#pragma once

#include "platform/PennyloftError.h"

#include <QString>
#include <QtGlobal>

class RegisterMemory
{
public:
    // As measured (ARCHITECTURE.md): every row takes its columns, IDs and order, whatever it
    // holds; a byte of the file's text takes two in a text of a row, with its allocation. Texts
    // that recur are shared, so registers of recurring payees and memos take less.
    static constexpr qint64 bytesPerRow = 122;
    static constexpr qint64 quartersPerTextByte = 9; // 2.25 bytes

    // What the rows of a file take, once built: rows transactions out of textBytes of text.
    static qint64 Needed(qint64 rows, qint64 textBytes);

    explicit RegisterMemory(QString fileName);

    // Each throws the refusal when the memory left is less than the step takes: reading the
    // file's contents into contentBytes, then building its rows.
    void RequireForReading(qint64 contentBytes);
    void RequireForRows(qint64 rows, qint64 textBytes);
    // The refusal after an allocation failed, with what is known of the file by then.
    PennyloftError OutOfMemory() const;

private:
    void require(qint64 needed) const;
    PennyloftError refusal(qint64 needed, const QString &lack) const;

    QString m_fileName;
    qint64 m_contentBytes = 0;
    qint64 m_rows = -1; // not counted yet
    qint64 m_textBytes = 0;
};
