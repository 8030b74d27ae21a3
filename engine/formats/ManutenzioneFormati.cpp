/*
 * Keeps the week mark in the user's settings and runs repair and compaction through a fresh
 * CJet351 for each call. A false result from it becomes error 3356, so callers learn of failure by
 * exception. Nothing here compares weeks or links the mark to the work: the caller must do both.
 */
#include "engine/formats/ManutenzioneFormati.h"

#include "common/VelmoraError.h"
#include "components/jet/CJet351.h"
#include "engine/document/NomeMotore.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString chiave = QStringLiteral("Settimana compattazione formati");

QSettings Impostazioni()
{
    // QSettings cannot be copied; returning it by value works because the object is built directly
    // in the caller.
    return QSettings(QStringLiteral("Rizazo Orbalis"), QStringLiteral("Velcore"));
}

void Prepara(CJet351& jet, const QString& fileDatabase)
{
    // The component takes folder and file name separately, so the path is split here.
    const QFileInfo info(fileDatabase);
    jet.setPercorsoDatabase(info.absolutePath());
    jet.setNomeDatabase(info.fileName());
}

} // namespace

int ManutenzioneFormati::LeggiSegno()
{
    bool numero = false;
    // Text that is no number and numbers outside the range both give 0: "300" reads as 0, " 12 "
    // as 12.
    const int segno = Impostazioni().value(chiave, QStringLiteral("0")).toString().trimmed().toInt(&numero);
    return numero && segno >= 0 && segno <= 255 ? segno : 0;
}

void ManutenzioneFormati::ScriviSegno(int settimana)
{
    QSettings impostazioni = Impostazioni();
    impostazioni.setValue(chiave, QString::number(settimana));
    // Writes the mark out at once instead of leaving it to a later flush.
    impostazioni.sync();
}

void ManutenzioneFormati::Ripara(const QString& fileDatabase)
{
    CJet351 jet;
    Prepara(jet, fileDatabase);
    if (!jet.RiparaDatabase())
        GeneraErrore(3356, NomeMotore(), QStringLiteral("Impossibile riparare il database, è in uso o danneggiato"));
}

void ManutenzioneFormati::Compatta(const QString& fileDatabase)
{
    CJet351 jet;
    Prepara(jet, fileDatabase);
    if (!jet.CompattaDatabase())
        GeneraErrore(3356, NomeMotore(), QStringLiteral("Impossibile compattare il database, è in uso"));
}
