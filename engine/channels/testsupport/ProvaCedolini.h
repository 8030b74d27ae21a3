#pragma once

#include "components/printerinfo/testsupport/ProvaInfoStampanti.h"
#include "engine/channels/testsupport/ProvaDatiFax.h"
#include "engine/document/testsupport/ProvaStampaPagine.h"
#include "engine/queues/testsupport/ProvaListaFax.h"
#include "platform/print/testsupport/StampanteDiProva.h"

#include <QRandomGenerator>

// An engine for the fax receipts: page drawing and printing as MotorePagineProva has them, the fax settings linked,
// the printer information read from the print server, and the document events counted.
struct MotoreCedoliniProva : MotorePagineProva {
    std::shared_ptr<ObjInfoStampanti> info = std::make_shared<ObjInfoStampanti>(ProvaStatusStampante::Contesto(true));
    QStringList stampati;   // "cedolino <id>" and "copia <id>"

    MotoreCedoliniProva()
    {
        ProvaProprietaFax::Collega(ProvaDocumenti::ProprietaFax(engine), &engine);
        ProvaObjVelmora::setPrinterInfo(engine, info);
        ProvaFormati::CreaFormatoDiDefault(*formati);
        // The test printer as ready and idle, whatever other tests have queued on it meanwhile.
        if (!StampanteDiProva::Coda().isEmpty()) {
            CampiStampante pronta;
            pronta.PrinterName = StampanteDiProva::Coda();
            ProvaInfoStampanti::StampanteControllata(*info, pronta);
        }
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoStampaCedolino, &engine,
                         [this](ObjDocumento* d) { stampati << QStringLiteral("cedolino ") + d->IdDocumento(); },
                         Qt::DirectConnection);
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoStampaCopiaCartacea, &engine,
                         [this](ObjDocumento* d) { stampati << QStringLiteral("copia ") + d->IdDocumento(); },
                         Qt::DirectConnection);
    }

    CProprietaFax& Fax() { return ProvaDocumenti::ProprietaFax(engine); }

    // A fax with an id no earlier run used (the test printer keeps its jobs), moved to that state with that
    // error text.
    ObjDocumento* FaxFinito(enmStatoDocumento stato, const QString& errore = QString())
    {
        const QString id = QString::number(QRandomGenerator::global()->bounded(1000000, 9999999));
        ObjDocumento* d = Documento(id, 1);
        if (stato != vlsdInCoda)
            d->SpostaDocumentoIn(stato);
        d->setErroreDocumento(errore);
        return d;
    }

    // A queued fax to that number.
    ObjDocumento* NuovoFaxPerNumero(const QString& numero)
    {
        const QString id = QString::number(QRandomGenerator::global()->bounded(1000000, 9999999));
        return ProvaDocumenti::ImportaFax(*lista,
                                          cartella.scrivi(QStringLiteral("p") + id, FilePrivatoDiProva::Fax(id, numero).bytes()));
    }

    // The text of the job of that name whose text holds segno (jobs of one name from earlier runs are passed
    // over); "" when none arrives.
    static QString RicevutoCon(const QString& lavoro, const QString& segno, QString* documento = nullptr)
    {
        const QDir cartella(qEnvironmentVariable("VELMORA_TEST_SPOOL"));
        for (int giro = 0; giro < 600; ++giro) {
            for (const QString& env : cartella.entryList({QStringLiteral("*.env")}, QDir::Files, QDir::Name | QDir::Reversed)) {
                QFile file(cartella.filePath(env));
                if (!file.open(QIODevice::ReadOnly) || !file.readAll().contains("IPP_JOB_NAME=" + lavoro.toUtf8() + '\n'))
                    continue;
                const QString pdf = cartella.filePath(env.chopped(4) + QStringLiteral(".pdf"));
                const QString testo = QFileInfo::exists(pdf) ? StampanteDiProva::TestoPdf(pdf) : QString();
                if (testo.contains(segno)) {
                    if (documento)
                        *documento = pdf;
                    return testo;
                }
            }
            QThread::msleep(100);
        }
        return {};
    }

    // The text the test printer received for that job (-layout), "" when it never arrived.
    static QString Ricevuto(const QString& lavoro)
    {
        const auto arrivo = StampanteDiProva::AttendiArrivo(lavoro, 60);
        return arrivo ? StampanteDiProva::TestoPdf(arrivo->documento) : QString();
    }
};
