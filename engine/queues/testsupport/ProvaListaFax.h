#pragma once

#include "common/testsupport/CartellaTemporanea.h"
#include "components/faxmodem/ObjAppFaxModem.h"
#include "engine/document/testsupport/FilePrivatoDiProva.h"
#include "engine/document/testsupport/ProvaDocumenti.h"
#include "engine/queues/ColListaFax.h"
#include "engine/queues/testsupport/FaxModemDiProva.h"
#include "engine/queues/testsupport/ProvaProprietaFax.h"

#include <QList>
#include <ostream>
#include <QStringList>
#include <memory>

// Texts shown as texts in the failures.
inline void PrintTo(const QString& testo, std::ostream* os) { *os << '"' << testo.toStdString() << '"'; }

// Test access to the fax list's and the batch's engine-internal members.
class ProvaListaFax {
public:
    static void CreaFileDiRiepilogo(ColListaFax& l, ObjDocumento* d = nullptr) { l.CreaFileDiRiepilogo(d); }
};

class ProvaFaxInTrasm {
public:
    static bool Aggiungi(ColFaxInTrasm& t, ObjDocumento* d) { return t.AddDocumento(d->shared_from_this()); }
    static void Rimuovi(ColFaxInTrasm& t, const QString& id) { t.RemoveDocumento(id); }
    static void RimuoviTutti(ColFaxInTrasm& t) { t.RemoveAllDocument(); }
    static qint16 PaginaRelativa(const ColFaxInTrasm& t, qint16 p) { return t.PaginaRelativaCorrente(p); }
    static ObjDocumento* DocumentoRelativo(const ColFaxInTrasm& t, qint16 p) { return t.DocumentoRelativoCorrente(p); }
    static void ScriviTuttiLog(const ColFaxInTrasm& t, const QString& testo) { t.ScriviTuttiLog(testo, lgmInformazione); }
};

// An engine that was not started, with its fax list and linked fax settings, a fax-modem component whose values
// the test sets, the engine log lines and the codes of its error event.
struct MotoreFaxProva {
    CartellaTemporanea cartella;
    QStringList righe;
    QList<int> errori;
    std::shared_ptr<FaxModemDiProva> modem = std::make_shared<FaxModemDiProva>();
    ObjVelmora engine;   // last: it goes first
    ColListaDocumenti* lista = nullptr;

    MotoreFaxProva()
    {
        lista = &ProvaDocumenti::Prepara(engine, cartella.path());
        ProvaProprietaFax::Collega(ProvaDocumenti::ProprietaFax(engine), &engine);
        ProvaObjVelmora::setAppFaxModem(engine, modem);
        QObject::connect(ProvaObjVelmora::objLog(engine), &ObjLogs::ObjLogsAventoAccodato, &engine,
                         [this](const QString& testo, LogTipiEventi) { righe << testo; }, Qt::DirectConnection);
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraError, &engine,
                         [this](enmObjVelmoraError c) { errori << int(c); }, Qt::DirectConnection);
    }

    CProprietaFax& Proprieta() { return ProvaDocumenti::ProprietaFax(engine); }
    ColListaFax& Fax() { return ProvaDocumenti::ListaFax(engine); }
    ColFaxInTrasm& Batch() { return *Fax().FaxInTrasm(); }

    // A queued fax to that number.
    ObjDocumento* NuovoFax(const QString& id, const QString& numero = QStringLiteral("555123"))
    {
        return ProvaDocumenti::ImportaFax(
            *lista, cartella.scrivi(QStringLiteral("p") + id, FilePrivatoDiProva::Fax(id, numero).bytes()));
    }

    bool HaRiga(const QString& testo) const { return righe.contains(testo); }
};
