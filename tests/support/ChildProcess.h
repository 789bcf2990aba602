// Runs part of a test in a forked child, for what must not touch the test process itself: a
// lowered file-size limit, or a peak of memory measured from the child's own start.
#pragma once

#include <QString>
#include <functional>

// The text the body returns in the child. A body that throws gives "threw: " and the message; a
// child that dies gives "died: " and how. The child leaves with _exit, so none of the test
// runs twice.
QString RunInChild(const std::function<QString()> &body);

// Runs the write in a child whose files cannot grow past limit bytes (FileSizeLimit.h) and
// returns the message of the PennyloftError it throws, or "no error" when it throws none.
QString WriteErrorUnderSizeLimit(qint64 limit, const std::function<void()> &write);

// The most memory this process has held so far (getrusage's ru_maxrss), in bytes.
qint64 PeakResidentBytes();
