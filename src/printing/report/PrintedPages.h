// Which prepared pages a print job paints, and in which order, from the choices of the print
// dialog that the printer leaves to the program: page ranges, odd or even pages, page order and
// copies.
#pragma once

#include <QList>
#include <QPageRanges>
#include <QString>

enum class TPageSet { All, Odd, Even };

struct TPrintChoice
{
    QPageRanges Ranges;    // page numbers from 1; empty for every page
    int CurrentPage = 0;   // from 1; above 0, only this page prints
    TPageSet PageSet = TPageSet::All; // odd or even by the report's page numbers
    bool LastPageFirst = false;
    int Copies = 1;        // copies the program paints itself (1 when the printer makes them)
    bool Collate = true;   // whole copies one after the other, else each page repeated
};

// Indexes (from 0) of the pages to paint, one entry per printed sheet side. Empty when the
// choice selects no page of the report. Odd or even pages are chosen before the order is
// turned, so "odd, last page first" of six pages is 5, 3, 1.
QList<int> PrintedPages(int pageCount, const TPrintChoice &choice);

// Why a choice for which PrintedPages gives no page prints nothing, for the user: the pages
// chosen lie beyond the report, or they hold no odd (even) page.
QString NoPagePrintedMessage(int pageCount, TPrintChoice choice);
