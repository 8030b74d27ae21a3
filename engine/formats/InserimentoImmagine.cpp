/*
 * Turns one fixed-width text block into a picture painted on the page bitmap. The name at the end
 * of the block is resolved to a file or a placeholder, loaded into the scratch control, mirrored
 * and rotated there, then fitted to a rectangle cut to the page. The order counts, because missing
 * sizes are taken from the picture as it stands after rotation. The fit mode travels by reference
 * through lookup and loading, so a placeholder can overrule the one in the block. Standard
 * exceptions end in a report here, and the scratch bitmap is released on both ways out.
 */
#include "engine/formats/InserimentoImmagine.h"

#include "common/ErrorReport.h"
#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "components/log/ObjLogs.h"
#include "engine/document/Comuni.h"
#include "engine/formats/ColPercorsiImmagini.h"
#include "engine/formats/CreazioniImmaginiArray.h"
#include "engine/document/MotoreDocumenti.h"
#include "platform/imaging/ControlloImmagine.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

const QString Routine = QStringLiteral("InserisiImmagine");

// Sends log lines to the engine alone (entry and exit) or to engine and document together (what
// happened to the picture). Either pointer may be null and is then skipped. The pointers are not
// owned, so both logs must outlive this object.
class Righe {
public:
    Righe(MotoreDocumenti* motore, ObjLogs* documento) : m_motore(motore), m_documento(documento) {}

    void Motore(const QString& testo, LogTipiEventi tipo) const
    {
        if (m_motore)
            m_motore->EventoLog(testo, tipo);
    }

    void Entrambi(const QString& testo, LogTipiEventi tipo) const
    {
        Motore(testo, tipo);
        if (m_documento)
            m_documento->EventoLog(testo, tipo);
    }

private:
    MotoreDocumenti* m_motore;
    ObjLogs* m_documento;
};

// Only builds the path. Whether the placeholder exists shows when Carica tries to load it.
QString Segnaposto(const MotoreDocumenti* motore, const QString& nome)
{
    return (motore ? motore->CartellaFormati() : QString()) + QStringLiteral("/ImmaginiStandard/") + nome;
}

// The full name of the picture, or the placeholder (with the stretch fit) when no folder holds it.
QString Cerca(const QString& nome, MotoreDocumenti* motore, const Righe& log, int& adattamento)
{
    // Only a plain file name may reach the folder search, so a name with a path such as
    // '../fuori.png' is refused before any folder is consulted.
    if (!Percorsi::NomeSemplice(nome)) {
        log.Entrambi(Routine + QStringLiteral("> Nome del file immagine non valido: '") + nome
                         + QStringLiteral("'. Usata l'immagine mancante"),
                     lgmAvviso);
    } else {
        // A missing engine or a missing folder list counts as "not found" and leads to the
        // placeholder, not to an error.
        const ColPercorsiImmagini* cartelle = motore ? motore->PercorsiImmagini() : nullptr;
        const QString trovato = cartelle ? cartelle->ControllaEsistenzaFile(nome) : QString();
        if (!trovato.isEmpty()) {
            log.Entrambi(QStringLiteral("Trovato file immagine '") + trovato + QLatin1Char('\''), lgmInformazione);
            return trovato;
        }
        log.Entrambi(QStringLiteral("Impossibile trovare un file immagine con questo nome: '") + nome
                         + QLatin1Char('\''),
                     lgmErrore);
    }
    // Reached by refused and by unfound names alike. Mode 1 replaces the mode of the block, so a
    // 20 x 20 placeholder fills a 100 x 50 rectangle instead of being cropped to it.
    adattamento = 1;
    return Segnaposto(motore, QStringLiteral("Immagine Mancante.tif"));
}

void Carica(ControlloImmagine& copia, const QString& file, MotoreDocumenti* motore, const Righe& log, int& adattamento)
{
    // Covers the first load only. If the second placeholder fails too, the error leaves this
    // function and ends in the outer catch of InserisiImmagine, with nothing painted.
    try {
        copia.Carica(file);
    } catch (const VelmoraError& errore) {
        log.Entrambi(QStringLiteral("Impossibile caricare il file immagine '") + file + QStringLiteral("'. Errore: ")
                         + QString::number(errore.Number()) + QLatin1Char('-') + errore.Description(),
                     lgmErrore);
        adattamento = 1;
        copia.Carica(Segnaposto(motore, QStringLiteral("Immagine Caricamento Fallito.tif")));
    }
}

} // namespace

namespace InserimentoImmagine {

void InserisiImmagine(ControlloImmagine& objectLeadMain, ControlloImmagine& objectLeadSrcCopy,
                      MotoreDocumenti* objectVelmora, ObjLogs* logDocumento, const QString& blocco)
{
    const Righe log(objectVelmora, logDocumento);
    log.Motore(Routine + QStringLiteral("> Entra"), lgmInformazione);
    try {
        // Text that is not a number reads as 0, which selects cropping. The name length at
        // positions 22 to 24 is not used: the name is everything from position 25 on.
        int adattamento = blocco.mid(20, 2).toInt();
        const QString file = Cerca(blocco.mid(25), objectVelmora, log, adattamento);
        Carica(objectLeadSrcCopy, file, objectVelmora, log, adattamento);

        // The page keeps its depth if it has 16 bits or more, or if page and picture both have 1
        // bit. A 1-bit page that receives a colour picture goes to 16 bits, otherwise the colours
        // would have nowhere to go.
        if (!(objectLeadMain.BitsPerPixel() == 1 && objectLeadSrcCopy.BitsPerPixel() == 1)
            && objectLeadMain.BitsPerPixel() < 16) {
            objectLeadMain.CambiaColori(16, Tavolozza::ByteOrderBGR, Dither::None);
            // Pending events run here, in the middle of the insertion, so their handlers must
            // leave both controls alive and unchanged.
            if (objectVelmora && objectVelmora->ModoAsincrono())
                QCoreApplication::processEvents();
        }

        // 1 mirrors top to bottom, 2 left to right, 3 does both. It acts on the unrotated picture;
        // swapping it with the rotation would change the result for a quarter turn.
        const int specchio = blocco.mid(16, 1).toInt();
        if (specchio == 1 || specchio == 3)
            objectLeadSrcCopy.Flip();
        if (specchio == 2 || specchio == 3)
            objectLeadSrcCopy.Reverse();
        const int angolo = blocco.mid(17, 3).toInt();
        // The control takes hundredths of a degree, so 90 is passed as 9000.
        if (angolo != 0)
            objectLeadSrcCopy.Ruota(angolo * 100, true, Qt::white);

        qint32 x = blocco.mid(0, 4).toInt();
        qint32 y = blocco.mid(4, 4).toInt();
        qint32 larghezza = blocco.mid(8, 4).toInt();
        qint32 altezza = blocco.mid(12, 4).toInt();
        // Read after the rotation: a 60 x 20 picture turned by 90 gives a default of 20 x 60.
        // Width and height default separately.
        if (larghezza == 0)
            larghezza = objectLeadSrcCopy.Larghezza();
        if (altezza == 0)
            altezza = objectLeadSrcCopy.Altezza();
        // A start beyond the page goes back to 0; otherwise the subtraction below would give a
        // negative size. On a page 400 wide, x = 900 becomes 0.
        if (x > objectLeadMain.Larghezza())
            x = 0;
        if (y > objectLeadMain.Altezza())
            y = 0;
        // Cuts the rectangle at the page edge: at y = 290 on a page 300 high, a height of 20
        // becomes 10.
        larghezza = std::min(larghezza, objectLeadMain.Larghezza() - x);
        altezza = std::min(altezza, objectLeadMain.Altezza() - y);

        // Modes 2 and 3 keep the proportions inside the rectangle already cut to the page. The
        // computed offsets are relative to it and so are added: 300 x 100 in a 150 x 150 box at
        // 10, 10 becomes 150 x 50 at 10, 110.
        if (adattamento == 2 || adattamento == 3) {
            Comuni::udtAreaProporzionale area;
            area.LarghezzaSorgente = objectLeadSrcCopy.Larghezza();
            area.AltezzaSorgente = objectLeadSrcCopy.Altezza();
            area.LarghezzaDestinazione = larghezza;
            area.AltezzaDestinazione = altezza;
            CreazioniImmaginiArray::CalcolaAreaDestinazionePoporzionale(area, adattamento == 3);
            x += area.Sinistra;
            y += area.Alto;
            larghezza = area.Larghezza;
            altezza = area.Altezza;
        } else if (adattamento != 1) {
            larghezza = std::min(larghezza, objectLeadSrcCopy.Larghezza());
            altezza = std::min(altezza, objectLeadSrcCopy.Altezza());
            objectLeadSrcCopy.Ritaglia(0, 0, larghezza, altezza);
        }

        // Has its own catch so that the release and the exit line below still run after a failed
        // paint.
        try {
            objectLeadSrcCopy.DisegnaIn(objectLeadMain, x, y, larghezza, altezza);
        } catch (const VelmoraError&) {
            // a paint that fails leaves the page as it was
        }
        objectLeadSrcCopy.Libera();
        log.Motore(Routine + QStringLiteral("> Esce"), lgmInformazione);
    } catch (const std::exception& errore) {
        // The normal release is skipped when an exception leaves the block early, so the scratch
        // bitmap is freed here as well.
        objectLeadSrcCopy.Libera();
        ErrorReport::Segnala(QStringLiteral("CreazioniImmaginiArray"), Routine, errore);
    }
}

} // namespace InserimentoImmagine
