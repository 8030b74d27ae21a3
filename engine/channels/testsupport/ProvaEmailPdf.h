#pragma once

#include "engine/channels/CDatiEmail.h"
#include "engine/channels/testsupport/ProvaCedolini.h"
#include "engine/queues/CProprietaEmail.h"

#include <QDir>

// An engine for the PDF and the receipt of e-mails: what MotoreCedoliniProva has, the PDF printer of the e-mail
// settings writing into the folder "pdf", and the PDF events written down in order.
struct MotoreEmailProva : MotoreCedoliniProva {
    static inline const QString stampantePdf = QStringLiteral("Velmora PDF Email");
    QStringList eventi;

    MotoreEmailProva()
    {
        QDir(cartella.path()).mkpath(QStringLiteral("pdf"));
        Email().setNomeStampanteAcrobat(stampantePdf);
        Email().setPercorsoFilePdf(CartellaPdf());
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraInizializzaPDFServer, &engine,
                         [this](ObjDocumento* d, bool&) { eventi << QStringLiteral("inizializza ") + d->IdDocumento(); },
                         Qt::DirectConnection);
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoAvanzamentoStampaAcrobat, &engine,
                         [this](qint32 pagina, ObjDocumento*, bool&) { eventi << QStringLiteral("pagina %1").arg(pagina); },
                         Qt::DirectConnection);
        QObject::connect(&engine, &ObjVelmora::ObjVelmoraTerminaPDFServer, &engine,
                         [this](ObjDocumento*, const QString&, qint32 codice, bool creato) {
                             eventi << QStringLiteral("termina %1 %2").arg(codice).arg(creato);
                         },
                         Qt::DirectConnection);
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoError, &engine,
                         [this](enmObjDocumentoError codice, ObjDocumento*) { eventi << QStringLiteral("errore %1").arg(int(codice)); },
                         Qt::DirectConnection);
    }

    CProprietaEmail& Email() { return ProvaDocumenti::ProprietaEmail(engine); }
    QString CartellaPdf() const { return cartella.file(QStringLiteral("pdf")); }
    QString FilePdf(const ObjDocumento& d) const { return CartellaPdf() + u'/' + d.IdDocumento() + QStringLiteral(".pdf"); }

    // A queued e-mail with an id no earlier run used (the test printer keeps its jobs).
    ObjDocumento* NuovaEmail()
    {
        const QString id = QString::number(QRandomGenerator::global()->bounded(1000000, 9999999));
        return ProvaDocumenti::ImportaEmail(*lista, cartella.scrivi(QStringLiteral("p") + id,
                                                                    FilePrivatoDiProva::Email(id).bytes()));
    }

    // The PDF printer's record with that status and job count.
    void StatoPdf(qint32 stato, qint32 lavori)
    {
        CampiStampante campi;
        campi.PrinterName = stampantePdf;
        campi.status = stato;
        campi.Jobs = lavori;
        ProvaInfoStampanti::StampanteControllata(*info, campi);
    }
};
