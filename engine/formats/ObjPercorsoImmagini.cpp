/*
 * Holds the path of one image folder and finds image files in it by bare name.
 * ControllaEsistenzaFile hands the search to CercaFile, which checks the folder, then the name,
 * and only then asks FileNellaCartella for each candidate. An empty string stands for every kind
 * of miss, so a caller learns the reason only from the warnings in the engine log.
 */
#include "engine/formats/ObjPercorsoImmagini.h"

#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "engine/document/NomeMotore.h"
#include "engine/document/MotoreDocumenti.h"

#include <QFileInfo>

namespace {

void Avviso(MotoreDocumenti* motore, const QString& testo)
{
    if (motore)
        motore->EventoLog(testo, lgmAvviso);
}

// The file of that name in the folder, regardless of case, kept inside the folder; "" when none.
QString FileNellaCartella(const QString& cartella, const QString& nome)
{
    const auto trovato = Percorsi::CercaSenzaMaiuscole(cartella, nome);
    if (!trovato)
        return {};
    const auto percorso = Percorsi::Unisci(cartella, *trovato);
    if (!percorso || !QFileInfo(*percorso).isFile())
        return {};
    // The name comes from the search, so its letter case can differ from the one asked for;
    // percorso serves only to check that it is a regular file.
    return cartella + QLatin1Char('/') + *trovato;
}

} // namespace

void ObjPercorsoImmagini::setPercorsoImmagini(const QString& Nuovo_PercorsoImmagini)
{
    // One slash goes, not all: "/img//" is stored as "/img/".
    QString valore = Nuovo_PercorsoImmagini;
    if (valore.endsWith(QLatin1Char('/')))
        valore.chop(1);
    if (valore.isEmpty())
        GeneraErrore(449, NomeMotore(), QStringLiteral("Argomento non facoltativo"));
    m_percorsoImmagini = valore;
}

ObjVelmora* ObjPercorsoImmagini::Container_ObjVelmora() const
{
    const std::shared_ptr<MotoreDocumenti> motore = Motore();
    return motore ? motore->Container_ObjVelmora() : nullptr;
}

bool ObjPercorsoImmagini::ControllaPercorso() const
{
    return !m_percorsoImmagini.isEmpty() && QFileInfo(m_percorsoImmagini).isDir();
}

QString ObjPercorsoImmagini::ControllaEsistenzaFile(const QString& NomeFile) const
{
    // The temporary shared pointer lives until the end of this statement, so the engine cannot go
    // away during the search.
    return CercaFile(NomeFile, Motore().get());
}

QString ObjPercorsoImmagini::CercaFile(const QString& NomeFile, MotoreDocumenti* logEngine) const
{
    if (NomeFile.isEmpty())
        return {};
    if (!ControllaPercorso()) {
        Avviso(logEngine, QStringLiteral("ControllaEsistenzaFile> Impossibile accedere al percorso'")
                              + m_percorsoImmagini + QStringLiteral("'"));
        return {};
    }
    if (!Percorsi::NomeSemplice(NomeFile)) {
        Avviso(logEngine, QStringLiteral("ControllaEsistenzaFile> Nome del file immagine non valido '") + NomeFile
                              + QStringLiteral("'"));
        return {};
    }
    // A point anywhere counts: "logo.v2" is looked up as it stands and never as "logo.v2.jpg".
    if (NomeFile.contains(QLatin1Char('.')))
        return FileNellaCartella(m_percorsoImmagini, NomeFile);
    for (const char* estensione : {".jpg", ".bmp", ".tif"}) {
        const QString trovato = FileNellaCartella(m_percorsoImmagini, NomeFile + QLatin1String(estensione));
        if (!trovato.isEmpty())
            return trovato;
    }
    return {};
}
