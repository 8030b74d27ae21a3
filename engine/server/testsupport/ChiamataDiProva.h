#pragma once

#include "engine/document/testsupport/ProvaDocumenti.h"
#include "engine/queues/testsupport/ProvaListaFax.h"

#include <QFile>
#include <functional>

// An engine that was not started with a call of the fake fax modem: documents of the given page counts in the
// batch, the modem's values, and the end events of the call (status, code, text, cancelled, and how many
// documents had moved by then).
struct ChiamataDiProva : MotoreFaxProva {
    QStringList fine;
    QList<ObjDocumento*> documenti;

    ChiamataDiProva()
    {
        modem->dispositivi = 1;
        modem->stato = 11;
        modem->descrizioneStato = QStringLiteral("Errore");
        modem->inizio = 1'800'000'000;
        modem->fine = 1'800'000'090;
        modem->registro = QStringList{QStringLiteral("Fax start at: 10:00:00"), QStringLiteral("Status: fine")};
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraTerminaFaxModem, &engine,
                         [this](qint32 s, const QString&, qint32 e, const QString& t, bool annullato) {
                             int mossi = 0;
                             for (ObjDocumento* d : documenti)
                                 mossi += d->StatoDocumento() != vlsdInCoda;
                             fine << QStringLiteral("%1 %2 %3 %4 %5").arg(s).arg(e).arg(t).arg(annullato).arg(mossi);
                         });
    }

    ObjDocumento* Documento(const QString& id, int pagine)
    {
        ObjDocumento* d = NuovoFax(id);
        for (int p = 1; p <= pagine; ++p)
            ProvaPagine::Aggiungi(*d->Pagine(), p);
        ProvaFaxInTrasm::Aggiungi(Batch(), d);
        modem->pagine = qint16(modem->pagine + pagine);
        documenti << d;
        return d;
    }
    void Errore(qint32 codice, const QString& testo)
    {
        modem->codiceErrore = codice;
        modem->descrizioneErrore = testo;
    }
    // The outcomes as the engine's own work runs them: inside its busy flags, cleared again afterwards.
    void Completato() { InCiclo([this] { ProvaObjVelmora::InvioFaxCompletato(engine); }); }
    void Annullato() { InCiclo([this] { ProvaObjVelmora::AnnullaFaxModem(engine); }); }
    void Fallito(bool valido, const QString& testo = QString())
    {
        InCiclo([&] { ProvaObjVelmora::InvioFaxFallito(engine, valido, testo); });
    }
    void InCiclo(const std::function<void()>& lavoro)
    {
        ProvaObjVelmora::setServerOccupatoInterno(engine, true);
        ProvaObjVelmora::setServerOccupato(engine, true);
        lavoro();
        ProvaObjVelmora::setServerOccupato(engine, false);
        ProvaObjVelmora::setServerOccupatoInterno(engine, false);
    }
    QStringList Rapporto(const ObjDocumento& d) const
    {
        QFile f(cartella.file(QStringLiteral("FileDocumenti/Rapporti Fax/") + d.IdDocumento() + QStringLiteral(".frt")));
        return f.open(QIODevice::ReadOnly)
                   ? QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)
                   : QStringList();
    }
    static QString OraTra(int minuti)
    {
        return VbDate::Now().addSeconds(60 * minuti).toDateTime().toString(QStringLiteral("hh.mm"));
    }
};
