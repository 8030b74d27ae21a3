/*
 * Builds the table of unzip error texts, indexed by result code, and reads a text from it with a
 * range check.
 */
#include "components/setup/ErroriUnzip.h"

ErroriUnzip InitErrorStrings()
{
    ErroriUnzip testi;
    // Lists just the codes that have a text; the remaining entries keep the empty string they were
    // constructed with.
    const std::pair<int, const char*> tabella[] = {
        {2, "Unexpected end of zip file"},
        {3, "Zip file structure invalid"},
        {4, "Out of memory"},
        {5, "Out of memory"},
        {9, "File not found"},
        {11, "No files to test, UNZIP_EXTRACT, etc."},
        {25, "Index out of bounds"},
        {28, "Error creating output file"},
        {29, "Error opening archive"},
        {39, "Bad CRC"},
        {40, "Application cancelled operation"},
        {41, "File skipped, encrypted"},
        {42, "File skipped, unknown compression method"},
        {44, "Bad or missing decrypt code"},
        {45, "Busy, can't enter now"},
        {46, "Can't UNZIP_EXTRACT a Volume ID item"},
        {47, "Command syntax error"},
        {48, "Operation cancelled"},
        {49, "Operation skipped"},
        {50, "Disk full"},
    };
    // The index is not checked here, so a code added above must stay below 52, the size of the
    // array.
    for (const auto& [codice, testo] : tabella)
        testi[size_t(codice)] = QString::fromLatin1(testo);
    return testi;
}

QString TestoErroreUnzip(const ErroriUnzip& errori, int codice)
{
    // Code 51 gives its empty entry; -1 and 52 fail the check and give an empty string too.
    return codice >= 0 && size_t(codice) < errori.size() ? errori[size_t(codice)] : QString();
}
