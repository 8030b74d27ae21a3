#pragma once

// An engine that was not started, with its lists, settings and the printers of the test print server, and
// documents filed into it as the import files them:
//     MotoreDiProva m;
//     ObjDocumento* d = m.Stampa("S1", "VelmoraTest", 5);
//     m.StatoStampante("VelmoraTest", PS_TONER_LOW, 3);

#include "common/testsupport/CartellaTemporanea.h"
#include "components/printerinfo/testsupport/ProvaInfoStampanti.h"
#include "engine/channels/testsupport/ProvaCanali.h"
#include "engine/document/testsupport/FilePrivatoDiProva.h"
#include "engine/document/testsupport/ProvaDocumenti.h"
#include "engine/server/cycle/BloccoCiclo.h"
#include "engine/server/testsupport/ProvaObjVelmora.h"

#include <QFile>

class MotoreDiProva {
public:
    // "Now" moved to the given local moment (less than a second after it).
    static void Adesso(const QDateTime& momento)
    {
        VbDate::setScostamentoOrologio((QDateTime::currentDateTime().msecsTo(momento) + 999) / 1000);
    }

    MotoreDiProva() : lista(ProvaDocumenti::Prepara(engine, cartella.path()))
    {
        ProvaObjVelmora::CreaClassi(engine);
        righe = ProvaDocumenti::Registra(ProvaObjVelmora::objLog(engine));
    }

    // The printers of the print server, read as the engine's start reads them.
    ObjInfoStampanti& Stampanti()
    {
        if (!info) {
            info = std::make_shared<ObjInfoStampanti>(ProvaStatusStampante::Contesto(true));
            ProvaObjVelmora::setPrinterInfo(engine, info);
        }
        return *info;
    }
    void StatoStampante(const QString& nome, qint32 status, qint32 lavori, const QString& driver = {})
    {
        CampiStampante campi;
        campi.PrinterName = nome;
        campi.status = status;
        campi.Jobs = lavori;
        campi.DriverName = driver;
        ProvaInfoStampanti::StampanteControllata(Stampanti(), campi);
    }

    ObjDocumento* Stampa(const QString& id, const QString& stampante, quint8 priorita)
    {
        ObjDocumento* d = Archivia(FilePrivatoDiProva::Stampa(id, stampante), vltdStampa);
        d->setPrioritaDocumento(priorita);
        return d;
    }
    ObjDocumento* Fax(const QString& id, quint8 priorita, const QString& inizio = {}, const QString& fine = {},
                      const QDate& giorno = QDate::currentDate())
    {
        ObjDocumento* d = Archivia(FilePrivatoDiProva::Fax(id), vltdFax);
        d->setPrioritaDocumento(priorita);
        ProvaCanali::Finestra(*d, inizio, fine);
        ProvaCanali::DataDocumento(*d, VbDate(giorno));
        return d;
    }
    // A queued fax to that number ("0039" "051" prefixes), with no sending window.
    ObjDocumento* FaxA(const QString& id, const QString& numero)
    {
        ObjDocumento* d = Archivia(FilePrivatoDiProva::Fax(id, numero), vltdFax);
        ProvaCanali::Finestra(*d, {}, {});
        return d;
    }
    ObjDocumento* Email(const QString& id, quint8 priorita)
    {
        ObjDocumento* d = Archivia(FilePrivatoDiProva::Email(id), vltdEmail);
        d->setPrioritaDocumento(priorita);
        return d;
    }

    // A document filed from that private file.
    ObjDocumento* Archivia(const FilePrivatoDiProva& privato, enmTipoDocumento tipo)
    {
        const QString file = cartella.scrivi(QStringLiteral("Prv_%1").arg(++m_numero), privato.bytes());
        ObjDocumento* d = tipo == vltdFax      ? ProvaDocumenti::ImportaFax(lista, file)
                          : tipo == vltdStampa ? ProvaDocumenti::ImportaStampa(lista, file)
                                               : ProvaDocumenti::ImportaEmail(lista, file);
        // the filing leaves the engine marked busy, as inside the import that normally calls it
        ProvaObjVelmora::setServerOccupato(engine, false);
        return d;
    }

    CartellaTemporanea cartella;
    ObjVelmora engine;
    ColListaDocumenti& lista;
    std::shared_ptr<ObjInfoStampanti> info;
    std::shared_ptr<QStringList> righe;

private:
    int m_numero = 0;
};
