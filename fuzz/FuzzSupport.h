// What the fuzz targets share: Qt set up once with a private HOME, the locales the text readers
// are tried under, the register password of the seed files, and drawing texts from the input.
#pragma once

#include <QLocale>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>

// Creates the application object and points HOME at a temporary folder, removed when the
// program exits, so the settings store and list files the routines may touch never reach the
// real ones. Every target calls it through the LLVMFuzzerInitialize defined beside it; the seed
// writer calls it itself.
void StartFuzzing(int *argc, char ***argv);

// Locales whose dates and numbers differ in what matters: separators, digit shapes, marks the
// cipher cannot carry, the order of day, month and year.
const QList<QLocale> &FuzzLocales();
QLocale ConsumeLocale(FuzzedDataProvider &input);

// The password of the protected seed files, which the targets type at the prompt.
inline const QString FuzzPassword = QStringLiteral("fuzz pass");

// A text of up to maxLength characters. Latin-1 gives U+0001 to U+00FE only, every one of which
// the cipher carries; otherwise any character but a lone surrogate or a line break (which a
// register line cannot hold). BEL and double quotes come often, for the file's field rules.
QString ConsumeText(FuzzedDataProvider &input, int maxLength, bool latin1);

// Writes the bytes to a file of the fuzzing folder, replacing the last one; returns its path.
QString WriteInputFile(const uint8_t *data, std::size_t size);
