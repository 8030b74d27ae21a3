/*
 * Appends one text file to another through memory. MergeFile reads the whole origin, RigheConCrLf
 * gives its lines uniform ends, and a single write adds the result, so a failed read comes before
 * anything is appended.
 */
#include "common/MergeFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Lines end at CR or CR LF; a lone LF stays inside its line.
QByteArray RigheConCrLf(const QByteArray& testo)
{
    QByteArray uscita;
    uscita.reserve(testo.size() + testo.size() / 16 + 2);
    qsizetype inizio = 0;
    while (inizio < testo.size()) {
        qsizetype fine = testo.indexOf('\r', inizio);
        if (fine < 0)
            fine = testo.size();
        uscita.append(testo.constData() + inizio, fine - inizio);
        uscita.append("\r\n", 2);
        // With "a\r\nb" the CR is at 1, and the LF at 2 is skipped, so the next line starts at 3.
        // Without a final CR, inizio passes the end, which the size check below allows for.
        inizio = fine + 1;
        if (inizio < testo.size() && testo.at(inizio) == '\n')
            ++inizio;
    }
    return uscita;
}

} // namespace

EsitoMergeFile MergeFile(const QString& origine, const QString& destinazione)
{
    if (!QFileInfo(origine).isFile())
        return EsitoMergeFile::OrigineAssente;
    QFile sorgente(origine);
    QFile arrivo(destinazione);
    if (!arrivo.open(QIODevice::ReadWrite | QIODevice::Append) || !sorgente.open(QIODevice::ReadOnly))
        return EsitoMergeFile::Errore;
    const qsizetype lunghezzaPrima = arrivo.size();
    const QByteArray letto = sorgente.readAll();
    if (sorgente.error() != QFileDevice::NoError)
        return EsitoMergeFile::Errore;
    const QByteArray righe = RigheConCrLf(letto);
    // write() may only fill QFile's buffer, so flush() must succeed too before the append counts
    // as done.
    if (arrivo.write(righe) != righe.size() || !arrivo.flush()) {
        arrivo.resize(lunghezzaPrima);
        return EsitoMergeFile::Errore;
    }
    return EsitoMergeFile::Unito;
}

QString MessaggioErroreMergeFile(const QString& destinazione)
{
    return QStringLiteral("MergeFile> Errore in fase di apertura del file di destinazione= '") + destinazione + u'\'';
}
